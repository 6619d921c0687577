#pragma once

#include "gateways/esser/esserfile.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/esser/essersettings.h"
#include "gateways/common/configform.h"
#include "gateways/common/rowclipboard.h"

#include <array>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;

namespace orv::core {
class GridWidget;
}

namespace orv::gw {
class ModbusPanel;
}

// The Esser configuration form (fConfEsserMB): the Modbus side and the panel's serial line,
// time-outs and activation codes on the connection tab, the six status rows and the panel's points on the points tab, which the
// panel's CSV exports can fill.
namespace orv::gw::esser {

class EsserForm final : public ConfigForm {
    Q_OBJECT
public:
    EsserForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QComboBox* cboBaud = nullptr;
    QComboBox* cmbBits = nullptr;
    QComboBox* cmbParidad = nullptr;
    QComboBox* cboRS485 = nullptr;
    // The activation codes, one checkable item each, and the two time-outs (seconds).
    QListWidget* lstCodigos = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTimeoutStatus = nullptr;

    // The point table.
    core::GridWidget& grid() const { return *m_grid; }
    const EsserPoints& points() const { return m_points; }

    // The popup menus of the point table; their captions are the texts the table writes.
    QMenu* popmnuEdicion = nullptr;
    QMenu* popmnuEnum = nullptr;
    QAction* mnuEnum = nullptr;
    QMenu* popmnuDZC = nullptr;
    std::array<QAction*, 3> mnuDZC{};
    QMenu* popmnuSiNo = nullptr;
    std::array<QAction*, 2> mnuSiNo{};

    // 0 while the points tab is shown, -1 on the connection tab.
    int mGridActual() const;
    // The current column at the last right click on a data row; the menus write into it.
    int mColPopup() const { return m_colPopup; }

    // What the connection tab holds now, as OK saves it and the gateway file takes it.
    EsserSettings values() const;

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
    EsserImage gatewayImage();

    void buildMenus();
    void UpdateRow(int fila);
    void UpdateSelectedRows();
    void EditaCelda(int keyAscii);
    bool grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos);
    void cmdInsertar_Click();
    void moveRow(bool arriba);
    void assign(int column, const QString& val);
    void mnuEnum_Click();

    ModbusPanel* m_panel = nullptr;
    core::GridWidget* m_grid = nullptr;
    EsserPoints m_points;
    RowClipboard m_clipboard;
    int m_colPopup = 0;
};

} // namespace orv::gw::esser
