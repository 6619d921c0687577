#pragma once

#include "gateways/common/configform.h"
#include "gateways/kilsen/kilsen.h"
#include "gateways/kilsen/kilsenmap.h"

class QComboBox;
class QLineEdit;

namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The Kilsen configuration form: the Modbus side and the panel-side settings on the connection
// tab, the firmware version that sizes the fixed register map shown on the points tab.
namespace orv::gw::kilsen {

class KilsenForm final : public ConfigForm {
    Q_OBJECT
public:
    KilsenForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QLineEdit* txtNPC = nullptr;
    QLineEdit* txtNCentral = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QComboBox* cboFirmVersion = nullptr;
    // The register map on the points tab (display only).
    MapTab* map() const { return m_map; }

    // What the controls hold now, as OK saves it and the gateway file takes it.
    KilsenSettings values() const;
    // 0 for "V.42.0.x" (3 panels), 1 for "V.42.1.x" (7 panels).
    int mFirmVersion() const { return m_firmVersion; }

private:
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;

    void cboFirmVersion_Click(int index);
    void ConfigGrid();

    ModbusPanel* m_panel = nullptr;
    MapTab* m_map = nullptr;
    int m_firmVersion = 0;
};

} // namespace orv::gw::kilsen
