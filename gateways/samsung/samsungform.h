#pragma once

#include "gateways/common/acform.h"
#include "gateways/samsung/samsung.h"

#include <array>

class QLineEdit;

// The Samsung configuration form: the 128 indoor-unit slots with their MIM and AC addresses
// and names, the gateway's timers and version beside the Modbus tab, and the register map on
// the points tab.
namespace orv::gw::samsung {

class SamsungForm final : public AcForm {
    Q_OBJECT
public:
    explicit SamsungForm(core::Services& services, QWidget* parent = nullptr);

    // txtMaquina(0) MIM, (1) AC, (2) Name of the current unit.
    std::array<QLineEdit*, 3> txtMaquina{};
    QLineEdit* txtInitialTimeTracking = nullptr;
    QLineEdit* txtTimeWaitingValidReadAfterWrite = nullptr;
    QLineEdit* txtDelayBetweenPolls = nullptr;
    QLineEdit* txtMaxCmdsContinousAtOnce = nullptr;
    QLineEdit* txtPollingCyclesPerTracking = nullptr;

    // The slot the unit fields show.
    int mUnidadActual() const { return m_actual; }
    // What the controls hold now, as OK saves it and the gateway file takes it.
    SamsungSettings values() const;

private:
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;
    bool ValidaDirDispositivos() override;
    void unitSelected(int n) override;

    void checkUnitField(int index);
    void showUnitRow(int n);
    SamsungUnit& unit(int n) { return m_values.units[static_cast<std::size_t>(n - 1)]; }

    SamsungSettings m_values; // the unit slots and what the form shows no control for
    int m_actual = 1;
};

} // namespace orv::gw::samsung
