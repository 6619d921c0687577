#pragma once

#include "gateways/common/acform.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicdiscovery.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QSortFilterProxyModel;
class QTimer;
class QTreeView;
class QTreeWidget;

// The Panasonic configuration form: the 128 indoor-unit slots of the adaptor's two links with
// their outdoor and indoor addresses and names, the temperature unit, the adaptor and its link
// addresses and the time-outs beside the Modbus tab; the register map; the occupancy set
// points; the outdoor units' wattmeters and the consumption settings.
namespace orv::shell {
class GatewayLink;
}

namespace orv::gw::panasonic {

class PanasonicForm final : public AcForm {
    Q_OBJECT
public:
    // `link`: the gateway link the auto discovery asks through; none, no discovery.
    explicit PanasonicForm(core::Services& services, QWidget* parent = nullptr, shell::GatewayLink* link = nullptr);

    // Tab 1.
    QComboBox* cboUnits = nullptr;
    QLineEdit* txtAddAdaptor = nullptr;
    std::array<QLineEdit*, 2> txtAddLink{};
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTimeoutInterframe = nullptr;
    QCheckBox* chkWriteOnChange = nullptr;
    // The shown slot's fields, by UnitField.
    enum UnitField : std::size_t { kOu, kIu, kName };
    std::array<QLineEdit*, 3> txtMaquina{};
    QCheckBox* chkShowSel = nullptr;
    // The ticked slots alone, over the same rows as lwMaq(); it lies where lwMaq lies.
    QTreeView* lwMaqSel = nullptr;
    // "Auto discover", enabled when the link was online as the form opened; else the hint.
    QPushButton* cmdGetConfig = nullptr;
    QLabel* lblToolTip = nullptr;
    QTimer* tmrGetConfig = nullptr; // the answer's 5 seconds
    // Tab 3.
    QLabel* lblOcc = nullptr;
    std::array<QLineEdit*, 4> txtSetPoint{}; // by SetPoint: OCS, OHS, UCS, UHS
    QCheckBox* chkContCheck = nullptr;
    QCheckBox* chkStandby = nullptr;
    QCheckBox* chkForceOnStartUp = nullptr;
    // Tab 4.
    QTreeWidget* lwOU = nullptr;
    std::array<QRadioButton*, 4> optWatt{}; // [1]..[3]
    std::array<QLineEdit*, 4> txtPulseVal{}; // [1]..[3]
    QCheckBox* chkDisableCons = nullptr;

    // The slot the unit fields show.
    int mUnidadActual() const { return m_actual; }
    bool mFahrenheit() const { return m_fahrenheit; }
    // The decimal separator set points are shown with: the program's locale's.
    void setDecimalSeparator(QChar separator) { m_decimal = separator; }
    // What the controls hold now, as OK saves it and the gateway file takes it.
    PanasonicSettings values() const;
    // One answer line of the auto discovery, "--" removed.
    void PANA_Rec(const QString& trm);
    // The answer's time is up.
    void tmrGetConfig_Timer();
    const PanasonicDiscovery& discovery() const { return m_discovery; }

    // Closing ends a running discovery: later answer lines change nothing.
    void done(int result) override;

    // A slot as the form holds it now.
    const PanasonicUnit& slot(int n) const { return m_values.units[static_cast<std::size_t>(n - 1)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onTabChanged(int index) override;

private:
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    bool ValidaDirDispositivos() override;
    void unitSelected(int n) override;

    QWidget* connectionSettings();
    QWidget* occupancyTab();
    QWidget* consumptionTab();
    void cboUnits_Click();
    void SetAddLink();
    void checkAdaptor();
    void checkUnitField(UnitField field);
    void checkSetPoint(int field);
    void chkShowSel_Click();
    void showVisibleList();
    void selectSelRow(int row);
    void CargaListaUnidadesExt();
    void lwOU_Click();
    void optWatt_Click(int index);
    void ActualizaListaUnidadesExt();
    void ActualizaFormatoTemperatura();
    void cmdGetConfig_Click();
    void endDiscovery(PanasonicDiscovery::End end);
    void showUnitRow(int n);
    PanasonicUnit& unit(int n) { return m_values.units[static_cast<std::size_t>(n - 1)]; }

    PanasonicSettings m_values; // the unit slots and the keys no control shows
    QSortFilterProxyModel* m_ticked = nullptr;
    QButtonGroup* m_watt = nullptr;
    shell::GatewayLink* m_link = nullptr;
    PanasonicDiscovery m_discovery;
    int m_actual = 1;
    bool m_fahrenheit = false;
    bool m_cargando = false;
    bool m_programSel = false;
    QChar m_decimal;
};

} // namespace orv::gw::panasonic
