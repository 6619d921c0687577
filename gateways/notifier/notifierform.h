#pragma once

#include "core/columns.h"
#include "gateways/common/configform.h"
#include "gateways/notifier/notifier.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;

namespace orv::core {
class GridWidget;
}
namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The Notifier ID3000 configuration form: the Modbus side and the panel line, time-outs and
// options on the connection tab, the fixed register map on the points tab, and on the third
// tab the Modbus value shown for each panel event, covered by the bit-coding table while the
// states are bit coded.
namespace orv::gw::notifier {

class NotifierId3000Form final : public ConfigForm {
    Q_OBJECT
public:
    NotifierId3000Form(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QLineEdit* txtNCentral = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTimeoutInterframe = nullptr;
    QLineEdit* txtTimeoutPollCadence = nullptr; // hidden: the stored cadence is kept
    QComboBox* cboProtocolo = nullptr;          // shows the stored value, never changed
    QComboBox* cboBaud = nullptr;
    QComboBox* cmbBits = nullptr;
    QComboBox* cmbParidad = nullptr;
    QCheckBox* chkStsBitCoded = nullptr;
    QCheckBox* chkBitOrder = nullptr;
    QCheckBox* chkCMDtoSector = nullptr;
    QCheckBox* chkAuxAct = nullptr;
    QLabel* lblDescEve = nullptr;
    QMenu* popmnuEnum = nullptr;
    QAction* mnuEnum = nullptr;

    MapTab* gridD() const { return m_gridD; }
    MapTab* gridBit() const { return m_gridBit; }
    core::GridWidget* grid() const { return m_grid; } // the events-values table
    // True while the bit-coding table covers the events-values table.
    bool bitTableShown() const;

    // What the controls hold now, as OK saves it; the two keys no control shows are not read.
    NotifierSettings values() const;

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    void beforeValidate() override;
    bool ValidaDatos() override;
    bool GrabaConfig() override;
    bool GrabaDat() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;

    void ConfigGridBit();
    void ConfigGrid();
    void CargaTabla();
    void cmdCopy_Click();
    bool grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos);

    // The form changes of the options, whenever a box's value changes.
    void chkStsBitCoded_Changed();
    void chkBitOrder_Changed();
    void chkCMDtoSector_Changed();

    ModbusPanel* m_panel = nullptr;
    MapTab* m_gridD = nullptr;
    MapTab* m_gridBit = nullptr;
    core::GridWidget* m_grid = nullptr;
    QStackedWidget* m_eventsStack = nullptr;
    core::Columnas mColumnas;
};

} // namespace orv::gw::notifier
