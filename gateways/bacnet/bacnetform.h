#pragma once

#include "gateways/bacnet/bacnetpoints.h"
#include "gateways/bacnet/bacnetsettings.h"
#include "gateways/common/configform.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace orv::core {
class GridWidget;
}

namespace orv::gw {
class DeviceListPanel;
class ModbusPanel;
} // namespace orv::gw

// The BACnet/IP configuration form (fConfBacnetMB): the Modbus side with the gateway's own
// BACnet identity, the BACnet-side options, the capacity and firmware versions and the device
// list on the connection tab, the points table on the second.
namespace orv::gw::bacnet {

class BacnetForm final : public ConfigForm {
    Q_OBJECT
public:
    explicit BacnetForm(core::Services& services, QWidget* parent = nullptr);
    ~BacnetForm() override;

    ModbusPanel* panel() const { return m_panel; }
    DeviceListPanel* devicePanel() const { return m_devices; }
    core::GridWidget* grid() const { return m_grid; }
    BacnetPoints& points() { return *m_points; }

    QComboBox* cboMsbLsb = nullptr;
    QComboBox* cboVersion = nullptr;
    QComboBox* cboFirmVersion = nullptr;
    QLineEdit* txtDevice = nullptr;
    QLineEdit* txtDeviceName = nullptr;
    QComboBox* cboGlobalPriorityWrite = nullptr;
    QComboBox* cboLifeTime = nullptr;
    QCheckBox* chkBacSecuencial = nullptr;
    QCheckBox* chkSendWhoIs2DirectIp = nullptr;
    std::array<QRadioButton*, 2> optBacnet{}; // a fixed indication: "Bacnet", "Bacnet/IP"

    // The grid's menus, in their entries' order.
    QMenu* popmnuEdicion = nullptr;
    QMenu* popmnuEnum = nullptr;
    QMenu* popmnuType = nullptr;
    QMenu* popmnuProp = nullptr;
    QMenu* popmnuFmt = nullptr;
    QMenu* popmnuES = nullptr;
    QMenu* popmnuSiNo = nullptr;
    // The menu the last right click opened; nullptr for none.
    QMenu* lastPopup() const { return m_lastPopup; }

    int mNMaquinas() const;
    int mMaxMaquinas() const { return m_capacity.maxMachines; }
    int mMaxRegistros() const { return m_capacity.maxRegisters; }
    int mVersionFirmware() const { return m_versionFirmware; }

    // What the controls hold now, as OK saves it.
    BacnetSettings values() const;

    // Opens a file with the desktop's program for it (a file the OPC export lists).
    std::function<void(const QString&)> openFile;
    // The OPC export of the saved points; refused while anything is unsaved.
    void cmdExportOPC_Click();

    // Checked by OK after the points while the connection changed: two active devices with
    // one IP and instance.
    bool ValidaDirDispositivos();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    void beforeValidate() override;
    bool ValidaDatos() override;
    bool GrabaConfig() override;
    bool GrabaDat() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;

    QWidget* buildConnectionTab();
    QWidget* buildPointsTab();
    void buildMenus();
    void moveRows(bool up);
    void cboVersion_Click();
    void cboFirmVersion_Click();
    void showFirmwareOptions();
    // The message of a device field for a text it refuses, typed or loaded; empty when it takes it.
    QString deviceFieldRefusal(int field, const QString& text) const;
    void enterDeviceField(int field);
    bool onMouseDown(Qt::MouseButton button, int row, int col, QPoint pos);
    void openPopup(QMenu* menu, QPoint pos, int dx);

    ModbusPanel* m_panel = nullptr;
    DeviceListPanel* m_devices = nullptr;
    core::GridWidget* m_grid = nullptr;
    std::unique_ptr<BacnetPoints> m_points;
    BacnetCapacity m_capacity = kLoadingCapacity;
    int m_versionFirmware = -1;
    bool m_loadingConfig = false;
    QFormLayout* m_optionsForm = nullptr;
    QMenu* m_lastPopup = nullptr;
};

} // namespace orv::gw::bacnet
