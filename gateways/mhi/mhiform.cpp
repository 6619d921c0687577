/*
 * Builds the MHI configuration form on the shared air-conditioning form: the unit list with a
 * right-click name menu, the version list, three timing fields checked against their bounds, and
 * the read-only register map. CargaConfig copies MhiSettings::load into the controls and keeps the
 * loaded copy in m_values. values() starts from that copy and overlays what the controls show, so
 * the serial line's list positions, which no control shows, pass through unchanged. GrabaConfig
 * saves those values, and GeneraFichero writes the gateway file built from them.
 */
#include "gateways/mhi/mhiform.h"

#include "core/columns.h"
#include "core/services.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/carriedfieldform.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/mhi/mhifile.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <utility>

namespace orv::gw::mhi {

namespace {

using core::GridModel;
using core::LangKey;

// Four locked columns, in the order ConfigGrid's reader returns the cells: address or formula,
// access code, description, value list.
constexpr core::ColumnDef kMapColumns[] = {
    {LangKey("Address/Formula"), 3000, GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"R/W", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 2650, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 3100, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

// A timing box: its label, help, bounds.
struct Timing {
    // Points at the form's own field; the constructor's loop fills it. The key is also the name
    // read from MHI.ini and written to the gateway file.
    QLineEdit* MhiForm::*edit;
    const char* key;
    const char* label;
    const char* help; // nullptr: the response time-out's own key, "A144"
    const char* range;
    // The accepted bounds are in the unit the range text shows: ms for the first two entries, s
    // for the monitoring cadence.
    int lo;
    int hi;
    Carried carried; // what its field of the gateway file carries
};
// The array order sets the grid rows: polling time-out on row 0, interframe delay on row 1,
// monitoring cadence on row 2.
constexpr Timing kTimings[] = {
    {&MhiForm::txtTimeout, "TimeoutPolling", "Timeout response", nullptr, " 2000..10000 ms", 2000, 10000,
     carriedTime(core::TimeField::Int16)},
    {&MhiForm::txtTimeoutInterframe, "TimeoutInterframe", "Delay interframe", "Time between EOT and new frame", " 500..3000 ms",
     500, 3000, carriedTime(core::TimeField::Int16)},
    {&MhiForm::txtTimeoutMonitoring, "TimeoutMonitoring", "Monitoring cadence", "Cadence of monitoring and suscription",
     " 60..600 s", 60, 600, kMonitoringSeconds},
};

AcFrame mhiFrame()
{
    AcFrame f;
    f.protocol = kMhi;
    f.minimumTwips = QSize(5400, 4510);
    f.units = kMhiUnits;
    f.noUnitText = QStringLiteral("Any Indoor Unit selected, almost one is need");
    f.tooManyText = QStringLiteral("Too much Indoor Unit's selecteds for this Gateway version, unselect Indoor Units or "
                                   "select another version");
    f.unitColumns = {QStringLiteral("Name"), QStringLiteral("IU Address")};
    f.unitListHelp = QStringLiteral("Select the devices to use according the Indoor Unit address, you can change the name.");
    f.versions = mhiVersions();
    f.versionCaptionOnLoad = true;
    f.captionTail = QStringLiteral(" - Mitsubishi Heavy Industries");
    f.versionNoChoice = true;
    return f;
}

} // namespace

MhiForm::MhiForm(core::Services& services, QWidget* parent) : AcForm(services, mhiFrame(), mhiModbusParams(), parent)
{
    QWidget* area = typeArea();
    auto* box = new QGroupBox(QStringLiteral("  Mitsubishi Heavy Industries   "), area);
    lwMaq()->setEditTriggers(QAbstractItemView::NoEditTriggers); // names are edited through the menu
    lwMaq()->viewport()->installEventFilter(this);
    // The label is inserted only if the group's first layout item is a box layout; otherwise
    // qobject_cast gives null and no label is added.
    layUnitBox(box, new QVBoxLayout, core::twipsToPixels(3000));
    if (auto* column = qobject_cast<QBoxLayout*>(box->layout()->itemAt(0)->layout()))
        column->insertWidget(0, new QLabel(QStringLiteral("Devices"), box));

    auto* settings = new QVBoxLayout;
    auto* version = new QLabel(QStringLiteral("Gateway version"), area);
    QFont underlined = version->font();
    underlined.setUnderline(true);
    version->setFont(underlined);
    settings->addWidget(version);
    settings->addWidget(cboVersion());
    watchCombo(cboVersion(), Traduce(QStringLiteral("A30")));
    auto* timings = new QGridLayout;
    int row = 0;
    for (const Timing& t : kTimings) {
        QLineEdit* edit = numberField(area, 5, 60);
        // Sets txtTimeout and the other two fields through the member pointer, so they exist
        // before CargaConfig writes to them.
        this->*t.edit = edit;
        timings->addWidget(edit, row, 0);
        timings->addWidget(new QLabel(QString::fromLatin1(t.label), area), row, 1);
        describeKey(QString::fromLatin1(t.key), QString::fromLatin1(t.label), edit);
        // The entry's own help, or the translated A144 when it has none, followed by the range.
        // For example, the polling field gets A144's text plus " 2000..10000 ms".
        const QString help = (t.help ? QString::fromLatin1(t.help) : Traduce(QStringLiteral("A144"))) + QLatin1String(t.range);
        // Inside its bounds the text stays as typed, letters after the number included.
        watchCarried(*this, edit, help, {static_cast<double>(t.lo), static_cast<double>(t.hi)},
                     {mNomProt(), QString::fromLatin1(t.key), QString::fromLatin1(t.label)}, t.carried);
        ++row;
    }
    settings->addLayout(timings);
    // No control shows the line to the units: a value outside its lists is mended in MHI.ini.
    for (const auto& [key, caption] : {std::pair{"RS485", "Conexion"}, std::pair{"Baudios", "Baudios"},
                                       std::pair{"Bits", "BitsDatos"}, std::pair{"Paridad", "Paridad"}})
        describeStoredKey(QString::fromLatin1(key), Traduce(QString::fromLatin1(caption)), nullptr);
    auto* info = new QLabel(QStringLiteral("Every Indoor Unit is maped to a fixed modbus registers block related with the "
                                           "IU Address. Select the IU installed in the site."),
                            area);
    info->setWordWrap(true);
    settings->addWidget(info);
    settings->addStretch(1);
    layTypeArea(box, settings);

    popmnuType = new QMenu(this);
    connect(popmnuType->addAction(QStringLiteral("Edit name")), &QAction::triggered, this, [this] { mnuEditName_Click(); });

    const MhiMap& map = mhiMap();
    // Rows 0..13 are the per-unit formula rows and rows 14..19 the general registers. Row 15 reads
    // general[1], On/Off_All at 2996, and its column c picks the matching cell.
    ConfigGrid(kMapColumns, kMhiUnitRows + kMhiGeneralRows, [&map](int r, int c) {
        const MhiMapRow& m =
            r < kMhiUnitRows ? map.unitNo[static_cast<std::size_t>(r)] : map.general[static_cast<std::size_t>(r - kMhiUnitRows)];
        const QString* cells[] = {&m.addr, &m.accessCode, &m.descriptionText, &m.valueList};
        return *cells[c];
    });
    this->map()->setColumnHelp(0, Traduce(QStringLiteral("A95")) + QLatin1Char('.'));
    popmnuEnum = this->map()->addNumberingMenu([](const GridModel& g) { return g.selBottom() == g.Row(); });
    TabStrip1()->setTabToolTip(0, QStringLiteral("Connection configuration"));
    TabStrip1()->setTabText(1, QStringLiteral("Modbus map"));

    Form_Load(QString());
}

void MhiForm::CargaConfig()
{
    // The loaded copy is kept whole because values() starts from it.
    m_values = MhiSettings::load(services().settings);
    txtTimeout->setText(m_values.timeoutPolling);
    txtTimeoutInterframe->setText(m_values.timeoutInterframe);
    txtTimeoutMonitoring->setText(m_values.timeoutMonitoring);
    // List rows are numbered from 1 and m_values from 0. Row n holds unit n - 1, so row 1 shows
    // address "000".
    fillUnits(
        [this](int n) {
            return QStringList{m_values.units[static_cast<std::size_t>(n - 1)].name, mhiUnitAddress(n - 1)};
        },
        [this](int n) { return m_values.units[static_cast<std::size_t>(n - 1)].active; });
    // Makes every row editable after filling. Since the constructor turned edit triggers off, the
    // menu's editItem is the only way to start an edit.
    for (int n = 1; n <= kMhiUnits; ++n)
        unitItem(n)->setFlags(unitItem(n)->flags() | Qt::ItemIsEditable);
    panel()->load(m_values.side);
    loadVersion(m_values.gatewayVersion);
}

MhiSettings MhiForm::values() const
{
    // Starting from the loaded copy keeps rs485, baudios, bits and parity as they were loaded.
    MhiSettings m = m_values;
    m.side = panel()->values();
    m.timeoutPolling = txtTimeout->text();
    m.timeoutInterframe = txtTimeoutInterframe->text();
    m.timeoutMonitoring = txtTimeoutMonitoring->text();
    for (int n = 1; n <= kMhiUnits; ++n) {
        MhiUnit& u = m.units[static_cast<std::size_t>(n - 1)];
        u.name = unitItem(n)->text(kColName);
        u.active = unitChecked(n);
    }
    // A text matching neither version is saved as typed, and the next load reads it back as empty.
    m.gatewayVersion = cboVersion()->currentText();
    return m;
}

bool MhiForm::GrabaConfig()
{
    const MhiSettings m = values();
    // The IP is handed to the project before saving, whether or not the save succeeds.
    services().project.IPNueva = m.side.ip;
    return m.save(services().settings);
}

core::FrameBytes MhiForm::gatewayContent()
{
    return mhiFile(values(), services().clock.now());
}

void MhiForm::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

bool MhiForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only right presses on the list's viewport open the menu. Every event, this press included,
    // still goes on to AcForm's filter.
    if (watched == lwMaq()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton)
            lwMaq_MouseDown(m->position().toPoint());
    }
    return AcForm::eventFilter(watched, event);
}

void MhiForm::lwMaq_MouseDown(const QPoint& pos)
{
    // Beside the rows the selection stays and the menu acts on it.
    if (QTreeWidgetItem* item = lwMaq()->itemAt(pos))
        selectUnit(lwMaq()->indexOfTopLevelItem(item) + 1);
    // Opens the menu offset from the click by 500 by 100 twips, converted to pixels.
    popmnuType->popup(lwMaq()->viewport()->mapToGlobal(pos) + QPoint(core::twipsToPixels(500), core::twipsToPixels(100)));
}

void MhiForm::mnuEditName_Click()
{
    // Opening the editor is a change, even when the edit is then abandoned.
    mHayCambiosConexion = true;
    // With no current item nothing opens, but the change flag is already set.
    if (QTreeWidgetItem* item = lwMaq()->currentItem())
        lwMaq()->editItem(item, kColName);
}

} // namespace orv::gw::mhi
