/*
 * IecForm builds the IEC 870-5-102 dialog: a connection tab that joins the shared ModbusPanel, a
 * polling box and one PortPanel per serial port, and a read-only Modbus map tab. Loading runs
 * CargaConfig and then ConfigGrid. CargaConfig fills the controls from IecSettings with mCargando
 * set, so any rule run it sets off does nothing, and the port rules run once after all controls
 * are filled. ActualizaPuertos reads values(), asks the rule function for the enables and pushes
 * them back into the panels. ValidaDatos, GrabaConfig and GeneraFichero all start from values(),
 * so what is checked is what is saved and written.
 */
#include "gateways/iec/iecform.h"

#include "core/columns.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/iec/iecsettings.h"
#include "gateways/iec/iecfile.h"
#include "gateways/iec/iecportpanel.h"
#include "gateways/iec/iecrules.h"
#include "gateways/iec/iecsignals.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::iec {

namespace {

using core::GridModel;
using core::LangKey;

// The map tab's four columns. Every column is locked, so the tab shows the register map read from
// the .dat file and never edits it.
constexpr core::ColumnDef kMapColumns[] = {
    {"ModBus Address", 1600, GridModel::CenterCenter, core::kLocked, 0, 0, "ModBus Address", {}},
    {"Coding of data", 1400, GridModel::LeftCenter, core::kLocked, 0, 0, "Binary data representation", {}},
    {LangKey("Descripcion"), 3000, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("Descripcion"), {}},
    {"Values in modbus registers",
     5000,
     GridModel::LeftCenter,
     core::kLocked,
     0,
     0,
     "Indications to use the values in the modbus registers",
     {}},
};

} // namespace

IecForm::IecForm(core::Services& services, QWidget* parent) : ConfigForm(services, kIec, parent)
{
    // This widget is the connection tab and the parent of the Modbus panel and both port panels,
    // so it must exist before any of them.
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, iecParams(), connection);

    // Shown for information: the gateway's console always listens there.
    txtConsoleUDP = numberField(connection, 5, 60);
    txtConsoleUDP->setText(QStringLiteral("23"));
    txtConsoleUDP->setReadOnly(true);
    txtConsoleUDP->setFocusPolicy(Qt::ClickFocus);
    // The field's base colour is set to the window colour so it looks greyed. It stays enabled, so
    // its text can still be clicked and selected.
    QPalette grey = txtConsoleUDP->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    txtConsoleUDP->setPalette(grey);
    m_panel->networkForm->addRow(QStringLiteral("Console UDP port"), txtConsoleUDP);
    // The title is changed only when the network form sits in a group box. With any other parent
    // it is left as it is.
    if (auto* addresses = qobject_cast<QGroupBox*>(m_panel->networkForm->parentWidget()))
        addresses->setTitle(QStringLiteral("  IP   "));

    auto* polling = new QGroupBox(QStringLiteral(" IEC 870-5-102 REE "), connection);
    txtMTimeout = numberField(polling, 5, 60);
    txtMRep = numberField(polling, 5, 60);
    txtDelayMeters = numberField(polling, 5, 60);
    chkIecVI = new QCheckBox(QStringLiteral("Instantaneous values"), polling);
    // values() never reads this box, so its state reaches neither the settings nor the gateway
    // file.
    chkIecVI->setEnabled(false);
    auto* pollingForm = new QFormLayout(polling);
    pollingForm->addRow(QStringLiteral("Timeout response"), txtMTimeout);
    pollingForm->addRow(QStringLiteral("Replies"), txtMRep);
    pollingForm->addRow(QStringLiteral("Meters polling delay"), txtDelayMeters);
    pollingForm->addRow(chkIecVI);
    describeKey(QStringLiteral("Timeout"), QStringLiteral("Timeout response"), txtMTimeout);
    describeKey(QStringLiteral("Reps"), QStringLiteral("Replies"), txtMRep);
    // The frame calls this value MeterDelay, while the settings key is DelayMeters. This pairing
    // lets a refusal of the frame field point at this edit.
    describeField(QStringLiteral("MeterDelay"), mNomProt(), QStringLiteral("DelayMeters"), QStringLiteral("Meters polling delay"),
                  txtDelayMeters);

    auto* left = new QVBoxLayout;
    left->addWidget(m_panel);
    left->addWidget(polling);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (int p = 0; p < kPorts; ++p) {
        m_ports[static_cast<std::size_t>(p)] = new PortPanel(*this, p, connection);
        // A mode, connection or redirect click on either port reruns the rules for both ports,
        // because one port's mode can change what the other allows.
        m_ports[static_cast<std::size_t>(p)]->onModeClick = [this] { ActualizaPuertos(); };
        right->addWidget(m_ports[static_cast<std::size_t>(p)], 1);
    }
    // Both panels get the same minimum width for each list, so the two ports' columns line up.
    m_ports[0]->alignWith(*m_ports[1]);
    auto* tab = new QHBoxLayout(connection);
    tab->addLayout(left);
    tab->addLayout(right, 1);

    watchEdit(txtConsoleUDP, QStringLiteral("UDP port to use with OrvantaMB"));
    watchCheck(chkIecVI, QStringLiteral("Type of Data read from the meters"));
    // Timeout and replies keep to 1..10. The meter delay allows 0 or 1..999, and any value below 1
    // is snapped to 0.
    watchRange(*this, txtMTimeout, QStringLiteral("Time waiting an answer.") + QStringLiteral(" 1..10 s"), {1, 10});
    watchRange(*this, txtMRep, QStringLiteral("Replies on not answer") + QStringLiteral(" 1..10"), {1, 10});
    watchZeroOrOneTo(*this, txtDelayMeters,
                     QStringLiteral("Delay between the polling of meters. If 0 not delay.") + QStringLiteral(" 0..999 s"), 999);
    // The Modbus TCP box may be absent. When it exists, toggling it reruns the rules, since the
    // Modbus TCP fields' enables depend on it.
    if (m_panel->chkMBTCP)
        connect(m_panel->chkMBTCP, &QCheckBox::clicked, this, [this] { ActualizaPuertos(); });

    m_map = new MapTab(*this, this);
    addTab(connection, Traduce(QStringLiteral("Conexion")), QStringLiteral("Connection configuration"));
    addTab(m_map, QStringLiteral("Modbus map"), Traduce(QStringLiteral("ConfPuntos")));
    m_map->addCopyButton(1);

    // The size is given in twips.
    setMinimumTwips(QSize(12120, 8535));
    Form_Load(QStringLiteral(" ") + mNomProt());
    m_panel->txtIp->setFocus();
}

void IecForm::runLoadSteps()
{
    // The settings must be loaded before the grid.
    CargaConfig();
    ConfigGrid();
}

void IecForm::CargaConfig()
{
    mCargando = true;
    const IecSettings s = IecSettings::load(services().settings);
    txtMTimeout->setText(s.timeout);
    txtMRep->setText(s.reps);
    txtDelayMeters->setText(s.delayMeters);
    for (int p = 0; p < kPorts; ++p)
        port(p)->load(s.ports[static_cast<std::size_t>(p)]);
    m_panel->load(s.side);
    // mCargando is cleared before the call below, or ActualizaPuertos would return at once and the
    // enables would never be applied.
    mCargando = false;
    ActualizaPuertos();
    // ActualizaPuertos always marks the connection changed, so the flag is reset afterwards. A
    // freshly loaded form then counts as unchanged.
    mHayCambiosConexion = false;
    mHayCambiosGrid.clear();
}

void IecForm::ConfigGrid()
{
    m_map->setColumns(kMapColumns);
    m_map->loadFile(mNomProt() + QStringLiteral(".dat"), damagedMapLine);
}

void IecForm::ActualizaPuertos()
{
    // While the controls are being filled, their values are only partly loaded, so the rules wait.
    if (mCargando)
        return;
    IecSettings s = values();
    // s is handed over non-const. apply then writes its meter checks and redirect box back into
    // the panels, so whatever the rules leave in s is what the controls show.
    const FormEnables e = iec::ActualizaPuertos(s);
    for (int p = 0; p < kPorts; ++p)
        port(p)->apply(s.ports[static_cast<std::size_t>(p)], e.ports[static_cast<std::size_t>(p)]);
    m_panel->txtPortMB->setEnabled(e.modbusTcpFields);
    m_panel->txtTimeout->setEnabled(e.modbusTcpFields);
    mHayCambiosConexion = true;
}

IecSettings IecForm::values() const
{
    // Fields not set here keep IecSettings' defaults.
    IecSettings s;
    s.timeout = txtMTimeout->text();
    s.reps = txtMRep->text();
    s.delayMeters = txtDelayMeters->text();
    for (int p = 0; p < kPorts; ++p)
        s.ports[static_cast<std::size_t>(p)] = port(p)->values();
    s.side = m_panel->values();
    return s;
}

bool IecForm::ValidaDatos()
{
    // A value the check refuses is named as the settings file holds it (a slave of -5 reads as 0)
    // and placed by its key.
    const IecCheck check = iec::ValidaDatos(values(), [this](int p, const QString& key, const QString& held) {
        // The refused value is named as the settings file would hold it, and the place is looked
        // up in that port's meter list.
        return namedValue(port(p)->lwMaq, mNomProt(), key, held);
    });
    // Warnings are shown at level 2 and never block OK. Only the error, at level 3, refuses.
    for (const QString& warning : check.warnings)
        showNotice(warning, 2);
    if (check.ok())
        return true;
    // When the check names a key, the field's place is added on a new line after the message.
    showNotice(check.key.isEmpty() ? check.error : check.error + u'\r' + fieldPlace(check.key), 3);
    return false;
}

bool IecForm::GrabaConfig()
{
    const IecSettings s = values();
    // The new IP is recorded before the save, whatever the save's result.
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

core::FrameBytes IecForm::gatewayContent()
{
    // The content comes from the controls as they stand, at the services' clock time, so it can
    // differ from the saved settings.
    return iecFile(values(), services().clock.now());
}

void IecForm::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw::iec
