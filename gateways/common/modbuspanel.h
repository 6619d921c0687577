#pragma once

#include "gateways/common/modbusside.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QLineEdit;

// The Modbus side of a configuration form: the TCP port fields and one group per RTU serial
// port, with their help lines and the checks on leaving a field, shaped by the type's
// parameters.
namespace orv::gw {

class ConfigForm;

class ModbusPanel : public QWidget {
    Q_OBJECT
public:
    ModbusPanel(ConfigForm& form, const ModbusSideParams& params, QWidget* parent = nullptr);

    // Fills the controls; the addresses and the port become the values a rejected entry
    // brings back.
    void load(const ModbusSide& side);
    // What the controls hold now.
    ModbusSide values() const;

    struct RtuControls {
        QComboBox* cboRS485 = nullptr;
        QComboBox* cboBaud = nullptr;
        QComboBox* cboBits = nullptr;  // when the type has the data-bits list
        QComboBox* cboParidad = nullptr;
        QLineEdit* txtSlave = nullptr; // when the type has slave numbers
    };

    QLineEdit* txtIp = nullptr;
    QLineEdit* txtNetMask = nullptr;
    QLineEdit* txtGateway = nullptr;
    QLineEdit* txtPortMB = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTimeoutPoll = nullptr; // when the type has the polling time-out
    std::vector<RtuControls> rtu;

private:
    void checkAddress(QLineEdit* edit, const QString& prefix, bool emptyAllowed);
    void checkTimeout();

    ConfigForm& m_form;
    const ModbusSideParams& m_p;
    int m_nagle = 0;
    int m_acceptedTimeout = 0;
};

} // namespace orv::gw
