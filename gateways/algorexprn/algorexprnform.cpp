/*
 * The Algorex printer-port configuration dialog has three tabs: a connection tab with the Modbus
 * panel, printer port, category-status values and status characters, a points grid and an
 * identifiers grid. Loading reads the settings into the widgets, sets up and fills the points
 * grid, reads the .ids file, then applies the stored character set. Saving writes the settings,
 * then the points and the identifiers; generation builds the file image from the current widgets
 * and both grids. mHayCambiosGrid keeps one change flag per grid. mColPopup is the column chosen
 * by the last right-click, which the menu actions write into.
 */
#include "gateways/algorexprn/algorexprnform.h"

#include "core/charset.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/algorexprn/algorexprnfile.h"
#include "gateways/algorexprn/algorexprnimportdialog.h"
#include "gateways/algorexprn/algorexprnvaluemenus.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/pointtableform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>

namespace orv::gw::algorexprn {

namespace {

// The import, insert and delete buttons are tied to this tab index, and validation failures are
// shown on it.
constexpr int kPointsTab = 1;
constexpr int kKeyEnter = 13;

const QString kCatStsHelp =
    QStringLiteral("Number representing every possible Category-Status. Values can be duplicated. 0 ever mean normal");
const QString kStateHelp =
    QStringLiteral("ModBus value for this Category-Status. Set -1 to ignore the state. Enter to validate.");
const QString kStsHelp = QStringLiteral("Character to identificate this Status. Enter to validate.");

QComboBox* dropDown(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

QTreeWidget* listView(QWidget* parent, const QStringList& headers)
{
    auto* l = new QTreeWidget(parent);
    // A flat list: no expand decorations, one row chosen at a time.
    l->setRootIsDecorated(false);
    l->setHeaderLabels(headers);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

// Captions keep the order of charSets(), so a combo index maps back to the same entry.
QStringList charSetCaptions()
{
    QStringList l;
    for (const core::CharSet& c : core::charSets())
        l << QString::fromLatin1(c.caption);
    return l;
}

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Both the main Return key and the keypad Enter count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

AlgorexPrnForm::AlgorexPrnForm(core::Services& services, QWidget* parent)
    : ConfigForm(services, kAlgorexPrn, parent), m_points(services)
{
    // Built first: it creates m_panel and the lists that the loading at the end fills.
    QWidget* connection = connectionTab();

    QWidget* pages[2] = {new QWidget(this), new QWidget(this)};
    // Page 0 holds the points grid, page 1 the identifiers grid; i is captured so the key and
    // mouse handlers know which grid fired.
    for (int i = 0; i < 2; ++i) {
        auto* g = new core::GridWidget(pages[i]);
        m_grids[static_cast<std::size_t>(i)] = g;
        // Each grid reports its edits into its own slot of mHayCambiosGrid.
        g->setModified(mHayCambiosGrid.flag(i));
        g->setColumnTable(i == 0 ? &m_points.gridColumns() : &m_idColumns);
        connect(g, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
        g->onGridKey = [this, i](int& key) { return gridKey(i, key); };
        g->onMouseDown = [this, i](Qt::MouseButton button, int row, int col, QPoint pos) {
            return grid_MouseDown(i, button, row, col, pos);
        };
        auto* layout = new QVBoxLayout(pages[i]);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(g);
    }

    // The tab order makes the points tab index 1, matching kPointsTab.
    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(pages[0], Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));
    addTab(pages[1], QStringLiteral("Identifiers"), QStringLiteral("Text identifiers and his classification"));

    // A chosen set goes through cboCharSet_Click, which also marks the connection as changed.
    cboCharSet = addTypeList(charSetCaptions(), {}, [this](int index) { cboCharSet_Click(index); });
    addTypeButton(TypeButton::Import, QStringLiteral("Import EP7&&5..."), {kPointsTab}, [this] { cmdImportar_Click(); });
    addTypeButton(TypeButton::Insert, QString(), {kPointsTab}, [this] { cmdInsertar_Click(); });
    addTypeButton(TypeButton::Delete, QString(), {kPointsTab}, [this] { cmdElimina_Click(); });
    // The menus come after the grids, since the edit menu binds to grid 0.
    buildMenus();

    setMinimumTwips(QSize(5400, 4510));
    // Loading runs only once every widget and menu it fills exists.
    Form_Load(QString());
    m_panel->txtIp->setFocus();
}

QWidget* AlgorexPrnForm::connectionTab()
{
    auto* tab = new QWidget(this);
    // CargaConfig and values() move the Modbus side in and out through this panel.
    m_panel = new ModbusPanel(*this, algorexPrnModbusParams(), tab);

    auto* box = new QGroupBox(QStringLiteral(" Algorex - Message layout: International 3 "), tab);
    cboBaud = dropDown(box, printerBauds());
    cmbBits = dropDown(box, printerBits());
    cmbParidad = dropDown(box, printerParities());
    txtTimeout = numberField(box, 5, 60);
    txtTimeout->setVisible(false); // no one edits it: the value read goes back as it came
    lvwCatSts = listView(box, {QStringLiteral("Status"), QStringLiteral("Indication"), QStringLiteral("ModBus Value")});
    lvwSts = listView(box, {QStringLiteral("Indication"), QStringLiteral("Text id.")});
    txtEstado = numberField(box, 4, 60);
    txtSts = textField(box, 1, 30);

    auto* port = new QGridLayout;
    // Each translated label sits above its combo in a two-row grid; the stretch after the last
    // column keeps them to the left.
    const std::pair<const char*, QComboBox*> lists[] = {{"Baudios", cboBaud}, {"BitsDatos", cmbBits}, {"Paridad", cmbParidad}};
    int col = 0;
    for (const auto& [key, combo] : lists) {
        port->addWidget(new QLabel(Traduce(QString::fromLatin1(key)), box), 0, col);
        port->addWidget(combo, 1, col++);
    }
    port->setColumnStretch(col, 1);

    auto* values = new QVBoxLayout;
    values->addWidget(new QLabel(Traduce(QStringLiteral("A132")), box));
    values->addWidget(lvwCatSts, 1);
    values->addWidget(txtEstado);
    auto* chars = new QVBoxLayout;
    chars->addWidget(new QLabel(QStringLiteral("Indication characters"), box));
    chars->addWidget(lvwSts, 1);
    chars->addWidget(txtSts);
    auto* lists2 = new QHBoxLayout;
    // The values list takes three fifths of the width, the characters list two fifths.
    lists2->addLayout(values, 3);
    lists2->addLayout(chars, 2);

    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addLayout(port);
    boxLayout->addLayout(lists2, 1);

    auto* row = new QHBoxLayout(tab);
    row->addWidget(m_panel);
    row->addWidget(box, 1);

    // A status's Modbus value is named with the status and indication the list shows it on.
    describeFields([this](const QString& field) -> std::optional<FieldPlace> {
        for (int r = 0; r < kCatStsRows; ++r) {
            const QTreeWidgetItem* item = lvwCatSts->topLevelItem(r);
            // The item check guards against a list holding fewer rows than kCatStsRows.
            if (item && catStsKey(r) == field)
                return FieldPlace{mNomProt(), field, QStringLiteral("ModBus Value"), lvwCatSts,
                                  core::trimBlanks(item->text(0) + u' ' + item->text(1))};
        }
        // Any other field gets no place from this form.
        return std::nullopt;
    });

    watchCombo(cboBaud, Traduce(QStringLiteral("Baudios")));
    watchEdit(txtEstado, kStateHelp);
    watchEdit(txtSts, kStsHelp);
    // The filter catches Enter in both edits and focus entering both lists; see eventFilter.
    for (QObject* o : {static_cast<QObject*>(txtEstado), static_cast<QObject*>(txtSts), static_cast<QObject*>(lvwCatSts),
                       static_cast<QObject*>(lvwSts)})
        o->installEventFilter(this);
    // A row chosen, or a click on the row already chosen, shows its value again over what was typed.
    const auto showValue = [this] {
        if (const QTreeWidgetItem* item = lvwCatSts->currentItem())
            txtEstado->setText(item->text(2));
    };
    const auto showCharacter = [this] {
        if (const QTreeWidgetItem* item = lvwSts->currentItem())
            txtSts->setText(item->text(1));
    };
    connect(lvwCatSts, &QTreeWidget::currentItemChanged, this, showValue);
    connect(lvwCatSts, &QTreeWidget::itemClicked, this, showValue);
    connect(lvwSts, &QTreeWidget::currentItemChanged, this, showCharacter);
    connect(lvwSts, &QTreeWidget::itemClicked, this, showCharacter);
    return tab;
}

void AlgorexPrnForm::buildMenus()
{
    // The edit menu works on the points grid only.
    popmnuEdicion = editMenu(grid(0), m_clipboard, 0);
    popmnuEnum = new QMenu(this);
    mnuEnum = popmnuEnum->addAction(Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("..."));
    connect(mnuEnum, &QAction::triggered, this, &AlgorexPrnForm::mnuEnum_Click);
    popmnuSiNo = new QMenu(this);
    // Action 0 writes "0-No" and action 1 writes "1-Si" (translated) into the Active column of the
    // selected rows; the file reads that cell's leading number.
    for (int i = 0; i < 2; ++i) {
        QAction* a = popmnuSiNo->addAction(Traduce(i == 0 ? QStringLiteral("0-No") : QStringLiteral("1-Si")));
        mnuSiNo[static_cast<std::size_t>(i)] = a;
        connect(a, &QAction::triggered, this,
                [this, a] { core::AsignaColumnaSeleccion(grid(0).grid(), kColActive, a->text(), mHayCambiosGrid[0]); });
    }
    popmnuSts = new QMenu(this);
    // One action per panel category, captioned with categoryName(i + 1); its text goes into the
    // column the last right-click chose.
    for (int i = 0; i < kPanelCategories; ++i) {
        QAction* a = popmnuSts->addAction(categoryName(i + 1));
        mnuSts[static_cast<std::size_t>(i)] = a;
        connect(a, &QAction::triggered, this, [this, a] {
            // Any grid index other than 0 counts as the identifiers grid.
            const int g = mGridActual() == 0 ? 0 : 1;
            core::AsignaColumnaSeleccion(grid(g).grid(), mColPopup, a->text(), mHayCambiosGrid[g]);
        });
    }
}

int AlgorexPrnForm::mTabActual() const
{
    // 1-based, unlike kPointsTab: the connection tab gives 1 and the points tab 2.
    return TabStrip1()->currentIndex() + 1;
}

void AlgorexPrnForm::runLoadSteps()
{
    // Settings come first: they set m_loaded.charSet, which the last step reads.
    CargaConfig();
    // The grid's columns are configured before its data is loaded into it.
    m_points.ConfigGrid(grid(0).grid());
    m_points.CargaDat(grid(0).grid());
    CargaTabla();
    setWindowTitle(Traduce(QStringLiteral("Configuracion")) + QStringLiteral(" - ") + mNomProt() + QStringLiteral(" - Max.")
                   + Traduce(QStringLiteral("Puntos")) + QString::number(kMaxAddress));
    // The first entry of the stored set; an unknown number takes Western European.
    int index = 0;
    for (int i = 0; i < static_cast<int>(core::charSets().size()); ++i) {
        if (core::charSets()[static_cast<std::size_t>(i)].number == m_loaded.charSet) {
            index = i;
            break;
        }
    }
    cboCharSet->setCurrentIndex(index);
    // Called directly so both grids get the set's alignment and characters even if the index did
    // not change; it also sets mHayCambiosConexion.
    cboCharSet_Click(index);
}

void AlgorexPrnForm::CargaConfig()
{
    // The loaded settings are kept so values() carries over what this form has no widget for, such
    // as the status names.
    m_loaded = AlgorexPrnSettings::load(services().settings);
    const AlgorexPrnSettings& s = m_loaded;
    cboBaud->setCurrentIndex(s.baudios);
    cmbParidad->setCurrentIndex(s.parityIndex);
    // Parity and data bits are shown but locked.
    cmbParidad->setEnabled(false);
    cmbBits->setCurrentIndex(s.bits);
    cmbBits->setEnabled(false);
    txtTimeout->setText(QString::number(s.timeoutErrCom));
    mCharSet = s.charSet;

    lvwCatSts->clear();
    for (int row = 0; row < kCatStsRows; ++row) {
        const CatSts cs = catStsOfRow(row);
        // The last category (kCategories) has no status name; every other row indexes statusNames
        // by its 1-based status.
        const QString status = cs.category == kCategories ? QString() : s.statusNames[static_cast<std::size_t>(cs.status - 1)];
        lvwCatSts->addTopLevelItem(new QTreeWidgetItem(
            QStringList{categoryName(cs.category), status, QString::number(s.values[static_cast<std::size_t>(row)])}));
    }
    // Choosing row 0 fills txtEstado through the currentItemChanged connection made in
    // connectionTab.
    lvwCatSts->setCurrentItem(lvwCatSts->topLevelItem(0));
    lvwSts->clear();
    for (int j = 0; j < kStatuses; ++j)
        lvwSts->addTopLevelItem(new QTreeWidgetItem(
            QStringList{s.statusNames[static_cast<std::size_t>(j)], s.statusChars[static_cast<std::size_t>(j)]}));
    // Likewise fills txtSts with the first character.
    lvwSts->setCurrentItem(lvwSts->topLevelItem(0));
    for (QTreeWidget* l : {lvwCatSts, lvwSts})
        l->header()->resizeSections(QHeaderView::ResizeToContents);

    m_panel->load(s.side);
}

void AlgorexPrnForm::CargaTabla()
{
    core::GridWidget& ids = grid(1);
    // The columns are set before the identifiers file named after mNomProt() is read into the
    // grid.
    ConfigTablaIds(ids.grid(), m_idColumns, services());
    ids.CargaGridFichero(mNomProt() + QStringLiteral(".ids"), services());
}

AlgorexPrnSettings AlgorexPrnForm::values() const
{
    // Fields without a widget keep what was loaded.
    AlgorexPrnSettings s = m_loaded;
    s.baudios = cboBaud->currentIndex();
    s.bits = cmbBits->currentIndex();
    s.parityIndex = cmbParidad->currentIndex();
    // Reads back the hidden field, which still holds the loaded value.
    s.timeoutErrCom = core::leadingInt(txtTimeout->text());
    s.charSet = mCharSet;
    // Bounded by both the fixed row count and the list's actual rows; any missing row keeps its
    // loaded value.
    for (int row = 0; row < kCatStsRows && row < lvwCatSts->topLevelItemCount(); ++row)
        s.values[static_cast<std::size_t>(row)] = core::leadingInt(lvwCatSts->topLevelItem(row)->text(2));
    for (int j = 0; j < kStatuses && j < lvwSts->topLevelItemCount(); ++j)
        s.statusChars[static_cast<std::size_t>(j)] = lvwSts->topLevelItem(j)->text(1);
    s.side = m_panel->values();
    return s;
}

void AlgorexPrnForm::cboCharSet_Click(int index)
{
    // Ignores -1 and any index past the end, e.g. from an empty combo.
    if (index < 0 || index >= static_cast<int>(core::charSets().size()))
        return;
    mHayCambiosConexion = true;
    const core::CharSet& set = core::charSets()[static_cast<std::size_t>(index)];
    mCharSet = set.number;
    // Right-to-left sets align the description and identifier text columns to the right.
    const int align = set.rightToLeft ? core::GridModel::RightCenter : core::GridModel::LeftCenter;
    grid(0).setCharSet(mCharSet);
    grid(1).setCharSet(mCharSet);
    grid(0).grid().setColAlignment(kColDescription, align);
    grid(1).grid().setColAlignment(kIdText, align);
}

bool AlgorexPrnForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEstado && isEnter(event)) {
        txtEstado_Enter();
        // Consuming the key keeps it from going any further.
        return true;
    }
    if (watched == txtSts && isEnter(event)) {
        txtSts_Enter();
        return true;
    }
    // Focus on the status list shows its help; focus on the characters list reloads the current
    // character into txtSts, dropping anything typed.
    if (event->type() == QEvent::FocusIn) {
        if (watched == lvwCatSts)
            setHelp(kCatStsHelp);
        else if (watched == lvwSts && lvwSts->currentItem())
            txtSts->setText(lvwSts->currentItem()->text(1));
    }
    return ConfigForm::eventFilter(watched, event);
}

void AlgorexPrnForm::txtEstado_Enter()
{
    QTreeWidgetItem* item = lvwCatSts->currentItem();
    if (!item)
        return;
    // Rounded half to even, e.g. 2.5 gives 2; a value outside -32768..32767 is refused and the
    // edit shows the row's old value again.
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(txtEstado->text()));
    if (v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max())
        item->setText(2, QString::number(v));
    txtEstado->setText(item->text(2));
}

void AlgorexPrnForm::txtSts_Enter()
{
    // Stored trimmed; the file later keeps only its first character.
    if (QTreeWidgetItem* item = lvwSts->currentItem())
        item->setText(1, core::trimBlanks(txtSts->text()));
}

void AlgorexPrnForm::EditaCelda(int index, int keyAscii)
{
    core::GridWidget& g = grid(index);
    // Only free-entry columns open the inline editor; list columns are left to their menus.
    if (g.conLista(g.grid().Col()) == core::kFreeEntry)
        g.Celda_Editar(keyAscii);
}

bool AlgorexPrnForm::gridKey(int index, int& key)
{
    if (index != 0)
        return true; // the identifiers: the column's kind and filter decide
    core::GridWidget& g = grid(0);
    const int col = g.grid().Col();
    // Only the address and active columns get the Modbus key handling; the others return true and
    // keep their default handling.
    if (col != kColAddMB && col != kColActive)
        return true;
    // When Grid_KeyPressMB accepts the key in the address column, the editor opens with that key;
    // false stops the default handling either way.
    if (core::Grid_KeyPressMB(g.grid(), m_points.gridColumns(), key, mHayCambiosGrid[0], 0, kColAddMB, 0, 0, kColActive)
        && col == kColAddMB)
        EditaCelda(0, key);
    return false;
}

bool AlgorexPrnForm::grid_MouseDown(int index, Qt::MouseButton button, int row, int col, QPoint pos)
{
    // Any other button is left to the grid.
    if (button != Qt::RightButton)
        return false;
    // Menus by slot: none, edit, auto-enumerate, yes/no, categories; each grid has its own table
    // of which column opens which menu.
    const MenuClick click = openValueMenu(grid(index), index == 0 ? algorexPointMenus() : algorexIdMenus(),
                                          {nullptr, popmnuEdicion, popmnuEnum, popmnuSiNo, popmnuSts}, row, col, pos);
    // Remembered for the menu actions; a click on no column keeps the previous one.
    if (click.column >= 0)
        mColPopup = click.column;
    return true;
}

void AlgorexPrnForm::mnuEnum_Click()
{
    // Upper limit per column: 99 for area and element, kMaxAddress for the address, 999 for any
    // other column.
    const double maximo = mColPopup == kColArea || mColPopup == kColElement ? 99 : mColPopup == kColAddMB ? kMaxAddress : 999;
    core::GridModel& g = grid(0).grid();
    // The column's title in row 0 is passed along with it.
    core::AutoEnumera(g, mColPopup, g.text(0, mColPopup), mHayCambiosGrid[0], maximo, services());
}

void AlgorexPrnForm::cmdInsertar_Click()
{
    // Acts only on the points grid.
    if (mGridActual() != 0)
        return;
    core::GridModel& g = grid(0).grid();
    const bool noRows = g.Rows() == core::GridModel::FixedRows;
    core::InsertaFilaGrid(g, mHayCambiosGrid[0]);
    // Into a table holding its title row alone, the new row is row 1 whatever was current.
    if (noRows && g.Rows() > 1)
        g.setCurrent(1, kColType);
    // m_points fills the row at the current position with its defaults.
    m_points.newRow(g, g.Row());
}

void AlgorexPrnForm::cmdElimina_Click()
{
    if (mGridActual() != 0)
        return;
    core::GridWidget& w = grid(0);
    core::GridModel& g = w.grid();
    core::BorraFilasGrid(g, w.txtEdit(), mHayCambiosGrid[0], true);
    // The one cleared row left when every row went goes too: the table may be empty.
    if (g.Rows() == 2 && core::trimBlanks(g.text(1, kColType)).isEmpty())
        g.setRows(1);
}

void AlgorexPrnForm::cmdImportar_Click()
{
    AlgorexImportDialog importer(services(), *this, this);
    importer.exec();
}

void AlgorexPrnForm::beforeValidate()
{
    grid(0).FinEdicionCelda();
    grid(1).FinEdicionCelda();
    // Empty point rows are removed so they are neither checked nor saved.
    core::QuitaFilasVaciasGrid(grid(0).grid());
}

bool AlgorexPrnForm::ValidaDatos()
{
    // A failure is shown on the points tab.
    return gridCheckPasses(m_points.ValidaDatos(grid(0).grid()), grid(0), kPointsTab);
}

bool AlgorexPrnForm::GrabaConfig()
{
    const AlgorexPrnSettings s = values();
    // The project's IP takes the panel's value before the save, whether or not the save succeeds.
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

bool AlgorexPrnForm::GrabaDat()
{
    // The identifiers are written even when the points could not be; either failure stops
    // the generation with the changes still pending.
    const bool dat = m_points.GrabaDat(grid(0).grid());
    // Not short-circuited, so both files are attempted.
    const bool ids = grid(1).GrabaGridFichero(mNomProt() + QStringLiteral(".ids"), services());
    return dat && ids;
}

AlgorexImage AlgorexPrnForm::gatewayImage()
{
    // Built from the widgets' current values and both grids as they stand, not from the stored
    // settings.
    return algorexPrnFile(values(), grid(0).grid(), grid(1).grid(), services().clock.now());
}

core::FrameBytes AlgorexPrnForm::gatewayContent()
{
    // Without a point entry nothing is written: the generation says so.
    AlgorexImage image = gatewayImage();
    return image.pointCount == 0 ? core::FrameBytes{} : std::move(image.content);
}

void AlgorexPrnForm::GeneraFichero()
{
    // writeAlgorexFile shows the no-points message itself when the image has no entry.
    writeAlgorexFile(services(), gatewayImage(), fieldNamer());
}

} // namespace orv::gw::algorexprn
