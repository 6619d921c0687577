#pragma once

#include "gateways/common/acform.h"
#include "gateways/panasonic/panasonic.h"

// The Panasonic configuration form: the 128 indoor-unit slots of the adaptor's two links with
// their outdoor and indoor addresses and names, the temperature unit, the adaptor and its link
// addresses and the time-outs beside the Modbus tab; the register map; the occupancy set
// points; the outdoor units' wattmeters and the consumption settings. Each tab's controls are
// a part of their own; the form loads, checks and saves them together.
namespace orv::shell {
class GatewayLink;
}

namespace orv::gw::panasonic {

class PanasonicConsumptionTab;
class PanasonicOccupancyTab;
class PanasonicSettingsPanel;
class PanasonicUnitsPanel;

class PanasonicForm final : public AcForm {
    Q_OBJECT
public:
    // `link`: the gateway link the auto discovery asks through; none, no discovery.
    explicit PanasonicForm(core::Services& services, QWidget* parent = nullptr, shell::GatewayLink* link = nullptr);

    // Tab 1: the Panasonic settings and the unit box with the auto discovery; tabs 3 and 4.
    PanasonicSettingsPanel* settingsPanel() const { return m_settings; }
    PanasonicUnitsPanel* unitsPanel() const { return m_units; }
    PanasonicOccupancyTab* occupancyTab() const { return m_occupancy; }
    PanasonicConsumptionTab* consumptionTab() const { return m_consumption; }

    bool mFahrenheit() const { return m_fahrenheit; }
    // True while CargaConfig fills the unit lists: their handlers do nothing meanwhile.
    bool mCargando() const { return m_loading; }
    // What the controls hold now, as OK saves it and the gateway file takes it.
    PanasonicSettings values() const;
    // One answer line of the auto discovery, "--" removed.
    void PANA_Rec(const QString& trm);

    // Closing ends a running discovery: later answer lines change nothing.
    void done(int result) override;

    // A slot as the form holds it now.
    const PanasonicUnit& slot(int n) const { return m_values.units[static_cast<std::size_t>(n - 1)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onTabChanged(int index) override;

private:
    // The parts build their controls with the unit helpers the form has, and edit the slots.
    friend class PanasonicConsumptionTab;
    friend class PanasonicUnitsPanel;

    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;
    bool ValidaDirDispositivos() override;
    void unitSelected(int n) override;

    void cboUnits_Click();
    void ActualizaFormatoTemperatura();
    PanasonicUnit& unit(int n) { return m_values.units[static_cast<std::size_t>(n - 1)]; }

    PanasonicSettings m_values; // the unit slots and the keys no control shows
    PanasonicSettingsPanel* m_settings = nullptr;
    PanasonicUnitsPanel* m_units = nullptr;
    PanasonicOccupancyTab* m_occupancy = nullptr;
    PanasonicConsumptionTab* m_consumption = nullptr;
    bool m_fahrenheit = false;
    bool m_loading = false;
};

} // namespace orv::gw::panasonic
