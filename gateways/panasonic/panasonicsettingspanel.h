#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The Panasonic column of the connection tab: the temperature unit, the gateway version, the
// adaptor's address with the two link addresses it gives, the response time-out, the delay
// between frames and the write-on-change option.
namespace orv::gw::panasonic {

class PanasonicForm;
struct PanasonicSettings;

class PanasonicSettingsPanel final : public QWidget {
    Q_OBJECT
public:
    PanasonicSettingsPanel(PanasonicForm& form, QWidget* parent);

    QComboBox* cboUnits = nullptr;
    QLineEdit* txtAddAdaptor = nullptr;
    std::array<QLineEdit*, 2> txtAddLink{};
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTimeoutInterframe = nullptr;
    QCheckBox* chkWriteOnChange = nullptr;

    // Shows the stored values (the unit chosen without running its handler), and takes back
    // what the fields hold now.
    void load(const PanasonicSettings& s);
    void store(PanasonicSettings& s) const;

    // The two link addresses from the adaptor's: twice it, and one more.
    void SetAddLink();

private:
    void checkAdaptor();
};

} // namespace orv::gw::panasonic
