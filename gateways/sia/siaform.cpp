/*
 * Builds the SIA configuration dialog. Its connection tab holds the Modbus panel beside the SIA
 * line, timing, password, option and zone controls, and its points tab is loaded from the
 * protocol's text map. Each control is tied to its settings key for messages, checked when left,
 * and guarded at OK against what the gateway file can carry. runLoadSteps loads the settings into
 * the controls and then the map. values() reads the controls back into a SiaSettings used by both
 * GrabaConfig and the gateway file.
 */
#include "gateways/sia/siaform.h"

#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/carriedfieldform.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/firepanelsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gw::sia {

namespace {

using core::GridModel;
using core::LangKey;

// Map grid columns for the points tab, each with its help key.
constexpr core::ColumnDef kMapColumns[] = {
    {LangKey("Address/Formula"), 1800, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A95"), {}},
    {"R/W", 800, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 8000, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 800, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

// The range check of the timing boxes; an emptied box takes the lower bound too.
void checkBox(QLineEdit* edit, int lo, int hi)
{
    // clampField corrects the text into lo..hi first; an empty text then becomes lo. Example for
    // TmError: clearing the box leaves "1".
    clampField(edit, lo, hi);
    if (edit->text().isEmpty())
        edit->setText(QString::number(lo));
}

// A combo box filled with the given items; its index is the stored list index.
QComboBox* list(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

} // namespace

SiaForm::SiaForm(core::Services& services, QWidget* parent) : ConfigForm(services, kSia, parent)
{
    auto* connection = new QWidget(this);
    // The panel is given the form itself, so its controls share the form's checks and key
    // descriptions.
    m_panel = new ModbusPanel(*this, siaParams(), connection);

    auto* box = new QGroupBox(QStringLiteral("  SIA  "), connection);
    cboBaud = list(box, siaBaudItems());
    cmbBits = list(box, panelBitsItems());
    cmbParidad = list(box, parityChoices());
    txtTimeout = numberField(box, 3, 60);
    txtTimeoutStatus = numberField(box, 3, 60);
    txtAuthTime = numberField(box, 3, 60);
    // Sixteen characters can be typed; a longer stored password is shown and saved whole.
    txtPass = textField(box, 16, 140);
    txtPass->setEchoMode(QLineEdit::Password);
    // The form's eventFilter switches the echo mode on focus changes.
    txtPass->installEventFilter(this);
    chkAutoArming = new QCheckBox(QStringLiteral("Auto Arming Panel"), box);
    chkPollDisabled = new QCheckBox(QStringLiteral("Disable poll of zones in configuration"), box);
    lstZones = new QListWidget(box);

    auto* fields = new QGridLayout;
    int row = 0;
    // Puts the control in column 0 and its label in column 1, then moves to the next row. The
    // "RS232" label is placed separately in column 2 of row 0, beside the baud list.
    const auto field = [&](QWidget* w, const QString& label) {
        fields->addWidget(w, row, 0);
        fields->addWidget(new QLabel(label, box), row, 1);
        ++row;
    };
    field(cboBaud, Traduce(QStringLiteral("Baudios")));
    fields->addWidget(new QLabel(QStringLiteral("RS232"), box), 0, 2);
    field(cmbBits, Traduce(QStringLiteral("BitsDatos")));
    field(cmbParidad, Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop"));
    field(txtTimeout, QStringLiteral("Timeout Error"));
    field(txtTimeoutStatus, QStringLiteral("Timeout Interframe"));
    field(txtAuthTime, QStringLiteral("Authentication Period"));
    field(txtPass, QStringLiteral("Password"));
    describeStoredKey(QStringLiteral("Baudios"), Traduce(QStringLiteral("Baudios")), cboBaud);
    describeStoredKey(QStringLiteral("Bits"), Traduce(QStringLiteral("BitsDatos")), cmbBits);
    describeStoredKey(QStringLiteral("Paridad"), Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop"), cmbParidad);
    describeKey(QStringLiteral("TmError"), QStringLiteral("Timeout Error"), txtTimeout);
    describeKey(QStringLiteral("TmInterFrame"), QStringLiteral("Timeout Interframe"), txtTimeoutStatus);
    describeKey(QStringLiteral("AuthTime"), QStringLiteral("Authentication Period"), txtAuthTime);
    describeKey(QStringLiteral("Pass"), QStringLiteral("Password"), txtPass);
    fields->addWidget(chkAutoArming, row++, 0, 1, 3);
    fields->addWidget(chkPollDisabled, row++, 0, 1, 3);
    fields->setRowStretch(row, 1);
    auto* zones = new QVBoxLayout;
    zones->addWidget(new QLabel(QStringLiteral("Zones in use"), box));
    zones->addWidget(lstZones, 1);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addLayout(fields);
    boxLayout->addLayout(zones, 1);

    auto* line = new QHBoxLayout(connection);
    line->addWidget(m_panel);
    line->addWidget(box, 1);

    watchCombo(cboBaud, Traduce(QStringLiteral("Baudios")));
    watchCombo(cmbBits, Traduce(QStringLiteral("BitsDatos")));
    watchCombo(cmbParidad, Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop bits"));
    // The boxes correct what they take when left; at OK a loaded value stays as it is unless its
    // field of the gateway file cannot carry it (two bytes and a signed 16-bit count).
    const auto timing = [this](QLineEdit* edit, const char* key, const QString& caption, const QString& help, int lo, int hi,
                               Carried carried) {
        watchEdit(edit, help, [edit, lo, hi] { checkBox(edit, lo, hi); });
        guardCarried(*this, edit, {mNomProt(), QString::fromLatin1(key), caption}, carried, lo, hi);
    };
    // 100 ms units, 1..255; for example, 0 typed becomes 1.
    timing(txtTimeout, "TmError", QStringLiteral("Timeout Error"),
           QStringLiteral("Timeout that Quenderlin will wait for a reply from SIA station, in 100ms units  (1..255)"), 1, 255,
           carriedTime(core::TimeField::Byte));
    // keepingText lets a loaded text without a number stay as typed; the file writes it as 0.
    timing(txtTimeoutStatus, "TmInterFrame", QStringLiteral("Timeout Interframe"),
           QStringLiteral("Delay between two successive frame transmissions, in 10ms units (0..255)"), 0, 255,
           carriedTime(core::TimeField::Byte).keepingText());
    // Seconds, 0..300, carried in a 16-bit field.
    timing(txtAuthTime, "AuthTime", QStringLiteral("Authentication Period"),
           QStringLiteral("Period of validity of authentication 1-300s; 0 for authentication in each individual request"), 0, 300,
           carriedTime(core::TimeField::Int16).keepingText());
    watchEdit(txtPass, QStringLiteral("Remote Access Password. (4 to 16 digits)"), [this] {
        // A short password is filled up with "?" to the four characters the panel needs.
        if (txtPass->text().size() < 4)
            txtPass->setText((txtPass->text() + QStringLiteral("????")).left(4));
    });
    // The gateway file keeps 16 characters and a terminator: a longer stored password would be
    // cut. The box tells its length, not the password.
    guardField(txtPass, {mNomProt(), QStringLiteral("Pass"), QStringLiteral("Password")}, [this](const QString& text) {
        return siaPasswordFits(text) ? QString()
                                     : outOfRange(*this, QStringLiteral("%1 characters").arg(text.size()), 4, kSiaPasswordMax);
    });
    watchCheck(chkAutoArming, QStringLiteral("If active when detecting an acknoledge and reset Panel, will be sent "
                                             "automatically an Arming command"));
    watchCheck(chkPollDisabled, QStringLiteral("Disablement of polling of zones in configuration. Parameter can be "
                                               "changed in runtime using modbus register 2800"));

    // Item k of the list is zone k + 1, matching zones[k] in load and values.
    for (int n = 1; n <= kSiaZones; ++n) {
        auto* item = new QListWidgetItem(QStringLiteral("Zone %1").arg(n), lstZones);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    watchChecks(lstZones, QStringLiteral("Select the Zones used in the system to do polling."));

    // The map tab is added after the connection tab, so the connection tab is the first tab.
    m_map = new MapTab(*this, this);
    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(m_map, Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));

    setMinimumTwips(QSize(5400, 4510));
    Form_Load(QStringLiteral(" SIA"));
    m_panel->txtIp->setFocus();
}

// Settings go into the controls before the map grid is loaded.
void SiaForm::runLoadSteps()
{
    CargaConfig();
    ConfigGrid();
}

void SiaForm::ConfigGrid()
{
    m_map->setColumns(kMapColumns);
    // A missing map has been reported; the form works on with the title row alone.
    m_map->loadFile(mNomProt() + QStringLiteral(".txt"));
}

// A list index of -1 is passed on to setCurrentIndex, which leaves the combo box with no
// selection.
void SiaForm::CargaConfig()
{
    const SiaSettings z = SiaSettings::load(services().settings);
    txtPass->setText(z.pass);
    txtTimeout->setText(z.tmError);
    txtTimeoutStatus->setText(z.tmInterFrame);
    setCheckValue(chkAutoArming, z.autoArm);
    cboBaud->setCurrentIndex(z.baudios);
    cmbParidad->setCurrentIndex(z.parityIndex);
    cmbBits->setCurrentIndex(z.bits);
    setCheckValue(chkPollDisabled, z.pollDisabled);
    txtAuthTime->setText(z.authTime);
    for (int k = 0; k < kSiaZones; ++k)
        lstZones->item(k)->setCheckState(z.zones[static_cast<std::size_t>(k)] ? Qt::Checked : Qt::Unchecked);
    // Starts the zone list at its first item.
    lstZones->setCurrentRow(0);
    m_panel->load(z.side);
}

// Reps is not set here and keeps its default of 3; gatewayContent replaces it with the stored
// value.
SiaSettings SiaForm::values() const
{
    SiaSettings z;
    z.side = m_panel->values();
    z.pass = txtPass->text();
    z.tmError = txtTimeout->text();
    z.tmInterFrame = txtTimeoutStatus->text();
    z.authTime = txtAuthTime->text();
    z.autoArm = checkValue(chkAutoArming);
    z.pollDisabled = checkValue(chkPollDisabled);
    z.baudios = cboBaud->currentIndex();
    z.parityIndex = cmbParidad->currentIndex();
    z.bits = cmbBits->currentIndex();
    for (int k = 0; k < kSiaZones; ++k)
        z.zones[static_cast<std::size_t>(k)] = lstZones->item(k)->checkState() == Qt::Checked;
    return z;
}

// Switches the echo mode on focus in and out, then lets the base class handle the event as well.
bool SiaForm::eventFilter(QObject* watched, QEvent* event)
{
    // The password shows only while it is being edited.
    if (watched == txtPass && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        txtPass->setEchoMode(event->type() == QEvent::FocusIn ? QLineEdit::Normal : QLineEdit::Password);
    return ConfigForm::eventFilter(watched, event);
}

// Passes the panel's IP on to the project before saving, and returns whether the save succeeded.
bool SiaForm::GrabaConfig()
{
    const SiaSettings z = values();
    services().project.IPNueva = z.side.ip;
    return z.save(services().settings);
}

// The file is stamped with the clock's current time.
core::FrameBytes SiaForm::gatewayContent()
{
    SiaSettings z = values();
    // Reps has no control: the file takes it as the settings file holds it.
    z.reps = SiaSettings::load(services().settings).reps;
    return siaFile(z, services().clock.now());
}

void SiaForm::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw::sia
