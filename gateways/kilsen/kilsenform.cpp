/*
 * Builds and runs the Kilsen configuration dialog. The constructor lays out the Modbus panel, the
 * three panel-side number fields with their ranges and the firmware combo, then adds the
 * connection and points tabs and loads. CargaConfig fills the controls from KilsenSettings::load.
 * The combo's slot rebuilds the read-only map from kilsenMapRows and retitles the points tab.
 * values() gathers the controls into a KilsenSettings, which GrabaConfig saves and gatewayContent
 * turns into the gateway file bytes, so saving and the file both take what the controls show.
 */
#include "gateways/kilsen/kilsenform.h"

#include "core/columns.h"
#include "core/framefile.h"
#include "core/widgets/gridwidget.h"
#include "core/services.h"
#include "gateways/common/carriedfieldform.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/firepanelsettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orv::gw::kilsen {

namespace {

using core::GridModel;
using core::LangKey;

// The register map's columns: "#", address or formula, access, signal, values.
constexpr core::ColumnDef kMapColumns[] = {
    {"#", 200, -1, core::kLocked, 0, 0, {}, {}},
    {LangKey("Address/Formula"), 2200, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A95"), {}},
    {"R/W", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 4000, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 4600, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

} // namespace

KilsenForm::KilsenForm(core::Services& services, QWidget* parent) : ConfigForm(services, kKilsen, parent)
{
    // The connection tab's page: the Modbus panel on the left, and the Kilsen group, firmware
    // choice and help text on the right.
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, kilsenParams(), connection);

    auto* kilsen = new QGroupBox(QStringLiteral("  Kilsen  "), connection);
    auto* kilsenForm = new QFormLayout;
    txtNPC = numberField(kilsen, 3, 60);
    txtNCentral = numberField(kilsen, 3, 60);
    txtTimeout = numberField(kilsen, 5, 60);
    kilsenForm->addRow(underlinedLabel(Traduce(QStringLiteral("A72")), kilsen), txtNPC);
    kilsenForm->addRow(underlinedLabel(Traduce(QStringLiteral("A73")), kilsen), txtNCentral);
    kilsenForm->addRow(underlinedLabel(Traduce(QStringLiteral("A74")), kilsen), txtTimeout);
    // Ties each ini key to the same caption its field's label uses.
    describeKey(QStringLiteral("NPerifer"), Traduce(QStringLiteral("A72")), txtNPC);
    describeKey(QStringLiteral("NCentral"), Traduce(QStringLiteral("A73")), txtNCentral);
    describeKey(QStringLiteral("TimeoutErrCom_ms"), Traduce(QStringLiteral("A74")), txtTimeout);
    auto* kilsenBox = new QVBoxLayout(kilsen);
    kilsenBox->addLayout(kilsenForm);
    // The panel's serial settings are only shown as fixed text; no control edits them.
    kilsenBox->addWidget(new QLabel(QStringLiteral("RS232 - 9600-N-8-1"), kilsen));

    cboFirmVersion = new QComboBox(connection);
    // The items are added before the slot is connected below. Filling the empty combo moves it
    // from index -1 to 0, and that change must not run cboFirmVersion_Click before m_map and the
    // points tab exist.
    cboFirmVersion->addItems(kilsenFirmwares());
    auto* loops = new QLabel(QStringLiteral("Each Panel supports up to 5 Loops. In order to calculate the modbus "
                                            "register, it is considered that Panel 1 has Loops 1..5, Panel 2 has "
                                            "Loops 6..10, etc., even if each Panel has always Loops 1..5."),
                             connection);
    loops->setWordWrap(true);
    auto* firmware = new QFormLayout;
    firmware->addRow(underlinedLabel(QStringLiteral("Firmware Version"), connection), cboFirmVersion);

    auto* right = new QVBoxLayout;
    right->addWidget(kilsen);
    right->addLayout(firmware);
    right->addWidget(loops);
    right->addStretch(1);
    auto* row = new QHBoxLayout(connection);
    row->addWidget(m_panel);
    row->addLayout(right, 1);

    // Both numbers are one byte to the panel; the time-out is a signed 16-bit count.
    const auto source = [this](const char* key, const char* caption) {
        return FieldSource{mNomProt(), QString::fromLatin1(key), Traduce(QString::fromLatin1(caption))};
    };
    // Both numbers accept 1..255; the time-out accepts 100..30000 milliseconds.
    watchCarried(*this, txtNPC, Traduce(QStringLiteral("A75")), {1, 255}, source("NPerifer", "A72"), kByteNumber);
    watchCarried(*this, txtNCentral, Traduce(QStringLiteral("A76")), {1, 255}, source("NCentral", "A73"), kByteNumber);
    // A help of its own: a communication-error time-out, not the poll rate some panels share.
    watchCarried(*this, txtTimeout, Traduce(QStringLiteral("A143")), {100, 30000}, source("TimeoutErrCom_ms", "A74"),
                 carriedTime(core::TimeField::Int16));
    watchCombo(cboFirmVersion, QStringLiteral("Select the firmware version of the gateway. V.42.1.x since 25/07/2013."));
    // Every choice, the program's while loading included, sizes the map.
    connect(cboFirmVersion, &QComboBox::currentIndexChanged, this, &KilsenForm::cboFirmVersion_Click);

    // The map tab is added second, so it is tab 1, the one whose title cboFirmVersion_Click sets.
    m_map = new MapTab(*this, this);
    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(m_map, QString(), Traduce(QStringLiteral("ConfPuntos")));

    // 5400 x 4510 twips: room for the connection tab's groups and the help line.
    setMinimumSize(360, 301);
    okCaptionKey = QStringLiteral("&Aceptar");
    Form_Load(QStringLiteral(" Kilsen"));
    // Focus goes to the IP field after Form_Load.
    m_panel->txtIp->setFocus();
}

void KilsenForm::cboFirmVersion_Click(int index)
{
    // Every call marks a connection change, including the call CargaConfig makes while loading.
    mHayCambiosConexion = true;
    // An index outside the two entries, such as -1 when the combo is emptied, keeps the previous
    // firmware and tab title. The grid is still rebuilt from that previous firmware.
    if (index == 0 || index == 1) {
        m_firmVersion = index;
        TabStrip1()->setTabText(1, index == 0 ? QStringLiteral("Points (3 Panels)") : QStringLiteral("Points (7 Panels)"));
    }
    ConfigGrid();
}

void KilsenForm::ConfigGrid()
{
    // m_firmVersion 0 gives 3 panels and 9 rows; 1 gives 7 panels and 12 rows.
    const std::vector<KilsenMapRow> rows = kilsenMapRows(services(), m_firmVersion == 0 ? 3 : 7);
    m_map->setColumns(kMapColumns);
    m_map->addRows(static_cast<int>(rows.size()),
                   [&rows](int row, int col) { return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; });
    GridModel& g = m_map->grid().grid();
    // The first data cell is selected only when the grid has more than one row.
    if (g.Rows() > 1)
        g.setCurrent(1, 1);
}

KilsenSettings KilsenForm::values() const
{
    KilsenSettings k;
    k.side = m_panel->values();
    k.timeout = txtTimeout->text();
    k.nPerifer = txtNPC->text();
    k.nCentral = txtNCentral->text();
    k.fwVersion = cboFirmVersion->currentText();
    return k;
}

void KilsenForm::CargaConfig()
{
    const KilsenSettings k = KilsenSettings::load(services().settings);
    txtTimeout->setText(k.timeout);
    txtNPC->setText(k.nPerifer);
    txtNCentral->setText(k.nCentral);
    m_panel->load(k.side);
    // A stored text that is neither list entry (a hand-edited file) shows the first entry.
    const int chosen = std::max<int>(static_cast<int>(kilsenFirmwares().indexOf(k.fwVersion)), 0);
    // setCurrentIndex emits no change when the index is already current. In that case the slot is
    // called directly so the map and tab title are still built; otherwise the signal calls it.
    if (cboFirmVersion->currentIndex() == chosen)
        cboFirmVersion_Click(chosen);
    else
        cboFirmVersion->setCurrentIndex(chosen);
}

bool KilsenForm::GrabaConfig()
{
    const KilsenSettings k = values();
    // IPNueva takes the panel's IP before the save runs, so it is set even when the save fails.
    services().project.IPNueva = k.side.ip;
    return k.save(services().settings);
}

core::FrameBytes KilsenForm::gatewayContent()
{
    // Each call stamps the file with the clock's current time, so two calls can give different
    // bytes.
    return kilsenFile(values(), services().clock.now());
}

void KilsenForm::GeneraFichero()
{
    // Writes the bytes built from the current controls, not from the saved settings.
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw::kilsen
