/*
 * Checks the Modbus tab that each of four air-conditioning forms builds from its gateway's
 * ModbusSideParams, hosted in a HostForm over a fresh TestEnv whose project folder is the
 * environment's own. Each case checks one form in order: the values of a new project, the sizes of
 * its lists, the enabling that follows the three RS/TCP option buttons, the corrections made when
 * a field is left, and the bytes that save writes to EVSEGE.ini. The environment's dialog recorder
 * counts the message boxes, and mHayCambiosConexion is cleared before each step that checks it.
 */
#include "core/services.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/lge/lge.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/samnasa/samnasa.h"
#include "gateways/samsung/samsung.h"
#include "hostform.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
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

// The Modbus tab of the four air-conditioning forms, one row per form: what a new project
// shows, the lists, the enabling by option, the checks on leaving a field and the saved keys.
TEST(AirConditioningPanel, EachFormsTabBehavesAsItsFormNeeds)
{
    // One row per form. params gives the form's Modbus side, bauds is the expected number of baud
    // entries, paritySuffix is added after the translated "Paridad" label, byteOrder tells whether
    // the form has a byte-order combo at all, and a null ipHelp means the translated default help
    // key is expected.
    struct Case {
        const char* name;
        std::function<const ModbusSideParams&()> params;
        const char* ip;
        const char* baud; // shown for a new project
        int bauds;
        const char* paritySuffix;
        bool byteOrder;
        const char* port0; // the port field after 0 is typed and left
        const char* ipHelp;
        const char* savedSerial; // the [MODBUS] serial keys in their saved order
    };
    // Panasonic differs from the other three: it has six bauds rather than seven, it has its own
    // IP help text, and it saves Slave after Paridad rather than after RS485. That is why
    // savedSerial is kept per form.
    const Case cases[] = {
        {"Samsung", gw::samsung::samsungParams, "192.168.0.1", "1200", 7, "-Stop bits", false, "502", nullptr,
         "RS485=0 (RS232)\r\nSlave=1\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\n"},
        {"Samsung NASA", gw::samnasa::samNasaParams, "192.168.100.246", "9600", 7, "-Stop", false, "502", nullptr,
         "RS485=0 (RS232)\r\nSlave=1\r\nBaudios=3 (9600)\r\nParidad=0 (none-1stop)\r\n"},
        {"LG", gw::lge::lgeParams, "192.168.100.246", "9600", 7, "-Stop", true, "502", nullptr,
         "RS485=0 (RS232)\r\nSlave=1\r\nBaudios=3 (9600)\r\nParidad=0 (none-1stop)\r\n"},
        {"Panasonic", gw::panasonic::panasonicParams, "192.168.0.1", "1200", 6, "-Stop", true, "502", "Quenderlin IP",
         "RS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own environment, so the ini written by save and the recorded dialogs
        // never carry over from one form to the next. Setting PathProyecto makes save write into
        // that folder.
        test::TestEnv env;
        env.services().project.PathProyecto = env.dir();
        // Expected texts go through the environment's translation, so they follow the language
        // file rather than being spelled out.
        const auto tr = [&env](const char* key) { return env.services().Traduce(QString::fromLatin1(key)); };
        test::HostForm form(env.services(), c.params());
        form.show();
        form.activateWindow();
        // The help-line and leave-the-field checks below work by moving the focus, so they wait
        // until the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        gw::ModbusPanel& p = *form.panel;
        // Only the first serial port's controls are checked. at(0) throws if the panel built none.
        const gw::ModbusPanel::RtuControls& rtu = p.rtu.at(0);

        EXPECT_EQ(p.txtIp->text(), QString::fromLatin1(c.ip));
        EXPECT_EQ(p.txtPortMB->text(), QStringLiteral("502"));
        EXPECT_EQ(p.txtTimeout->text(), QStringLiteral("30"));
        EXPECT_EQ(rtu.cboBaud->currentText(), QString::fromLatin1(c.baud));
        EXPECT_EQ(rtu.cboBaud->count(), c.bauds);
        EXPECT_EQ(rtu.cboRS485->count(), 2);
        EXPECT_EQ(rtu.cboParidad->count(), 4);
        // A new project starts on the middle option, index 1 of the three RS/TCP buttons.
        EXPECT_TRUE(p.optRS_TCP[1]->isChecked());
        // Whether the byte-order combo exists depends on the form. Its three entries are checked
        // only where it exists.
        EXPECT_EQ(p.cboMsbLsb != nullptr, c.byteOrder);
        if (c.byteOrder) {
            EXPECT_EQ(p.cboMsbLsb->count(), 3);
        }
        // The parity label is found through the QFormLayout that holds the combo, so a combo
        // placed in another kind of layout fails the assertion here rather than crashing.
        const auto* box = qobject_cast<QFormLayout*>(rtu.cboParidad->parentWidget()->layout());
        ASSERT_NE(box, nullptr);
        const auto* parityLabel = qobject_cast<QLabel*>(box->labelForField(rtu.cboParidad));
        ASSERT_NE(parityLabel, nullptr);
        EXPECT_EQ(parityLabel->text(), tr("Paridad") + QString::fromLatin1(c.paritySuffix));
        p.txtIp->setFocus();
        EXPECT_EQ(form.lblHelp()->text(), c.ipHelp ? QString::fromLatin1(c.ipHelp) : tr("IPQuenderlin"));

        // RTU alone: the port and keep-alive off, the serial side on; the addresses always on.
        p.optRS_TCP[0]->click();
        // Option 0 is RTU alone. Option 1 then turns the serial side off. Option 2 enables both
        // sides, and the test leaves it selected for the save.
        EXPECT_FALSE(p.txtPortMB->isEnabled());
        EXPECT_FALSE(p.txtTimeout->isEnabled());
        EXPECT_TRUE(rtu.txtSlave->isEnabled());
        EXPECT_TRUE(p.txtIp->isEnabled());
        p.optRS_TCP[1]->click();
        EXPECT_FALSE(rtu.cboBaud->isEnabled());
        EXPECT_FALSE(rtu.txtSlave->isEnabled());
        p.optRS_TCP[2]->click();
        EXPECT_TRUE(p.txtPortMB->isEnabled());
        EXPECT_TRUE(rtu.cboParidad->isEnabled());

        // The checks on leaving a field.
        const auto typeAndLeave = [&p](QLineEdit* edit, const char* text) {
            // Select-all makes the typed text replace the old value. Focus then moves to the
            // netmask field, or to the IP field when the netmask itself is edited, so the focus
            // always really leaves the edited field and its check runs.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(text));
            (edit == p.txtNetMask ? p.txtIp : p.txtNetMask)->setFocus();
            return edit->text();
        };
        // Cleared so that the next check proves that leaving the port field with a changed value
        // marks the connection as changed.
        form.mHayCambiosConexion = false;
        EXPECT_EQ(typeAndLeave(p.txtPortMB, "0"), QString::fromLatin1(c.port0));
        EXPECT_TRUE(form.mHayCambiosConexion);
        // "13.5" is rounded to 14, and "70000" shows 14 again, the value from before. Slave "256"
        // gives 1, while "255" is kept. None of these raises a box, unlike the address checked
        // next.
        EXPECT_EQ(typeAndLeave(p.txtTimeout, "13.5"), QStringLiteral("14"));
        EXPECT_EQ(typeAndLeave(p.txtTimeout, "70000"), QStringLiteral("14"));
        EXPECT_EQ(typeAndLeave(rtu.txtSlave, "256"), QStringLiteral("1"));
        EXPECT_EQ(typeAndLeave(rtu.txtSlave, "255"), QStringLiteral("255"));
        EXPECT_TRUE(env.dialogs.shown.empty());
        // An IPv4 octet cannot be 300, so the field goes back to c.ip. Exactly one box quotes the
        // typed address followed by the translated "incorrecta".
        EXPECT_EQ(typeAndLeave(p.txtIp, "192.168.1.300"), QString::fromLatin1(c.ip));
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("IP: 192.168.1.300") + tr("incorrecta"));
        // Deleting alone marks the form changed.
        form.mHayCambiosConexion = false;
        p.txtPortMB->setFocus();
        QTest::keyClick(p.txtPortMB, Qt::Key_Home);
        QTest::keyClick(p.txtPortMB, Qt::Key_Delete);
        EXPECT_TRUE(form.mHayCambiosConexion);

        // Saved: the option with its caption first, the keep-alive accepted last, the serial keys in the form's order.
        typeAndLeave(rtu.txtSlave, "1");
        // Slave and port are set back to valid values before saving, because the Delete above left
        // the port with its first character gone.
        typeAndLeave(p.txtPortMB, "502");
        ASSERT_TRUE(p.save(env.services()));
        // The ini is read back as raw bytes, so the CRLF line ends and the order of the keys are
        // compared exactly.
        const QByteArray saved = test::readAll(QDir(env.dir()).filePath(QStringLiteral("EVSEGE.ini")));
        EXPECT_TRUE(saved.startsWith("[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\nIP=")) << saved.constData();
        // The serial keys must follow the keep-alive key directly, in the order that this form
        // writes them.
        EXPECT_TRUE(saved.contains("tmoutKeepAlive_sec=14\r\n" + QByteArray(c.savedSerial))) << saved.constData();
        // The byte-order key is written only by forms that have its combo.
        EXPECT_EQ(saved.contains("ByteOrder32=0 (b3b2b1b0 (H..L))"), c.byteOrder);
    }
}

} // namespace
