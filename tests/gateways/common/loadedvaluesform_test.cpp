#include "core/services.h"
#include "gateways/common/configform.h"
#include "gateways/registry.h"
#include "formfixture.h"
#include "testenv.h"

#include <QDir>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using orv::test::TestEnv;

namespace {

// Bytes the gateway file holds at a content offset (after the checksum), in hexadecimal.
struct FileBytes {
    int offset;
    const char* hex;
};

// A value that a form's field refuses when typed, put into a new project's settings file by
// hand, is refused by OK as the field refuses it: one box with the field's message and where the
// value is stored, the focus in the field, and no file of the project touched (settings, data
// file and gateway file). A value that the field corrects when left is corrected at OK the same
// way, and one the loading itself corrects is taken, corrected, as before: the settings file and
// the gateway file hold the corrected value.
TEST(LoadedValuesForm, OkRefusesWhatTheFieldRefusesAndCorrectsWhatTheFieldCorrects)
{
    struct Case {
        const char* name;
        int type;
        std::vector<orv::test::SettingsKey> stored;
        // Refused: where the box says the value is stored (the caption's language keys, if any,
        // translated by the test) and a piece of the message; otherwise empty.
        const char* section;
        const char* key;
        const char* caption;
        const char* message;
        // Taken: a line the saved settings file holds, and bytes of the generated gateway file.
        const char* saved;
        std::vector<FileBytes> file = {};
    };
    // Captions built from language keys: "%D" the device label ("Dispositivo"), "%K<key>" a key.
    const Case cases[] = {
        {"Modbus: an IP that is no address loads empty and is refused",
         5,
         {{"MODBUS", "IP", "999.1.1.1"}},
         "MODBUS",
         "IP",
         "IP Quenderlin",
         "IP: ",
         nullptr},
        {"Modbus: a garbage net mask",
         5,
         {{"MODBUS", "NetMask", "garbage"}},
         "MODBUS",
         "NetMask",
         "Net Mask",
         "NetMask: ",
         nullptr},
        {"Modbus: port 0", 5, {{"MODBUS", "Port", "0"}}, "MODBUS", "Port", "Port", "0 (1..65535)", nullptr},
        {"BACnet: a device count beyond the list",
         38,
         {{"Bacnet", "Maquinas", "2000000000"}},
         "Bacnet",
         "Maquinas",
         "%KDispositivos",
         ". Max:16",
         nullptr},
        {"BACnet: a device in use whose IP is no address",
         38,
         {{"Bacnet", "M1-Activada", "1"}, {"Bacnet", "M1-IP", "999.999.1.1"}},
         "Bacnet",
         "M1-IP",
         "%D1 - IP",
         "",
         nullptr},
        {"BACnet: a negative instance of a device in use",
         38,
         {{"Bacnet", "M1-Activada", "1"}, {"Bacnet", "M1-Device", "-7"}},
         "Bacnet",
         "M1-Device",
         "%D1 - Device",
         "Device: -7",
         nullptr},
        {"G50: Modbus port 70000", 39, {{"MODBUS", "Port", "70000"}}, "MODBUS", "Port", "Port", "70000 (1..65535)", nullptr},
        {"G50: a polled controller's port 999999",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "D1-Port", "999999"}},
         "MitsubishiG50",
         "D1-Port",
         "Gateway 1 - Port",
         "Port: 999999",
         nullptr},
        {"LON: a device in use addressed by a zero Neuron ID",
         60,
         {{"LON", "D1-On", "1"}, {"LON", "D1-NId", "0"}},
         "LON",
         "D1-NId",
         "%D1 - Neuron ID",
         ": 000000000000",
         nullptr},
        {"EVSE: listening port 70000",
         90,
         {{"EVSEGE", "Port", "70000"}},
         "EVSEGE",
         "Port",
         "Listening Port",
         "Port TCP not valid",
         nullptr},
        {"IEC: Modbus port 70000",
         80,
         {{"MODBUS", "Port", "70000"}},
         "MODBUS",
         "Port",
         "ModBus TCP Port",
         "70000 (1..65535)",
         nullptr},
        {"IEC: a link address beyond two bytes",
         80,
         {{"IEC8705102", "P0-D1-LAdd", "99999"}},
         "IEC8705102",
         "P0-D1-LAdd",
         "PORT B - Meter 1 - LinkAdress",
         "LinkAdress: 99999",
         nullptr},
        // A field that takes the nearest bound (or its own value) when left takes a loaded value
        // the same way at OK: no box, and the settings and the gateway file hold what it shows.
        // (LON and M-Bus write no file without a signal in use; their forms' own tests show that
        // the writer takes the field's text.)
        {"Modbus: a polling time-out above its range is taken as 30000",
         5,
         {{"MODBUS", "TimeoutPolling", "40000"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPolling=30000\r\n",
         {{128, "30 75"}}},
        {"Modbus: a negative polling time-out is taken as 1",
         5,
         {{"MODBUS", "TimeoutPolling", "-5"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPolling=1\r\n",
         {{128, "01 00"}}},
        // A value its field of the gateway file cannot carry is refused, not corrected.
        {"MHI: a response time-out of 99999, beyond 16 bits, is refused",
         89,
         {{"MHI", "D0-Active", "1"}, {"MHI", "TimeoutPolling", "99999"}},
         "MHI",
         "TimeoutPolling",
         "Timeout response",
         "99999 (2000..10000)",
         nullptr},
        {"KNX: a negative delay after a bus reset is taken as 4",
         47,
         {{"KNX", "tS_DelayUpdateBus", "-1"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "tS_DelayUpdateBus=4\r\n"},
        {"G50: a polling time above its range is taken as 600",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "TmPolling_s", "900"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TmPolling_s=600\r\n",
         {{141, "c0 27 09 00"}}},
        {"G50: a refresh-lock cycle above 100 is taken as 100, as is the alarm-code cycle",
         39,
         {{"MitsubishiG50", "D1-Active", "1"},
          {"MitsubishiG50", "TmLocked_con", "150"},
          {"MitsubishiG50", "ScanAlarmCodes", "150"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TmLocked_con=100\r\n",
         {{145, "64"}, {147, "64"}}},
        {"LG: a negative polling time-out, which would lose its sign, is refused",
         94,
         {{"LGE", "D1-Active", "1"}, {"LGE", "TimeoutPolling", "-5"}},
         "LGE",
         "TimeoutPolling",
         "Timeout polling",
         "-5 (300..30000)",
         nullptr},
        {"LON: a negative poll period is taken as 0",
         60,
         {{"LON", "TimeoutPoll", "-5"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPoll=0\r\n"},
        {"M-Bus: a negative time-out is taken as 1000",
         22,
         {{"MBus", "TimeoutUD1", "-5"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutUD1=1000\r\n"},
        {"Kilsen: a peripheral number that is no number loads as 0 and is kept",
         23,
         {{"Kilsen", "NPerifer", "abc"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "NPerifer=0\r\n",
         {{169, "00"}}},
        {"Kilsen: a negative time-out, which would lose its sign, is refused",
         23,
         {{"Kilsen", "TimeoutErrCom_ms", "-5"}},
         "Kilsen",
         "TimeoutErrCom_ms",
         "%KA74",
         "-5 (100..30000)",
         nullptr},
        {"FC330A: a poll rate of 40000 is taken as 30000",
         59,
         {{"FC330A", "TimeoutPollRate_ms", "40000"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPollRate_ms=30000\r\n",
         {{169, "30 75 00 00"}}},
        {"Notifier: an interframe time of 0 is taken as 100, and the cadence counts in it",
         35,
         {{"NotifierID3000", "TimeoutInterframe", "0"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutInterframe=100\r\n",
         {{180, "64 00"}, {182, "64 00"}}},
        {"SIA: a reply time-out of 999, beyond its byte, is refused",
         53,
         {{"SIA", "TmError", "999"}},
         "SIA",
         "TmError",
         "Timeout Error",
         "999 (1..255)",
         nullptr},
        // What the loading or the gateway file corrects, or a field not in use, is no refusal.
        // (The KNX form's own test generates the file of such a delay: 9.)
        {"KNX: a delay after a bus reset above 9 is kept",
         47,
         {{"KNX", "tS_DelayUpdateBus", "12"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "tS_DelayUpdateBus=12\r\n"},
        {"G50: a response time-out below 20 loads as 20",
         39,
         {{"MitsubishiG50", "TmResponseG50_s", "5"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TmResponseG50_s=20\r\n"},
        {"BACnet: a device count of 0 loads as one device",
         38,
         {{"Bacnet", "Maquinas", "0"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "Maquinas=1\r\n"},
        {"Modbus: an address with leading zeros loads in canonical form",
         5,
         {{"MODBUS", "IP", "192.168.001.010"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "IP=192.168.1.10\r\n"},
        {"M-Bus: a longer identification loads as its last eight digits",
         22,
         {{"MBus", "UseSecondAdd", "1"}, {"MBus", "M1-Add", "0012345678-LSE-15-13"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "M1-Add=12345678-LSE-15-13\r\n"},
        {"Kilsen: a negative keep-alive is kept, the gateway file takes it as 0",
         23,
         {{"MODBUS", "tmoutKeepAlive_sec", "-5"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "tmoutKeepAlive_sec=-5\r\n"},
        {"LON: a subnet beyond its range under Neuron-ID addressing",
         60,
         {{"LON", "D1-On", "1"}, {"LON", "D1-NId", "12AB"}, {"LON", "D1-Sb", "300"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "D1-Sb=300\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        const auto tr = [&env](const char* key) { return env.services().Traduce(QString::fromLatin1(key)); };
        const QString folder = env.path(QStringLiteral("p"));
        QMap<QString, QByteArray> before;
        const std::unique_ptr<orv::gw::ConfigForm> form = orv::test::openHandEditedForm(env, c.type, folder, c.stored, before);
        ASSERT_TRUE(form);
        if (c.section) {
            form->cmdAceptar()->click();
            ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            const QString box = env.dialogs.shown[0].text;
            EXPECT_TRUE(box.contains(QString::fromUtf8(c.message))) << box.toStdString();
            EXPECT_TRUE(box.contains(orv::test::storedPlace(env, c.section, c.key, c.caption))) << box.toStdString();
            EXPECT_EQ(env.dialogs.shown[0].icon, 2);
            // The field is in front, with the focus.
            QWidget* focused = form->focusWidget();
            ASSERT_TRUE(focused);
            EXPECT_TRUE(form->TabStrip1()->currentWidget()->isAncestorOf(focused));
            EXPECT_EQ(orv::test::folderFiles(folder), before);
        } else {
            env.dialogs.answer(1);
            env.dialogs.answer(1);
            form->cmdAceptar()->click();
            ASSERT_GE(env.dialogs.shown.size(), 2u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(env.dialogs.shown[0].text, tr(qPrintable(form->okQuestionKey)));
            const QString name = env.services().protocols.NombreProtocolo(c.type);
            const QByteArray ini = orv::test::readAll(QDir(folder).filePath(name + QStringLiteral(".ini")));
            EXPECT_TRUE(ini.contains(c.saved)) << ini.toStdString();
            if (!c.file.empty()) {
                const QByteArray file = orv::test::readAll(QDir(folder).filePath(name + QStringLiteral(".Orvn")));
                ASSERT_FALSE(file.isEmpty()) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
                for (const FileBytes& b : c.file) {
                    const QByteArray want = QByteArray::fromHex(b.hex);
                    EXPECT_EQ(file.mid(4 + b.offset, want.size()).toHex(' '), want.toHex(' ')) << "at offset " << b.offset;
                }
            }
        }
    }
}

} // namespace
