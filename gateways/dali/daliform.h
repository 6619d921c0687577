#pragma once

#include "gateways/common/configform.h"
#include "gateways/dali/dalidialogue.h"
#include "gateways/dali/dalisettings.h"

#include <QLineEdit>
#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orv::shell {
class GatewayLink;
struct GatewayContext;
} // namespace orv::shell

namespace orv::gw {
class ModbusPanel;
}

// The DALI configuration and commissioning window, shown beside the main window: the gateway's
// Modbus side and failsafe settings, the gateway's devices and the ballast table. It saves its
// settings and its table itself, generates no gateway file, and stamps the project when it
// unloads after a save.
namespace orv::gw::dali {

class DaliConfigTab;
class DaliDevicesTab;

class DaliForm final : public ConfigForm, public DaliDialogueView {
    Q_OBJECT
public:
    explicit DaliForm(const shell::GatewayContext& context);

    // The "ModBus" tab.
    ModbusPanel* panel() const { return m_panel; }
    QCheckBox* chkUpdateOnFading = nullptr;
    QCheckBox* chkFailsafeEnable = nullptr;
    QLabel* lblFailsafeLvl = nullptr;
    QLineEdit* txtFailsafeLvl = nullptr;
    QLabel* lblTmoutFailsafe = nullptr;
    QLineEdit* txtTmoutFailsafe = nullptr;
    QLineEdit* txtDeviceName = nullptr;   // kept hidden
    QPushButton* cmdConReceive = nullptr; // "Read from GW"
    QPushButton* cmdConSend = nullptr;    // "Send to GW"
    QPushButton* cmdConReload = nullptr;  // "Read from file"
    QPushButton* cmdConSave = nullptr;    // "Save to file"
    QLabel* lblMsgGW = nullptr;
    // The "DALI Devices" tab.
    QWidget* frmDevices() const;
    DaliDevicesTab* devicesTab() const { return m_devices; }
    // The "DALI Config" tab.
    DaliConfigTab* configTab() const { return m_config; }

    // What the "ModBus" tab holds now, as its save writes it.
    DaliSettings values() const;

    // The tab shown (1 ModBus, 2 DALI Devices, 3 DALI Config) and the grid of the tab shown
    // (0 on the ballast tab and until the first change of tab, -1 elsewhere).
    int mTabActual() const { return m_tabActual; }
    int mGridActual() const { return m_gridActual; }
    bool mLoading() const { return m_loading; }

    // True from the end of loading to the start of unloading: the gateway's replies and the
    // link's changes reach the form meanwhile.
    bool DaliOnline() const { return m_daliOnline; }
    // A reply line of the gateway, "RSP_" taken off.
    void DALI_Rec(const QString& reply);
    QLineEdit* fieldEdit(Field f) const;

    // The link went online or offline: the controls that need the gateway follow.
    void UpdateGUIOnline(bool online);
    // The command dialogue with the gateway.
    DaliDialogue& dialogue() { return *m_dialogue; }

    // DaliDialogueView
    void setLabel(Label label, const QString& text) override;
    void setHelp(const QString& text) override { ConfigForm::setHelp(text); }
    void UpdateGUISend(bool sending) override;
    void setBusy(bool busy) override;
    void showMessage(const QString& text) override;
    QString ballastStatus(int a) const override;
    BallastRow ballastRow(int a) const override;
    void setBallastRow(int a, const BallastRow& row, bool changed) override;
    DaliSettings gatewaySettings() const override { return values(); }
    QString field(Field f) const override;
    void setField(Field f, const QString& text) override;
    void listsChanged() override;
    void MuestraContador(int index, int n) override;
    void DALI_SetBallastStatus(int a, int code) override;
    void EscribeCelda(int a, const QString& name) override;
    void DALI_MoveBallastRow(int oldShort, int newShort) override;
    void applyGatewaySettings(const DaliSettings& settings, int fields) override;

    // The save of the whole configuration ("Save to file" of the ballast tab): asks, then writes
    // the settings and the ballast table; nothing is generated.
    void cmdAceptar_Click();
    void cmdConReload_Click();
    void cmdConSave_Click();

    shell::GatewayLink* link() const { return m_link; }

signals:
    // A reply of the gateway reached the open form.
    void replyReceived(const QString& reply);

protected:
    void done(int result) override;
    void onTabChanged(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    bool GrabaConfig() override;
    bool GrabaDat() override;
    void GeneraFichero() override { }
    // No gateway file: what the settings text would carry, judged as a file's content is.
    core::FrameBytes gatewayContent() override;

    // What Save, Save to file and Send to GW check before they write or send, as OK does
    // elsewhere: the field the press left, the loaded values, then what the settings text would
    // carry; a refusal gives one box.
    bool pressPasses();
    void chkFailsafeEnable_Click();
    // Online and pending decide together what may be used.
    void applyEnabling();
    // The popup entries act on the right-clicked row when its ballast is online.
    void ballastCommand(int code);

    shell::GatewayLink* m_link = nullptr;
    ModbusPanel* m_panel = nullptr;
    QWidget* m_modbus = nullptr;
    DaliDevicesTab* m_devices = nullptr;
    DaliConfigTab* m_config = nullptr;
    int m_tabActual = 1;
    int m_gridActual = 0;
    bool m_loading = false;
    bool m_daliOnline = false;
    bool m_online = false;
    bool m_sending = false;
    bool m_busy = false;
    DaliDialogue* m_dialogue = nullptr;
    // The field the mouse left for Save to file or Send to GW without a key typed there, which
    // the press judges; `refused`: a refusal had put the focus there.
    struct LeftForPress {
        QPointer<QLineEdit> field;
        bool refused = false;
    };
    LeftForPress m_leftForPress;
};

} // namespace orv::gw::dali
