#pragma once

#include "gateways/common/configform.h"
#include "gateways/firepanels/kilsen.h"
#include "gateways/firepanels/kilsenmap.h"

class QComboBox;
class QLineEdit;

namespace orv::gw {
class ModbusPanel;
}

// The Kilsen configuration form: the Modbus side and the panel-side settings on the connection
// tab, the firmware version that sizes the fixed register map shown on the points tab.
namespace orv::gw::firepanels {

class KilsenForm final : public ConfigForm {
    Q_OBJECT
public:
    KilsenForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QLineEdit* txtNPC = nullptr;
    QLineEdit* txtNCentral = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QComboBox* cboFirmVersion = nullptr;
    // The rows the points tab shows now.
    const std::vector<KilsenMapRow>& mapRows() const { return m_mapRows; }

    // What the controls hold now, as OK saves it and the gateway file takes it.
    KilsenSettings values() const;
    // 0 for "V.42.0.x" (3 panels), 1 for "V.42.1.x" (7 panels).
    int mFirmVersion() const { return m_firmVersion; }

private:
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;

    void cboFirmVersion_Click(int index);
    void ConfigGrid();

    ModbusPanel* m_panel = nullptr;
    QWidget* m_points = nullptr;
    std::vector<KilsenMapRow> m_mapRows;
    int m_firmVersion = 0;
};

} // namespace orv::gw::firepanels
