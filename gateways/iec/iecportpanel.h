#pragma once

#include "gateways/common/loadedvaluesform.h"
#include "gateways/iec/iecrules.h"

#include <QGroupBox>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv::gw {
class ConfigForm;
}

// One serial port of the IEC gateway (PORT B or PORT C): its mode and line, its TCP
// redirection and the list of its three meters, whose fields are edited through a menu and a
// small editor laid over the cell.
namespace orv::gw::iec {

// The polling delay and inter-byte checks: below 1 the field becomes 0 (so 0.5 does), above
// `hi` it becomes `hi`; inside it stays as typed.
void zeroBelowOne(QLineEdit* edit, int hi);
// A number field kept by zeroBelowOne when left, which corrects a loaded value the same way at OK.
void watchZeroOrOneTo(ConfigForm& form, QLineEdit* edit, const QString& help, int hi);

class PortPanel : public QGroupBox {
    Q_OBJECT
public:
    // Meter list columns.
    enum Column { ColName, ColSlave, ColLinkAddress, ColPointAddress, ColPassword, kColumns };

    PortPanel(ConfigForm& form, int port, QWidget* parent = nullptr);

    void load(const IecPort& port);
    // What the controls hold now.
    IecPort values() const;
    // The enabling of the port's mode and what it cleared (meter ticks, the redirect box).
    void apply(const IecPort& port, const PortEnables& enables);

    // The text a meter field holds (the password as it is, not as the list shows it).
    QString meterText(int row, int col) const;

    // Lines this port's controls up with `other`'s, one above the other: each list as wide in
    // both as the wider of the two needs (PORT C's modes are longer than PORT B's).
    void alignWith(PortPanel& other);

    // Runs on a click of the mode, line or redirect box, as the form's ActualizaPuertos.
    std::function<void()> onModeClick;

    QComboBox* cboPortMode = nullptr;
    QComboBox* cboRS485 = nullptr;
    QComboBox* cboBaud = nullptr;
    QComboBox* cmbBits = nullptr;
    QComboBox* cmbParidad = nullptr;
    QCheckBox* chkVPOn = nullptr;
    QLineEdit* txtVPTcpPort = nullptr;
    QLineEdit* txtVPTmoutInac = nullptr;
    QLineEdit* txtVPtmInterByte = nullptr;
    QTreeWidget* lwMaq = nullptr;
    QLineEdit* txtlw = nullptr; // the editor of a meter's number
    QMenu* popmnuEdit = nullptr;

    // The menu's choice k: 0 edits the name in place, 1..4 opens the editor on that field.
    void mnuEdit_Click(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lwMaq_MouseDown(Qt::MouseButton button, const QPoint& pos);
    void setMeterText(QTreeWidgetItem* item, int col, const QString& text);
    void txtlw_LostFocus();
    // The message of meter field `col` for a text it refuses, typed or loaded; empty when it takes it.
    QString meterRefusal(int col, const QString& text) const;

    ConfigForm& m_form;
    int m_port = 0;
    int mFilaEdicion = -1;   // row of the meter the editor edits
    int mColumnaEdicion = 0; // its field, ColSlave..ColPassword
};

} // namespace orv::gw::iec
