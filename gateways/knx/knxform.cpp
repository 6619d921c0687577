/*
 * Provides the KNX gateway's configuration window: a connection tab holding the Modbus panel, the
 * KNX physical address and the gateway version and firmware, and a signals tab whose grid is
 * backed by a KnxTable. runLoadSteps fills the version combos, loads the settings, configures the
 * grid, loads KNX.dat, and then applies the chosen version and firmware to the table. Right-clicks
 * open per-column menus whose entries are written into the selected rows, after which the table
 * recomputes those rows. Validation, saving and file generation hand the table and the settings
 * collected by values() to the KNX check, data and file functions.
 */
#include "gateways/knx/knxform.h"

#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/knx/knxcatalog.h"
#include "gateways/knx/knxcheck.h"
#include "gateways/knx/knxdata.h"
#include "gateways/knx/knxfile.h"
#include "gateways/knx/knxtable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gw::knx {

namespace {

using core::GridModel;

// The row buttons show only on this tab, and a validation fault moves the cursor to a cell on it.
constexpr int kTabSignals = 1;

QComboBox* list(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

KnxForm::KnxForm(core::Services& services, QWidget* parent) : ConfigForm(services, kKnx, parent)
{
    okQuestionKey = QStringLiteral("A23");
    generateQuestionKey = QStringLiteral("A24");
    addTab(buildConnectionTab(), Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(buildPointsTab(), Traduce(QStringLiteral("Senyales")), Traduce(QStringLiteral("ConfSenyales")));
    buildMenus();

    // Insert, Delete and the move buttons all act on the signals grid. Delete marks grid flag 0 as
    // changed through the shared helper.
    addTypeButton(TypeButton::Insert, Traduce(QStringLiteral("&Insertar")), {kTabSignals}, [this] { cmdInsertar_Click(); });
    addTypeButton(TypeButton::Delete, Traduce(QStringLiteral("&Eliminar")), {kTabSignals},
                  [this] { core::BorraFilasGrid(m_grid->grid(), m_grid->txtEdit(), mHayCambiosGrid[0], true); });
    addTypeButton(TypeButton::Up, {}, {kTabSignals}, [this] { moveRows(true); })->setToolTip(QStringLiteral("ALT+arrow up"));
    addTypeButton(TypeButton::Down, {}, {kTabSignals}, [this] { moveRows(false); })->setToolTip(QStringLiteral("ALT+arrow down"));

    setMinimumTwips(QSize(11000, 5370));
    Form_Load(QStringLiteral(" KNX"));
}

KnxForm::~KnxForm() = default;

QWidget* KnxForm::buildConnectionTab()
{
    auto* page = new QWidget(this);
    m_panel = new ModbusPanel(*this, knxParams(), page);

    auto* knx = new QGroupBox(QStringLiteral("  KNX  "), page);
    txtPhyAdd = textField(knx, 9, 90);
    chkUpdateOnResetoErrEIB = new QCheckBox(Traduce(QStringLiteral("EIB33")), knx);
    txtDelayUpdateBus = textField(knx, 1, 30);
    txtDelayUpdateBus->setAlignment(Qt::AlignRight);
    auto* knxForm = new QFormLayout(knx);
    knxForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    knxForm->addRow(QStringLiteral("Physical Address"), txtPhyAdd);
    knxForm->addRow(chkUpdateOnResetoErrEIB);
    knxForm->addRow(Traduce(QStringLiteral("EIB46")), txtDelayUpdateBus);

    auto* gateway = new QGroupBox(page);
    cboMsbLsb = list(gateway);
    cboMsbLsb->addItems(byteOrderItems());
    cboVersion = list(gateway);
    cboFirmVersion = list(gateway);
    chkDetecChangeWriteMB =
        new QCheckBox(QStringLiteral("Write to EIB only on detect change of value of ModBus register"), gateway);
    chkBitAccessMB = new QCheckBox(QStringLiteral("Enable Coil / Discrete Input access to ModBus registers"), gateway);
    lblInfo1 = new QLabel(gateway);
    auto* gatewayForm = new QFormLayout(gateway);
    gatewayForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    gatewayForm->addRow(QStringLiteral("Byte order 32bits"), cboMsbLsb);
    gatewayForm->addRow(QStringLiteral("Version"), cboVersion);
    gatewayForm->addRow(QStringLiteral("Firmware Version"), cboFirmVersion);
    gatewayForm->addRow(chkDetecChangeWriteMB);
    gatewayForm->addRow(chkBitAccessMB);
    gatewayForm->addRow(lblInfo1);

    auto* right = new QVBoxLayout;
    right->addWidget(knx);
    right->addWidget(gateway);
    right->addStretch(1);
    auto* row = new QHBoxLayout(page);
    row->addWidget(m_panel, 1);
    row->addLayout(right, 1);

    // Every finished edit of the physical address runs checkPhyAdd, which puts back the loaded
    // address when the new one is refused.
    watchEdit(txtPhyAdd, Traduce(QStringLiteral("EIB35")), [this] { checkPhyAdd(); });
    watchCheck(chkUpdateOnResetoErrEIB, Traduce(QStringLiteral("EIB32")));
    watchEdit(txtDelayUpdateBus, Traduce(QStringLiteral("A134")), [this] {
        // The text is read as a number rounded half to even, and anything outside 0 to 9 becomes
        // 4. Example: "12" gives 12 and is replaced; "8.5" gives 8 and stays.
        const std::int64_t v = core::roundHalfEven(core::leadingNumber(txtDelayUpdateBus->text()));
        if (v < 0 || v > 9)
            txtDelayUpdateBus->setText(QStringLiteral("4"));
    });
    keepsRange(txtDelayUpdateBus, {0, 9});
    describeKey(QStringLiteral("PhyAdd"), QStringLiteral("Physical Address"), txtPhyAdd);
    describeKey(QStringLiteral("tS_DelayUpdateBus"), Traduce(QStringLiteral("EIB46")), txtDelayUpdateBus);
    describeField(QStringLiteral("ByteOrder32"), QStringLiteral("MODBUS"), QStringLiteral("ByteOrder32"),
                  QStringLiteral("Byte order 32bits"), cboMsbLsb);
    // Builds one box text with its lines separated by '\r': the address first, then each refusal.
    // An accepted address gives an empty text.
    guardField(txtPhyAdd, {mNomProt(), QStringLiteral("PhyAdd"), QStringLiteral("Physical Address")},
               [this](const QString& text) {
                   QStringList messages;
                   for (const KnxMessage& m : ValidaDirFisicaEIB(text).refusal)
                       messages << m.shown(services().language);
                   // The address itself heads the box, then what is wrong with it.
                   if (!messages.isEmpty())
                       messages.prepend(QStringLiteral("Physical Address: ") + text);
                   return messages.join(QLatin1Char('\r'));
               });
    watchCombo(cboMsbLsb, Traduce(QStringLiteral("A133")));
    watchCombo(cboVersion, Traduce(QStringLiteral("A30")));
    watchCombo(cboFirmVersion, QStringLiteral("Select the firmware version of the gateway. V.41.1.x since 26/03/2013, "
                                              "V.41.2.x since 11/03/2016"));
    watchCheck(chkDetecChangeWriteMB,
               QStringLiteral("If select: Will write to EIB only on detect change of value of ModBus register writing, "
                              "if not, will write to EIB ever on every ModBus writing."));
    watchCheck(chkBitAccessMB, QStringLiteral("Enable access to 16 bit registers with modbus function codes 1, 2, 5 and "
                                              "15. It will be checked whether registers are different to 0."));
    // Every choice, the program's while loading included, applies the version at once.
    connect(cboVersion, &QComboBox::currentIndexChanged, this, [this] { cboVersion_Click(); });
    connect(cboFirmVersion, &QComboBox::currentIndexChanged, this, [this] { cboFirmVersion_Click(); });
    return page;
}

QWidget* KnxForm::buildPointsTab()
{
    auto* page = new QWidget(this);
    m_grid = new core::GridWidget(page);
    // The table shares the widget's grid, the column table and change flag 0, so edits made
    // through either one mark the grid changed.
    m_table = std::make_unique<KnxTable>(m_grid->grid(), m_columns, mHayCambiosGrid[0], services().language);
    m_grid->setColumnTable(&m_columns);
    m_grid->setModified(mHayCambiosGrid.flag(0));
    // The columns exist before the settings choose the firmware that sizes one of them.
    m_table->ConfigGrid();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, core::twipsToPixels(90), 0, 0);
    layout->addWidget(m_grid);

    connect(m_grid, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    m_grid->onMouseDown = [this](Qt::MouseButton b, int row, int col, QPoint pos) { return grid_MouseDown(b, row, col, pos); };
    m_grid->onDoubleClick = [this](int row, int col) { return grid_DblClick(row, col); };
    m_grid->onGridKey = [this](int& key) { return grid_KeyPress(key); };
    // Only Alt with Up or Down is handled, by moving the selected rows; any other key returns
    // false.
    m_grid->onKeyDown = [this](int key, Qt::KeyboardModifiers m) {
        if (m != Qt::AltModifier || (key != Qt::Key_Up && key != Qt::Key_Down))
            return false;
        moveRows(key == Qt::Key_Up);
        return true;
    };
    // Leaving a cell, with or without an edit, brings its row's dependent cells up to date.
    m_grid->onEditEnded = [this](int row) { m_table->UpdateRow(row); };
    m_grid->onCellLeft = [this](int row) { m_table->UpdateRow(row); };
    m_grid->onRowLeftByEditor = [this](int row) { m_table->UpdateRow(row); };
    return page;
}

void KnxForm::buildMenus()
{
    // The update flag says whether the affected rows are recomputed after the assignment; the
    // yes/no entries pass false.
    const auto entry = [this](QMenu* menu, const QString& caption, bool update) {
        QAction* a = menu->addAction(caption);
        // The caption is read when chosen: the flag entry changes its letter by column.
        connect(a, &QAction::triggered, this, [this, a, update] { assignMenu(a->text(), update); });
        return a;
    };

    popmnuEdicion = new QMenu(this);
    // Cut marks the grid changed and Copy does not. Both enable Paste, which starts disabled until
    // a row has been copied.
    connect(popmnuEdicion->addAction(QStringLiteral("&Cut")), &QAction::triggered, this, [this] {
        core::CortaFilaGrid(m_grid->grid(), mFilaCopiada);
        mHayCambiosGrid[0] = true;
        popmnuPegar->setEnabled(true);
    });
    connect(popmnuEdicion->addAction(QStringLiteral("&Copy")), &QAction::triggered, this, [this] {
        core::CopiaFilaGrid(m_grid->grid(), mFilaCopiada);
        popmnuPegar->setEnabled(true);
    });
    popmnuPegar = popmnuEdicion->addAction(QStringLiteral("&Paste"));
    popmnuPegar->setEnabled(false);
    connect(popmnuPegar, &QAction::triggered, this, [this] {
        core::PegaFilaGrid(m_grid->grid(), mFilaCopiada);
        mHayCambiosGrid[0] = true;
    });

    popmnuEIS = new QMenu(this);
    // The EIS entries are stored by their EIS number, and each is enabled only as the catalog
    // marks it.
    for (const KnxEis& eis : kEisTypes) {
        QAction* a = entry(popmnuEIS, latin(eis.text), true);
        a->setEnabled(eis.enabled);
        mnuEIS[static_cast<std::size_t>(eis.number)] = a;
    }
    popmnuRWTU = new QMenu(this);
    // Entry 0 has an empty caption and writes an empty cell. Entry 1 gets its caption when the
    // menu opens. Entry 2, "U2", is shown only for the U column.
    mnuRWTU[0] = entry(popmnuRWTU, QString(), true);
    mnuRWTU[1] = entry(popmnuRWTU, QStringLiteral("R"), true);
    mnuRWTU[2] = entry(popmnuRWTU, QStringLiteral("U2"), true);
    popmnuFmt = new QMenu(this);
    for (const KnxFormat& f : kFormats)
        mnuFmt[static_cast<std::size_t>(f.number)] = entry(popmnuFmt, latin(f.text), true);
    popmnuEnum = new QMenu(this);
    connect(popmnuEnum->addAction(Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("...")), &QAction::triggered, this,
            [this] { mnuEnum_Click(); });
    popmnuES = new QMenu(this);
    // The access entries keep no pointer; grid_KeyPress also picks an access by its position in
    // kAccesses.
    for (const char* access : kAccesses)
        entry(popmnuES, latin(access), true);
    popmnuSiNo = new QMenu(this);
    entry(popmnuSiNo, Traduce(QStringLiteral("0-No")), false);
    entry(popmnuSiNo, Traduce(QStringLiteral("1-Si")), false);
}

void KnxForm::runLoadSteps()
{
    // Adding the first items changes the current index, which already runs the click slots. They
    // run again at the end, once the settings and KNX.dat are loaded.
    for (const KnxCapacity& c : kCapacities)
        cboVersion->addItem(latin(c.name));
    for (const KnxFirmware& f : kFirmwares)
        cboFirmVersion->addItem(latin(f.name));
    CargaConfig();
    // Runs again after CargaConfig, so that the firmware the settings chose now sizes the column.
    m_table->ConfigGrid();
    CargaDat(services(), *m_table);
    cboVersion_Click();
    cboFirmVersion_Click();
}

void KnxForm::CargaConfig()
{
    const KnxSettings k = KnxSettings::load(services().settings);
    txtPhyAdd->setText(k.PhyAdd);
    // Kept so that checkPhyAdd can restore it when an edit is refused.
    mDirFisicaCargada = txtPhyAdd->text();
    chkUpdateOnResetoErrEIB->setChecked(k.UpdateOnResetoErrEIB);
    txtDelayUpdateBus->setText(k.tS_DelayUpdateBus);
    m_panel->load(k.side);
    cboMsbLsb->setCurrentIndex(k.ByteOrder32);
    chkDetecChangeWriteMB->setChecked(k.DetecChangeWriteMB);
    chkBitAccessMB->setChecked(k.BitAccessMB);
    // Setting the index the combo already shows emits no change, so the version is applied
    // directly in that case.
    if (cboVersion->currentIndex() == k.GatewayVersion)
        cboVersion_Click();
    else
        cboVersion->setCurrentIndex(k.GatewayVersion);
    cboFirmVersion->setCurrentIndex(k.FwVersion);
    // The click slots set the connection-changed flag; loading clears it again.
    mHayCambiosConexion = false;
}

KnxSettings KnxForm::values()
{
    // Starts from the stored settings, so any setting the form has no control for keeps its stored
    // value.
    KnxSettings k = KnxSettings::load(services().settings);
    k.PhyAdd = txtPhyAdd->text();
    k.UpdateOnResetoErrEIB = chkUpdateOnResetoErrEIB->isChecked();
    k.tS_DelayUpdateBus = txtDelayUpdateBus->text();
    k.side = m_panel->values();
    k.ByteOrder32 = cboMsbLsb->currentIndex();
    k.DetecChangeWriteMB = chkDetecChangeWriteMB->isChecked();
    k.BitAccessMB = chkBitAccessMB->isChecked();
    k.GatewayVersion = cboVersion->currentIndex();
    k.FwVersion = cboFirmVersion->currentIndex();
    return k;
}

void KnxForm::cboVersion_Click()
{
    mHayCambiosConexion = true;
    // The capacity sets the table's limits and the window caption.
    const KnxCapacity& capacity = knxCapacity(cboVersion->currentIndex());
    m_table->setCapacity(capacity);
    setWindowTitle(knxCaption(services().language, mNomProt(), capacity));
}

void KnxForm::cboFirmVersion_Click()
{
    mHayCambiosConexion = true;
    // An index with no firmware behind it leaves the table and the controls as they were.
    const std::optional<KnxFirmware> firmware = knxFirmware(cboFirmVersion->currentIndex());
    if (!firmware)
        return;
    m_table->setFirmware(*firmware);
    // The bits format entry is hidden whenever the chosen firmware lacks format 4.
    mnuFmt[kBitsFormat]->setVisible(firmware->format4);
    lblInfo1->setText(latin(firmware->info));
    chkBitAccessMB->setVisible(firmware->bitAccess);
}

void KnxForm::showAddressMessages(const KnxAddress& address)
{
    for (const KnxMessage& m : address.refusal)
        showNotice(m.shown(services().language), kIconAddress);
}

void KnxForm::checkPhyAdd()
{
    const KnxAddress address = ValidaDirFisicaEIB(txtPhyAdd->text());
    if (address.accepted())
        return;
    showAddressMessages(address);
    txtPhyAdd->setText(mDirFisicaCargada);
}

void KnxForm::beforeValidate()
{
    // The row is read before the edit ends. It is updated here only when no edit box was shown;
    // otherwise ending the edit goes through the grid's own path.
    const int row = m_grid->grid().Row();
    const bool editing = m_grid->txtEdit().isShown();
    m_grid->FinEdicionCelda();
    if (!editing)
        m_table->UpdateRow(row);
    // Empty rows are removed before the checks run.
    core::QuitaFilasVaciasGrid(m_grid->grid());
}

bool KnxForm::ValidaDatos()
{
    std::optional<KnxFault> fault;
    {
        // The wait cursor lasts only for the check, so it is gone before any box appears.
        WaitCursor wait;
        fault = knx::ValidaDatos(*m_table);
    }
    if (fault) {
        for (const KnxFault::Message& m : fault->messages)
            showNotice(m.text, m.icon);
        // Moves the cursor to the faulty cell on the signals tab.
        placeGridFault({{}, fault->row, fault->col}, *m_grid, kTabSignals);
        return false;
    }
    // The physical address is checked only after the table passes. An accepted address shows no
    // notice and returns true.
    const KnxAddress address = ValidaDirFisicaEIB(txtPhyAdd->text());
    showAddressMessages(address);
    return address.accepted();
}

bool KnxForm::GrabaConfig()
{
    const KnxSettings k = values();
    // The project's new IP is recorded before saving, whatever the save returns.
    services().project.IPNueva = k.side.ip;
    return k.save(services().settings);
}

bool KnxForm::GrabaDat()
{
    return knx::GrabaDat(services(), *m_table);
}

core::FrameBytes KnxForm::gatewayContent()
{
    // The generation messages are dropped here. A stopped generation returns the content of a
    // result that never reached writable.
    return knx::GeneraFicheroKnx(values(), *m_table, services().clock.now()).content;
}

void KnxForm::GeneraFichero()
{
    knx::GeneraFichero(services(), values(), *m_table, fieldNamer());
}

bool KnxForm::grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    if (button != Qt::RightButton)
        return false;
    m_lastPopup = nullptr;
    GridModel& g = m_grid->grid();
    // A right-click on the fixed row or outside the cells is consumed without a menu.
    if (row <= 0 || col < 0)
        return true;
    // m_colPopup is the grid's current column, not the clicked one. The access, format, address,
    // bit and active menus open only when the two are the same.
    m_colPopup = g.Col();
    if (col == kColNumber) {
        g.setSelection(row, 1, row, g.Cols() - 1);
        openPopup(popmnuEdicion, pos, 100);
    } else {
        const bool single = g.Row() == g.RowSel();
        // The current row follows the click only when one row is selected, so a multi-row
        // selection stays intact and receives the chosen value.
        const auto follow = [&] {
            if (single)
                g.setCurrent(row, g.Col());
        };
        switch (m_colPopup) {
        // The type column has no menu.
        case kColType: break;
        case kColRW:
            // The communication-error row has no Modbus access to choose.
            if (m_table->numberAt(g.Row(), kColType) == kCommErrorType)
                return true;
            [[fallthrough]];
        case kColFormat:
        case kColAddMB:
        case kColBit:
        case kColActive:
            if (col != m_colPopup)
                break;
            follow();
            // The address and bit columns both get the auto-numbering menu.
            openPopup(m_colPopup == kColRW       ? popmnuES
                      : m_colPopup == kColFormat ? popmnuFmt
                      : m_colPopup == kColActive ? popmnuSiNo
                                                 : popmnuEnum,
                      pos, 500);
            break;
        case kColEIS:
            follow();
            openPopup(popmnuEIS, pos, 900);
            break;
        case kColR:
        case kColW:
        case kColT:
        case kColU:
            follow();
            // The flag entry takes the column's list item 2 as its caption.
            mnuRWTU[1]->setText(*m_columns[static_cast<std::size_t>(m_colPopup)].Lista.item(2));
            mnuRWTU[2]->setVisible(m_colPopup == kColU);
            openPopup(popmnuRWTU, pos, 500);
            break;
        default:
            // Needs at least two data rows below the fixed row before the cursor moves.
            if (g.Rows() > 2)
                g.setCurrent(row, col);
            break;
        }
    }
    // A running edit goes on in the box over the cell now current.
    if (m_grid->txtEdit().isShown() && m_grid->conLista(g.Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(core::kEnter);
    return true;
}

void KnxForm::openPopup(QMenu* menu, QPoint pos, int dx)
{
    m_lastPopup = menu;
    // The menu opens dx twips to the right of the click and 100 twips below it, converted to
    // screen coordinates.
    const QPoint at = pos + QPoint(core::twipsToPixels(dx), core::twipsToPixels(100));
    menu->popup(m_grid->mapToGlobal(at));
}

bool KnxForm::grid_DblClick(int row, int col)
{
    if (row <= 0 || col <= 0)
        return true;
    // When the flag toggle succeeds, the selected rows are recomputed; otherwise a free-entry cell
    // opens for editing.
    if (m_table->ConmutaFlagEIB())
        m_table->UpdateSelectedRows();
    else if (m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(core::kEnter);
    return true;
}

bool KnxForm::grid_KeyPress(int& key)
{
    GridModel& g = m_grid->grid();
    if (g.Col() != kColRW)
        return true;
    // A digit chooses the access by its number; any other character reads as 0.
    const int n = key >= '0' && key <= '9' ? key - '0' : 0;
    // Example: '2' writes kAccesses[2] when there are at least three accesses. A key pressed on
    // the fixed row changes nothing.
    if (n < static_cast<int>(kAccesses.size()) && g.Row() > 0) {
        g.setText(g.Row(), kColRW, latin(kAccesses[static_cast<std::size_t>(n)]));
        mHayCambiosGrid[0] = true;
    }
    return false;
}

void KnxForm::assignMenu(const QString& caption, bool update)
{
    GridModel& g = m_grid->grid();
    // The batch groups the changes to every selected row into one.
    GridModel::Batch batch(g);
    // The fixed communication-error row keeps its access and format.
    if (m_colPopup == kColRW || m_colPopup == kColFormat)
        core::AsignaColumnaSeleccion(g, m_colPopup, caption, mHayCambiosGrid[0],
                                     [this](int r) { return m_table->numberAt(r, kColType) == kCommErrorType; });
    else
        core::AsignaColumnaSeleccion(g, m_colPopup, caption, mHayCambiosGrid[0]);
    if (update)
        m_table->UpdateSelectedRows();
}

void KnxForm::mnuEnum_Click()
{
    GridModel& g = m_grid->grid();
    // The upper limit is 15 for the bit column, the table's maximum for the address column and
    // 10000 otherwise. The column's fixed-row text is passed along as well.
    const int maximo = m_colPopup == kColBit ? 15 : m_colPopup == kColAddMB ? m_table->maxAddMB() : 10000;
    GridModel::Batch batch(g);
    core::AutoEnumera(g, m_colPopup, g.text(0, m_colPopup), mHayCambiosGrid[0], maximo, services());
    m_table->UpdateSelectedRows();
}

void KnxForm::cmdInsertar_Click()
{
    GridModel& g = m_grid->grid();
    {
        GridModel::Batch batch(g);
        core::InsertaFilaGrid(g, mHayCambiosGrid[0]);
        const int r = g.Row();
        // A new row starts as an inactive data point with the first format and the first EIS, so
        // it stays out of generation until it is activated.
        g.setText(r, kColType, latin(kTypes[kDataType]));
        g.setText(r, kColFormat, latin(kFormats[0].text));
        g.setText(r, kColEIS, latin(kEisTypes[0].text));
        g.setText(r, kColActive, Traduce(QStringLiteral("0-No")));
        m_table->UpdateRow(r);
    }
    // The editor opens only after the batch has closed.
    if (m_grid->conLista(g.Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(core::kEnter);
}

void KnxForm::moveRows(bool up)
{
    // The grid is marked changed whatever the move did.
    core::MueveFilasGrid(m_grid->grid(), up, false);
    mHayCambiosGrid[0] = true;
}

} // namespace orv::gw::knx
