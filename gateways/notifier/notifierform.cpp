/*
 * Builds the Notifier ID3000 configuration form: a connection tab with the shared Modbus panel and
 * the panel-line fields, a signal map tab, and a third tab that switches between the editable
 * events table and a fixed bit-coded table. The table setups run before the settings are loaded,
 * so the option check boxes' change handlers find the tables filled. values() reads every control
 * into NotifierSettings, and the save, the cadence guard and the gateway file all build on it. The
 * events table is kept in its own .evt file, read by CargaTabla and written by GrabaDat.
 */
#include "gateways/notifier/notifierform.h"

#include "core/gridops.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/firepanelsettings.h"
#include "gateways/notifier/notifiermap.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gw::notifier {

namespace {

using core::GridModel;
using core::LangKey;

// Tab indexes: the map is the second tab, the events or bit table the third.
constexpr int kMapTab = 1;
constexpr int kEventsTab = 2;

// Columns of the map tab; the last two share a title key and are retitled "to read" and "to write"
// in ConfigGrid.
constexpr core::ColumnDef kMapColumns[] = {
    {"#", 200, -1, core::kLocked, 0, 0, {}, {}},
    {LangKey("Address/Formula"), 2800, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A95"), {}},
    {"R/W", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 3100, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 2800, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
    {LangKey("A98"), 2560, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

// Columns of the bit-coded table; column 3 is a narrow divider that ConfigGridBit shades.
constexpr core::ColumnDef kBitColumns[] = {
    {"Element", 1000, GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"Bit", 600, GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"Bit coded Status in Modbus register", 3000, GridModel::LeftCenter, core::kLocked, 0, 0, {}, {}},
    {"", 80, GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"Value", 600, GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"Value to write in Modbus register to execute Command", 4500, GridModel::LeftCenter, core::kLocked, 0, 0, {}, {}},
};

// Only the value is edited in place; the rest of a row comes from the side table.
constexpr core::ColumnDef kEventColumns[] = {
    {"ModBus value",
     1200,
     GridModel::RightCenter,
     core::kFreeEntry,
     2,
     0,
     "Value to show in register ModBus. (0..253, see comments below)",
     {}},
    {"Event", 700, GridModel::CenterCenter, core::kLocked, 2, 0, "Event value received from panel. (not editable)", {}},
    {LangKey("Descripcion"), 3500, GridModel::LeftCenter, core::kLocked, 8, 0, "Descripci\xc3\xb3n evento", {}},
    {"Description", 3500, GridModel::LeftCenter, core::kLocked, 8, 0, "English Event Description", {}},
    {"Write enabled for",
     2580,
     GridModel::LeftCenter,
     core::kLocked,
     8,
     0,
     "Write in the ModBus register to execute the command",
     {}},
};

// The two captions the third tab swaps between, following the bit-coded check box.
const QString kEventsCaption = QStringLiteral("Events values");
const QString kBitsCaption = QStringLiteral("Bit coded values");

// The note under the events table, in Spanish or English; the constructor picks it from the
// current language.
QString eventsExplanation(bool spanish)
{
    if (spanish) {
        return QStringLiteral("Tabla de relaci\u00f3n entre eventos de la central y los valores ModBus a utilizar. Estos "
                              "Eventos solo se refieren a Detectores, M\u00f3dulos y Zonas. ")
               + QStringLiteral("Valores ModBus reservados: 255 se utilizar\u00e1 el valor Event, 254 se descartar\u00e1 el "
                                "evento, 0 indica estado NORMAL. ")
               + QStringLiteral("Cuando se detecta un REARME de la central todos los registros ModBus pasan a 0 (NORMAL).");
    }
    return QStringLiteral("Relations Table between panel events and ModBus values to use. This Events only are refereds "
                          "to Detectors, Modules and Zones. ")
           + QStringLiteral("ModBus values reserved: 255 the Event value will used, 254 the Event will be discarded, 0 to "
                            "indicate NORMAL. ")
           + QStringLiteral("On Panel Reset all the ModBus regiters go to 0 (NORMAL).");
}

// A combo box whose item positions match the list indexes the settings store.
QComboBox* list(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

} // namespace

// Builds the connection tab, its range watchers and cadence guard, the map, events and bit pages,
// and the tabs, then starts the loading through Form_Load.
NotifierId3000Form::NotifierId3000Form(core::Services& services, QWidget* parent) : ConfigForm(services, kNotifierId3000, parent)
{
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, notifierId3000Params(), connection);

    auto* box = new QGroupBox(QStringLiteral("  Notifier ID3000  "), connection);
    txtNCentral = numberField(box, 3, 60);
    cboProtocolo = list(box, notifierProtocolItems());
    // The protocol list stays disabled, so the stored index is shown and saved back unchanged.
    cboProtocolo->setEnabled(false);
    cboBaud = list(box, notifierBaudItems());
    cmbBits = list(box, panelBitsItems());
    cmbParidad = list(box, parityChoices());
    txtTimeout = numberField(box, 5, 60);
    txtTimeoutInterframe = numberField(box, 5, 60);
    txtTimeoutPollCadence = numberField(box, 3, 60);
    chkStsBitCoded = new QCheckBox(QStringLiteral("Status in ModBus register bit coded"), box);
    chkBitOrder = new QCheckBox(QStringLiteral("Change bit order"), box);
    // Bit order starts disabled; chkStsBitCoded_Changed enables it whenever bit-coded status is
    // on.
    chkBitOrder->setEnabled(false);
    chkCMDtoSector = new QCheckBox(QStringLiteral("Enable CMDs to sector"), box);
    chkAuxAct = new QCheckBox(QStringLiteral("Enable AUX modules request"), box);

    auto* fields = new QGridLayout;
    // Each field takes two layout columns, the control at col*2 and its label just right of it;
    // the label is returned so the caller can hide it.
    const auto field = [&](int row, int col, QWidget* w, const QString& label) {
        auto* l = new QLabel(label, box);
        fields->addWidget(w, row, col * 2);
        fields->addWidget(l, row, col * 2 + 1);
        return l;
    };
    field(0, 0, txtNCentral, Traduce(QStringLiteral("Central")));
    field(1, 0, cboProtocolo, Traduce(QStringLiteral("ProtNID3000")));
    field(2, 0, cboBaud, Traduce(QStringLiteral("Baudios")));
    field(3, 0, cmbBits, Traduce(QStringLiteral("BitsDatos")));
    field(4, 0, cmbParidad, Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop"));
    field(0, 1, txtTimeout, QStringLiteral("Timeout polling"));
    field(1, 1, txtTimeoutInterframe, QStringLiteral("Timeout interframe"));
    // The cadence is never edited: the stored value is saved back and goes into the file.
    field(2, 1, txtTimeoutPollCadence, QStringLiteral("Poll cadence"))->hide();
    // The hidden field still carries the stored cadence through values() into the save and the
    // file.
    txtTimeoutPollCadence->hide();
    // Only the label columns stretch, so the controls keep their own widths.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addLayout(fields);
    for (QCheckBox* c : {chkStsBitCoded, chkBitOrder, chkCMDtoSector, chkAuxAct})
        boxLayout->addWidget(c);
    boxLayout->addStretch(1);

    auto* row = new QHBoxLayout(connection);
    row->addWidget(m_panel);
    row->addWidget(box, 1);

    const QString lead = QStringLiteral("Notifier ID3000: ");
    // The range watched is 0..125, the widest of the cases the help text names.
    watchRange(*this, txtNCentral,
               Traduce(QStringLiteral("NCentralPertenecenSenyales")) + QStringLiteral(" (0 ")
                   + Traduce(QStringLiteral("EnCasoStand-aloneOMasterRed")) + QStringLiteral(", 1..32 ")
                   + Traduce(QStringLiteral("EnCasoEsclavaRed")) + QStringLiteral(", 1..125 ID2Net)."),
               {0, 125});
    watchRange(*this, txtTimeout, Traduce(QStringLiteral("TiempoEsperaRespuestaNID3000")) + QStringLiteral(" 100..30000 ms"),
               {100, 30000});
    // The interframe and cadence ranges are the shared constants that notifierFile also uses when
    // it chooses which field to blame.
    watchRange(*this, txtTimeoutInterframe, QStringLiteral("Time between communications. 100..10000 ms"),
               {kNotifierInterframeRange.first, kNotifierInterframeRange.second});
    watchRange(*this, txtTimeoutPollCadence, QStringLiteral("Time between poll processes. 1..300 s"),
               {kNotifierCadenceRange.first, kNotifierCadenceRange.second});
    describeKey(QStringLiteral("Panel"), Traduce(QStringLiteral("Central")), txtNCentral);
    describeStoredKey(QStringLiteral("Baudios"), Traduce(QStringLiteral("Baudios")), cboBaud);
    describeStoredKey(QStringLiteral("Bits"), Traduce(QStringLiteral("BitsDatos")), cmbBits);
    describeStoredKey(QStringLiteral("Paridad"), Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop"), cmbParidad);
    describeKey(QStringLiteral("TimeoutPolling"), QStringLiteral("Timeout polling"), txtTimeout);
    describeKey(QStringLiteral("TimeoutInterframe"), QStringLiteral("Timeout interframe"), txtTimeoutInterframe);
    // The cadence has no control, so its description points at no widget.
    describeKey(QStringLiteral("TimeoutPollCadence"), QStringLiteral("Poll cadence"), nullptr);
    // The cadence has no field the user can reach: a stored one the gateway file cannot count in
    // interframe periods stops the save, and the box says where it is mended.
    guardValue([this]() -> std::optional<FieldRefusal> {
        const NotifierSettings n = values();
        // The guard refuses only what the writer itself refuses, so a cadence inside 1..300 s may
        // still be refused when the interframe makes the count too large.
        if (notifierCadenceFits(n))
            return std::nullopt;
        // The message gives the 1..300 s range and, after a carriage return, where the cadence is
        // mended; the key names the stored TimeoutPollCadence.
        return FieldRefusal{outOfRange(*this, n.timeoutPollCadence, kNotifierCadenceRange.first, kNotifierCadenceRange.second)
                                + QLatin1Char('\r') + Traduce(QStringLiteral("CadenciaSinCampo")),
                            {mNomProt(), QStringLiteral("TimeoutPollCadence"), QStringLiteral("Poll cadence")},
                            nullptr,
                            {}};
    });
    watchCombo(cboProtocolo, lead + Traduce(QStringLiteral("TipoProtocolo")));
    watchCombo(cboBaud, lead + Traduce(QStringLiteral("Baudios")));
    watchCombo(cmbBits, lead + Traduce(QStringLiteral("BitsDatos")));
    watchCombo(cmbParidad, lead + Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop bits"));
    const QString tab = QStringLiteral("see Tab \"Bit coded values\". ");
    watchCheck(chkStsBitCoded, QStringLiteral("If checked, Detectors & Modules ModBus registers are bit coded, ") + tab
                                   + QStringLiteral("Available for FW versions >= 42.0.8."));
    watchCheck(chkBitOrder, QStringLiteral("The order of the bits will be changed, ") + tab
                                + QStringLiteral("Available for FW versions >= 42.0.18."));
    watchCheck(chkCMDtoSector, QStringLiteral("The panel CMDs (Add. 17 to 23) will be sent to the written sector, see Tab \"")
                                   + Traduce(QStringLiteral("Puntos2"))
                                   + QStringLiteral("\". Available for FW versions >= 42.0.19."));
    watchCheck(chkAuxAct, QStringLiteral("Enables the polling of active AUX modules. Available for FW versions >= 42.0.22."));
    // Every change of value, the program's while loading included, keeps the tables in step.
    connect(chkStsBitCoded, &QCheckBox::stateChanged, this, &NotifierId3000Form::chkStsBitCoded_Changed);
    connect(chkBitOrder, &QCheckBox::stateChanged, this, &NotifierId3000Form::chkBitOrder_Changed);
    connect(chkCMDtoSector, &QCheckBox::stateChanged, this, &NotifierId3000Form::chkCMDtoSector_Changed);

    // The map tab and the bit table are MapTabs; the events table is a plain grid edited in place.
    m_gridD = new MapTab(*this, this);

    auto* eventsPage = new QWidget(this);
    m_grid = new core::GridWidget(eventsPage);
    // The grid reads its column behaviour from mColumnas, which CargaTabla rebuilds on each load.
    m_grid->setColumnTable(&mColumnas);
    // Edits in the events grid set the first of the form's grid change flags.
    m_grid->setModified(mHayCambiosGrid.flag(0));
    connect(m_grid, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    // Mouse presses go to grid_MouseDown, which opens the numbering menu on a right click.
    m_grid->onMouseDown = [this](Qt::MouseButton button, int r, int c, QPoint pos) { return grid_MouseDown(button, r, c, pos); };
    // Column 0, the value of each event, is the one the user edits.
    m_grid->canEdit = [](int gridRow, int col) { return gridRow > 0 && col >= 0; };
    lblDescEve = new QLabel(eventsPage);
    lblDescEve->setWordWrap(true);
    auto* eventsLayout = new QVBoxLayout(eventsPage);
    eventsLayout->setContentsMargins(0, 0, 0, 0);
    eventsLayout->addWidget(m_grid, 1);
    eventsLayout->addWidget(lblDescEve);
    m_gridBit = new MapTab(*this, this);
    // Page 0 is the events table and page 1 the bit table; chkStsBitCoded_Changed picks a page by
    // these indexes.
    m_eventsStack = new QStackedWidget(this);
    m_eventsStack->addWidget(eventsPage);
    m_eventsStack->addWidget(m_gridBit);

    popmnuEnum = new QMenu(this);
    mnuEnum = popmnuEnum->addAction(QStringLiteral("Enumerar..."));
    connect(mnuEnum, &QAction::triggered, this, [this] {
        // Numbers cells of column 0 in the events grid, with 255 passed as the bound and the first
        // grid change flag passed in.
        core::AutoEnumera(m_grid->grid(), 0, Traduce(QStringLiteral("EnumPriDir")), mHayCambiosGrid[0], 255, this->services());
    });

    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(m_gridD, Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));
    addTab(m_eventsStack, kEventsCaption, QStringLiteral("Events values relations to ModBus values"));
    // One copy button serves the map and events tabs; cmdCopy_Click picks whichever grid is shown.
    addTypeButton(TypeButton::Copy, QString(), {kMapTab, kEventsTab}, [this] { cmdCopy_Click(); });

    setMinimumTwips(QSize(5400, 4510));
    Form_Load(QStringLiteral(" Notifier ID3000"));
    // A current language of 0 picks the Spanish note.
    lblDescEve->setText(eventsExplanation(this->services().language.IdiomaActual == 0));
    m_panel->txtIp->setFocus();
}

void NotifierId3000Form::runLoadSteps()
{
    // The tables exist before the settings, whose options change them.
    ConfigGridBit();
    ConfigGrid();
    CargaConfig();
    // The events table comes last and reads no option, so its place after the settings is free.
    CargaTabla();
}

void NotifierId3000Form::ConfigGridBit()
{
    // Fills the bit table with the rows for the normal bit order; chkBitOrder_Changed later
    // rewrites only the description column.
    GridModel& g = m_gridBit->grid().grid();
    m_gridBit->setColumns(kBitColumns);
    const std::vector<NotifierRow> rows = notifierBitRows(false);
    m_gridBit->addRows(static_cast<int>(rows.size()),
                       [&rows](int r, int c) { return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; });
    // The batch groups the styling changes below on the model.
    GridModel::Batch batch(g);
    // Merging is turned on for the element column and the divider column.
    g.setMergeCol(0, true);
    g.setMergeCol(3, true);
    // Each separator row is made 80 high and shaded across columns 1..5.
    for (const int r : kNotifierBitSeparators) {
        g.setRowHeight(r, 80);
        g.setBackground(r, 1, r, 5, GridModel::kButtonFace);
    }
    // The divider column is shaded on every data row, from row 1 to the last.
    g.setBackground(1, 3, g.Rows() - 1, 3, GridModel::kButtonFace);
    g.setCurrent(1, 3);
}

void NotifierId3000Form::ConfigGrid()
{
    // Fills the map with the rows for CMDs not sent to a sector; chkCMDtoSector_Changed later
    // rewrites only the write column.
    m_gridD->setColumns(kMapColumns);
    GridModel& g = m_gridD->grid().grid();
    g.setText(0, 4, Traduce(QStringLiteral("A98")) + QStringLiteral(" to read"));
    g.setText(0, 5, Traduce(QStringLiteral("A98")) + QStringLiteral(" to write"));
    const std::vector<NotifierRow> rows = notifierMapRows(services(), false);
    m_gridD->addRows(static_cast<int>(rows.size()),
                     [&rows](int r, int c) { return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; });
    // A map with only the title row keeps its current cell as it is.
    if (g.Rows() > 1)
        g.setCurrent(1, 1);
}

void NotifierId3000Form::CargaTabla()
{
    GridModel& g = m_grid->grid();
    {
        GridModel::Batch batch(g);
        // The grid is cut back to its title row and the event columns before the file is read, so
        // a reload does not keep old rows.
        g.setRows(1);
        g.setCols(static_cast<int>(std::size(kEventColumns)));
        g.setFixedCols(0);
        // mColumnas is cleared and rebuilt for the current language.
        mColumnas.clear();
        core::applyColumns(g, mColumnas, kEventColumns, services().language);
    }
    // A missing table has been reported; the form works on with the title row alone.
    m_grid->CargaGridFichero(mNomProt() + QStringLiteral(".evt"), services());
    // With no data row read, the current cell stays as it was.
    if (g.Rows() > 1)
        g.setCurrent(1, 0);
}

bool NotifierId3000Form::bitTableShown() const
{
    // True only when the third tab is showing the bit page, which the bit-coded check box chose.
    return m_eventsStack->currentWidget() == m_gridBit;
}

void NotifierId3000Form::chkStsBitCoded_Changed()
{
    // Any state but unchecked counts as on, the kept third state included: the bit page is shown,
    // the tab retitled and bit order enabled.
    const bool on = chkStsBitCoded->checkState() != Qt::Unchecked;
    m_eventsStack->setCurrentIndex(on ? 1 : 0);
    TabStrip1()->setTabText(kEventsTab, on ? kBitsCaption : kEventsCaption);
    chkBitOrder->setEnabled(on);
}

void NotifierId3000Form::chkBitOrder_Changed()
{
    // Only description column 2 changes with the bit order; item r of the list is grid row r+1,
    // under the title row.
    const std::vector<NotifierRow> rows = notifierBitRows(chkBitOrder->checkState() != Qt::Unchecked);
    GridModel& g = m_gridBit->grid().grid();
    GridModel::Batch batch(g);
    for (std::size_t r = 0; r < rows.size(); ++r)
        g.setText(static_cast<int>(r) + 1, 2, rows[r][2]);
}

void NotifierId3000Form::chkCMDtoSector_Changed()
{
    // Only column 5, the write column, changes with CMDs to sector; the other columns keep their
    // text.
    const std::vector<NotifierRow> rows = notifierMapRows(services(), chkCMDtoSector->checkState() != Qt::Unchecked);
    GridModel& g = m_gridD->grid().grid();
    GridModel::Batch batch(g);
    for (std::size_t r = 0; r < rows.size(); ++r)
        g.setText(static_cast<int>(r) + 1, 5, rows[r][5]);
}

void NotifierId3000Form::CargaConfig()
{
    // List indexes arrive already inside their lists, since load maps a stray stored value to the
    // first entry.
    const NotifierSettings n = NotifierSettings::load(services().settings);
    txtNCentral->setText(n.panel);
    txtTimeout->setText(n.timeoutPolling);
    txtTimeoutInterframe->setText(n.timeoutInterframe);
    txtTimeoutPollCadence->setText(n.timeoutPollCadence);
    // Setting a check box here fires its change handler, so the tables follow the stored options
    // as they are loaded.
    setCheckValue(chkStsBitCoded, n.stsBitCoded);
    cmbParidad->setCurrentIndex(n.parityIndex);
    cmbBits->setCurrentIndex(n.bits);
    cboBaud->setCurrentIndex(n.baudios);
    cboProtocolo->setCurrentIndex(n.protocolo);
    setCheckValue(chkBitOrder, n.changeBitOrder);
    setCheckValue(chkCMDtoSector, n.cmdToSector);
    setCheckValue(chkAuxAct, n.auxAct);
    // The Modbus panel is loaded last, after every panel-line control.
    m_panel->load(n.side);
}

NotifierSettings NotifierId3000Form::values() const
{
    // resetBitAlarm and zone3Digits stay 0 here; gatewayContent fills them from the settings file.
    NotifierSettings n;
    n.side = m_panel->values();
    n.panel = txtNCentral->text();
    n.timeoutPolling = txtTimeout->text();
    n.timeoutInterframe = txtTimeoutInterframe->text();
    n.timeoutPollCadence = txtTimeoutPollCadence->text();
    n.protocolo = cboProtocolo->currentIndex();
    n.baudios = cboBaud->currentIndex();
    n.bits = cmbBits->currentIndex();
    n.parityIndex = cmbParidad->currentIndex();
    // A box the user has not clicked still gives back a kept 2.
    n.stsBitCoded = checkValue(chkStsBitCoded);
    n.changeBitOrder = checkValue(chkBitOrder);
    n.cmdToSector = checkValue(chkCMDtoSector);
    n.auxAct = checkValue(chkAuxAct);
    return n;
}

void NotifierId3000Form::beforeValidate()
{
    // Closes any open cell edit, so the typed value is in the grid before the check reads it.
    m_grid->FinEdicionCelda();
}

bool NotifierId3000Form::ValidaDatos()
{
    // The events stand on the third tab; the tab shown stays as it is, and the message says where.
    return runGridCheck([this] { return validateEvents(m_grid->grid(), Traduce(QStringLiteral("A82"))); }, *m_grid, 2,
                        FaultTab::KeepAndName);
}

bool NotifierId3000Form::GrabaConfig()
{
    const NotifierSettings n = values();
    // The new IP is handed to the project before the settings are written, and it stays set even
    // if that write fails.
    services().project.IPNueva = n.side.ip;
    return n.save(services().settings);
}

bool NotifierId3000Form::GrabaDat()
{
    // Writes the events table to the protocol's .evt file, the one CargaTabla reads back.
    return m_grid->GrabaGridFichero(mNomProt() + QStringLiteral(".evt"), services());
}

core::FrameBytes NotifierId3000Form::gatewayContent()
{
    NotifierSettings n = values();
    // The two keys no control shows come from the settings file as the user left them.
    const NotifierSettings stored = NotifierSettings::load(services().settings);
    n.resetBitAlarm = stored.resetBitAlarm;
    n.zone3Digits = stored.zone3Digits;
    // The file takes the grid's rows as they stand and the clock's current time.
    return notifierFile(n, notifierEventRows(m_grid->grid()), services().clock.now());
}

void NotifierId3000Form::GeneraFichero()
{
    // Writes the content gatewayContent builds from the controls, the stored hand-set keys and the
    // events grid.
    writeQuenderlinFile(gatewayContent());
}

void NotifierId3000Form::cmdCopy_Click()
{
    // The events grid is the default; the map tab, or on the third tab the bit page, replaces it.
    const GridModel* shown = &m_grid->grid();
    if (TabStrip1()->currentIndex() == kMapTab)
        shown = &m_gridD->grid().grid();
    else if (bitTableShown())
        shown = &m_gridBit->grid().grid();
    core::CopiaGridPortapapeles(*shown);
}

bool NotifierId3000Form::grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    // Any button but the right one returns false; a right click always returns true.
    if (button != Qt::RightButton)
        return false;
    // The title row gets no menu.
    if (row <= 0)
        return true;
    GridModel& g = m_grid->grid();
    // The menu opens only on column 0 when the current column is also 0.
    if (col == 0 && g.Col() == 0) {
        // With a single-row selection the clicked row becomes current; a wider selection is left
        // as it is.
        if (g.selTop() == g.selBottom())
            g.setCurrent(row, 0);
        m_grid->popupMenu(popmnuEnum, pos, 500);
    }
    // An open free-entry edit is ended as if key 13 (Enter) had been pressed.
    if (m_grid->txtEdit().isShown() && m_grid->conLista(g.Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(13);
    return true;
}

} // namespace orv::gw::notifier
