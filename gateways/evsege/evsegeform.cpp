/*
 * Builds the EVSEGE configuration dialog from two tabs: a connection tab with the shared Modbus
 * panel and the listening-port field, and a read-only map tab filled from the type's .dat map
 * file. Loading runs CargaConfig and then ConfigGrid, which put the stored settings into the
 * controls and keep the keep-alive text, which no control shows, in m_keepAlive. The port is
 * checked when the field loses focus, where a refusal restores m_lastPort, and checked again at OK
 * through guardField. values() gathers the controls for saving, and the gateway file adds to them
 * the NDevs count read fresh from the settings.
 */
#include "gateways/evsege/evsegeform.h"

#include "core/columns.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/evsege/evsegefile.h"
#include "gateways/evsege/evsegemap.h"
#include "gateways/evsege/evsegesettings.h"
#include "gateways/common/carriedvalue.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orv::gw::evsege {

namespace {

using core::GridModel;
using core::LangKey;

// Four locked columns, one for each field of a map line as Carga_Senyales reads it: address,
// access, signal name and coding.
constexpr core::ColumnDef kMapColumns[] = {
    {"Address", 900, GridModel::CenterCenter, core::kLocked, 0, 0, "ModBus Address (one based address)", {}},
    {"R/W", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 6500, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {"Coding of data", 1400, GridModel::CenterCenter, core::kLocked, 0, 0, "Binary data representation", {}},
};

} // namespace

EvsegeForm::EvsegeForm(core::Services& services, QWidget* parent) : ConfigForm(services, kEvsege, parent)
{
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, evsegeModbusParams(), connection);

    auto* box = new QGroupBox(QStringLiteral("  EVSEGE  "), connection);
    txtPortEVSEGE = numberField(box, 5, 60);
    auto* fields = new QFormLayout;
    fields->addRow(new QLabel(QStringLiteral("Listening Port"), box), txtPortEVSEGE);
    describeStoredKey(QStringLiteral("Port"), QStringLiteral("Listening Port"), txtPortEVSEGE);
    // The count of chargers is edited in EVSEGE.ini alone.
    describeStoredKey(QStringLiteral("NDevs"), QString(), nullptr);
    auto* inBox = new QVBoxLayout(box);
    inBox->addLayout(fields);
    inBox->addStretch(1);
    auto* tab = new QHBoxLayout(connection);
    tab->addWidget(m_panel);
    tab->addWidget(box, 1);

    // Typing in the port counts as an edit, so that closing does not drop it unasked.
    watchEdit(txtPortEVSEGE,
              QStringLiteral("Listening Port TCP where the EVSE will send the messages, must match with Host Port in "
                             "EVSE config"),
              [this] { txtPortEVSEGE_LostFocus(); });
    // At OK the message names the value and the range, which the settings file may hold unseen.
    guardField(txtPortEVSEGE, {mNomProt(), QStringLiteral("Port"), QStringLiteral("Listening Port")}, [](const QString& text) {
        // The message is empty exactly when portRefusal accepts the text. For a refused text "x"
        // it reads "Port TCP not valid: x", followed by the range text of kPortNumber.
        const QString message = portRefusal(text);
        return message.isEmpty() ? message
                                 : message + QStringLiteral(": ") + text + QLatin1Char(' ')
                                       + rangeText(static_cast<double>(kPortNumber.lo), static_cast<double>(kPortNumber.hi));
    });

    m_map = new MapTab(*this, this);
    // The tabs are added in this order, so the connection tab comes first.
    addTab(connection, Traduce(QStringLiteral("Conexion")), connectionTabTip(*this, kEvsegeFrame));
    addTab(m_map, QStringLiteral("Modbus map"), Traduce(QStringLiteral("ConfPuntos")));
    m_map->addCopyButton(1);

    // Applies kEvsegeFrame to the form: its button text, its size and the connection tab's
    // tooltip.
    applyDeviceFrame(*this, kEvsegeFrame);
    Form_Load(QStringLiteral(" ") + mNomProt() + QStringLiteral(" - Electric Vehicle Supply Equipment Redoziv Erozaru"));
    m_panel->txtIp->setFocus();
}

void EvsegeForm::runLoadSteps()
{
    // The settings go into the controls before the map grid is configured and loaded.
    CargaConfig();
    ConfigGrid();
}

void EvsegeForm::CargaConfig()
{
    const EvsegeSettings e = EvsegeSettings::load(services().settings);
    // Seeding m_lastPort from the stored port means the first refused entry falls back to the
    // saved value.
    m_lastPort = e.port;
    txtPortEVSEGE->setText(e.port);
    m_keepAlive = e.keepAlive;
    m_panel->load(e.side);
}

void EvsegeForm::ConfigGrid()
{
    m_map->setColumns(kMapColumns);
    // damagedMapLine is passed so that the tab can tell which lines it does not take.
    m_map->loadFile(mNomProt() + QStringLiteral(".dat"), damagedMapLine);
}

QString EvsegeForm::portRefusal(const QString& text)
{
    // The leading number is rounded half to even before the range test, so a leading number of
    // 9500.5 is tested as 9500 and one of 9501.5 as 9502.
    return kPortNumber.within(core::roundHalfEven(core::leadingNumber(text))) ? QString() : QStringLiteral("Port TCP not valid");
}

void EvsegeForm::txtPortEVSEGE_LostFocus()
{
    if (const QString message = portRefusal(txtPortEVSEGE->text()); !message.isEmpty()) {
        QApplication::beep();
        showNotice(message, 2);
        // Puts back the last accepted port and stops, so a refused text never reaches m_lastPort.
        txtPortEVSEGE->setText(m_lastPort);
        return;
    }
    // The field is rewritten as the rounded integer, so a leading number of 9500.5 is shown and
    // kept as "9500".
    m_lastPort = QString::number(core::roundHalfEven(core::leadingNumber(txtPortEVSEGE->text())));
    txtPortEVSEGE->setText(m_lastPort);
}

EvsegeSettings EvsegeForm::values() const
{
    EvsegeSettings e;
    e.side = m_panel->values();
    e.port = txtPortEVSEGE->text();
    // The keep-alive comes back unchanged from loading, because no control edits it.
    e.keepAlive = m_keepAlive;
    return e;
}

bool EvsegeForm::GrabaConfig()
{
    const EvsegeSettings e = values();
    // The project's new IP is set from the panel before the save, whether or not the save
    // succeeds.
    services().project.IPNueva = e.side.ip;
    return e.save(services().settings);
}

core::FrameBytes EvsegeForm::gatewayContent()
{
    // NDevs is edited by hand only: the file takes what is stored when it is written.
    EvsegeSettings e = values();
    // values() leaves nDevs at its default of 2, so the stored count is read here to replace it.
    e.nDevs = EvsegeSettings::load(services().settings).nDevs;
    return evsegeFile(e, services().clock.now());
}

void EvsegeForm::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw::evsege
