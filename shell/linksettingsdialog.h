#pragma once

#include "shell/model/shellstate.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;

namespace orv::core {
class Services;
}

namespace orv::shell {

// Chooses how the tool reaches the gateway (serial port or UDP address and port) and stores the
// choice; its choices can be changed only while the link is closed.
class LinkSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // `estadoEnlace` is the link state when the dialog opens; `serialPortOpen` keeps the serial
    // choice from being applied to a port in use.
    LinkSettingsDialog(core::Services& services, LinkSettings& link, int estadoEnlace, bool serialPortOpen,
                       QWidget* parent = nullptr);

    bool ValidaIPPuerto();
    bool GrabaConfPuerto();

private:
    void CargaConfPuerto(int estadoEnlace);
    void ComponeSettings();
    void MuestraBaudios();
    void cmdAceptar_Click();

    core::Services& m_s;
    LinkSettings& m_link;
    bool m_serialPortOpen = false;
    QString mSettings;
    bool mOffline = true;
    QString m_ipRestore;
    QString m_portRestore;

    QRadioButton* m_optSerial = nullptr;
    QRadioButton* m_optUdp = nullptr;
    QButtonGroup* m_optRSTCP = nullptr;
    QComboBox* m_cboCom = nullptr;
    QComboBox* m_cboBaud = nullptr;
    QLineEdit* m_txtIP = nullptr;
    QLineEdit* m_txtPort = nullptr;
    QPushButton* m_cmdAccept = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QSpacerItem* m_titleRoom = nullptr; // keeps the dialog as wide as its title needs
};

} // namespace orv::shell
