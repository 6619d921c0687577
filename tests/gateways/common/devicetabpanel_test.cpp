/*
 * Exercises the shared Modbus connection panel as each of five forms builds it in a HostForm from
 * its parameter row. Every form reads and saves the [MODBUS] section of EVSEGE.ini in the test
 * directory, which open rewrites or removes before building a new form. The first test checks each
 * row's defaults, combo items, labels, help texts and layout with nothing stored, then loads odd
 * stored values and checks what is shown and what save writes. The second types into one field per
 * case, moves focus away and checks the text left, the change flag and any message box.
 */
#include "core/services.h"
#include "gateways/adam/adamfile.h"
#include "gateways/atersa/atersasettings.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/degd/degdfile.h"
#include "gateways/evsege/evsegesettings.h"
#include "gateways/fidelio/fideliosettings.h"
#include "hostform.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::ModbusSideParams;

namespace {

// The connection tab of the gas-detection, ADAM, EV-charging, Atersa and Fidelio forms, each
// on its own parameter row, in a host form whose settings file is EVSEGE.ini.
class DeviceTabs : public ::testing::Test {
protected:
    test::TestEnv env;
    std::unique_ptr<test::HostForm> form;

    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    QString ini() const { return QDir(env.dir()).filePath(QStringLiteral("EVSEGE.ini")); }
    void open(const ModbusSideParams& params, const QByteArray& stored)
    {
        // Removed first so a file saved by an earlier case never reaches the next open; an empty
        // stored text then means no file at all.
        QFile::remove(ini());
        if (!stored.isEmpty())
            test::writeAll(ini(), "[MODBUS]\r\n" + stored);
        form = std::make_unique<test::HostForm>(env.services(), params);
        form->show();
        form->activateWindow();
        // setFocus moves focus at once only in the active window, and the second test relies on
        // focus leaving a field, so open waits for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    gw::ModbusPanel& panel() { return *form->panel; }
    // Only the first set of serial controls is checked.
    gw::ModbusPanel::RtuControls rtu() { return panel().rtu.front(); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }

    QString enabling() { return form->enabling(); }
    QString helpOf(QWidget* w) { return form->helpOf(w); }
    // Returns the QLabel the parent's QFormLayout pairs with the field, or an empty text when the
    // parent has no form layout or the paired item is not a QLabel.
    static QString labelOf(QWidget* field)
    {
        auto* layout = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
        auto* label = layout ? qobject_cast<QLabel*>(layout->labelForField(field)) : nullptr;
        return label ? label->text() : QString();
    }
    static QStringList items(const QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
};

// One row per form, holding the expectations where the forms differ; values shared by all rows are
// written directly in the test.
struct Row {
    const char* name;
    const ModbusSideParams& (*params)();
    const char* ip;     // loaded without keys
    const char* noKeys; // enabling loaded without keys
    const char* timeoutHelp;
    const char* routerHelp; // nullptr: the text of "Gateway"
    // Six items end at 38400, seven at 57600.
    int bauds;
    bool adam; // two options, three parity items without "-Stop"
    bool slaveShown;
    bool quenderlinBox;
    // True where the Gateway text is kept and saved as stored rather than normalised like the IP.
    bool routerAsStored;
    const char* note; // below the options; nullptr for none
};

const char kClose[] = "Time without activity to close the TCP socket, if 0 never close. (0..65535 s)";
const char kKeepAlive[] = "Time without activity to send KeepALive packet, if 0 never send. (0..65535 s)";
const char kAtersaNote[] = "Every Atersa device is a ModBus slave, the gateway then, provide multiple ModBus slave devices.";

const Row kRows[] = {
    {"DEGD", &gw::degd::degdModbusParams, "192.168.0.1", "1100001", kClose, nullptr, 7, false, true, false, false, nullptr},
    {"ADAM", &gw::adam::adamModbusParams, "192.168.0.1", "1100001", kClose, nullptr, 7, true, true, false, false, nullptr},
    {"EVSE", &gw::evsege::evsegeModbusParams, "192.168.0.1", "1100001", kKeepAlive, "Router", 6, false, false, false, false,
     nullptr},
    {"Atersa", &gw::atersa::atersaModbusParams, "192.168.0.1", "1100001", kKeepAlive, "Router", 6, false, false, false, true,
     kAtersaNote},
    {"Fidelio", &gw::fidelio::fidelioModbusParams, "192.168.0.2", "1100001", kKeepAlive, nullptr, 7, false, true, true, false,
     nullptr},
};

TEST_F(DeviceTabs, EachFormsRowLoadsShowsAndSavesItsModbusSide)
{
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        const ModbusSideParams& p = r.params();

        // Nothing stored: the defaults, TCP chosen, the serial controls off.
        open(p, {});
        // Mode 1 is the TCP option, as the saved "RS_TCP=1 (ModBus TCP)" below shows.
        EXPECT_EQ(panel().values().mode, 1);
        EXPECT_EQ(enabling(), QString::fromLatin1(r.noKeys));
        EXPECT_EQ(panel().txtIp->text(), QString::fromLatin1(r.ip));
        EXPECT_EQ(panel().txtNetMask->text(), QStringLiteral("255.255.255.0"));
        EXPECT_EQ(panel().txtGateway->text(), QString());
        EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("502"));
        EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("30"));
        EXPECT_EQ(rtu().cboRS485->currentText(), QStringLiteral("RS232"));
        EXPECT_EQ(rtu().cboBaud->currentText(), QStringLiteral("1200"));
        EXPECT_EQ(rtu().cboParidad->currentIndex(), 0);
        EXPECT_EQ(rtu().txtSlave->text(), QStringLiteral("1"));
        EXPECT_FALSE(form->mHayCambiosConexion);
        // ADAM's panel has two options, so its third option pointer stays null.
        EXPECT_EQ(panel().optRS_TCP[2] != nullptr, !r.adam);
        const QStringList bauds = items(rtu().cboBaud);
        EXPECT_EQ(bauds.size(), r.bauds);
        EXPECT_EQ(bauds.constLast(), r.bauds == 6 ? QStringLiteral("38400") : QStringLiteral("57600"));
        EXPECT_EQ(items(rtu().cboParidad),
                  r.adam ? (QStringList{QStringLiteral("none"), QStringLiteral("even"), QStringLiteral("odd")})
                         : (QStringList{QStringLiteral("none-1stop"), QStringLiteral("even-1stop"), QStringLiteral("odd-1stop"),
                                        QStringLiteral("2stop")}));
        // The parity combo's label and help gain "-Stop" and "-Stop bits" on every row whose list
        // has the 2stop item.
        EXPECT_EQ(labelOf(rtu().cboParidad), tr("Paridad") + (r.adam ? QString() : QStringLiteral("-Stop")));
        EXPECT_EQ(helpOf(rtu().cboParidad),
                  QStringLiteral("ModBus ") + tr("Paridad") + (r.adam ? QString() : QStringLiteral("-Stop bits")));
        EXPECT_EQ(helpOf(rtu().cboBaud), QStringLiteral("ModBus ") + tr("Baudios"));
        EXPECT_EQ(helpOf(panel().txtTimeout), QString::fromLatin1(r.timeoutHelp));
        EXPECT_EQ(helpOf(panel().txtGateway), r.routerHelp ? QString::fromLatin1(r.routerHelp) : tr("Gateway"));
        EXPECT_EQ(helpOf(panel().txtPortMB), QStringLiteral("Port ModBus"));
        EXPECT_EQ(rtu().txtSlave->isVisibleTo(form.get()), r.slaveShown);
        auto* box = qobject_cast<QGroupBox*>(panel().txtIp->parentWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title(), r.quenderlinBox ? QStringLiteral("  Quenderlin  ") : QString());
        // Only Fidelio's addresses stand in a box apart from port and time-out.
        EXPECT_EQ(box != panel().txtPortMB->parentWidget(), r.quenderlinBox);
        bool noteShown = false;
        // The note counts only if a label with exactly its text is visible in the form.
        for (const QLabel* l : panel().findChildren<QLabel*>())
            noteShown = noteShown || (r.note && l->text() == QString::fromLatin1(r.note) && l->isVisibleTo(form.get()));
        EXPECT_EQ(noteShown, r.note != nullptr);
        form.reset();

        // Stored values as an older program or another form left them.
        open(p, "RS_TCP=5\r\nPort=1.5\r\nIP=192.168.001.010\r\nGateway=192.168.001.010\r\nSlave=7\r\n"
                "Baudios=6 (57600)\r\ntmoutInactivity_sec=12\r\ntmoutKeepAlive_sec=13\r\n");
        // The unknown mode falls back to TCP + RTU, except on ADAM, which has no such option and
        // falls back to TCP.
        EXPECT_EQ(panel().values().mode, r.adam ? 1 : 2);
        EXPECT_EQ(enabling(), QString::fromLatin1(r.adam ? "1100001" : "1111111"));
        // The port shows 1 for 1.5, so its whole part is taken where the time-out field rounds.
        EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("1"));
        EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.1.10"));
        EXPECT_EQ(panel().txtGateway->text(),
                  r.routerAsStored ? QStringLiteral("192.168.001.010") : QStringLiteral("192.168.1.10"));
        EXPECT_EQ(rtu().txtSlave->text(), QStringLiteral("7"));
        // Index 6 is past the six-item lists: their first item.
        EXPECT_EQ(rtu().cboBaud->currentText(), r.bauds == 6 ? QStringLiteral("1200") : QStringLiteral("57600"));
        // The time-out field shows whichever stored key the row's timeoutKey names, 12 or 13.
        EXPECT_EQ(panel().txtTimeout->text(),
                  QString::fromLatin1(p.timeoutKey == QStringLiteral("tmoutInactivity_sec") ? "12" : "13"));
        // Loading, however odd the values, does not count as a change.
        EXPECT_FALSE(form->mHayCambiosConexion);
        // save writes the shown values back into EVSEGE.ini, with the normalised IP and the mode
        // written as number and label.
        ASSERT_TRUE(panel().save(env.services()));
        const QByteArray saved = test::readAll(ini());
        EXPECT_TRUE(saved.contains("\r\nSlave=7\r\n")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("\r\nIP=192.168.1.10\r\n"));
        EXPECT_TRUE(saved.contains(r.routerAsStored ? "\r\nGateway=192.168.001.010\r\n" : "\r\nGateway=192.168.1.10\r\n"));
        EXPECT_TRUE(saved.contains(r.adam ? "\r\nRS_TCP=1 (ModBus TCP)\r\n" : "\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\n"));
        // The key no field edits stays as it was (Fidelio reads the inactivity one for its file).
        EXPECT_TRUE(saved.contains("\r\ntmoutInactivity_sec=12\r\n"));
        EXPECT_TRUE(saved.contains("\r\ntmoutKeepAlive_sec=13\r\n"));
        // Only Fidelio's row holds the other time-out key's value, 12; the others leave it empty.
        EXPECT_EQ(panel().values().otherTimeout, r.quenderlinBox ? QStringLiteral("12") : QString());
        form.reset();
    }
}

// Leaving a field of the connection tab, on the rows whose checks differ (the DEGD, EVSE and
// Fidelio rows share theirs).
TEST_F(DeviceTabs, LeavingAFieldRestoresWhatTheTabHeld)
{
    // field picks the edit by name; after is the text left once focus moves away; message is the
    // box's text before the translated "incorrecta".
    struct Case {
        const char* name;
        const ModbusSideParams& (*params)();
        const char* field; // ip, mask, router, port, timeout, slave
        const char* typed;
        const char* after;
        const char* message; // nullptr: none
    };
    const auto degd = &gw::degd::degdModbusParams;
    const auto fidelio = &gw::fidelio::fidelioModbusParams;
    // Addresses that fail a check are restored and reported as "IP: " or "NetMask: " plus the
    // typed text; port 0, 65536 and "abc", time-out 70000 and -1, and slave 0 and 256 restore the
    // last accepted value without a box, while "50abc" stays as typed and time-outs round half to
    // even, 12.5 to 12 and 13.5 to 14.
    const Case cases[] = {
        {"three fields", degd, "ip", "192.168.1", "192.168.0.1", "IP: 192.168.1"},
        {"a field above 255", degd, "ip", "192.168.1.256", "192.168.0.1", "IP: 192.168.1.256"},
        {"a leading zero", fidelio, "ip", "192.168.01.1", "192.168.0.2", "IP: 192.168.01.1"},
        {"a leading blank", degd, "ip", " 192.168.1.1", "192.168.0.1", "IP:  192.168.1.1"},
        {"five fields", degd, "ip", "1.2.3.4.5", "192.168.0.1", "IP: 1.2.3.4.5"},
        {"a good address passes", degd, "ip", "192.168.1.1", "192.168.1.1", nullptr},
        {"an emptied mask is reported", fidelio, "mask", "", "255.255.255.0", "NetMask: "},
        {"an emptied router passes", degd, "router", "", "", nullptr},
        {"a router of blanks passes empty", &gw::evsege::evsegeModbusParams, "router", "   ", "", nullptr},
        {"port 0", degd, "port", "0", "502", nullptr},
        {"port 65536", fidelio, "port", "65536", "502", nullptr},
        {"a port without digits", degd, "port", "abc", "502", nullptr},
        {"trailing letters stay as typed", degd, "port", "50abc", "50abc", nullptr},
        {"time-out 70000 shows the last accepted", degd, "timeout", "70000", "30", nullptr},
        {"time-out -1 shows the last accepted", &gw::adam::adamModbusParams, "timeout", "-1", "30", nullptr},
        {"time-out 12.5 is 12", fidelio, "timeout", "12.5", "12", nullptr},
        {"time-out 13.5 is 14", degd, "timeout", "13.5", "14", nullptr},
        {"an emptied time-out is 0", degd, "timeout", "", "0", nullptr},
        {"slave 0", degd, "slave", "0", "1", nullptr},
        {"slave 256", &gw::adam::adamModbusParams, "slave", "256", "1", nullptr},
        {"slave 247 stays", fidelio, "slave", "247", "247", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored RS_TCP=2 and a router address put every case on the same start, with text in the
        // router field to empty.
        open(c.params(), "RS_TCP=2\r\nGateway=10.0.0.1\r\n");
        env.dialogs.shown.clear();
        const std::string f = c.field;
        QLineEdit* edit = f == "ip"        ? panel().txtIp
                          : f == "mask"    ? panel().txtNetMask
                          : f == "router"  ? panel().txtGateway
                          : f == "port"    ? panel().txtPortMB
                          : f == "timeout" ? panel().txtTimeout
                                           : rtu().txtSlave;
        // Enabled directly, since whether a field is on depends on the mode each row loads.
        edit->setEnabled(true);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        // Moving focus to Cancel is what leaves the field and runs its check.
        form->cmdCancelar()->setFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        // The change flag is set even when the field ends restored to its earlier text.
        EXPECT_TRUE(form->mHayCambiosConexion);
        if (c.message) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message) + tr("incorrecta"));
        } else {
            EXPECT_TRUE(env.dialogs.shown.empty());
        }
        form->mHayCambiosConexion = false;
        form.reset();
    }
}

} // namespace
