#pragma once

#include "gateways/common/configform.h"
#include "gateways/edp/edpfile.h"
#include "gateways/edp/edppoints.h"
#include "gateways/edp/edpsettings.h"

#include <QStringList>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;

namespace orv::core {
class GridWidget;
}

namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The EDP configuration form (fConfEDPMB): the Modbus side, the panel line and the gateway
// version on the connection tab, the point table on the second tab and, on the third, how the
// registers code the panel states.
namespace orv::gw::edp {

class EdpForm final : public ConfigForm {
    Q_OBJECT
public:
    EdpForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QComboBox* cboBaud = nullptr;
    QComboBox* cboRS485 = nullptr;
    QLineEdit* txtResynchTime = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTxDelay = nullptr;
    QCheckBox* chkBitmap = nullptr;
    QComboBox* cboVersion = nullptr;

    // The point table and the coding table.
    core::GridWidget& grid() const { return *m_grid; }
    const EdpPoints& points() const { return m_points; }
    MapTab& gridBit() const { return *m_gridBit; }

    // The popup menus of the point table; their captions are also the texts the table and the
    // importer write into cells, whether or not a menu is ever shown.
    QMenu* popmnuEdicion = nullptr;
    QAction* popmnuCortar = nullptr;
    QAction* popmnuCopiar = nullptr;
    QAction* popmnuPegar = nullptr;
    QMenu* popmnuEnum = nullptr;
    QAction* mnuEnum = nullptr;
    QMenu* popmnuDZC = nullptr;
    std::array<QAction*, 5> mnuDZC{};
    QMenu* popmnuPSIG = nullptr;
    std::array<QAction*, 10> mnuPSIG{};
    QMenu* popmnuSiNo = nullptr;
    std::array<QAction*, 2> mnuSiNo{};
    QMenu* popmnuType = nullptr;
    QAction* mnuType = nullptr;
    QMenu* popmnuES = nullptr;
    std::array<QAction*, 3> mnuES{};

    // The most active points the chosen gateway version allows.
    int mMaxPuntos() const { return m_maxPoints; }
    // The tab shown: 1 connection, 2 points, 3 coding; the grid index is mTabActual() - 2.
    int mTabActual() const;
    int mGridActual() const { return mTabActual() - 2; }

    // What the form holds now, as OK saves it and the gateway file takes it (the keys no
    // control shows as they were loaded).
    EdpSettings values() const;

    // The row last copied or cut, each cell followed by a TAB.
    QString mFilaCopiada;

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
    EdpImage gatewayImage();

    void captionMenus();
    void ConfigGridBit();
    void cboVersion_Click();
    void chkBitmap_Click();
    void UpdateRow(int fila);
    void UpdateSelectedRows();
    void FinEdicionCelda();
    bool grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos);
    void cmdInsertar_Click();
    void cmdElimina_Click();
    void moveRow(bool arriba);
    void assign(int column, const QString& val);
    void mnuEnum_Click();

    ModbusPanel* m_panel = nullptr;
    core::GridWidget* m_grid = nullptr;
    MapTab* m_gridBit = nullptr;
    EdpPoints m_points;
    EdpSettings m_loaded; // the keys no control shows
    int m_maxPoints = 0;
    int mColPopup = 0; // the current column at the last right-click on the grid
};

} // namespace orv::gw::edp
