/*
 * Checks the Modbus panel shared by many gateway types. Each type supplies a ModbusSideParams that
 * decides the options, labels and help lines, and how typed numbers are read. The fixture points
 * the project at the temporary folder, rewrites or removes the [MODBUS] section of EVSEGE.ini, and
 * hosts the panel in a shown, active HostForm. Moving focus therefore runs the same leave checks a
 * user would trigger. The tests cover loading and enabling for each variant, the leave checks, and
 * the address that saving sets.
 */
#include "core/services.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/esser/essersettings.h"
#include "gateways/common/firepanelsettings.h"
#include "hostform.h"
#include "testenv.h"
#include "gateways/adam/adamsettings.h"
#include "gateways/atersa/atersasettings.h"
#include "gateways/cerberus/cerberussettings.h"
#include "gateways/dali/dalisettings.h"
#include "gateways/degd/degdsettings.h"
#include "gateways/edp/edpsettings.h"
#include "gateways/evsege/evsegesettings.h"
#include "gateways/iec/iecsettings.h"
#include "gateways/notifier/notifier.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/samsung/samsung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace orv;
using gw::ModbusSideParams;

namespace {

class Panel : public ::testing::Test {
protected:
    test::TestEnv env;
    std::unique_ptr<test::HostForm> form;

    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    void open(const ModbusSideParams& params, const QByteArray& stored)
    {
        // Every variant reads EVSEGE.ini. The old file is removed first, so a case with nothing
        // stored starts with no file at all.
        const QString ini = QDir(env.dir()).filePath(QStringLiteral("EVSEGE.ini"));
        QFile::remove(ini);
        if (!stored.isEmpty())
            test::writeAll(ini, "[MODBUS]\r\n" + stored);
        form = std::make_unique<test::HostForm>(env.services(), params);
        form->show();
        form->activateWindow();
        // The window must be active for setFocus to deliver the focus changes that run the leave
        // checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    gw::ModbusPanel& panel() { return *form->panel; }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }

    QString enabling() { return form->enabling(); }
    QString helpOf(QWidget* w) { return form->helpOf(w); }
};

// One row per variant: what loading shows and enables, what a click on an option enables,
// the labels and help lines, and that the controls hand back what was loaded.
TEST_F(Panel, EveryVariantLoadsEnablesAndHandsBackItsValues)
{
    struct Case {
        const char* name;
        std::function<ModbusSideParams()> params;
        QByteArray stored;
        int loadedMode;
        const char* afterLoad;
        // The option index to click, or -1 for the TCP check box; the resulting enabling string is
        // compared with afterClick.
        int click; // option index; -1 the TCP check box
        const char* afterClick;
        const char* ipLabel;
        const char* portLabel;
        const char* ipHelp;     // nullptr: the translated IPQuenderlin
        const char* routerHelp; // nullptr: the translated Gateway
    };
    // Stored RS_TCP values map differently per variant. With three options, 0 loads mode 0 and 2,
    // 5 or -1 load mode 2; an empty section loads mode 1. With Adam's two options, 5 loads mode 1.
    const Case cases[] = {
        {"three options, empty section: TCP",
         [] { return gw::degd::degdModbusParams(); },
         {},
         1,
         "1100001",
         0,
         "0011111",
         "IP Quenderlin",
         "Port",
         nullptr,
         nullptr},
        {"three options: 0 is RTU, then both", [] { return gw::esser::esserParams(); }, "RS_TCP=0\r\n", 0, "0011111", 2,
         "1111111", "IP Quenderlin", "Port", nullptr, nullptr},
        {"three options: 2 is both", [] { return gw::edp::edpModbusParams(); }, "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", 2,
         "1111111", 1, "1100001", "IP Quenderlin", "Port", nullptr, nullptr},
        {"three options: 5 is both", [] { return gw::samsung::samsungParams(); }, "RS_TCP=5\r\n", 2, "1111111", 0, "0011111",
         "IP Quenderlin", "Port", nullptr, nullptr},
        {"three options: -1 is both", [] { return gw::dali::daliParams(); }, "RS_TCP=-1\r\n", 2, "1111111", 1, "1100001", "IP",
         "Port", "Quenderlin IP", nullptr},
        {"Notifier labels and router help",
         [] { return gw::notifier::notifierId3000Params(); },
         {},
         1,
         "1100001",
         0,
         "0011111",
         "IP Gateway",
         "Port",
         nullptr,
         "Router"},
        {"two options: 5 is TCP, RTU disables the addresses", [] { return gw::adam::adamModbusParams(); }, "RS_TCP=5\r\n", 1,
         "1100001", 0, "0011110", "IP Quenderlin", "Port", nullptr, nullptr},
        {"two options without parity or time-out",
         [] { return gw::cerberus::cerberusModbusParams(gw::cerberus::Variant::Plain); }, "RS_TCP=0\r\n", 0, "0-111-0", 1,
         "1-000-1", "IP Quenderlin", "Port", nullptr, nullptr},
        {"TCP check box off, then on", [] { return gw::iec::iecParams(); }, "MBSTCPOn=0\r\n", 0, "00----1", -1, "11----1",
         "IP Quenderlin", "ModBus TCP Port", nullptr, "Router"},
        {"hidden slave", [] { return gw::evsege::evsegeModbusParams(); }, "Slave=7\r\nRS_TCP=0\r\n", 0, "0011111", 1, "1100001",
         "IP Quenderlin", "Port", nullptr, "Router"},
        {"Panasonic help lines", [] { return gw::panasonic::panasonicParams(); }, "Baudios=9 (x)\r\n", 1, "1100001", 2, "1111111",
         "IP Quenderlin", "Port", "Quenderlin IP", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModbusSideParams p = c.params();
        open(p, c.stored);
        EXPECT_EQ(panel().values().mode, c.loadedMode);
        EXPECT_EQ(enabling(), QString::fromLatin1(c.afterLoad));
        EXPECT_FALSE(form->mHayCambiosConexion);
        // Round trip: the entries built from the panel's values must equal those built from a
        // direct loadModbusSide of the same settings.
        EXPECT_EQ(gw::modbusSideEntries(p, panel().values()),
                  gw::modbusSideEntries(p, gw::loadModbusSide(env.services().settings, p)));
        EXPECT_EQ(panel().lblIp->text(), QString::fromLatin1(c.ipLabel));
        EXPECT_EQ(panel().lblPort->text(), QString::fromLatin1(c.portLabel));
        EXPECT_EQ(helpOf(panel().txtIp), c.ipHelp ? QString::fromLatin1(c.ipHelp) : tr("IPQuenderlin"));
        EXPECT_EQ(helpOf(panel().txtGateway), c.routerHelp ? QString::fromLatin1(c.routerHelp) : tr("Gateway"));
        QAbstractButton* button =
            c.click < 0 ? static_cast<QAbstractButton*>(panel().chkMBTCP) : panel().optRS_TCP[static_cast<std::size_t>(c.click)];
        ASSERT_NE(button, nullptr);
        if (c.click >= 0) {
            // Option help comes from A64 for option 0, A63 for option 1, and the variant's
            // bothHelp otherwise.
            EXPECT_EQ(helpOf(button), c.click == 0 ? tr("A64") : c.click == 1 ? tr("A63") : p.bothHelp);
        }
        // On the indicator: a click beside the caption does not choose the option.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        EXPECT_EQ(enabling(), QString::fromLatin1(c.afterClick));
        EXPECT_TRUE(form->mHayCambiosConexion);
        form->mHayCambiosConexion = false;
        form.reset();
    }
}

// A field left with a text: what it shows afterwards and whether a message came.
TEST_F(Panel, LeavingAFieldChecksItAsTheTypeReadsNumbers)
{
    struct Case {
        const char* name;
        std::function<ModbusSideParams()> params;
        QByteArray stored;
        const char* field; // port, timeout, slave, router
        const char* typed; // nullptr: only entered and left
        const char* after;
        const char* message;
    };
    const auto esser = [] { return gw::esser::esserParams(); };
    const auto edp = [] { return gw::edp::edpModbusParams(); };
    // The same text is read differently by type. Esser skips blanks, so "0 999" counts as 999 and
    // stays, while EDP takes the leading 0 and restores 502. Esser's time-out "1 3.5" becomes
    // 13.5, rounded to 14.
    const Case cases[] = {
        {"Panasonic's port is checked: 0 goes back",
         [] { return gw::panasonic::panasonicParams(); },
         {},
         "port",
         "0",
         "502",
         nullptr},
        {"port checked (DALI): 70000 goes back", [] { return gw::dali::daliParams(); }, {}, "port", "70000", "502", nullptr},
        {"port checked: 0 goes back", edp, "Port=503\r\n", "port", "0", "503", nullptr},
        {"blanks inside a port are skipped: 0 999 is 999", esser, {}, "port", "0 999", "0 999", nullptr},
        {"the leading number stops at a blank: 0 999 is 0", edp, {}, "port", "0 999", "502", nullptr},
        {"slave 0 5 is 5 for the fire panels", esser, {}, "slave", "0 5", "0 5", nullptr},
        {"slave 0 5 is 0 elsewhere", edp, {}, "slave", "0 5", "1", nullptr},
        {"slave 1.5 stays", esser, {}, "slave", "1.5", "1.5", nullptr},
        {"slave -3 becomes 1", edp, {}, "slave", "-3", "1", nullptr},
        {"time-out 1 3.5 is 14", esser, {}, "timeout", "1 3.5", "14", nullptr},
        {"time-out -3 keeps the last accepted", edp, "tmoutKeepAlive_sec=45\r\n", "timeout", "-3", "45", nullptr},
        {"time-out 3 0 is 3 by the leading number", edp, {}, "timeout", "3 0", "3", nullptr},
        {"a router stored unnormalised is refused on leaving", [] { return gw::atersa::atersaModbusParams(); },
         "Gateway=192.168.001.010\r\n", "router", nullptr, "192.168.001.010", "Gateway: 192.168.001.010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.params(), c.stored);
        env.dialogs.shown.clear();
        const std::string f = c.field;
        QLineEdit* edit = f == "port"      ? panel().txtPortMB
                          : f == "timeout" ? panel().txtTimeout
                          : f == "router"  ? panel().txtGateway
                                           : panel().rtu.front().txtSlave;
        // Enabled by hand because the loaded mode may have disabled the field.
        edit->setEnabled(true);
        edit->setFocus();
        if (c.typed) {
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        }
        // Moving focus to the IP field is what counts as leaving the edited field.
        panel().txtIp->setFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        if (c.message) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message) + tr("incorrecta"));
        } else {
            EXPECT_TRUE(env.dialogs.shown.empty());
        }
        form.reset();
    }
}

TEST_F(Panel, SavingSetsTheNewAddressUnlessTheTypeSaysNot)
{
    for (const bool dali : {false, true}) {
        SCOPED_TRACE(dali);
        open(dali ? gw::dali::daliParams() : gw::degd::degdModbusParams(), "IP=10.1.2.3\r\n");
        env.services().project.FicheroConfProyecto = QStringLiteral("EVSEGE");
        env.services().project.IPNueva = QStringLiteral("unchanged");
        ASSERT_TRUE(panel().save(env.services()));
        EXPECT_EQ(env.services().project.IPNueva, dali ? QStringLiteral("unchanged") : QStringLiteral("10.1.2.3"));
        form.reset();
    }
}

} // namespace
