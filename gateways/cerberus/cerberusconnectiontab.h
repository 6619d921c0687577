#pragma once

#include "gateways/cerberus/cerberussettings.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace orv::gw {
class ConfigForm;
class ModbusPanel;
} // namespace orv::gw

// The connection tab of the Cerberus MK7022 forms: the Modbus side, the serial line to the
// panel and the state and command maps with the fields that change their values.
namespace orv::gw::cerberus {

class CerberusConnectionTab final : public QWidget {
    Q_OBJECT
public:
    CerberusConnectionTab(ConfigForm& form, Variant variant, QWidget* parent = nullptr);

    // Fills the controls; no line of either map is selected afterwards.
    void load(const CerberusSettings& settings);
    // What the controls hold now, with the character set last given.
    CerberusSettings values() const;

    // mCharSet: the W layout's character set, kept with the settings.
    int charSet() const { return m_charSet; }
    void setCharSet(int number) { m_charSet = number; }

    ModbusPanel* panel() const { return m_panel; }
    QComboBox* cboBaud = nullptr;
    QComboBox* cmbBits = nullptr;
    QComboBox* cmbParidad = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QListWidget* lstEstados = nullptr;
    QLineEdit* txtEstado = nullptr;
    QLabel* lblSts = nullptr;       // W only
    QListWidget* lstCmds = nullptr; // W only
    QLineEdit* txtCmd = nullptr;    // W only
    QLabel* lblCmds = nullptr;      // W only

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLine(QListWidget* list, QLineEdit* field, QLabel* label);
    void takeValue(QListWidget* list, QLineEdit* field);

    ConfigForm& m_form;
    Variant m_variant;
    ModbusPanel* m_panel = nullptr;
    int m_charSet = 0;
};

} // namespace orv::gw::cerberus
