#pragma once

#include "gateways/algorexprn/algorexprnfile.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gateways/algorexprn/algorexprnsettings.h"
#include "gateways/common/configform.h"
#include "gateways/common/rowclipboard.h"

#include <array>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QTreeWidget;

namespace orv::core {
class GridWidget;
}

namespace orv::gw {
class ModbusPanel;
}

// The Algorex printer-port configuration form (fConfAlgorexPrnMB): the Modbus side, the printer
// port and the category-status values on the connection tab, the points table on the second
// tab and the text identifiers on the third; the character set of the panel's texts in the bar.
namespace orv::gw::algorexprn {

class AlgorexPrnForm final : public ConfigForm {
    Q_OBJECT
public:
    AlgorexPrnForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    // The printer port; bits and parity are shown only, the error time-out is hidden.
    QComboBox* cboBaud = nullptr;
    QComboBox* cmbBits = nullptr;
    QComboBox* cmbParidad = nullptr;
    QLineEdit* txtTimeout = nullptr;
    // The category-status values and the status characters, each with its entry box.
    QTreeWidget* lvwCatSts = nullptr;
    QLineEdit* txtEstado = nullptr;
    QTreeWidget* lvwSts = nullptr;
    QLineEdit* txtSts = nullptr;
    QComboBox* cboCharSet = nullptr;

    // grid(0) the points, grid(1) the identifiers.
    core::GridWidget& grid(int index) const { return *m_grids.at(static_cast<std::size_t>(index)); }
    const AlgorexPoints& points() const { return m_points; }

    QMenu* popmnuEdicion = nullptr;
    QMenu* popmnuEnum = nullptr;
    QAction* mnuEnum = nullptr;
    QMenu* popmnuSiNo = nullptr;
    std::array<QAction*, 2> mnuSiNo{};
    QMenu* popmnuSts = nullptr;
    std::array<QAction*, kPanelCategories> mnuSts{};

    // The character set of the panel's texts; the importer reads it.
    int mCharSet = 0;
    // The tab shown, 1..3, and the grid it holds (-1 on the connection tab).
    int mTabActual() const;
    int mGridActual() const { return mTabActual() - 2; }

    // What the form holds now, as OK saves it and the gateway file takes it.
    AlgorexPrnSettings values() const;

    // The chosen entry of the character-set list takes effect (cboCharSet's click).
    void cboCharSet_Click(int index);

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
    // The gateway file as OK checks it and the generation writes it.
    AlgorexImage gatewayImage();

    QWidget* connectionTab();
    void buildMenus();
    void CargaTabla();
    void EditaCelda(int index, int keyAscii);
    bool gridKey(int index, int& key);
    bool grid_MouseDown(int index, Qt::MouseButton button, int row, int col, QPoint pos);
    void cmdInsertar_Click();
    void cmdElimina_Click();
    void cmdImportar_Click();
    void mnuEnum_Click();
    void txtEstado_Enter();
    void txtSts_Enter();

    ModbusPanel* m_panel = nullptr;
    std::array<core::GridWidget*, 2> m_grids{};
    AlgorexPoints m_points;
    core::Columnas m_idColumns;
    RowClipboard m_clipboard;
    AlgorexPrnSettings m_loaded; // what no control shows: the status names
    int mColPopup = 0;
};

} // namespace orv::gw::algorexprn
