/*
 * Builds the link-settings form in code, loads the current LinkSettings into it, and on Save
 * validates the entries and writes them back to LinkSettings and the ini files. The constructor
 * creates the widgets and layout, then CargaConfPuerto fills the lists, texts, title and enable
 * states. cmdAceptar_Click accepts only when GrabaConfPuerto succeeds. A failed IP or port check
 * shows a notice, restores that field's text as loaded, and keeps the dialog open. The serial
 * choice is written only while the serial port is not open.
 */
#include "shell/linksettingsdialog.h"

#include "core/services.h"
#include "core/text.h"
#include "core/helpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace orv::shell {

namespace {

// The COM list runs from "COM 1" to "COM 16"; a stored port n maps to index n-1.
constexpr int kPorts = 16;

// Sets the object name and returns the widget, so creating and naming fit into one expression.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

LinkSettingsDialog::LinkSettingsDialog(core::Services& services, LinkSettings& link, int estadoEnlace, bool serialPortOpen,
                                       QWidget* parent)
    : QDialog(parent), m_s(services), m_link(link), m_serialPortOpen(serialPortOpen)
{
    setObjectName(QStringLiteral("fConfPort"));
    setModal(true);
    // The fixed-size hint, together with SetFixedSize below, keeps the dialog from being resized.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    m_optSerial = named(new QRadioButton(this), "optRSTCP0");
    m_optUdp = named(new QRadioButton(QStringLiteral("IP "), this), "optRSTCP1");
    m_optRSTCP = new QButtonGroup(this);
    // Ids 0 and 1 in the group, which is exclusive by default, make the two kinds mutually
    // exclusive.
    m_optRSTCP->addButton(m_optSerial, 0);
    m_optRSTCP->addButton(m_optUdp, 1);
    m_cboCom = named(new QComboBox(this), "cboCom");
    m_cboBaud = named(new QComboBox(this), "cboBaud");
    m_cboBaud->setEnabled(false); // the gateway's console runs at one speed only
    m_txtIP = named(new QLineEdit(this), "txtIP");
    m_txtIP->setMaxLength(15);
    m_txtIP->setAlignment(Qt::AlignRight);
    m_txtPort = named(new QLineEdit(this), "txtPort");
    m_txtPort->setMaxLength(5);
    m_txtPort->setAlignment(Qt::AlignRight);
    m_cmdAccept = named(new QPushButton(this), "cmdAceptar");
    m_cmdAccept->setDefault(true);
    m_cmdExit = named(new QPushButton(this), "cmdSalir");

    auto* serialFrame = new QGroupBox(this);
    auto* serialLayout = new QHBoxLayout(serialFrame);
    serialLayout->addWidget(m_optSerial);
    serialLayout->addWidget(m_cboCom);
    serialLayout->addWidget(m_cboBaud);

    auto* udpFrame = named(new QGroupBox(this), "fraUDP");
    auto* udpLayout = new QVBoxLayout(udpFrame);
    udpLayout->addWidget(m_optUdp);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("IP"), m_txtIP);
    fields->addRow(QStringLiteral("Port UDP"), m_txtPort);
    udpLayout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdAccept);
    buttons->addWidget(m_cmdExit);

    auto* layout = new QVBoxLayout(this);
    // A zero-height spacer that CargaConfPuerto later widens to fit the title.
    m_titleRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addItem(m_titleRoom);
    layout->addWidget(serialFrame);
    layout->addWidget(udpFrame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cmdAccept, &QPushButton::clicked, this, &LinkSettingsDialog::cmdAceptar_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    CargaConfPuerto(estadoEnlace);
}

void LinkSettingsDialog::CargaConfPuerto(int estadoEnlace)
{
    for (int n = 1; n <= kPorts; ++n)
        m_cboCom->addItem(QStringLiteral("COM ") + QString::number(n));
    m_cboBaud->addItem(QStringLiteral("57600"));

    mSettings = m_link.serialSettings;
    // A port number the list cannot show (hand-edited settings) selects nothing and is kept on OK.
    m_cboCom->setCurrentIndex(m_link.comPort >= 1 && m_link.comPort <= kPorts ? m_link.comPort - 1 : -1);

    m_txtIP->setText(m_link.IPGateway);
    m_txtPort->setText(QString::number(m_link.PuertoUDP));
    m_ipRestore = m_txtIP->text();
    m_portRestore = m_txtPort->text();

    setWindowTitle(m_s.Traduce(QStringLiteral("ConfConexQuenderlin")));
    // The title bar shows the whole title (most window managers draw it bold), beside the
    // icon and the close button, in every language.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    // Width = title advance + 8 line heights; a 200-pixel title at a 16-pixel height gives 328
    // pixels.
    m_titleRoom->changeSize(title.horizontalAdvance(windowTitle()) + 8 * title.height(), 0, QSizePolicy::Fixed,
                            QSizePolicy::Fixed);
    // The layout is invalidated so its fixed size is recomputed with the widened spacer.
    layout()->invalidate();
    m_optSerial->setText(m_s.Traduce(QStringLiteral("PuertoSerie")));
    m_cmdAccept->setText(m_s.Traduce(QStringLiteral("&Grabar")));
    m_cmdExit->setText(m_s.Traduce(QStringLiteral("&Cancelar")));

    MuestraBaudios();
    (m_link.ConexionUDP ? m_optUdp : m_optSerial)->setChecked(true);

    // Only offline can the kind, IP and port be edited.
    mOffline = estadoEnlace == EnlaceOffline;
    for (QWidget* w : {static_cast<QWidget*>(m_optSerial), static_cast<QWidget*>(m_optUdp), static_cast<QWidget*>(m_txtIP),
                       static_cast<QWidget*>(m_txtPort)})
        w->setEnabled(mOffline);
    // Online on serial also locks the COM list; online on UDP leaves it enabled.
    if (!mOffline && m_optSerial->isChecked())
        m_cboCom->setEnabled(false);
}

void LinkSettingsDialog::ComponeSettings()
{
    // Always composes "<speed>,n,8,1"; with the list's only entry this gives "57600,n,8,1".
    mSettings = m_cboBaud->currentText() + QStringLiteral(",n,8,1");
}

void LinkSettingsDialog::MuestraBaudios()
{
    // A stored speed the list does not hold leaves its only entry, 57600, selected.
    const int index = m_cboBaud->findText(mSettings.section(QLatin1Char(','), 0, 0));
    if (index >= 0)
        m_cboBaud->setCurrentIndex(index);
}

bool LinkSettingsDialog::ValidaIPPuerto()
{
    // Shows the notice, puts back the text loaded when the dialog opened, and returns false so the
    // caller stops.
    const auto refuse = [this](const QString& text, QLineEdit* field, const QString& restore) {
        m_s.dialogs.notice(text, 2, m_s.app.title);
        field->setText(restore);
        return false;
    };
    const QString ip = m_txtIP->text();
    if (!core::EsIPValida(ip))
        return refuse(QStringLiteral("IP: ") + ip + m_s.Traduce(QStringLiteral("incorrecta")), m_txtIP, m_ipRestore);
    const QString port = m_txtPort->text();
    // The port text's value comes from core::leadingNumber rounded by core::roundHalfEven, and it
    // must fall within 1–65535.
    const std::int64_t value = core::roundHalfEven(core::leadingNumber(port));
    if (value < 1 || value > 65535)
        return refuse(QStringLiteral("Port: ") + port + m_s.Traduce(QStringLiteral("incorrecto")), m_txtPort, m_portRestore);
    return true;
}

bool LinkSettingsDialog::GrabaConfPuerto()
{
    const bool udp = m_optUdp->isChecked();
    // Validation runs only for UDP; with serial chosen, the IP and port text are saved unchecked.
    if (udp && !ValidaIPPuerto())
        return false;
    ComponeSettings();
    // With the port open, the serial speed and COM number stay as they were, both in memory and in
    // the ini.
    if (!m_serialPortOpen) {
        m_link.serialSettings = mSettings;
        // Index -1, nothing selected, keeps the stored port number, which is still written back.
        if (m_cboCom->currentIndex() >= 0)
            m_link.comPort = m_cboCom->currentIndex() + 1;
        m_s.settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Com"), QString::number(m_link.comPort));
        m_s.settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Settings"), m_link.serialSettings);
    }
    m_link.IPGateway = m_txtIP->text();
    m_link.PuertoUDP = core::leadingInt(m_txtPort->text());
    m_link.ConexionUDP = udp;
    // The UDP choice and port go to the project's ini, while the serial settings went to the
    // application's.
    m_s.settings.EscribeIniProyecto(QStringLiteral("Console"), QStringLiteral("UDPConsole"), core::flagText(udp));
    m_s.settings.EscribeIniProyecto(QStringLiteral("Console"), QStringLiteral("Port"), QString::number(m_link.PuertoUDP));
    return true;
}

void LinkSettingsDialog::cmdAceptar_Click()
{
    if (GrabaConfPuerto())
        accept();
}

} // namespace orv::shell
