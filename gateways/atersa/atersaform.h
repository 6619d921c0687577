#pragma once

#include "gateways/atersa/atersasettings.h"
#include "gateways/common/configform.h"
#include "gateways/common/deviceform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The Atersa configuration form: the Modbus side, the serial bus and the 99 devices (ticked,
// named, typed) on the connection tab; the project's register map, read only, on the second.
namespace orv::gw::atersa {

// The form's frame: "&Grabar", the connection tab's tooltip "Connection configuration" as it
// stands, 5400 x 4510 twips.
inline constexpr DeviceFrame kAtersaFrame{"DespuesDeGrabarLosCambios", "&Grabar", QSize(5400, 4510), nullptr,
                                          "Connection configuration"};

class AtersaForm final : public ConfigForm {
    Q_OBJECT
public:
    AtersaForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    MapTab* map() const { return m_map; }

    // Device list: columns Name (with the tick), Slave, Type; row n-1 is device n.
    QTreeWidget* lwMaq = nullptr;
    // cmdSelect(1) "+" ticks every device, cmdSelect(0) "-" clears every tick.
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdSelectNone = nullptr;
    QComboBox* cboRS485 = nullptr;
    QComboBox* cboBaud = nullptr;
    QComboBox* cmbBits = nullptr;
    QComboBox* cmbParidad = nullptr;
    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTimeoutInterframe = nullptr;
    // The device menu (CICLO, MET, SIEL, CSP, Edit name) and the map's numbering menu.
    QMenu* popmnuType = nullptr;
    QMenu* popmnuEnum = nullptr;

    // What the controls hold now, as OK saves it and the gateway file takes it.
    AtersaSettings values() const;

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    bool ValidaDatos() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;

    void ConfigGrid();
    void selectAll(bool ticked);
    void lwMaq_MouseDown(const QPoint& pos);
    void mnuType_Click(int index);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ModbusPanel* m_panel = nullptr;
    MapTab* m_map = nullptr;
};

} // namespace orv::gw::atersa
