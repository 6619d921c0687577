#include "../common/hostform.h"
#include "core/services.h"
#include "gateways/esser/essersettings.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/firepanelsettings.h"
#include "testenv.h"
#include "gateways/kilsen/kilsen.h"
#include "gateways/notifier/notifier.h"
#include "gateways/sia/sia.h"
#include "gateways/ziton/ziton.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// The Modbus group of the five fire-panel forms, driven through its controls: what it loads,
// enables, accepts on leaving a field and saves, set by set.
struct SetCase {
    const char* name;
    const gw::ModbusSideParams& (*params)();
    const char* ipLabel;
    const char* frameFormat;
    const char* routerHelp; // nullptr: the translated Gateway
    const char* bothHelp;
    const char* ip;        // the default address
    const char* editedKey; // the key the time-out field edits
    const char* keptLine;  // the other time-out line, left as stored; "" when it is never read
};

class FirePanelGroup : public ::testing::Test {
protected:
    test::TestEnv env;
    std::unique_ptr<test::HostForm> form;
    QString ini;

    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        ini = QDir(env.dir()).filePath(QStringLiteral("EVSEGE.ini"));
    }
    gw::ModbusPanel& panel() { return *form->panel; }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }

    // Port, time-out, slave, baud, serial line, parity, IP: '1' enabled, '0' disabled.
    QString enabling()
    {
        const gw::ModbusPanel::RtuControls& c = panel().rtu.front();
        QString s;
        for (const QWidget* w :
             {static_cast<QWidget*>(panel().txtPortMB), static_cast<QWidget*>(panel().txtTimeout),
              static_cast<QWidget*>(c.txtSlave), static_cast<QWidget*>(c.cboBaud), static_cast<QWidget*>(c.cboRS485),
              static_cast<QWidget*>(c.cboParidad), static_cast<QWidget*>(panel().txtIp)})
            s += w->isEnabled() ? u'1' : u'0';
        return s;
    }
    QString helpOf(QWidget* w)
    {
        w->setFocus();
        return form->lblHelp()->text();
    }
    void click(int option)
    {
        QRadioButton* b = panel().optRS_TCP[static_cast<std::size_t>(option)];
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Types into a field and leaves it for the IP field (the router for the IP field itself).
    QString typeAndLeave(QLineEdit* edit, const char* text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        (edit == panel().txtIp ? panel().txtNetMask : panel().txtIp)->setFocus();
        return edit->text();
    }
};

TEST_F(FirePanelGroup, EverySetLoadsEnablesChecksAndSaves)
{
    const SetCase cases[] = {
        {"Esser", &gw::esser::esserParams, "IP Quenderlin", "8-N-1", nullptr, "TCP + RTU actives", "192.168.0.1",
         "tmoutKeepAlive_sec", "tmoutInactivity_sec=5"},
        {"Notifier ID3000", &gw::notifier::notifierId3000Params, "IP Gateway", "8-P-1", "Router", "TCP + RTU active",
         "192.168.0.1", "tmoutInactivity_sec", "tmoutKeepAlive_sec=5"},
        {"SIA", &gw::sia::siaParams, "IP Quenderlin", "8-P-1", nullptr, "TCP + RTU actives", "192.168.0.1", "tmoutKeepAlive_sec",
         "tmoutInactivity_sec=5"},
        {"Ziton ZP3", &gw::ziton::zitonZp3Params, "IP Quenderlin", "8-P-1", nullptr, "TCP + RTU actives", "192.168.100.246",
         "tmoutKeepAlive_sec", "tmoutInactivity_sec=5"},
        {"Kilsen", &gw::kilsen::kilsenParams, "IP Quenderlin", "8-P-1", nullptr, "TCP + RTU actives", "192.168.0.1",
         "tmoutKeepAlive_sec", "tmoutInactivity_sec=5"},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString edited = QString::fromLatin1(c.editedKey);
        // Both time-outs stored as 5: the field shows the one it edits.
        test::writeAll(ini, "[MODBUS]\r\nRS_TCP=5\r\nPort=1.5\r\n" + QByteArray(c.editedKey) + "=5\r\n" + QByteArray(c.keptLine)
                                + "\r\n");
        form = std::make_unique<test::HostForm>(env.services(), c.params());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

        // Loading: 5 chooses both sides, the port reads its leading digits, no flag is set.
        EXPECT_TRUE(panel().optRS_TCP[2]->isChecked());
        EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("1"));
        EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("5"));
        EXPECT_EQ(panel().txtIp->text(), QString::fromLatin1(c.ip));
        EXPECT_EQ(enabling(), QStringLiteral("1111111"));
        EXPECT_FALSE(form->mHayCambiosConexion);

        // Labels and help lines of the set.
        EXPECT_EQ(panel().lblIp->text(), QString::fromLatin1(c.ipLabel));
        EXPECT_EQ(panel().lblTimeout->text(), QStringLiteral("Timeout Keep Alive"));
        bool frameFormat = false;
        for (const QLabel* l : panel().findChildren<QLabel*>())
            frameFormat = frameFormat || l->text() == QString::fromLatin1(c.frameFormat);
        EXPECT_TRUE(frameFormat);
        EXPECT_EQ(helpOf(panel().txtGateway), c.routerHelp ? QString::fromLatin1(c.routerHelp) : tr("Gateway"));
        EXPECT_EQ(helpOf(panel().txtTimeout),
                  QStringLiteral("Time without activity to send KeepALive packet, if 0 never send. (0..65535 s)"));
        EXPECT_EQ(helpOf(panel().txtPortMB), QStringLiteral("Port ModBus"));
        EXPECT_EQ(helpOf(panel().optRS_TCP[2]), QString::fromLatin1(c.bothHelp));

        // Enabling by mode.
        click(1);
        EXPECT_EQ(enabling(), QStringLiteral("1100001"));
        EXPECT_TRUE(form->mHayCambiosConexion);
        click(0);
        EXPECT_EQ(enabling(), QStringLiteral("0011111"));
        click(2);
        EXPECT_EQ(enabling(), QStringLiteral("1111111"));

        // Leaving the fields: each check, and what a refused entry brings back.
        QLineEdit* slave = panel().rtu.front().txtSlave;
        EXPECT_EQ(typeAndLeave(panel().txtTimeout, "3 0"), QStringLiteral("30"));
        EXPECT_EQ(typeAndLeave(panel().txtTimeout, "65536"), QStringLiteral("30"));
        EXPECT_EQ(typeAndLeave(panel().txtTimeout, "-1"), QStringLiteral("30"));
        EXPECT_EQ(typeAndLeave(panel().txtTimeout, "0"), QStringLiteral("0"));
        EXPECT_EQ(typeAndLeave(panel().txtPortMB, "65536"), QStringLiteral("1"));
        EXPECT_EQ(typeAndLeave(panel().txtPortMB, "1 502"), QStringLiteral("1 502"));
        EXPECT_EQ(typeAndLeave(slave, "256"), QStringLiteral("1"));
        EXPECT_EQ(typeAndLeave(slave, "2 5"), QStringLiteral("2 5"));
        EXPECT_EQ(typeAndLeave(panel().txtGateway, " 10.0.0.1 "), QStringLiteral("10.0.0.1"));
        EXPECT_TRUE(env.dialogs.shown.empty());
        EXPECT_EQ(typeAndLeave(panel().txtIp, "192.168.001.010"), QString::fromLatin1(c.ip));
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("IP: 192.168.001.010") + tr("incorrecta"));
        env.dialogs.shown.clear();

        // Saving: the keys in their order, the time-out the field edits, the other left as stored.
        env.services().project.FicheroConfProyecto = QStringLiteral("EVSEGE");
        ASSERT_TRUE(panel().save(env.services()));
        EXPECT_EQ(env.services().project.IPNueva, QString::fromLatin1(c.ip));
        QByteArray expected = "[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\nPort=1 502\r\n" + edited.toLatin1() + "=0\r\n"
                              + QByteArray(c.keptLine) + "\r\nIP=" + QByteArray(c.ip)
                              + "\r\nNetMask=255.255.255.0\r\nGateway=10.0.0.1\r\nNagle=0\r\n"
                                "RS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=2 5\r\n";
        EXPECT_EQ(test::readAll(ini), expected);
        form.reset();
    }
}

} // namespace
