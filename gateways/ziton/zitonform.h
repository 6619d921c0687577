#pragma once

#include "core/columns.h"
#include "gateways/common/configform.h"
#include "gateways/ziton/ziton.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace orv::core {
class GridWidget;
}
namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The Ziton ZP3 configuration form: the Modbus side, the panel line, the ids and the codes of
// the device states on the connection tab, the register map on the points tab and the table
// that gathers detector points into group registers on the third tab.
namespace orv::gw::ziton {

class ZitonZp3Form final : public ConfigForm {
    Q_OBJECT
public:
    ZitonZp3Form(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QComboBox* cboBaud = nullptr;
    QComboBox* cmbBits = nullptr;
    QComboBox* cmbParidad = nullptr;
    QLineEdit* txtNPanel = nullptr;
    QLineEdit* txtNCentral = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QListWidget* lstEstados = nullptr; // each entry keeps its code as its data
    QLineEdit* txtEstado = nullptr;

    MapTab* map() const { return m_map; }
    core::GridWidget* groups() const { return m_groups; }

    // What the controls hold now, as OK saves it and the gateway file takes it.
    ZitonSettings values() const;

    static constexpr int kGroupsGrid = 1; // mHayCambiosGrid of the groups table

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

    void ConfigGrid();
    void CargaTabla();
    void lstEstados_Click();
    void txtEstado_Enter();
    void cmdInsertar_Click();
    void cmdElimina_Click();

    ModbusPanel* m_panel = nullptr;
    MapTab* m_map = nullptr;
    core::GridWidget* m_groups = nullptr;
    core::Columnas mColumnas;
};

} // namespace orv::gw::ziton
