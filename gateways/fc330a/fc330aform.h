#pragma once

#include "gateways/common/configform.h"
#include "gateways/fc330a/fc330a.h"

class QLineEdit;

namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The configuration form of the FC330A type (fConfFC330AMB): the Modbus side and the panel
// poll rate on the connection tab, the panel's fixed register map on the points tab.
namespace orv::gw::fc330a {

class Fc330aForm final : public ConfigForm {
    Q_OBJECT
public:
    explicit Fc330aForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QLineEdit* txtTimeout() const { return m_txtTimeout; }
    MapTab* mapTab() const { return m_map; }

    // What the form holds now, as the settings file and the gateway file take it.
    Fc330aSettings values() const;

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    void ConfigGrid();
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;

    ModbusPanel* m_panel = nullptr;
    QLineEdit* m_txtTimeout = nullptr; // the poll rate
    MapTab* m_map = nullptr;
    int m_frZoneAddress = 0;
};

} // namespace orv::gw::fc330a
