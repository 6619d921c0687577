/*
 * Builds and runs the M-Bus type's configuration form: a connection tab holding the Modbus panel
 * and an M-Bus box (device list, one device's address editor, bus line, gateway version), and a
 * points tab whose grid MBusPoints drives. Loading goes through runLoadSteps: CargaConfig fills
 * the controls and mMaquinas from MBusSettings, applyVersion sets the version's limits, then the
 * point table is sized and filled. The address editor shows the device at mMaquinaActual and
 * writes accepted edits back into mMaquinas. values() gathers the controls and device table into
 * one MBusSettings, which saving, the address check and the gateway file image all read. Checks
 * registered at construction (guardValue, describeFields) and the ConfigForm overrides below share
 * those members.
 */
#include "gateways/mbus/mbusform.h"

#include "core/datafile.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/mbus/mbusfile.h"
#include "gateways/mbus/mbuspoints.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>
#include <limits>
#include <optional>

namespace orv::gw::mbus {

namespace {

// A combo box holding `items`; the form sets its current index later, from the loaded settings.
QComboBox* list(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

// A field with its label to its right.
QHBoxLayout* fieldRow(QWidget* field, const QString& label, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(label, parent));
    row->addStretch(1);
    return row;
}

// A list with its label to its left.
QHBoxLayout* listRow(const QString& label, QWidget* field, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, parent));
    row->addWidget(field);
    row->addStretch(1);
    return row;
}

} // namespace

// The order matters: buildMBusBox creates m_cboVersion, which is filled only after buildMenus, and
// Form_Load comes last, once every control exists.
MBusForm::MBusForm(core::Services& services, QWidget* parent) : ConfigForm(services, kMBus, parent)
{
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, mbusParams(), connection);
    auto* columns = new QHBoxLayout(connection);
    columns->addWidget(m_panel, 0, Qt::AlignTop);
    columns->addWidget(buildMBusBox(connection), 1, Qt::AlignTop);
    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));

    auto* points = new QWidget(this);
    m_grid = new core::GridWidget(points);
    // The grid widget and MBusPoints share the flag mHayCambiosGrid[0], so a change made through
    // either marks the point table changed.
    m_grid->setModified(mHayCambiosGrid.flag(0));
    m_points = std::make_unique<MBusPoints>(m_grid->grid(), mHayCambiosGrid[0], services);
    m_grid->setColumnTable(&m_points->gridColumns());
    connect(m_grid, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    // Each key typed in the grid passes through MBusPoints, which decides whether the grid takes
    // it.
    m_grid->onGridKey = [this](int& key) { return m_points->keyAllowed(key); };
    m_grid->onMouseDown = [this](Qt::MouseButton b, int row, int col, QPoint pos) { return onMouseDown(b, row, col, pos); };
    auto* pointsLayout = new QVBoxLayout(points);
    pointsLayout->setContentsMargins(0, 0, 0, 0);
    pointsLayout->addWidget(m_grid);
    addTab(points, Traduce(QStringLiteral("Senyales")), Traduce(QStringLiteral("ConfSenyales")));
    // Insert adds a point row and opens the cell editor on it at once.
    addTypeButton(TypeButton::Insert, {}, {1}, [this] {
        m_points->insertPoint();
        m_grid->Celda_Editar(core::kEnter);
    });
    addTypeButton(TypeButton::Delete, {}, {1}, [this] { m_points->Elimina(m_grid->txtEdit()); });

    buildMenus();
    m_cboVersion->addItems(versionItems());

    // Sizes are given in twips: the form never shrinks below 11000 x 4510, and it opens at 13600 x
    // 7400 unless its minimum is larger.
    setMinimumTwips(QSize(11000, 4510));
    resize(minimumSize().expandedTo(QSize(core::twipsToPixels(13600), core::twipsToPixels(7400))));
    Form_Load(QStringLiteral(" MBus"));
    m_panel->txtIp->setFocus(); // the first field, with its help, rather than the tab strip
}

QWidget* MBusForm::buildMBusBox(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("  M-Bus  "), parent);

    // The device list with its editor and commands.
    auto* devices = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(Traduce(QStringLiteral("Dispositivo")), box));
    m_lstMachine = new QListWidget(box);
    m_lstMachine->setMinimumWidth(core::twipsToPixels(1800));
    listColumn->addWidget(m_lstMachine, 1);
    devices->addLayout(listColumn);

    // These three arrays are indexed by device field, so their order must follow the field
    // numbering the loop uses. Nombre's length of 0 is never read, because Nombre gets a plain
    // edit.
    const std::array<QString, kDeviceFields> fieldLabels{Traduce(QStringLiteral("Identif")), Traduce(QStringLiteral("Fab")),
                                                         QStringLiteral("Version"),          Traduce(QStringLiteral("Medio")),
                                                         Traduce(QStringLiteral("Nombre")),  Traduce(QStringLiteral("A59"))};
    const int lengths[kDeviceFields] = {8, 3, 3, 2, 0, 3};
    const QString helps[kDeviceFields] = {Traduce(QStringLiteral("IdentifElemento_Imprescindible")),
                                          Traduce(QStringLiteral("Fabricante")),
                                          Traduce(QStringLiteral("VersionSoftware")),
                                          Traduce(QStringLiteral("MedioMedida")),
                                          Traduce(QStringLiteral("NombreDescriptivo")),
                                          Traduce(QStringLiteral("A54")) + QStringLiteral(" (1..250)")};
    auto* editor = new QVBoxLayout;
    for (int i = 0; i < kDeviceFields; ++i) {
        QLineEdit* e = nullptr;
        // The name is free text. Every other field is a number field limited to its length, and
        // the identification gets the widest box.
        if (i == Nombre) {
            e = new QLineEdit(box);
            e->setMinimumWidth(core::twipsToPixels(2000));
        } else {
            e = numberField(box, lengths[i], core::twipsToPixels(i == Identif ? 1100 : 600));
            // Only the primary address keeps numberField's own alignment; the other number fields
            // are left-aligned.
            if (i != Primary)
                e->setAlignment(Qt::AlignLeft);
        }
        m_txtMachine[static_cast<std::size_t>(i)] = e;
        editor->addLayout(fieldRow(e, fieldLabels[static_cast<std::size_t>(i)], box));
        // Every edit of a device field runs ValidaCampoDispositivo with that field's index, and
        // that check stores the value into the shown device.
        watchEdit(e, helps[i], [this, i] { ValidaCampoDispositivo(i); });
    }
    // A stored count that loads no device (below 1, or beyond what the tables can be sized from)
    // is refused as the count, before any row that names a device can be. The count judged is
    // the one the save writes: a count the count button took is saved, and its meters come with
    // the next opening.
    guardValue([this]() -> std::optional<FieldRefusal> {
        // Any positive saved count passes. Zero or a negative count is refused, and the count
        // button is named as the place to correct it.
        if (mNumMaquinasNuevo > 0)
            return std::nullopt;
        const QString stored = namedValue(nullptr, mNomProt(), QStringLiteral("Maquinas"), QString::number(mNumMaquinasNuevo));
        return FieldRefusal{deviceCountRefusal(*this, stored, mMaxMaquinas),
                            {mNomProt(), QStringLiteral("Maquinas"), Traduce(QStringLiteral("Dispositivos"))},
                            m_cmdElements,
                            {},
                            {},
                            stored};
    });
    // OK refuses a used device's address field that its check refuses when typed, naming the value
    // as the form holds it: a part of the secondary address is the part the stored key packs,
    // never the key's whole text.
    std::vector<UnitField> deviceFields;
    // The primary address is stored under the "-Pri" key. The identification, manufacturer,
    // version, medium and name all come from the one packed "-Add" key.
    for (int field = 0; field < kDeviceFields; ++field) {
        const QString key = field == Primary ? QStringLiteral("-Pri") : QStringLiteral("-Add");
        deviceFields.push_back(
            {m_txtMachine[static_cast<std::size_t>(field)], fieldLabels[static_cast<std::size_t>(field)],
             [key](int n) { return deviceKey(n, key); },
             [this, field](int n) { return mMaquinas[static_cast<std::size_t>(n - 1)].fields[static_cast<std::size_t>(field)]; },
             [this, field](int n, const QString& text) {
                 const bool secondary = m_optDirSec[1]->isChecked();
                 // A new device's manufacturer, version and medium stay empty until typed: the
                 // gateway file takes them as any manufacturer, version 0 and medium 0.
                 if (secondary && field >= Fabricante && field <= Medio && core::isBlank(text))
                     return QString();
                 // checkDeviceField may rewrite what it checks. It works on a copy, so the refusal
                 // still names the text as the form holds it.
                 QString checked = text;
                 const QString error = checkDeviceField(field, checked, secondary);
                 return error.isEmpty() ? QString() : okDeviceRefusal(n, field, text, error);
             }});
    }
    // Only devices that both the count and the list cover are judged, and a device counts as used
    // while its list item is checked.
    const UnitValues meters{mNomProt(), [this] { return std::min(mNumMaquinas, static_cast<int>(m_lstMachine->count())); },
                            [this](int n) { return m_lstMachine->item(n - 1)->checkState() == Qt::Checked; },
                            [this](int n) { return m_lstMachine->item(n - 1)->text(); },
                            [this](int n) { m_lstMachine->setCurrentRow(n - 1); }};
    // The field checks move into the guard; meters is copied into it.
    guardValue([meters, fields = std::move(deviceFields)] { return firstUnitRefusal(meters, fields); });
    // A device's value is named by its key, its field and the device as the list shows it, brought
    // into the editor first.
    describeFields([this, fieldLabels](const QString& failed) -> std::optional<FieldPlace> {
        for (int n = 1; n <= mNumMaquinas; ++n) {
            for (const int f : {static_cast<int>(Primary), static_cast<int>(Identif), static_cast<int>(Fabricante),
                                static_cast<int>(Version), static_cast<int>(Medio)}) {
                if (deviceField(n, f) != failed)
                    continue;
                const auto i = static_cast<std::size_t>(f);
                // The list can hold fewer items than mNumMaquinas. Such a device is then named
                // with empty text.
                const QListWidgetItem* item = m_lstMachine->item(n - 1);
                return FieldPlace{mNomProt(),
                                  deviceKey(n, f == Primary ? QStringLiteral("-Pri") : QStringLiteral("-Add")),
                                  fieldLabels[i],
                                  m_txtMachine[i],
                                  item ? item->text() : QString(),
                                  [this, n] { m_lstMachine->setCurrentRow(n - 1); }};
            }
        }
        return std::nullopt;
    });
    // Index 1 means secondary addressing. Every check in this form reads m_optDirSec[1] to decide
    // which fields apply.
    m_optDirSec[0] = new QRadioButton(Traduce(QStringLiteral("AddPri")), box);
    m_optDirSec[1] = new QRadioButton(Traduce(QStringLiteral("Addsec")), box);
    for (QRadioButton* o : m_optDirSec) {
        editor->addWidget(o);
        watchCheck(o, Traduce(QStringLiteral("MBusDirSecHelp")));
        // Switching fires toggled on both buttons. applyAddressing only reads the current state,
        // so the second call changes nothing.
        connect(o, &QRadioButton::toggled, this, [this] { applyAddressing(); });
    }
    editor->addStretch(1);
    devices->addLayout(editor, 1);

    auto* commands = new QVBoxLayout;
    m_cmdElements = new QPushButton(Traduce(QStringLiteral("Dispositivos")), box);
    // Index 1 is "+" (check every device) and index 0 is "-" (uncheck every device), as the loop
    // below reads them.
    m_cmdSelect[1] = new QPushButton(QStringLiteral("+"), box);
    m_cmdSelect[0] = new QPushButton(QStringLiteral("-"), box);
    for (QPushButton* b : {m_cmdElements, m_cmdSelect[1], m_cmdSelect[0]}) {
        b->setAutoDefault(false);
        commands->addWidget(b);
    }
    commands->addStretch(1);
    devices->addLayout(commands);
    connect(m_cmdElements, &QPushButton::clicked, this, &MBusForm::cmdElementos_Click);
    for (int index = 0; index < 2; ++index) {
        QPushButton* b = m_cmdSelect[static_cast<std::size_t>(index)];
        watchCheck(b, index == 1 ? QStringLiteral("Select all devices") : QStringLiteral("Unselect all devices"));
        // This only changes the items' check states. values() turns them into each device's `used`
        // when the form is saved or checked.
        connect(b, &QPushButton::clicked, this, [this, index] {
            for (int row = 0; row < m_lstMachine->count(); ++row)
                m_lstMachine->item(row)->setCheckState(index == 1 ? Qt::Checked : Qt::Unchecked);
        });
    }
    watchChecks(m_lstMachine, Traduce(QStringLiteral("MarcarElementosAUtilizar")));
    // Selecting a device in the list loads its fields into the editor.
    connect(m_lstMachine, &QListWidget::currentRowChanged, this, &MBusForm::showMachine);

    // The bus line, its time-outs and the reading options.
    m_cboRS485 = list(box, rs485Items());
    m_cboBaud = list(box, mbusBaudItems());
    // Five digits are enough for the accepted ranges, up to 30000 ms for the time-outs and 65535 s
    // for the polling cycle.
    m_txtTimeout = numberField(box, 5, 60);
    m_txtTimeoutNKE = numberField(box, 5, 60);
    m_txtTimePollCycle = numberField(box, 5, 60);
    m_chkPollingContinuo = new QCheckBox(QStringLiteral("Continuos polling"), box);
    m_chkReadOnStart = new QCheckBox(Traduce(QStringLiteral("A58")), box);
    m_chkResetAtStart = new QCheckBox(Traduce(QStringLiteral("A141")), box);
    // This list stays empty here; the constructor fills it once buildMenus has run.
    m_cboVersion = list(box, {});
    auto* bus = new QGridLayout;
    bus->addLayout(fieldRow(m_txtTimeoutNKE, QStringLiteral("Timeout SND_NKE"), box), 0, 0);
    bus->addLayout(listRow(QStringLiteral("MBus Port"), m_cboRS485, box), 0, 1);
    bus->addLayout(fieldRow(m_txtTimeout, QStringLiteral("Timeout SND_UD1"), box), 1, 0);
    bus->addLayout(listRow(Traduce(QStringLiteral("Baudios")) + QStringLiteral(" MBus"), m_cboBaud, box), 1, 1);
    bus->addLayout(fieldRow(m_txtTimePollCycle, QStringLiteral("Time between polling cycles"), box), 2, 0);
    bus->addWidget(m_chkPollingContinuo, 2, 1);
    bus->addWidget(m_chkReadOnStart, 3, 0);
    bus->addWidget(m_chkResetAtStart, 3, 1);
    bus->addLayout(fieldRow(m_cboVersion, QStringLiteral("Version"), box), 4, 0);

    // Ties each stored key to its label and edit box, so a failed value under that key can be
    // named and shown.
    describeKey(QStringLiteral("TimeoutNKE"), QStringLiteral("Timeout SND_NKE"), m_txtTimeoutNKE);
    describeKey(QStringLiteral("TimeoutUD1"), QStringLiteral("Timeout SND_UD1"), m_txtTimeout);
    describeKey(QStringLiteral("TimePollCycle"), QStringLiteral("Time between polling cycles"), m_txtTimePollCycle);
    watchCombo(m_cboRS485, QStringLiteral("M-Bus connection RS232/RS485"));
    watchCombo(m_cboBaud, Traduce(QStringLiteral("Baudios")) + QStringLiteral(" M-Bus"));
    watchRange(*this, m_txtTimeout, Traduce(QStringLiteral("TiempoEsperaRespuestaMBus")) + QStringLiteral(" 1000..30000 ms"),
               {1000, 30000});
    watchRange(*this, m_txtTimeoutNKE, Traduce(QStringLiteral("A53")) + QStringLiteral(" 1000..30000 ms"), {1000, 30000});
    watchRange(*this, m_txtTimePollCycle,
               QStringLiteral("Time between polling cycles when continuous polling is active 1...65535 s"), {1, 65535});
    watchCheck(m_chkPollingContinuo, QStringLiteral("Read all devices continuoslly."));
    watchCheck(m_chkReadOnStart, Traduce(QStringLiteral("A142")));
    watchCheck(m_chkResetAtStart, m_chkResetAtStart->text());
    watchCombo(m_cboVersion, Traduce(QStringLiteral("A30")));
    // QComboBox emits activated only when the user picks an item, so loading, which sets the index
    // in code, calls applyVersion itself.
    connect(m_cboVersion, &QComboBox::activated, this, [this] { applyVersion(); });

    auto* layout = new QVBoxLayout(box);
    layout->addLayout(devices, 1);
    layout->addLayout(bus);
    return box;
}

// Builds the grid's context menus. onMouseDown opens them according to what MBusPoints::rightClick
// returns.
void MBusForm::buildMenus()
{
    m_popmnuEdit = new QMenu(this);
    connect(m_popmnuEdit->addAction(QStringLiteral("&Cut")), &QAction::triggered, this, &MBusForm::popmnuCortar_Click);
    connect(m_popmnuEdit->addAction(QStringLiteral("&Copy")), &QAction::triggered, this, &MBusForm::popmnuCopiar_Click);
    m_popmnuPaste = m_popmnuEdit->addAction(QStringLiteral("&Paste"));
    connect(m_popmnuPaste, &QAction::triggered, this, &MBusForm::popmnuPegar_Click);
    m_popmnuPaste->setEnabled(false);

    // Their captions are what the point table copies into its cells.
    m_popmnuCod = new QMenu(this);
    // Each entry is disabled and connected to nothing, so this menu only shows the codes in the
    // user's language.
    for (int i = 0; i < kNumCodes; ++i)
        m_popmnuCod->addAction(codeText(i, services().language))->setEnabled(false);

    // Each choice hands its own caption to MBusPoints::assignMenu, which copies it into the cell.
    const auto choice = [this](QMenu* menu, const QString& caption) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, [this, caption] { m_points->assignMenu(caption); });
        return a;
    };
    m_popmnuFmt = new QMenu(this);
    // Of the formats, only 1, 5 and 7 are shown, and 1 is greyed, so 5 and 7 are the only formats
    // that can be picked.
    for (int i = 0; i < static_cast<int>(kMBusFormats.size()); ++i) {
        QAction* a = choice(m_popmnuFmt, formatText(i));
        a->setVisible(i == 1 || i == 5 || i == 7);
        a->setEnabled(i == 5 || i == 7);
    }

    m_popmnuSiNo = new QMenu(this);
    choice(m_popmnuSiNo, Traduce(QStringLiteral("0-No")));
    choice(m_popmnuSiNo, Traduce(QStringLiteral("1-Si")));
    m_popmnuEnum = new QMenu(this);
    // Numbers the column that was right-clicked. MBusPoints bounds the numbering from that column
    // and the version's register limit.
    connect(m_popmnuEnum->addAction(Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("...")), &QAction::triggered, this,
            [this] {
                const int col = m_points->mColPopup();
                core::AutoEnumera(m_grid->grid(), col, Traduce(QStringLiteral("EnumPriDir")), mHayCambiosGrid[0],
                                  m_points->enumerateMaximum(col, mMaxRegistros), services());
            });
}

MBusForm::~MBusForm() = default;

// The grid is configured from mNumMaquinas and mMaxRegistros, so it must come after CargaConfig
// and applyVersion have set them. The point data is loaded into the grid only once the grid is
// configured.
void MBusForm::runLoadSteps()
{
    CargaConfig();
    applyVersion();
    m_points->ConfigGrid(mNumMaquinas, mMaxRegistros);
    m_points->CargaDat();
}

// Consumes every right click (returns true) and passes other buttons on to the grid. m_lastPopup
// is cleared first, so lastPopup() tells whether this click opened a menu.
bool MBusForm::onMouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    if (button != Qt::RightButton)
        return false;
    m_lastPopup = nullptr;
    // Row 0 and negative columns open no menu; gatewayImage likewise drops the grid's first row as
    // not a data row.
    if (row < 1 || col < 0)
        return true;
    bool stopped = false;
    // MBusPoints may end the click itself by setting `stopped`, and then no menu opens.
    const MBusPopup popup = m_points->rightClick(row, col, stopped);
    if (stopped)
        return true;
    switch (popup) {
    // The last argument is the horizontal offset that GridWidget::popupMenu applies to the menu.
    case MBusPopup::Edit: openPopup(m_popmnuEdit, pos, 100); break;
    case MBusPopup::Cod: openPopup(m_popmnuCod, pos, 900); break;
    case MBusPopup::Fmt: openPopup(m_popmnuFmt, pos, 900); break;
    case MBusPopup::SiNo: openPopup(m_popmnuSiNo, pos, 900); break;
    case MBusPopup::Enum: openPopup(m_popmnuEnum, pos, 500); break;
    case MBusPopup::None: break;
    }
    // A running edit goes on in the box over the cell now current.
    if (m_grid->txtEdit().isShown() && m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(core::kEnter);
    return true;
}

void MBusForm::openPopup(QMenu* menu, QPoint pos, int dx)
{
    m_lastPopup = menu;
    m_grid->popupMenu(menu, pos, dx);
}

// mCargando makes showMachine ignore the row changes made while loading. The list is also refilled
// with its signals blocked.
void MBusForm::CargaConfig()
{
    mCargando = true;
    const MBusSettings s = MBusSettings::load(services().settings);
    m_cboBaud->setCurrentIndex(s.baudios);
    m_cboRS485->setCurrentIndex(s.rs485);
    m_txtTimeout->setText(s.timeoutUD1);
    m_txtTimeoutNKE->setText(s.timeoutNKE);
    m_txtTimePollCycle->setText(s.timePollCycle);
    // applyAddressing is called directly because toggled does not fire when the radio button was
    // already checked.
    m_optDirSec[s.secondary ? 1 : 0]->setChecked(true);
    applyAddressing();
    m_chkReadOnStart->setChecked(s.readOnStart);
    m_chkResetAtStart->setChecked(s.resetAtStart);
    m_chkPollingContinuo->setChecked(s.pollContinuos);

    mMaquinas = s.devices;
    // The count of devices loaded and the saved count (mNumMaquinasNuevo) are kept apart. A raised
    // count takes effect only at the next load.
    mNumMaquinas = static_cast<int>(mMaquinas.size());
    mNumMaquinasNuevo = s.newMachineCount;
    {
        const QSignalBlocker quiet(m_lstMachine);
        m_lstMachine->clear();
        const QString title = Traduce(QStringLiteral("Dispositivo")) + u' ';
        for (int n = 1; n <= mNumMaquinas; ++n) {
            auto* item = new QListWidgetItem(title + QString::number(n));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(mMaquinas[static_cast<std::size_t>(n - 1)].used ? Qt::Checked : Qt::Unchecked);
            m_lstMachine->addItem(item);
        }
    }

    m_panel->load(s.side);
    // Kept so that values() can write the stored version back when the list has no item for it
    // (current index -1).
    m_storedVersion = s.gatewayVersion;
    m_cboVersion->setCurrentIndex(versionIndex(s.gatewayVersion));
    applyVersion();
    mCargando = false;
    if (m_lstMachine->count() > 0) {
        m_lstMachine->setCurrentRow(0);
        // Called explicitly because setCurrentRow(0) emits no change when row 0 was already
        // current.
        showMachine(0);
    }
}

// Takes the device, point and register limits from the chosen version and shows the first two in
// the window title. Every call marks the connection as changed.
void MBusForm::applyVersion()
{
    mHayCambiosConexion = true;
    const VersionLimits limits = versionLimits(m_cboVersion->currentIndex());
    mMaxMaquinas = limits.maxMachines;
    mMaxPuntos = limits.maxPoints;
    mMaxRegistros = limits.maxRegisters;
    setWindowTitle(Traduce(QStringLiteral("Configuracion")) + u' ' + mNomProt() + u' ' + Traduce(QStringLiteral("Dispositivos"))
                   + u':' + QString::number(mMaxMaquinas) + u' ' + Traduce(QStringLiteral("Puntos")) + QString::number(mMaxPuntos)
                   + u'.');
}

// Secondary addressing enables the fields from Identif to Medio, and primary addressing enables
// only the primary address. The name field is not touched, so it stays enabled in both modes.
void MBusForm::applyAddressing()
{
    const bool secondary = m_optDirSec[1]->isChecked();
    for (int i = Identif; i <= Medio; ++i)
        m_txtMachine[static_cast<std::size_t>(i)]->setEnabled(secondary);
    m_txtMachine[Primary]->setEnabled(!secondary);
}

// mMaquinaActual is 1-based. A row outside the devices, such as -1 when the list is cleared,
// leaves the editor and the current device as they were.
void MBusForm::showMachine(int row)
{
    if (mCargando)
        return;
    if (row >= 0 && row < mNumMaquinas) {
        mMaquinaActual = row + 1;
        const MBusDevice& d = mMaquinas[static_cast<std::size_t>(row)];
        for (int i = 0; i < kDeviceFields; ++i)
            m_txtMachine[static_cast<std::size_t>(i)]->setText(d.fields[static_cast<std::size_t>(i)]);
    }
    mHayCambiosConexion = true;
}

// checkDeviceField may normalise the text in place and returns an error key, empty when the value
// is valid. The normalised text is shown first; when there is no current device, that is all that
// happens.
void MBusForm::ValidaCampoDispositivo(int field)
{
    QLineEdit* edit = m_txtMachine[static_cast<std::size_t>(field)];
    QString text = edit->text();
    const QString error = checkDeviceField(field, text, m_optDirSec[1]->isChecked());
    edit->setText(text);
    if (mMaquinaActual < 1 || mMaquinaActual > static_cast<int>(mMaquinas.size()))
        return;
    QString& stored = mMaquinas[static_cast<std::size_t>(mMaquinaActual - 1)].fields[static_cast<std::size_t>(field)];
    if (error.isEmpty()) {
        stored = text;
        return;
    }
    // A refused value beeps, and the box shows the device's stored value again, so mMaquinas never
    // holds refused text.
    QApplication::beep();
    edit->setText(stored);
    showNotice(Traduce(error), 2);
}

QString MBusForm::okDeviceRefusal(int n, int field, const QString& text, const QString& error) const
{
    // The primary address is named with its 1..250 range. Any other field that holds text is named
    // by that trimmed text.
    const QString held = core::trimBlanks(text);
    if (field == Primary)
        return Traduce(error) + QStringLiteral(": ") + held + QLatin1Char(' ') + rangeText(1, 250);
    if (!held.isEmpty())
        return Traduce(error) + QStringLiteral(": ") + held;
    // The key's text leaves the identification empty only where it is no packed address (fewer
    // than three "-"): the file holds text there, which the box names as the identification's.
    const QString stored = core::trimBlanks(storedValue(mNomProt(), deviceKey(n, QStringLiteral("-Add")), {}));
    // For example, a stored "-Add" value with no "-" at all is not a packed address. The refusal
    // then names it as an identification that should be eight digits.
    if (field == Identif && !stored.isEmpty() && stored.count(u'-') < 3)
        return Traduce(QStringLiteral("Identificador8DigitosNumericos")) + QStringLiteral(": ") + stored;
    return Traduce(error);
}

// Asks for a new device count. Raising the count only records it for the next load; lowering it,
// once confirmed, removes the extra devices at once.
void MBusForm::cmdElementos_Click()
{
    const QString answer = services().dialogs.pideDato(QStringLiteral("Nb") + Traduce(QStringLiteral("Dispositivos")),
                                                       Traduce(QStringLiteral("Inndisp")), QString::number(mNumMaquinas));
    // A count beyond the 16-bit range is no count at all.
    const double value = core::leadingNumber(answer);
    // The half-unit margins match rounding: 32767.4 is accepted as 32767, while 32767.5 is out of
    // range. Text that is not a number is out of range too.
    if (!(value >= std::numeric_limits<std::int16_t>::min() - 0.5 && value < std::numeric_limits<std::int16_t>::max() + 0.5))
        return;
    // Ties round to even, so 2.5 becomes 2. Zero, a negative count or the current count changes
    // nothing.
    const int n = static_cast<int>(core::roundHalfEven(value));
    if (n <= 0 || n == mNumMaquinas)
        return;
    if (n > mMaxMaquinas) {
        services().dialogs.notice(
            Traduce(QStringLiteral("NDispNoval")) + QStringLiteral(". Max:") + QString::number(mMaxMaquinas), 2);
        return;
    }
    if (n > mNumMaquinas) {
        // The new devices get their rows when the form next loads the saved count.
        services().dialogs.notice(Traduce(QStringLiteral("MbusEstecambioaf")), 2);
        mNumMaquinasNuevo = n;
        mHayCambiosConexion = true;
        return;
    }
    const QString question = Traduce(QStringLiteral("ElimDispMbus")) + QString::number(n + 1) + QStringLiteral("..")
                             + QString::number(mNumMaquinas) + u' ' + Traduce(QStringLiteral("¿ Está seguro/a de continuar ?"));
    // The form goes on only for an answer of 1, the "Si" button.
    if (services().dialogs.MuestraMsgBox(question, {}, 1, 2, 2, Traduce(QStringLiteral("Si")), Traduce(QStringLiteral("No")))
        != 1)
        return;
    {
        WaitCursor wait;
        // For example, lowering 5 devices to 3 deletes the grid rows of devices 4 and 5 and takes
        // item 3 twice, because each removal moves the next item down to index n. mMaquinas keeps
        // entries 4 and 5.
        for (int d = n + 1; d <= mNumMaquinas; ++d) {
            core::BorraFilasConValor(m_grid->grid(), d, kColDev);
            delete m_lstMachine->takeItem(n);
        }
        mNumMaquinas = n;
        mNumMaquinasNuevo = n;
        m_lstMachine->setCurrentRow(0);
        showMachine(0);
    }
    mHayCambiosConexion = true;
    mHayCambiosGrid[0] = true;
}

// Works on values(), so only the devices inside the count, with their list checks, are compared. A
// repeat selects the device repeatedRow points to and refuses OK.
bool MBusForm::ValidaDirDispositivos()
{
    const MBusSettings s = values();
    const bool secondary = s.secondary;
    const int repeated = repeatedDevice(s.devices, secondary);
    if (repeated < 0)
        return true;
    showNotice(Traduce(secondary ? QStringLiteral("NoPuedeHaber2<Identif...") : QStringLiteral("MBusDirPriRep")), 2);
    m_lstMachine->setCurrentRow(repeated);
    return false;
}

// Copying leaves the table unchanged, so it only makes Paste available.
void MBusForm::popmnuCopiar_Click()
{
    m_popmnuPaste->setEnabled(true);
    core::CopiaFilaGrid(m_grid->grid(), mPortapapeles);
}

// Cutting and pasting change the table: leaving afterwards must not drop it unasked.
void MBusForm::popmnuCortar_Click()
{
    m_popmnuPaste->setEnabled(true);
    core::CortaFilaGrid(m_grid->grid(), mPortapapeles);
    mHayCambiosGrid[0] = true;
}

void MBusForm::popmnuPegar_Click()
{
    core::PegaFilaGrid(m_grid->grid(), mPortapapeles);
    mHayCambiosGrid[0] = true;
}

// The devices are cut to mNumMaquinas because mMaquinas can be longer after a lowering. `used` is
// read only where the list has an item.
MBusSettings MBusForm::values() const
{
    MBusSettings s;
    s.baudios = m_cboBaud->currentIndex();
    s.rs485 = m_cboRS485->currentIndex();
    s.timeoutUD1 = m_txtTimeout->text();
    s.timeoutNKE = m_txtTimeoutNKE->text();
    s.timePollCycle = m_txtTimePollCycle->text();
    s.secondary = m_optDirSec[1]->isChecked();
    s.readOnStart = m_chkReadOnStart->isChecked();
    s.resetAtStart = m_chkResetAtStart->isChecked();
    s.pollContinuos = m_chkPollingContinuo->isChecked();
    s.devices.assign(mMaquinas.begin(), mMaquinas.begin() + mNumMaquinas);
    for (int row = 0; row < mNumMaquinas && row < m_lstMachine->count(); ++row)
        s.devices[static_cast<std::size_t>(row)].used = m_lstMachine->item(row)->checkState() == Qt::Checked;
    s.newMachineCount = mNumMaquinasNuevo;
    s.side = m_panel->values();
    const int version = m_cboVersion->currentIndex();
    // With no item chosen (index -1), the version read from the settings is written back
    // unchanged.
    s.gatewayVersion = version >= 0 ? versionItems()[version] : m_storedVersion;
    return s;
}

// Ends any running cell edit so the typed text reaches the grid, then removes empty rows before
// the checks run.
void MBusForm::beforeValidate()
{
    m_grid->FinEdicionCelda();
    core::QuitaFilasVaciasGrid(m_grid->grid());
}

// The point table's own rules come first, then the device addresses.
bool MBusForm::ValidaDatos()
{
    return validatePoints() && ValidaDirDispositivos();
}

// The point table is checked against the list's device count and the version's register limit.
bool MBusForm::validatePoints()
{
    return runGridCheck([this] { return m_points->ValidaDatos(m_lstMachine->count(), mMaxRegistros); }, *m_grid, 1);
}

// The Modbus panel's IP is handed to the project before the settings are saved. The result is the
// save's result.
bool MBusForm::GrabaConfig()
{
    const MBusSettings s = values();
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

bool MBusForm::GrabaDat()
{
    return m_points->GrabaDat();
}

// The grid's first row is dropped, so only data rows reach mbusImage, under the limits of the
// version shown now.
MBusFile MBusForm::gatewayImage()
{
    core::DataRows rows = core::gridRowsOf(m_grid->grid());
    rows.removeFirst();
    return mbusImage(services(), values(), rows, {mMaxMaquinas, mMaxPuntos, mMaxRegistros});
}

core::FrameBytes MBusForm::gatewayContent()
{
    // Without a file to write (too many meters, rows or points, no counted row) there is nothing
    // to refuse: the generation tells why.
    MBusFile file = gatewayImage();
    return file.outcome == MBusFile::Ok ? std::move(file.content) : core::FrameBytes{};
}

// Writes the file, with the form's field namer for any failure message, so a refused value can be
// found in the form.
void MBusForm::GeneraFichero()
{
    WaitCursor wait;
    writeMBusFile(services(), gatewayImage(), {mMaxMaquinas, mMaxPuntos, mMaxRegistros}, fieldNamer());
}

} // namespace orv::gw::mbus
