#pragma once

#include "gateways/common/configform.h"
#include "gateways/g50/g50settings.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The Mitsubishi G50 configuration form (fConfMitsuG50MB): the Modbus side and up to four G50
// controllers with the G50-side timings on the connection tab, the fixed points table on the
// second.
namespace orv::gw::g50 {

class G50Form final : public ConfigForm {
    Q_OBJECT
public:
    G50Form(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    MapTab& grid() const { return *m_map; }
    QListWidget* lstMaquina = nullptr;
    std::array<QLineEdit*, 3> txtMaquina{}; // address, port, name
    QComboBox* cboTipoG50 = nullptr;
    QComboBox* cboDualSetp = nullptr;
    QLineEdit* txtTimeoutPoll = nullptr;
    QLineEdit* txtTimeoutLocked = nullptr;
    QLineEdit* txtTimeoutG50 = nullptr;
    QLineEdit* txtCiclosAlarmCode = nullptr;
    QCheckBox* chkDesacPollAuto = nullptr;
    QCheckBox* chkHalfDegreeSP = nullptr;
    QLabel* lblAlerta = nullptr;

    // The controller the fields show, 1..4.
    int mMaquinaActual() const { return m_actual; }
    // What the form holds now, as OK saves it and the gateway file takes it.
    G50Settings values() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    bool ValidaDatos() override;
    bool GrabaConfig() override;
    bool GrabaDat() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;

    void lstMaquina_Click();
    void txtMaquina_LostFocus(int index);
    // The message of controller field `index` (0 address, 1 port, 2 name) for a text it
    // refuses, typed or loaded; empty when it takes it.
    QString controllerFieldRefusal(int index, const QString& text) const;
    void chooseList(QComboBox* combo, QString G50Controller::*field);
    void chkHalfDegreeSP_Click();

    ModbusPanel* m_panel = nullptr;
    MapTab* m_map = nullptr;
    G50Settings m_g; // the controllers and the keys no control shows
    int m_actual = 1;
    bool mCargando = false;
};

} // namespace orv::gw::g50
