/*
 * Drives the shared Modbus connection panel through loading, option clicks, saving and leave-field
 * checks, as each of three gateway settings sets builds it inside a host form. The PanelTabs
 * fixture points the project at a temporary directory, writes an optional [MODBUS] section to
 * EVSEGE.ini and opens a fresh HostForm on it. kRows holds what differs between the sets, and each
 * test runs once per row. Within a row the tests clear the form's change flag, then reset the form
 * before the next open, so only one form is up at a time.
 */
#include "core/services.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/edp/edpsettings.h"
#include "gateways/g50/g50settings.h"
#include "gateways/mhi/mhisettings.h"
#include "hostform.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::ModbusSideParams;
using Params = const gw::ModbusSideParams& (*)();

namespace {

// The connection tab of the EDP, Mitsubishi G50 and MHI forms, each set in a host form whose
// settings file is EVSEGE.ini.
class PanelTabs : public ::testing::Test {
protected:
    // Temporary directory, services and dialog recorder shared by every form the fixture opens.
    test::TestEnv env;
    std::unique_ptr<test::HostForm> form;

    // With the project path at the temporary directory, the panel reads and writes the EVSEGE.ini
    // that ini() names.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    QString ini() const { return QDir(env.dir()).filePath(QStringLiteral("EVSEGE.ini")); }
    void open(Params params, const QByteArray& stored)
    {
        // Removing the file first makes an empty `stored` mean no file at all, so the panel shows
        // its defaults rather than what an earlier row saved.
        QFile::remove(ini());
        if (!stored.isEmpty())
            test::writeAll(ini(), "[MODBUS]\r\n" + stored);
        // The panel has its values as soon as the form is built, so the file must be written
        // before this line; params() picks the set.
        form = std::make_unique<test::HostForm>(env.services(), params());
        form->show();
        form->activateWindow();
        // The leave checks move focus between fields, so the window must be active before any case
        // runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    gw::ModbusPanel& panel() { return *form->panel; }
    // Only the first of the panel's serial control sets is exercised.
    gw::ModbusPanel::RtuControls rtu() { return panel().rtu.front(); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    QString enabling() { return form->enabling(); }
    QString helpOf(QWidget* w) { return form->helpOf(w); }
    // Clicks 6 px in from the left and halfway down, a point inside the button whatever the width
    // of its label.
    void click(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); }
    QString saved()
    {
        // A failed save is recorded, but the text the file then holds is still returned.
        EXPECT_TRUE(panel().save(env.services()));
        return QString::fromLatin1(test::readAll(ini()));
    }
};

// What differs between the three sets, one entry per set in kRows.
struct Row {
    const char* name;
    Params params;
    const char* ip;
    const char* baud; // loaded without keys
    // Number of entries the serial speed combo offers.
    int bauds;
    const char* timeoutHelp;
    const char* routerHelp; // nullptr: the text of "Gateway"
    // True only for G50, whose addresses sit in a titled box below option 1 and whose loading
    // keeps the inactivity value as otherTimeout.
    bool quenderlinBox;
    const char* savedBaudios; // after loading Baudios=6 (57600)
};

// MHI's speed combo holds six entries, indices 0 to 5, so Baudios=6 selects none of them, and
// saving then writes -1 ().
const Row kRows[] = {
    {"EDP", &gw::edp::edpModbusParams, "192.168.0.246", "9600", 7,
     "Time without activity to send KeepALive packet, if 0 never send (0..65535 s)", nullptr, false, "6 (57600)"},
    {"G50", &gw::g50::g50ModbusParams, "192.168.0.1", "1200", 7,
     "Time without activity to send KeepALive packet, if 0 never send. (0..65535 s)", nullptr, true, "6 (57600)"},
    {"MHI", &gw::mhi::mhiModbusParams, "192.168.0.1", "1200", 6,
     "Time without activity to send KeepALive packet, if 0 never send. (0..65535 s)", "Router", false, "-1 ()"},
};

TEST_F(PanelTabs, EachSetLoadsEnablesAndSavesAsItsFormDoes)
{
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        // No [MODBUS] section: the defaults, TCP, the serial group off.
        open(r.params, {});
        // A missing section gives each set's own IP and speed; the other fields get the same
        // defaults on all three sets.
        EXPECT_EQ(panel().txtIp->text(), QString::fromLatin1(r.ip));
        EXPECT_EQ(panel().txtNetMask->text(), QStringLiteral("255.255.255.0"));
        EXPECT_EQ(panel().txtGateway->text(), QString());
        EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("502"));
        EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("30"));
        EXPECT_EQ(rtu().cboRS485->currentText(), QStringLiteral("RS232"));
        EXPECT_EQ(rtu().cboBaud->currentText(), QString::fromLatin1(r.baud));
        EXPECT_EQ(rtu().cboBaud->count(), r.bauds);
        EXPECT_EQ(rtu().cboParidad->currentText(), QStringLiteral("none-1stop"));
        EXPECT_EQ(rtu().txtSlave->text(), QStringLiteral("1"));
        EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
        // With option 1 (TCP) positions three to six are 0, and with option 0 the first two are;
        // the seventh is 1 in every case shown.
        EXPECT_EQ(enabling(), QStringLiteral("1100001"));
        // Loading must not count as a change.
        EXPECT_FALSE(form->mHayCambiosConexion);
        EXPECT_EQ(helpOf(panel().txtTimeout), QString::fromLatin1(r.timeoutHelp));
        // Only MHI gives the gateway field its own help text; the others use the translated
        // "Gateway" key.
        EXPECT_EQ(helpOf(panel().txtGateway), r.routerHelp ? QString::fromLatin1(r.routerHelp) : tr("Gateway"));
        EXPECT_EQ(helpOf(panel().txtPortMB), QStringLiteral("Port ModBus"));
        EXPECT_EQ(helpOf(panel().optRS_TCP[2]), QStringLiteral("TCP + RTU actives"));
        EXPECT_EQ(helpOf(rtu().cboParidad), QStringLiteral("ModBus ") + tr("Paridad") + QStringLiteral("-Stop bits"));

        // G50: the addresses under "  Quenderlin  ", option 1 between them and the TCP fields;
        // elsewhere option 1 heads the box of addresses and TCP fields.
        auto* addresses = qobject_cast<QGroupBox*>(panel().txtIp->parentWidget());
        ASSERT_NE(addresses, nullptr);
        EXPECT_EQ(addresses->title(), r.quenderlinBox ? QStringLiteral("  Quenderlin  ") : QString());
        // Positions are taken in form co-ordinates so that nesting in the group box does not
        // matter.
        const int optionY = panel().optRS_TCP[1]->mapTo(form.get(), QPoint()).y();
        EXPECT_EQ(optionY > addresses->mapTo(form.get(), QPoint()).y(), r.quenderlinBox);
        EXPECT_LT(optionY, panel().txtPortMB->mapTo(form.get(), QPoint()).y());

        // The options enable their groups.
        click(panel().optRS_TCP[0]);
        EXPECT_EQ(enabling(), QStringLiteral("0011111"));
        click(panel().optRS_TCP[2]);
        EXPECT_EQ(enabling(), QStringLiteral("1111111"));
        // The clicks count as connection changes; the flag is cleared before the form is
        // destroyed.
        EXPECT_TRUE(form->mHayCambiosConexion);
        form->mHayCambiosConexion = false;
        form.reset();

        // What another program left: RS_TCP 5 is both, the inactivity key is only ever read.
        open(r.params, "RS_TCP=5\r\nIP=192.168.000.001\r\nBaudios=6 (57600)\r\ntmoutInactivity_sec=12.5 s\r\n"
                       "tmoutKeepAlive_sec=40.5\r\nNagle=1.5\r\nSlave=7\r\n");
        // RS_TCP=5 loads as option 2, and is saved back as 2.
        EXPECT_TRUE(panel().optRS_TCP[2]->isChecked());
        EXPECT_EQ(enabling(), QStringLiteral("1111111"));
        EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.1"));
        // The keep-alive 40.5 is shown as the whole number 40.
        EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("40"));
        // Only G50 keeps the inactivity key, as 12 from "12.5 s"; the other sets hold an empty
        // string.
        EXPECT_EQ(panel().values().otherTimeout, r.quenderlinBox ? QStringLiteral("12") : QString());
        EXPECT_FALSE(form->mHayCambiosConexion);
        // The save goes to the file named by FicheroConfProyecto plus .ini, which must be the
        // EVSEGE.ini that saved() reads.
        env.services().project.FicheroConfProyecto = QStringLiteral("EVSEGE");
        // The inactivity line comes back exactly as it was read, while the keys the panel shows
        // are written again in their own form: keep-alive 40, Nagle 1.5 as 2. NetMask, Gateway,
        // Port, RS485 and Paridad, absent from the file, follow Slave with their defaults.
        EXPECT_EQ(saved(), QStringLiteral("[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\nIP=192.168.0.1\r\n"
                                          "Baudios=%1\r\ntmoutInactivity_sec=12.5 s\r\ntmoutKeepAlive_sec=40\r\n"
                                          "Nagle=2\r\nSlave=7\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\n"
                                          "RS485=0 (RS232)\r\nParidad=0 (none-1stop)\r\n")
                               .arg(QString::fromLatin1(r.savedBaudios)));
        // Saving also sets the project's IPNueva to the address shown.
        EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.1"));
        form.reset();
    }
}

// The RS-485, 19200 and even parity choices, on every set; and the checks on
// leaving a field, which the three sets share.
TEST_F(PanelTabs, ChoicesAndLeaveChecksOfEverySet)
{
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        // RS_TCP=2 enables every group (1111111 above), so each field below takes focus and input.
        open(r.params, "RS_TCP=2\r\n");
        // Index 1 of the RS485 and parity combos and index 4 of the speed combo are saved as
        // RS485=1, Baudios=4 (19200) and Paridad=1 on all three sets.
        rtu().cboRS485->setCurrentIndex(1);
        rtu().cboBaud->setCurrentIndex(4);
        rtu().cboParidad->setCurrentIndex(1);
        const QString s = saved();
        EXPECT_TRUE(s.contains(QStringLiteral("\r\nRS485=1 (RS485)\r\nBaudios=4 (19200)\r\nParidad=1 (even-1stop)\r\n")))
            << s.toStdString();

        // One edit: the field, what is typed into it once emptied, its text after focus leaves,
        // and the start of the message, or nullptr when none is shown.
        struct Case {
            const char* field;
            const char* typed;
            const char* after;
            const char* message;
        };
        const Case cases[] = {
            {"ip", "192.168.000.001", r.ip, "IP: 192.168.000.001"},
            {"ip", " 10.0.0.1", r.ip, "IP:  10.0.0.1"},
            {"ip", "", r.ip, "IP: "},
            {"mask", "255.255.255", "255.255.255.0", "NetMask: 255.255.255"},
            {"router", " 10.0.0.1 ", "10.0.0.1", nullptr},
            {"router", "", "", nullptr},
            {"router", "10.0.0.256", "", "Gateway: 10.0.0.256"},
            {"port", "0", "502", nullptr},
            {"port", "70000", "502", nullptr},
            {"slave", "0", "1", nullptr},
            {"slave", "256", "1", nullptr},
            {"timeout", "12.5", "12", nullptr},
            {"timeout", "-3", "12", nullptr},
            {"timeout", "99999", "12", nullptr},
            {"timeout", "abc", "0", nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
            // Cleared on each case, so the count below covers only this edit's leave check.
            env.dialogs.shown.clear();
            const std::string f = c.field;
            QLineEdit* edit = f == "ip"        ? panel().txtIp
                              : f == "mask"    ? panel().txtNetMask
                              : f == "router"  ? panel().txtGateway
                              : f == "port"    ? panel().txtPortMB
                              : f == "timeout" ? panel().txtTimeout
                                               : rtu().txtSlave;
            edit->setFocus();
            edit->selectAll();
            // Select-all and Delete empty the field with key events, so the typed text replaces
            // the old value instead of being appended to it.
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            // Moving focus to Cancel makes the field run its leave check.
            form->cmdCancelar()->setFocus();
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
            if (c.message) {
                ASSERT_EQ(env.dialogs.shown.size(), 1u);
                // The shown text is the field's label and the typed value, followed by the
                // translated "incorrecta".
                EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message) + tr("incorrecta"));
                EXPECT_EQ(env.dialogs.shown[0].icon, 2);
            } else {
                EXPECT_TRUE(env.dialogs.shown.empty());
            }
        }
        form->mHayCambiosConexion = false;
        form.reset();
    }
}

} // namespace
