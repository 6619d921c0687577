/*
 * Drives the link settings dialog through the widgets it names, from a fixture that points the
 * project at a folder P under the test directory with a settings file named KNX, and fills a
 * LinkSettings with a closed serial link on port 2, a gateway address and UDP port 23. Each test
 * opens the dialog with a link state and a serial-open flag, changes widgets, clicks cmdAceptar or
 * cmdSalir, then checks three places: the LinkSettings passed by reference, the program settings
 * and the project settings. Refusals are checked through the message boxes the test environment
 * records instead of showing them.
 */
#include "shell/linksettingsdialog.h"
#include "shell/model/serialports.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

using orv::shell::LinkSettings;
using orv::shell::LinkSettingsDialog;
using orv::test::TestEnv;

namespace {

class LinkDialog : public ::testing::Test {
protected:
    TestEnv env;
    LinkSettings link;

    // The folder must exist before any accept, because the project settings file P/KNX.ini is
    // created inside it from PathProyecto and FicheroConfProyecto.
    void SetUp() override
    {
        QDir(env.dir()).mkdir(QStringLiteral("P"));
        auto& p = env.services().project;
        p.PathProyecto = env.path(QStringLiteral("P"));
        p.ProtocoloActual = 47;
        p.FicheroConfProyecto = QStringLiteral("KNX");
        link.ConexionUDP = false;
        link.IPGateway = QStringLiteral("192.168.1.10");
        link.PuertoUDP = 23;
        link.comPort = 2;
    }

    // By default the link is offline and the serial port closed, which is the state where every
    // choice is enabled; the dialog edits the fixture's link in place.
    std::unique_ptr<LinkSettingsDialog> open(int state = orv::shell::EnlaceOffline, bool serialOpen = false)
    {
        return std::make_unique<LinkSettingsDialog>(env.services(), link, state, serialOpen);
    }
    // Widgets are found by object name, so a renamed widget shows up as a non-fatal failure that
    // names it rather than as a silent pass.
    template <class W> static W* child(const LinkSettingsDialog& d, const char* name)
    {
        W* w = d.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Reads from the program settings under Configuracion with "-" as the default, so "-" means
    // the key was never written.
    QString appKey(const char* key)
    {
        return env.services().settings.LeeIniApp(QStringLiteral("Configuracion"), QString::fromLatin1(key), QStringLiteral("-"));
    }
    // Same as appKey but for the project settings under Console; "-" again means nothing was
    // stored.
    QString projectKey(const char* key)
    {
        return env.services().settings.LeeIniProyecto(QStringLiteral("Console"), QString::fromLatin1(key), QStringLiteral("-"));
    }
};

TEST_F(LinkDialog, OpensWithTheCurrentSettingsAndTranslatedCaptions)
{
    // The stored speed is 9600, yet the list below holds one entry, 57600, so the dialog shows its
    // fixed speed instead of the stored one.
    link.serialSettings = QStringLiteral("9600,n,8,1"); // hand-edited: the list shows its only speed
    auto d = open();
    auto* com = child<QComboBox>(*d, "cboCom");
    // Ports are listed as COM 1 to COM 16, and the stored port number is one-based: comPort 2
    // selects index 1.
    ASSERT_EQ(com->count(), 16);
    EXPECT_EQ(com->itemText(0), QStringLiteral("COM 1"));
    EXPECT_EQ(com->itemText(15), QStringLiteral("COM 16"));
    EXPECT_EQ(com->currentIndex(), 1);
    auto* baud = child<QComboBox>(*d, "cboBaud");
    EXPECT_EQ(baud->count(), 1);
    EXPECT_EQ(baud->currentText(), QStringLiteral("57600"));
    EXPECT_FALSE(baud->isEnabled());
    EXPECT_EQ(child<QLineEdit>(*d, "txtIP")->text(), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(child<QLineEdit>(*d, "txtPort")->text(), QStringLiteral("23"));
    EXPECT_EQ(child<QLineEdit>(*d, "txtIP")->maxLength(), 15);
    EXPECT_EQ(child<QLineEdit>(*d, "txtPort")->maxLength(), 5);
    EXPECT_TRUE(child<QRadioButton>(*d, "optRSTCP0")->isChecked());
    EXPECT_EQ(d->windowTitle(), env.services().Traduce(QStringLiteral("ConfConexQuenderlin")));
    EXPECT_EQ(child<QRadioButton>(*d, "optRSTCP0")->text(), env.services().Traduce(QStringLiteral("PuertoSerie")));
    EXPECT_EQ(child<QPushButton>(*d, "cmdAceptar")->text(), env.services().Traduce(QStringLiteral("&Grabar")));
    // Opening must not raise any box; on failure the joined texts of the shown boxes explain why.
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

TEST_F(LinkDialog, IsWideEnoughForItsTitleInEachLanguage)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        env.services().language.IdiomaActual = language;
        auto d = open();
        QFont bold = d->font();
        bold.setBold(true);
        const QString title = d->windowTitle();
        EXPECT_EQ(title, env.services().Traduce(QStringLiteral("ConfConexQuenderlin")));
        // The width hint has to exceed the bold title's advance plus three line heights, in both
        // languages, so the translated title is not cut off.
        EXPECT_GT(d->sizeHint().width(), QFontMetrics(bold).horizontalAdvance(title) + 3 * QFontMetrics(bold).height())
            << title.toStdString();
    }
}

// One row of the enable table: the link state and kind passed in, and whether the option buttons
// with address and port, and separately the port list, should be enabled.
struct EnableCase {
    const char* name;
    int state;
    bool udp;
    bool choices; // option buttons, address and port
    bool portList;
};
void PrintTo(const EnableCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkDialogEnable : public LinkDialog, public ::testing::WithParamInterface<EnableCase> { };

// Whatever the state, the UDP option button must reflect the link kind that was passed in.
TEST_P(LinkDialogEnable, ChoicesFollowTheLinkStateAndKind)
{
    const EnableCase& c = GetParam();
    link.ConexionUDP = c.udp;
    auto d = open(c.state);
    for (const char* name : {"optRSTCP0", "optRSTCP1", "txtIP", "txtPort"})
        EXPECT_EQ(child<QWidget>(*d, name)->isEnabled(), c.choices) << name;
    EXPECT_EQ(child<QWidget>(*d, "cboCom")->isEnabled(), c.portList);
    EXPECT_EQ(child<QRadioButton>(*d, "optRSTCP1")->isChecked(), c.udp);
}

// Offline (0) enables everything; online (2) locks the choices, and the port list stays usable
// only when the link runs over UDP; state 1 on a serial link locks both.
INSTANTIATE_TEST_SUITE_P(States, LinkDialogEnable,
                         ::testing::Values(EnableCase{"closed serial link", 0, false, true, true},
                                           EnableCase{"closed UDP link", 0, true, true, true},
                                           EnableCase{"online over UDP", 2, true, false, true},
                                           EnableCase{"online over serial", 2, false, false, false},
                                           EnableCase{"open serial link not yet confirmed", 1, false, false, false}),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST_F(LinkDialog, ThirdPortStoredInTheProgramSettingsWithTheFixedSpeed)
{
    auto d = open();
    // Index 2 is the third entry, so the stored port number becomes 3.
    child<QComboBox>(*d, "cboCom")->setCurrentIndex(2);
    child<QLineEdit>(*d, "txtPort")->clear(); // not checked with the serial option
    child<QPushButton>(*d, "cmdAceptar")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(link.comPort, 3);
    EXPECT_EQ(link.serialSettings, QStringLiteral("57600,n,8,1"));
    EXPECT_FALSE(link.ConexionUDP);
    // Choosing serial resets the UDP port to 0, whatever the port field held.
    EXPECT_EQ(link.PuertoUDP, 0);
    EXPECT_EQ(appKey("Com"), QStringLiteral("3"));
    EXPECT_EQ(appKey("Settings"), QStringLiteral("57600,n,8,1"));
    EXPECT_EQ(projectKey("UDPConsole"), QStringLiteral("0"));
    EXPECT_EQ(projectKey("Port"), QStringLiteral("0"));
    // Accepting creates the project settings file from the folder and the configuration file name
    // set in SetUp.
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("P/KNX.ini"))));
}

TEST_F(LinkDialog, ChosenPortNamesTheDeviceOfTheProgramSettings)
{
    // A pseudo-terminal supplies a real device that QSerialPort can open, without needing serial
    // hardware.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString device = QString::fromLocal8Bit(ptsname(master));

    auto d = open();
    child<QComboBox>(*d, "cboCom")->setCurrentIndex(2);
    child<QPushButton>(*d, "cmdAceptar")->click();
    auto& settings = env.services().settings;
    // With no Ports entry, COM3 maps to /dev/ttyS2, the port number minus one.
    EXPECT_EQ(orv::shell::serialDevicePath(settings, link.comPort), QStringLiteral("/dev/ttyS2"));

    // A COM3 key in the Ports section overrides that default, and the port then opens on the
    // pseudo-terminal's device.
    settings.EscribeIniApp(QStringLiteral("Ports"), QStringLiteral("COM3"), device);
    ASSERT_EQ(orv::shell::serialDevicePath(settings, link.comPort), device);
    QSerialPort port;
    port.setPortName(device);
    EXPECT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
    port.close();
    ::close(master);
}

TEST_F(LinkDialog, UdpChoiceSetsTheLinkAddressWithoutStoringIt)
{
    auto d = open();
    child<QRadioButton>(*d, "optRSTCP1")->click();
    child<QLineEdit>(*d, "txtIP")->setText(QStringLiteral("10.0.0.7"));
    child<QLineEdit>(*d, "txtPort")->setText(QStringLiteral("5002"));
    child<QPushButton>(*d, "cmdAceptar")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(link.ConexionUDP);
    EXPECT_EQ(link.IPGateway, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(link.PuertoUDP, 5002);
    EXPECT_EQ(projectKey("UDPConsole"), QStringLiteral("1"));
    EXPECT_EQ(projectKey("Port"), QStringLiteral("5002"));
    // The UDP port and the UDP flag go to the project settings, but the gateway address only
    // reaches the LinkSettings and is not written to the file.
    EXPECT_FALSE(orv::test::readAll(env.path(QStringLiteral("P/KNX.ini"))).contains("10.0.0.7"));
}

// One refused input: the text of the box is message followed by the translated word, and field
// names the widget that must return to the restored value.
struct RefusalCase {
    const char* name;
    const char* ip;
    const char* port;
    const char* message; // before the translated word
    const char* word;
    const char* field;
    const char* restored;
};
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkDialogRefusal : public LinkDialog, public ::testing::WithParamInterface<RefusalCase> { };

TEST_P(LinkDialogRefusal, BadAddressOrPortIsRestoredAndNothingStored)
{
    const RefusalCase& c = GetParam();
    auto d = open();
    child<QRadioButton>(*d, "optRSTCP1")->click();
    child<QLineEdit>(*d, "txtIP")->setText(QString::fromLatin1(c.ip));
    child<QLineEdit>(*d, "txtPort")->setText(QString::fromLatin1(c.port));
    child<QPushButton>(*d, "cmdAceptar")->click();

    // A refused accept leaves the dialog open, raises exactly one warning box with the fixed
    // caption, puts back the previous value of the bad field, leaves the link untouched and
    // creates neither settings file.
    EXPECT_NE(d->result(), QDialog::Accepted);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const auto& box = env.dialogs.shown[0];
    EXPECT_EQ(box.text, QString::fromLatin1(c.message) + env.services().Traduce(QString::fromLatin1(c.word)));
    EXPECT_EQ(box.icon, 2);
    EXPECT_EQ(box.caption, QStringLiteral("Orvanta"));
    EXPECT_EQ(child<QLineEdit>(*d, c.field)->text(), QString::fromLatin1(c.restored));
    EXPECT_FALSE(link.ConexionUDP);
    EXPECT_EQ(link.comPort, 2);
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("Orvanta.ini"))));
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("P/KNX.ini"))));
}

// Address parts over 255 and parts with leading zeros are both refused; ports must lie between 1
// and 65535, and an empty port is refused as well.
INSTANTIATE_TEST_SUITE_P(Fields, LinkDialogRefusal,
                         ::testing::Values(RefusalCase{"address field above 255", "192.168.1.300", "23", "IP: 192.168.1.300",
                                                       "incorrecta", "txtIP", "192.168.1.10"},
                                           RefusalCase{"address with leading zeros", "192.168.001.010", "23",
                                                       "IP: 192.168.001.010", "incorrecta", "txtIP", "192.168.1.10"},
                                           RefusalCase{"port 0", "10.0.0.1", "0", "Port: 0", "incorrecto", "txtPort", "23"},
                                           RefusalCase{"port 70000", "10.0.0.1", "70000", "Port: 70000", "incorrecto", "txtPort",
                                                       "23"},
                                           RefusalCase{"empty port", "10.0.0.1", "", "Port: ", "incorrecto", "txtPort", "23"}),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST_F(LinkDialog, OnlineOverUdpStoresTheUnchangedValuesAndTheSerialSettings)
{
    link.ConexionUDP = true;
    // Online over UDP the choices are locked, yet accepting still writes the stored serial port
    // and the unchanged UDP values.
    auto d = open(orv::shell::EnlaceOnline, false);
    child<QPushButton>(*d, "cmdAceptar")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(link.ConexionUDP);
    EXPECT_EQ(link.IPGateway, QStringLiteral("192.168.1.10"));
    EXPECT_EQ(appKey("Com"), QStringLiteral("2"));
    EXPECT_EQ(projectKey("UDPConsole"), QStringLiteral("1"));
    EXPECT_EQ(projectKey("Port"), QStringLiteral("23"));
}

TEST_F(LinkDialog, OpenSerialPortKeepsItsSettingsUnappliedAndUnwritten)
{
    link.serialSettings = QStringLiteral("57600,n,8,1");
    auto d = open(orv::shell::EnlaceOnline, true);
    // The list is disabled while the port is open, so a value set through code must still be
    // ignored on accept.
    child<QComboBox>(*d, "cboCom")->setCurrentIndex(5); // disabled for the user; set anyway
    child<QPushButton>(*d, "cmdAceptar")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(link.comPort, 2);
    // With the serial port open, nothing is written to the program settings, although the
    // project's UDP flag still is.
    EXPECT_EQ(appKey("Com"), QStringLiteral("-"));
    EXPECT_EQ(appKey("Settings"), QStringLiteral("-"));
    EXPECT_EQ(projectKey("UDPConsole"), QStringLiteral("0"));
}

TEST_F(LinkDialog, CancelAfterChangingEverythingChangesNothing)
{
    const LinkSettings before = link;
    auto d = open();
    child<QRadioButton>(*d, "optRSTCP1")->click();
    child<QComboBox>(*d, "cboCom")->setCurrentIndex(9);
    child<QLineEdit>(*d, "txtIP")->setText(QStringLiteral("10.9.9.9"));
    child<QLineEdit>(*d, "txtPort")->setText(QStringLiteral("99"));
    // Cancel discards every edit and writes neither settings file.
    child<QPushButton>(*d, "cmdSalir")->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(link.ConexionUDP, before.ConexionUDP);
    EXPECT_EQ(link.IPGateway, before.IPGateway);
    EXPECT_EQ(link.PuertoUDP, before.PuertoUDP);
    EXPECT_EQ(link.comPort, before.comPort);
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("Orvanta.ini"))));
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("P/KNX.ini"))));
}

} // namespace
