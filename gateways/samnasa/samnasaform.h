#pragma once

#include "gateways/common/acform.h"
#include "gateways/samnasa/samnasa.h"

#include <array>

class QComboBox;
class QLineEdit;

// The Samsung NASA configuration form: the 64 unit slots with their OU and IU addresses,
// type and name, the polling cycles, the installation check and the version beside the Modbus
// tab, and the register map on the points tab.
namespace orv::gw::samnasa {

class SamNasaForm final : public AcForm {
    Q_OBJECT
public:
    explicit SamNasaForm(core::Services& services, QWidget* parent = nullptr);

    // txtMaquina(0) OU, (1) IU, (2) Name of the current unit.
    std::array<QLineEdit*, 3> txtMaquina{};
    QComboBox* cboType = nullptr;
    QLineEdit* txtPeriodicInstallCheck = nullptr;
    // cboTmout(0) the cycle when tracking, (1) when monitoring.
    std::array<QComboBox*, 2> cboTmout{};

    // The slot the unit fields show.
    int mUnidadActual() const { return m_actual; }
    // What the controls hold now, as OK saves it and the gateway file takes it.
    SamNasaSettings values() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;
    bool ValidaDirDispositivos() override;
    void unitSelected(int n) override;

    void checkUnitField(int index);
    void checkPeriod();
    void cboType_Click();
    void showUnitRow(int n);
    SamNasaUnit& unit(int n) { return m_values.units[static_cast<std::size_t>(n - 1)]; }

    SamNasaSettings m_values; // the unit slots and what the form shows no control for
    int m_actual = 1;
    bool m_settingType = false;
};

} // namespace orv::gw::samnasa
