#pragma once

#include "gateways/common/devicelist.h"
#include "gateways/common/gridfault.h"
#include "gateways/common/loadedvaluesform.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The device list of a bus gateway's connection tab: the check-box list of devices, the editor
// of the selected device's fields and the device-count command, over a DeviceList.
namespace orv::gw {

class ConfigForm;

// One editor field of a device: its label, typing limit, alignment and help line.
struct DeviceEditorField {
    QString label;
    int maxLength = 0; // 0: no limit
    bool right = false;
    QString help;
};

class DeviceListPanel : public QWidget {
    Q_OBJECT
public:
    // `maxCount` gives the capacity version's device limit when the count command runs.
    DeviceListPanel(ConfigForm& form, const DeviceListParams& params, std::vector<DeviceEditorField> fields,
                    std::function<int()> maxCount, QWidget* parent = nullptr);

    // A field the user leaves, trimmed of blanks: true stores `text` (which the hook may
    // reshape) into the shown device; false refuses it (the hook has told the user) and the
    // field shows the stored value again.
    std::function<bool(int field, QString& text)> onLeave;
    // The message of field `field` of device n for `text` (trimmed), empty when the field takes
    // it: asked when the user leaves the field (a refusal is told with a beep and the stored value
    // shown again) and, over the devices in use, by OK, of what the settings file gave them.
    std::function<QString(int n, int field, const QString& text)> refusal;
    // Enter typed in a field; unset, the key is discarded.
    std::function<void(int field)> onEnter;
    // A count the form takes (keepDevices): the point table drops what it keeps for the devices
    // above `n`, as the next opening with that count would build it.
    std::function<void(int n)> onDevicesKept;
    // The point table's first row in use whose device lies above `n`, with the fault its check
    // gives the row; none when no row names one. A stored count the list reads as one device (0
    // or less, or no number) is refused as the count where such a row is there.
    std::function<std::optional<GridFault>(int n)> rowAbove;

    DeviceList& devices() { return m_devices; }
    const DeviceList& devices() const { return m_devices; }
    // A device field chosen from a list (BACnet's read mode) instead of typed, after the typed
    // fields: showing a device selects the entry whose index is the field's leading number (a
    // number outside the list leaves the list as it is), and every choice, that one included,
    // stores the entry's text and marks the settings changed.
    QComboBox* addChoiceField(int field, const QString& label, const QStringList& items, const QString& help);

    // Shows the list's devices and selects the first.
    void load(const DeviceList& devices);
    // Selects device n as a click does: shows it and marks the settings changed.
    void select(int n);
    int mMaquinaActual() const { return m_devices.current; }

    QListWidget* lstMaquina = nullptr;
    std::vector<QLineEdit*> txtMaquina;
    QPushButton* cmdDevices = nullptr; // "+/-"
    QComboBox* cboChoice = nullptr;    // the field added by addChoiceField; nullptr without one
    QLabel* lblDispositivos = nullptr;

    // The device-count command: refused while anything is unsaved; a new count within the
    // limit is written at once and the form closes, to open again with it. While the stored
    // count lies beyond the list, a count the list holds is taken in the form with the changes
    // kept, and saved by OK.
    void cmdDevices_Click();
    // Keeps devices 1..n in the form as the count, which OK saves.
    void keepDevices(int n);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lstMaquina_Click();
    void showDevice();
    void leaveField(int i);
    void choiceClick();
    // OK's check of a stored count beyond the list, or read as one device where a point row
    // names another.
    std::optional<FieldRefusal> countRefusal() const;

    ConfigForm& m_form;
    const DeviceListParams& m_params;
    std::function<int()> m_maxCount;
    DeviceList m_devices;
    QString m_choiceLabel;
    QFormLayout* m_editor = nullptr;
    QStringList m_labels; // of the typed fields
    int m_choiceField = -1;
};

} // namespace orv::gw
