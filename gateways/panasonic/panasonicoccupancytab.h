#pragma once

#include <QChar>
#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

// The "Occupancy" tab of the Panasonic form: the four occupancy set points, each corrected
// when it is left or on Enter, and the three occupancy options.
namespace orv::gw::panasonic {

class PanasonicForm;
struct PanasonicSettings;

class PanasonicOccupancyTab final : public QWidget {
    Q_OBJECT
public:
    explicit PanasonicOccupancyTab(PanasonicForm& form, QWidget* parent = nullptr);

    QLabel* lblOcc = nullptr;
    std::array<QLineEdit*, 4> txtSetPoint{}; // by SetPoint: OCS, OHS, UCS, UHS
    QCheckBox* chkContCheck = nullptr;
    QCheckBox* chkStandby = nullptr;
    QCheckBox* chkForceOnStartUp = nullptr;

    // The decimal separator set points are shown with: the program's locale's.
    void setDecimalSeparator(QChar separator) { m_decimal = separator; }
    // The heading names the temperature unit in force.
    void showHeading(bool fahrenheit);
    // The set points of the other unit are its defaults, not a conversion: the user sets them again.
    void showDefaults(bool fahrenheit);

    void load(const PanasonicSettings& s);
    void store(PanasonicSettings& s) const;

private:
    // What the four set point fields show, by SetPoint.
    std::array<QString, 4> setPointTexts() const;
    void checkSetPoint(int field);

    PanasonicForm& m_form;
    QChar m_decimal;
};

} // namespace orv::gw::panasonic
