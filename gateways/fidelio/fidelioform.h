#pragma once

#include "gateways/common/configform.h"
#include "gateways/common/deviceform.h"
#include "gateways/fidelio/fideliofile.h"
#include "gateways/fidelio/fideliopoints.h"
#include "gateways/fidelio/fideliosettings.h"

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QMenu;

namespace orv::core {
class GridWidget;
}

namespace orv::gw {
class ModbusPanel;
}

// The Fidelio configuration form (fConfFidelioMB): the Modbus side, the PMS link, its check
// interval and the capacity version on the connection tab; the room point table on the second.
namespace orv::gw::fidelio {

// The form's frame: "&Aceptar", the connection tab's tooltip "ConfConexion", 11000 x 6870 twips.
inline constexpr DeviceFrame kFidelioFrame{"DespuesDeGrabarLosCambios2", "&Aceptar", QSize(11000, 6870), "ConfConexion", nullptr};

class FidelioForm final : public ConfigForm {
    Q_OBJECT
public:
    explicit FidelioForm(core::Services& services, QWidget* parent = nullptr);
    ~FidelioForm() override;

    ModbusPanel* panel() const { return m_panel; }
    core::GridWidget* grid() const { return m_grid; }
    FidelioPoints& points() { return *m_points; }

    // txtMaquina(0) the PMS address, txtMaquina(1) its port.
    std::array<QLineEdit*, 2> txtMaquina{};
    QLineEdit* txtTimeout = nullptr;
    QComboBox* cboVersion = nullptr;

    // The grid's menus.
    QMenu* popmnuEdicion = nullptr;
    QMenu* popmnuEnum = nullptr;
    QMenu* popmnuSiNo = nullptr;
    // The menu the last right click opened; nullptr for none.
    QMenu* lastPopup() const { return m_lastPopup; }

    int mMaxPuntos() const { return m_capacity.maxPoints; }
    int mMaxRegistros() const { return m_capacity.maxRegisters; }

    // What the controls hold now, as OK saves it and the gateway file takes it.
    FidelioSettings values() const;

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
    FidelioImage gatewayImage();

    QWidget* buildConnectionTab();
    QWidget* buildPointsTab();
    void buildMenus();
    void cboVersion_Click();
    void txtMaquina_LostFocus(int index);
    // The message of the PMS address (0) or port (1) for a trimmed text it refuses; empty when it
    // takes it.
    QString pmsFieldRefusal(int index, const QString& text) const;
    void moveRows(bool arriba);
    bool onMouseDown(Qt::MouseButton button, int row, int col, QPoint pos);

    ModbusPanel* m_panel = nullptr;
    core::GridWidget* m_grid = nullptr;
    std::unique_ptr<FidelioPoints> m_points;
    std::array<QString, 2> mTextoMaquina;
    FidelioCapacity m_capacity = fidelioCapacity(0);
    QMenu* m_lastPopup = nullptr;
};

} // namespace orv::gw::fidelio
