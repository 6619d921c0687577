#pragma once

#include "gateways/common/configform.h"
#include "gateways/iec/iecsettings.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The IEC 870-5-102 configuration form (fConfIecMB): the Modbus side, the polling values and
// the two serial ports with their meters and redirections on the connection tab; the
// project's register map, read only, on the second.
namespace orv::gw::iec {

class PortPanel;

class IecForm final : public ConfigForm {
    Q_OBJECT
public:
    IecForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    MapTab* map() const { return m_map; }
    PortPanel* port(int p) const { return m_ports.at(static_cast<std::size_t>(p)); }

    QLineEdit* txtConsoleUDP = nullptr;
    QLineEdit* txtMTimeout = nullptr;
    QLineEdit* txtMRep = nullptr;
    QLineEdit* txtDelayMeters = nullptr;
    QCheckBox* chkIecVI = nullptr;

    // What the controls hold now, as OK saves it and the gateway file takes it.
    IecSettings values() const;

    // Applies the port-mode rules to the controls and marks the settings changed.
    void ActualizaPuertos();

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    bool ValidaDatos() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;
    void ConfigGrid();

    ModbusPanel* m_panel = nullptr;
    MapTab* m_map = nullptr;
    std::array<PortPanel*, kPorts> m_ports{};
    bool mCargando = false;
};

} // namespace orv::gw::iec
