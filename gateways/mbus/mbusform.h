#pragma once

#include "gateways/common/configform.h"
#include "gateways/mbus/mbusfile.h"
#include "gateways/mbus/mbussettings.h"

#include <array>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace orv::core {
class GridWidget;
}

namespace orv::gw {
class ModbusPanel;
}

// The configuration form of the M-Bus type (fConfMBusMB): the Modbus side, the meter bus, the
// gateway version and the device list on the connection tab, the point table on the points tab.
namespace orv::gw::mbus {

class MBusPoints;

class MBusForm final : public ConfigForm {
    Q_OBJECT
public:
    explicit MBusForm(core::Services& services, QWidget* parent = nullptr);
    ~MBusForm() override;

    // What the form holds now, as the settings file takes it.
    MBusSettings values() const;

    int mMaxMaquinas = 0;
    int mMaxPuntos = 0;
    int mMaxRegistros = 0;
    int mNumMaquinas = 0;
    int mNumMaquinasNuevo = 0;
    int mMaquinaActual = 0; // 1-based; 0 while no device is shown

    // The controls, for the tests and the point table.
    ModbusPanel* panel() const { return m_panel; }
    core::GridWidget* grid() const { return m_grid; }
    QComboBox* cboVersion() const { return m_cboVersion; }
    QComboBox* cboBaud() const { return m_cboBaud; }
    QComboBox* cboRS485() const { return m_cboRS485; }
    QLineEdit* txtTimeout() const { return m_txtTimeout; }
    QLineEdit* txtTimeoutNKE() const { return m_txtTimeoutNKE; }
    QLineEdit* txtTimePollCycle() const { return m_txtTimePollCycle; }
    QCheckBox* chkPollingContinuo() const { return m_chkPollingContinuo; }
    QCheckBox* chkReadOnStart() const { return m_chkReadOnStart; }
    QCheckBox* chkResetAtStart() const { return m_chkResetAtStart; }
    QRadioButton* optDirSec(int index) const { return m_optDirSec.at(static_cast<std::size_t>(index)); }
    QListWidget* lstMaquina() const { return m_lstMachine; }
    QLineEdit* txtMaquina(int index) const { return m_txtMachine.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdElementos() const { return m_cmdElements; }
    QPushButton* cmdSelect(int index) const { return m_cmdSelect.at(static_cast<std::size_t>(index)); }
    QMenu* popmnuEdicion() const { return m_popmnuEdit; }
    QAction* popmnuPegar() const { return m_popmnuPaste; }
    QMenu* popmnuCod() const { return m_popmnuCod; }
    QMenu* popmnuFmt() const { return m_popmnuFmt; }
    QMenu* popmnuSiNo() const { return m_popmnuSiNo; }
    QMenu* popmnuEnum() const { return m_popmnuEnum; }
    MBusPoints& points() const { return *m_points; }
    // The menu the last right click opened; nullptr when it opened none.
    QMenu* lastPopup() const { return m_lastPopup; }

    void cmdElementos_Click();
    void popmnuCopiar_Click();
    void popmnuCortar_Click();
    void popmnuPegar_Click();
    bool ValidaDirDispositivos();

protected:
    bool hasChanges() const override { return mHayCambiosConexion; }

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
    MBusFile gatewayImage();
    bool onMouseDown(Qt::MouseButton button, int row, int col, QPoint pos);
    void openPopup(QMenu* menu, QPoint pos, int dx);

    QWidget* buildMBusBox(QWidget* parent);
    void buildMenus();
    void applyVersion();
    void applyAddressing();
    void showMachine(int row);
    void ValidaCampoDispositivo(int field);
    // OK's message for device n's value `text` of field `field`, which its check refuses with
    // `error`: the value named as stored, with the range of the primary address.
    QString okDeviceRefusal(int n, int field, const QString& text, const QString& error) const;
    bool validatePoints();

    ModbusPanel* m_panel = nullptr;
    core::GridWidget* m_grid = nullptr;
    QComboBox* m_cboVersion = nullptr;
    QComboBox* m_cboBaud = nullptr;
    QComboBox* m_cboRS485 = nullptr;
    QLineEdit* m_txtTimeout = nullptr;
    QLineEdit* m_txtTimeoutNKE = nullptr;
    QLineEdit* m_txtTimePollCycle = nullptr;
    QCheckBox* m_chkPollingContinuo = nullptr;
    QCheckBox* m_chkReadOnStart = nullptr;
    QCheckBox* m_chkResetAtStart = nullptr;
    std::array<QRadioButton*, 2> m_optDirSec{};
    QListWidget* m_lstMachine = nullptr;
    std::array<QLineEdit*, kDeviceFields> m_txtMachine{};
    QPushButton* m_cmdElements = nullptr;
    std::array<QPushButton*, 2> m_cmdSelect{};
    QMenu* m_popmnuEdit = nullptr;
    QAction* m_popmnuPaste = nullptr;
    QMenu* m_popmnuCod = nullptr;
    QMenu* m_popmnuFmt = nullptr;
    QMenu* m_popmnuSiNo = nullptr;
    QMenu* m_popmnuEnum = nullptr;
    QMenu* m_lastPopup = nullptr;
    std::unique_ptr<MBusPoints> m_points;

    bool mCargando = false;
    // The device table; after a lowering of the count it keeps its rows beyond mNumMaquinas.
    std::vector<MBusDevice> mMaquinas;
    QString mPortapapeles;
    QString m_storedVersion; // GatewayVersion as read: kept when it is none of the list
};

} // namespace orv::gw::mbus
