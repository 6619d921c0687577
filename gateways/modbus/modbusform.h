#pragma once

#include "gateways/common/configform.h"

#include <QSize>

namespace orv::gw {
class ModbusPanel;
}

// The configuration form of the two Modbus-only types (Modbus TCP-RTU and 4Slave): one
// connection tab, the settings file and the gateway file, no points.
namespace orv::gw::modbus {

class ModbusForm final : public ConfigForm {
    Q_OBJECT
public:
    // fConfModBusMB and fConf4SlaveMB.
    static ModbusForm* tcpRtu(core::Services& services, QWidget* parent = nullptr);
    static ModbusForm* fourSlave(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }

private:
    struct Kind;
    ModbusForm(core::Services& services, const Kind& kind, QWidget* parent);

    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;

    const Kind& m_kind;
    ModbusPanel* m_panel = nullptr;
};

} // namespace orv::gw::modbus
