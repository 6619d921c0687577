#pragma once

#include "gateways/common/modbusside.h"

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// The Modbus side of a configuration form: the mode choice, the TCP port fields and one group
// per RTU serial port, with their help lines and the checks on leaving a field, shaped by the
// type's parameters.
namespace orv::core {
class Services;
}

namespace orv::gw {

class ConfigForm;

// A text field `width` pixels wide where typing stops at `maxLength` characters (a longer
// loaded text is shown whole).
QLineEdit* textField(QWidget* parent, int maxLength, int width);
// A number field as the panel's: a text field, right-aligned.
QLineEdit* numberField(QWidget* parent, int maxLength, int width);
// A label in the program's own font, underlined (the fire panels' field captions).
QLabel* underlinedLabel(const QString& text, QWidget* parent);
// Out of lo..hi the field takes the nearest bound; inside it the text stays as typed.
// `rounded`: the number is first taken to the nearest whole number, a half to the even one.
void clampField(QLineEdit* edit, int lo, int hi, bool rounded = false);

class ModbusPanel : public QWidget {
    Q_OBJECT
public:
    ModbusPanel(ConfigForm& form, ModbusSideParams params, QWidget* parent = nullptr);

    // Fills the controls and applies the enabling of the loaded mode; the addresses and the
    // port become the values a rejected entry brings back.
    void load(const ModbusSide& side);
    // Fills the controls as load() does with values that are not the project's (read from the
    // gateway): a rejected entry still brings back the values of the last load.
    void showValues(const ModbusSide& side);
    // What the controls hold now.
    ModbusSide values() const;
    // The keys in the settings file; sets IPNueva unless the type's parameters say not.
    bool save(core::Services& services) const;

    const ModbusSideParams& params() const { return m_p; }

    struct RtuControls {
        QComboBox* cboRS485 = nullptr;
        QComboBox* cboBaud = nullptr;
        QComboBox* cboBits = nullptr;    // when the type has the data-bits list
        QComboBox* cboParidad = nullptr; // when the type has the parity list
        QLineEdit* txtSlave = nullptr;   // when the type has slave numbers
    };

    QLineEdit* txtIp = nullptr;
    QLineEdit* txtNetMask = nullptr;
    QLineEdit* txtGateway = nullptr;
    QLineEdit* txtPortMB = nullptr;
    QLineEdit* txtTimeout = nullptr;     // nullptr when the type has no time-out field
    QLineEdit* txtTimeoutPoll = nullptr; // when the type has the polling time-out
    std::vector<RtuControls> rtu;
    // optRS_TCP by index (0 RTU, 1 TCP, 2 both); nullptr where the type has no such option.
    std::array<QRadioButton*, 3> optRS_TCP{};
    QCheckBox* chkMBTCP = nullptr;  // the TCP check box
    QComboBox* cboMsbLsb = nullptr; // the byte-order list
    // The labels of the TCP fields, for the types that rename them.
    QLabel* lblIp = nullptr;
    QLabel* lblNetMask = nullptr;
    QLabel* lblGateway = nullptr;
    QLabel* lblPort = nullptr;
    QLabel* lblTimeout = nullptr;
    // Where a type adds its own rows to the address box (BACnet's identity fields).
    QFormLayout* networkForm = nullptr;

private:
    // The message of an address field for `text`: "IP: ", the text and "incorrecta"; empty
    // when the field takes it.
    QString addressRefusal(const QString& text, const QString& prefix, bool emptyAllowed) const;
    // The same at OK for the text of `edit`, stored under `key`.
    QString addressRefusal(const QLineEdit* edit, const QString& key, const QString& text, const QString& prefix,
                           bool emptyAllowed) const;
    void checkAddress(QLineEdit* edit, const QString& prefix, bool emptyAllowed);
    bool portHolds(const QString& text) const;
    // A label of RTU port `port`, after the port's title where it has one.
    QString portCaption(qsizetype port, const QString& label) const;
    void checkTimeout();
    void applyMode(int mode);
    int chosenMode() const;

    ConfigForm& m_form;
    const ModbusSideParams m_p;
    int m_nagle = 0;
    int m_acceptedTimeout = 0;
    QString m_otherTimeout;
    QString m_timeoutAsRead; // without a field: written back as read
};

} // namespace orv::gw
