#include "gateways/modbus/modbusform.h"

#include "core/services.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/modbus/fourslave.h"
#include "gateways/modbus/modbustcprtu.h"

#include <QLineEdit>

namespace orv::gw::modbus {

// What tells the two types' forms apart.
struct ModbusForm::Kind {
    int protocol;
    const ModbusSideParams& (*params)();
    const char* caption;
    QSize minimum; // pixels
    ModbusSide (*load)(const core::Settings&);
    bool (*save)(const core::Settings&, const ModbusSide&);
    core::FrameBytes (*file)(const ModbusSide&, const QDateTime&);
};

ModbusForm::ModbusForm(core::Services& services, const Kind& kind, QWidget* parent)
    : ConfigForm(services, kind.protocol, parent), m_kind(kind)
{
    m_panel = new ModbusPanel(*this, kind.params(), this);
    addTab(m_panel, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    setMinimumSize(kind.minimum);
    Form_Load(QString::fromLatin1(kind.caption));
    m_panel->txtIp->setFocus(); // the first field, with its help, rather than the tab strip
}

void ModbusForm::CargaConfig()
{
    m_panel->load(m_kind.load(services().settings));
}

bool ModbusForm::GrabaConfig()
{
    const ModbusSide side = m_panel->values();
    services().project.IPNueva = side.ip;
    return m_kind.save(services().settings, side);
}

void ModbusForm::GeneraFichero()
{
    escribeFicheroQuenderlin(m_kind.file(m_panel->values(), services().clock.now()));
}

ModbusForm* ModbusForm::tcpRtu(core::Services& services, QWidget* parent)
{
    // The minimum sizes are the original forms' 5400 x 4510 and 7290 x 7500 twips.
    static const Kind kind{
        kModbusTcpRtu,
        &modbusTcpRtuParams,
        " ModBus TCP -> RTU",
        QSize(360, 301),
        [](const core::Settings& s) { return ModbusTcpRtuSettings::load(s).side; },
        [](const core::Settings& s, const ModbusSide& side) { return ModbusTcpRtuSettings{side}.save(s); },
        [](const ModbusSide& side, const QDateTime& when) { return modbusTcpRtuFile({side}, when); },
    };
    return new ModbusForm(services, kind, parent);
}

ModbusForm* ModbusForm::fourSlave(core::Services& services, QWidget* parent)
{
    static const Kind kind{
        kFourSlave,
        &fourSlaveParams,
        " 4 Slave",
        QSize(486, 500),
        [](const core::Settings& s) { return FourSlaveSettings::load(s).side; },
        [](const core::Settings& s, const ModbusSide& side) { return FourSlaveSettings{side}.save(s); },
        [](const ModbusSide& side, const QDateTime& when) { return fourSlaveFile({side}, when); },
    };
    return new ModbusForm(services, kind, parent);
}

} // namespace orv::gw::modbus
