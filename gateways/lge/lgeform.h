#pragma once

#include "gateways/common/acform.h"
#include "gateways/lge/lge.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The LG configuration form: the 64 indoor-unit slots with their hexadecimal addresses, types
// and names, the PI485 bus, the two time-outs and the version beside the Modbus tab, and the
// register map on the points tab.
namespace orv::gw::lge {

class LgeForm final : public AcForm {
    Q_OBJECT
public:
    explicit LgeForm(core::Services& services, QWidget* parent = nullptr);

    // The current slot's text fields, by UnitField; its type is the list cboTypeIU.
    enum UnitField : std::size_t { kAddress, kName };
    std::array<QLineEdit*, 2> txtMaquina{};
    QComboBox* cboTypeIU = nullptr;
    QComboBox* cboDevicesInPI485 = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTimeoutInterFrame = nullptr;
    QCheckBox* chkWriteOnChange = nullptr;

    // The slot the unit fields show.
    int mUnidadActual() const { return m_actual; }
    // What the controls hold now, as OK saves it and the gateway file takes it.
    LgeSettings values() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;
    bool ValidaDirDispositivos() override;
    void unitSelected(int n) override;

    void checkAddress();
    void showUnitRow(int n);
    LgeUnit& unit(int n) { return m_values.units[static_cast<std::size_t>(n - 1)]; }

    LgeSettings m_values; // the unit slots and what the form shows no control for
    int m_actual = 1;
};

} // namespace orv::gw::lge
