#pragma once

#include "gateways/common/configform.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsettings.h"
#include "gateways/lon/lonsnvtpicker.h"
#include "gateways/lon/lonsnvttable.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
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

// The LonWorks configuration form (fConfLonMB): the Modbus side, the gateway's own LON node, the
// capacity version and the device list on the connection tab, the points table on the second.
namespace orv::gw::lon {

class SnvtPicker;

class LonForm final : public ConfigForm, public SnvtLink {
    Q_OBJECT
public:
    // `snvt` is the program's SNVT table, reloaded at each opening; the form shares it.
    LonForm(core::Services& services, std::shared_ptr<SnvtTable> snvt, QWidget* parent = nullptr);
    ~LonForm() override;

    ModbusPanel* panel() const { return m_panel; }
    DeviceListPanel* devicePanel() const { return m_devices; }
    core::GridWidget* grid() const { return m_grid; }
    LonPoints& points() { return *m_points; }
    const SnvtTable& snvt() const { return *m_snvt; }
    // The SNVT picker, made at its first use; nullptr before.
    SnvtPicker* fSNVT() const { return m_picker; }
    // Opens the picker over the current row's SNVT name.
    void MuestraSNVT();
    // The chosen SNVT row written into the selected visible rows, communication-error rows left
    // as they are.
    void SNVTLink_Pasa(int idSNVT) override;

    QComboBox* cboMsbLsb = nullptr;
    QCheckBox* chkDetecChangeWriteMB = nullptr;
    QComboBox* cboVersion = nullptr;
    QLineEdit* txtLDomain = nullptr;
    QComboBox* cboLLenDomain = nullptr;
    QLineEdit* txtLSubnet = nullptr;
    QLineEdit* txtLNode = nullptr;
    std::array<QRadioButton*, 2> optLAddressing{}; // 0 Neuron ID, 1 Subnet/Node
    QLineEdit* txtLTimeoutPollLon = nullptr;

    // The grid's menus, in their entries' order.
    QMenu* popmnuEdicion = nullptr;
    QMenu* popmnuEnum = nullptr;
    QMenu* popmnuLonDataType = nullptr;
    QMenu* popmnuNvRW = nullptr;
    QMenu* popmnuFmt = nullptr;
    QMenu* popmnuSiNo = nullptr;
    QMenu* popmnuShowHide = nullptr;
    // The menu the last right click opened; nullptr for none.
    QMenu* lastPopup() const { return m_lastPopup; }

    int mNMaquinas() const;
    int mMaxMaquinas() const { return m_capacity.maxMachines; }
    int mMaxRegistros() const { return m_capacity.maxRegisters; }
    int addressing() const;

    // What the controls hold now, as OK saves it.
    LonSettings values() const;

    // Checked by OK after the points: two devices in use with one address.
    bool ValidaDirDispositivos();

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
    void cboVersion_Click();
    void optLAddressing_Click();
    // The message of a device field for a text it refuses, typed or loaded; empty when it takes it.
    QString deviceFieldRefusal(int n, int field, const QString& text) const;
    bool onMouseDown(Qt::MouseButton button, int row, int col, QPoint pos);
    void openPopup(QMenu* menu, QPoint pos, int dx);
    void moveRows(bool up);

    std::shared_ptr<SnvtTable> m_snvt;
    SnvtPicker* m_picker = nullptr;
    ModbusPanel* m_panel = nullptr;
    DeviceListPanel* m_devices = nullptr;
    core::GridWidget* m_grid = nullptr;
    std::unique_ptr<LonPoints> m_points;
    LonCapacity m_capacity = kLoadingCapacity;
    QMenu* m_lastPopup = nullptr;
};

} // namespace orv::gw::lon
