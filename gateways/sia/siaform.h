#pragma once

#include "gateways/common/configform.h"
#include "gateways/sia/sia.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The SIA configuration form: the Modbus side and the link to the alarm panel (line, timings,
// authentication, password, options, zones in use) on the connection tab, the map of the SIA
// registers on the points tab.
namespace orv::gw::sia {

class SiaForm final : public ConfigForm {
    Q_OBJECT
public:
    SiaForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QComboBox* cboBaud = nullptr;
    QComboBox* cmbBits = nullptr;
    QComboBox* cmbParidad = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTimeoutStatus = nullptr;
    QLineEdit* txtAuthTime = nullptr;
    QLineEdit* txtPass = nullptr; // masked except while it has the focus
    QCheckBox* chkAutoArming = nullptr;
    QCheckBox* chkPollDisabled = nullptr;
    QListWidget* lstZones = nullptr;
    MapTab* map() const { return m_map; }

    // What the controls hold now; Reps is not read.
    SiaSettings values() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;
    void ConfigGrid();

    ModbusPanel* m_panel = nullptr;
    MapTab* m_map = nullptr;
};

} // namespace orv::gw::sia
