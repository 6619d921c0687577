#pragma once

#include "core/columns.h"
#include "gateways/common/configform.h"
#include "gateways/knx/knxaddress.h"
#include "gateways/knx/knxsettings.h"

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace orv::core {
class GridWidget;
}

namespace orv::gw {
class ModbusPanel;
}

// The KNX configuration form (fConfEIBMB): the Modbus side, the gateway's KNX node and its
// capacity and firmware on the connection tab, the point grid with its menus on the second.
namespace orv::gw::knx {

class KnxTable;

class KnxForm final : public ConfigForm {
    Q_OBJECT
public:
    explicit KnxForm(core::Services& services, QWidget* parent = nullptr);
    ~KnxForm() override;

    ModbusPanel* panel() const { return m_panel; }
    core::GridWidget* grid() const { return m_grid; }
    KnxTable& table() { return *m_table; }

    // The KNX box.
    QLineEdit* txtPhyAdd = nullptr;
    QCheckBox* chkUpdateOnResetoErrEIB = nullptr;
    QLineEdit* txtDelayUpdateBus = nullptr;
    // The gateway box.
    QComboBox* cboMsbLsb = nullptr;
    QComboBox* cboVersion = nullptr;
    QComboBox* cboFirmVersion = nullptr;
    QCheckBox* chkDetecChangeWriteMB = nullptr;
    QCheckBox* chkBitAccessMB = nullptr;
    QLabel* lblInfo1 = nullptr;

    // The grid's menus; entries by the numbers the table gives them (mnuEIS 1..15, mnuFmt 1..7).
    QMenu* popmnuEdicion = nullptr;
    QMenu* popmnuEIS = nullptr;
    QMenu* popmnuRWTU = nullptr;
    QMenu* popmnuFmt = nullptr;
    QMenu* popmnuEnum = nullptr;
    QMenu* popmnuES = nullptr;
    QMenu* popmnuSiNo = nullptr;
    std::array<QAction*, 16> mnuEIS{};
    std::array<QAction*, 3> mnuRWTU{};
    std::array<QAction*, 8> mnuFmt{};
    QAction* popmnuPegar = nullptr;
    // The menu the last right click opened; nullptr for none.
    QMenu* lastPopup() const { return m_lastPopup; }
    int mColPopup() const { return m_colPopup; }

    // What the controls hold now, as OK saves it (the keys no control shows as stored).
    KnxSettings values();

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    void beforeValidate() override;
    bool ValidaDatos() override;
    bool GrabaConfig() override;
    bool GrabaDat() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;
    // KNX generates after every save, whatever is pending.
    bool hasChanges() const override { return false; }

    QWidget* buildConnectionTab();
    QWidget* buildPointsTab();
    void buildMenus();
    void cboVersion_Click();
    void cboFirmVersion_Click();
    void checkPhyAdd();
    void showAddressMessages(const KnxAddress& address);

    bool grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos);
    bool grid_DblClick(int row, int col);
    bool grid_KeyPress(int& key);
    void openPopup(QMenu* menu, QPoint pos, int dx);
    // A menu caption written into column mColPopup of the selection; `update` runs the row
    // rules over it, all as one change of the view.
    void assignMenu(const QString& caption, bool update);
    void mnuEnum_Click();
    void cmdInsertar_Click();
    void moveRows(bool up);

    ModbusPanel* m_panel = nullptr;
    core::GridWidget* m_grid = nullptr;
    core::Columnas m_columns;
    std::unique_ptr<KnxTable> m_table;
    QString mDirFisicaCargada;
    QString mFilaCopiada;
    int m_colPopup = 0;
    QMenu* m_lastPopup = nullptr;
};

} // namespace orv::gw::knx
