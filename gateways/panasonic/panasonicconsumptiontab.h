#pragma once

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

// The "Consumption" tab of the Panasonic form: the outdoor units of the ticked slots, each once
// per link, with the wattmeter it reads; the pulse value of each wattmeter; the consumption
// disablement.
namespace orv::gw::panasonic {

class PanasonicForm;
struct PanasonicSettings;

class PanasonicConsumptionTab final : public QWidget {
    Q_OBJECT
public:
    explicit PanasonicConsumptionTab(PanasonicForm& form, QWidget* parent = nullptr);

    QTreeWidget* lwOU = nullptr;
    // Wattmeters W1..W3 at [0]..[2].
    std::array<QRadioButton*, 3> optWatt{};
    std::array<QLineEdit*, 3> txtPulseVal{};
    QCheckBox* chkDisableCons = nullptr;

    // Lists the outdoor units again, as the ticked slots stand now (the tab was chosen).
    void CargaListaUnidadesExt();

    void load(const PanasonicSettings& s);
    void store(PanasonicSettings& s) const;

private:
    void lwOU_Click();
    void optWatt_Click(int index);
    void ActualizaListaUnidadesExt();

    PanasonicForm& m_form;
    QButtonGroup* m_watt = nullptr;
    bool m_filling = false; // the list is being rebuilt: its handlers do nothing
};

} // namespace orv::gw::panasonic
