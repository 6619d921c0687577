#pragma once

#include "core/columns.h"
#include "gateways/algorinet/algorinetfile.h"
#include "gateways/algorinet/algorinetpoints.h"
#include "gateways/algorinet/algorinetsettings.h"
#include "gateways/common/configform.h"

#include <array>

class QAction;
class QLineEdit;
class QMenu;

namespace orv::core {
class GridWidget;
}
namespace orv::gw {
class ModbusPanel;
}

// The Algorinet configuration form (fConfAlgorinetMB): the Modbus side and the panel link on
// the connection tab, the points table, the table of panel events and states shown as Modbus
// values, and the table of Modbus values sent to the panel as commands.
namespace orv::gw::algorinet {

class AlgorinetForm final : public ConfigForm {
    Q_OBJECT
public:
    AlgorinetForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtPollRate = nullptr;
    QLineEdit* txtNPanel = nullptr; // hidden and empty: the gateway's own panel number is 0

    // grid(0) points, grid(1) events/states, grid(2) commands.
    core::GridWidget& grid(int index) const { return *m_grids[static_cast<std::size_t>(index)]; }
    const AlgorinetPoints& points() const { return m_points; }

    // The popup menus; their captions are the texts the tables take.
    QMenu* popmnuEdicion = nullptr;
    QAction* popmnuCortar = nullptr;
    QAction* popmnuCopiar = nullptr;
    QAction* popmnuPegar = nullptr;
    QMenu* popmnuType = nullptr;
    std::array<QAction*, kMaxType + 1> mnuType{}; // 0..5 hidden
    QMenu* popmnuSiNo = nullptr;
    std::array<QAction*, 2> mnuSiNo{};
    QMenu* popmnuES = nullptr;
    std::array<QAction*, 3> mnuES{};
    QMenu* popmnuAD = nullptr;
    std::array<QAction*, 2> mnuAD{};
    QMenu* popmnuEnum = nullptr;
    QAction* mnuEnum = nullptr;

    // The tab shown, 1..4, and the grid of that tab (-1 on the connection tab).
    int mTabActual() const;
    int mGridActual() const { return mTabActual() - 2; }

    // The cells 1..9 of the row last copied or cut, TAB-separated.
    QString mFilaCopiada;

    // What the controls hold now, as OK saves it and the gateway file takes it.
    AlgorinetSettings values() const;

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    void beforeValidate() override;
    bool ValidaDatos() override;
    bool GrabaConfig() override;
    bool GrabaDat() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;
    // The gateway file as OK checks it and the generation writes it.
    AlgorinetImage gatewayImage();

    void createMenus();
    void CargaTabla(Tabla tbl);
    void UpdateRow(int fila);
    void UpdateSelectedRows();
    void EditaCelda(int tbl, int keyAscii);
    void FinEdicionCelda(int tbl);
    void showMenu(int tbl, QMenu* menu, QPoint pos, int rightTwips);
    bool grid_MouseDown(int tbl, Qt::MouseButton button, int row, int col, QPoint pos);
    bool grid_KeyPress(int tbl, int& key);
    void cmdInsertar_Click();
    void cmdElimina_Click();
    void mnuType_Click(int type);
    void mnuSiNo_Click(int index);
    void mnuEnum_Click();

    ModbusPanel* m_panel = nullptr;
    std::array<core::GridWidget*, 3> m_grids{};
    AlgorinetPoints m_points;
    std::array<core::Columnas, 3> mTableColumns; // [1] events, [2] commands; [0] unused
    int mColPopup = 0;                           // the current column at the last right click
};

} // namespace orv::gw::algorinet
