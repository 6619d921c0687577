/*
 * A configuration form with a single Modbus connection tab, whose behaviour comes from a Kind. Its
 * params build the panel, and its load, save and file callbacks convert between settings, the
 * panel's values and the gateway file. gatewayContent and GeneraFichero both read the panel as it
 * stands when they are called.
 */
#include "gateways/common/modbusonlyform.h"

#include "core/services.h"
#include "gateways/common/modbuspanel.h"

#include <QLineEdit>

namespace orv::gw {

ModbusForm::ModbusForm(core::Services& services, const Kind& kind, QWidget* parent)
    : ConfigForm(services, kind.protocol, parent), m_kind(kind)
{
    m_panel = new ModbusPanel(*this, kind.params(), this);
    addTab(m_panel, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    setMinimumTwips(kind.minimumTwips);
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
    // The project's new IP is set before the save, so it changes even when the save returns false.
    services().project.IPNueva = side.ip;
    return m_kind.save(services().settings, side);
}

core::FrameBytes ModbusForm::gatewayContent()
{
    // The file is built from the panel's current values and the clock's current time, so each
    // generation carries a fresh time.
    return m_kind.file(m_panel->values(), services().clock.now());
}

void ModbusForm::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw
