#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/configform.h"
#include "gateways/common/devicelistpanel.h"
#include "gateways/registry.h"
#include "formfixture.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using orv::test::TestEnv;

namespace {

// Bytes the gateway file holds at a content offset (after the checksum), in hexadecimal.
struct FileBytes {
    int offset;
    const char* hex;
};

// The gateway file's bytes at each content offset (after the checksum) are the ones expected.
void expectFileBytes(const QByteArray& file, const std::vector<FileBytes>& bytes)
{
    for (const FileBytes& b : bytes) {
        const QByteArray want = QByteArray::fromHex(b.hex);
        EXPECT_EQ(file.mid(4 + b.offset, want.size()).toHex(' '), want.toHex(' ')) << "at offset " << b.offset;
    }
}

// A new project's form over settings edited by hand (and a data file, where given: a type with
// a second layout opens the form of the layout that file names, as the main window does);
// `before` gets every file of the folder as it then stands.
std::unique_ptr<orv::gw::ConfigForm> openOver(TestEnv& env, int type, const std::vector<orv::test::SettingsKey>& stored,
                                              const char* dat, QMap<QString, QByteArray>& before)
{
    const QString folder = env.path(QStringLiteral("p"));
    const auto prepare = [&] {
        ASSERT_TRUE(orv::test::writeSettings(env, stored));
        if (dat) {
            const QString name = env.services().protocols.NombreProtocolo(type);
            orv::test::writeAll(QDir(folder).filePath(name + QStringLiteral(".dat")), dat);
        }
        before = orv::test::folderFiles(folder);
    };
    const orv::shell::GatewayTypeTable types = orv::gw::gatewayTypes();
    const auto* row = types.find(type);
    if (!dat || row->altDataVersion.isEmpty() || !QByteArray(dat).contains("VERSION=" + row->altDataVersion.toLatin1()))
        return orv::test::openNewProjectForm(env, type, folder, prepare);
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(orv::test::newProject(env, type, folder));
    prepare();
    std::unique_ptr<orv::gw::ConfigForm> form(
        dynamic_cast<orv::gw::ConfigForm*>(row->createAltForm(orv::shell::GatewayContext(env.services()))));
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

// A value that a form's field refuses when typed, put into a new project's settings file by
// hand, is refused by OK as the field refuses it: one box with the field's message, where the
// value is stored and, where the form shows something else, what the file holds; the focus in
// the field (or, where the field is greyed out, in the control that brings it back, with the box
// saying so), and no file of the project touched (settings, data file and gateway file). A value
// that the field corrects when left, or that the loading corrects, is no refusal: OK saves it as
// the form holds it, and the gateway file holds what its writer makes of it.
TEST(LoadedValuesForm, OkRefusesWhatTheFieldRefusesAndKeepsWhatItCorrects)
{
    struct Case {
        const char* name;
        int type;
        std::vector<orv::test::SettingsKey> stored;
        // Refused: where the box says the value is stored (texts as shownText reads them), a
        // piece of the message, the unit it belongs to and the line of the file the box quotes,
        // if any; otherwise empty.
        const char* section;
        const char* key;
        const char* caption;
        const char* message;
        // Taken: a line the saved settings file holds, and bytes of the generated gateway file.
        const char* saved;
        std::vector<FileBytes> file = {};
        const char* unit = nullptr;
        const char* held = nullptr;
        const char* reach = nullptr;
    };
    const Case cases[] = {
        {"Modbus: an IP that is no address loads empty and is refused, quoting the file",
         5,
         {{"MODBUS", "IP", "999.1.1.1"}},
         "MODBUS",
         "IP",
         "IP Quenderlin",
         "IP: 999.1.1.1",
         nullptr,
         {},
         nullptr,
         "IP=999.1.1.1"},
        {"ADAM: an IP that is no address is refused, naming section, key and caption",
         79,
         {{"MODBUS", "IP", "999.1.1.1"}},
         "MODBUS",
         "IP",
         "IP Quenderlin",
         "IP: 999.1.1.1",
         nullptr,
         {},
         nullptr,
         "IP=999.1.1.1"},
        {"DEGD: an IP that is no address is refused, naming section, key and caption",
         76,
         {{"MODBUS", "IP", "999.1.1.1"}},
         "MODBUS",
         "IP",
         "IP Quenderlin",
         "IP: 999.1.1.1",
         nullptr,
         {},
         nullptr,
         "IP=999.1.1.1"},
        {"ADAM in RTU mode: the greyed-out IP is refused and the box names the option",
         79,
         {{"MODBUS", "RS_TCP", "0"}, {"MODBUS", "IP", "999.1.1.1"}},
         "MODBUS",
         "IP",
         "IP Quenderlin",
         "IP: 999.1.1.1",
         nullptr,
         {},
         nullptr,
         "IP=999.1.1.1",
         "ModBus TCP"},
        {"Modbus: a router that cannot be read loads empty and is refused, quoting the file",
         5,
         {{"MODBUS", "Gateway", "10.0.0"}},
         "MODBUS",
         "Gateway",
         "Gateway",
         "Gateway: 10.0.0",
         nullptr,
         {},
         nullptr,
         "Gateway=10.0.0"},
        {"Modbus: a garbage net mask",
         5,
         {{"MODBUS", "NetMask", "garbage"}},
         "MODBUS",
         "NetMask",
         "Net Mask",
         "NetMask: garbage",
         nullptr,
         {},
         nullptr,
         "NetMask=garbage"},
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
         "IP",
         "IP: 999.999.1.1",
         nullptr,
         {},
         "%D1"},
        {"BACnet: a negative instance of a device in use",
         38,
         {{"Bacnet", "M1-Activada", "1"}, {"Bacnet", "M1-Device", "-7"}},
         "Bacnet",
         "M1-Device",
         "Device",
         "Device: -7",
         nullptr,
         {},
         "%D1"},
        {"G50: Modbus port 70000", 39, {{"MODBUS", "Port", "70000"}}, "MODBUS", "Port", "Port", "70000 (1..65535)", nullptr},
        {"G50: a polled controller's port 999999",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "D1-Port", "999999"}},
         "MitsubishiG50",
         "D1-Port",
         "Port",
         "Port: 999999",
         nullptr,
         {},
         "Gateway 1"},
        {"LON: a device in use addressed by a zero Neuron ID",
         60,
         {{"LON", "D1-On", "1"}, {"LON", "D1-NId", "0"}},
         "LON",
         "D1-NId",
         "Neuron ID",
         ": 000000000000",
         nullptr,
         {},
         "%D1"},
        {"EVSE: listening port 70000",
         90,
         {{"EVSEGE", "Port", "70000"}},
         "EVSEGE",
         "Port",
         "Listening Port",
         "Port TCP not valid: 70000 (1..65535)",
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
         "LinkAdress",
         "LinkAdress: 99999",
         nullptr,
         {},
         "PORT B - Meter 1"},
        // A field that takes the nearest bound (or its own value) when left leaves a loaded
        // value as it stands: no box, the settings keep it and the gateway file holds what its
        // writer makes of it. (LON and M-Bus write no file without a signal in use.)
        {"Modbus: a polling time-out above its range is kept, written as it stands",
         5,
         {{"MODBUS", "TimeoutPolling", "32000"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPolling=32000\r\n",
         {{128, "00 7d"}}},
        {"Modbus: a polling time-out of 0 is kept, the gateway file takes it as 1",
         5,
         {{"MODBUS", "TimeoutPolling", "0"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPolling=0\r\n",
         {{128, "01 00"}}},
        {"MHI: a response time-out of 20000 is kept",
         89,
         {{"MHI", "D0-Active", "1"}, {"MHI", "TimeoutPolling", "20000"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPolling=20000\r\n",
         {{208, "20 4e"}}},
        // A value its field of the gateway file cannot carry is refused, not kept.
        {"MHI: a response time-out of 99999, beyond 16 bits, is refused",
         89,
         {{"MHI", "D0-Active", "1"}, {"MHI", "TimeoutPolling", "99999"}},
         "MHI",
         "TimeoutPolling",
         "Timeout response",
         "99999 (2000..10000)",
         nullptr},
        {"Kilsen: a negative time-out, which would lose its sign, is refused",
         23,
         {{"Kilsen", "TimeoutErrCom_ms", "-5"}},
         "Kilsen",
         "TimeoutErrCom_ms",
         "%KA74",
         "-5 (100..30000)",
         nullptr},
        {"SIA: a reply time-out of 999, beyond its byte, is refused",
         53,
         {{"SIA", "TmError", "999"}},
         "SIA",
         "TmError",
         "Timeout Error",
         "999 (1..255)",
         nullptr},
        {"G50: refresh-lock and alarm-code cycles above 100 are kept, the gateway file takes them as 100",
         39,
         {{"MitsubishiG50", "D1-Active", "1"},
          {"MitsubishiG50", "TmLocked_con", "150"},
          {"MitsubishiG50", "ScanAlarmCodes", "150"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TmLocked_con=150\r\n",
         {{145, "64"}, {147, "64"}}},
        {"LG: a polling time-out below its range is kept",
         94,
         {{"LGE", "D1-Active", "1"}, {"LGE", "TimeoutPolling", "100"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPolling=100\r\n",
         {{224, "64 00"}}},
        {"LON: a negative poll period is kept",
         60,
         {{"LON", "TimeoutPoll", "-5"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPoll=-5\r\n"},
        {"M-Bus: a time-out below its range is kept",
         22,
         {{"MBus", "TimeoutUD1", "500"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutUD1=500\r\n"},
        {"Kilsen: a peripheral number that is no number loads as 0 and is kept",
         23,
         {{"Kilsen", "NPerifer", "abc"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "NPerifer=0\r\n",
         {{169, "00"}}},
        {"Kilsen: a time-out below its range is kept",
         23,
         {{"Kilsen", "TimeoutErrCom_ms", "50"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutErrCom_ms=50\r\n",
         {{172, "32 00"}}},
        {"FC330A: a poll rate of 40000 is kept",
         59,
         {{"FC330A", "TimeoutPollRate_ms", "40000"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutPollRate_ms=40000\r\n",
         {{169, "40 9c 00 00"}}},
        {"Notifier: an interframe time below its range is kept",
         35,
         {{"NotifierID3000", "TimeoutInterframe", "50"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TimeoutInterframe=50\r\n",
         {{180, "32 00"}}},
        {"SIA: a reply time-out of 0 is kept",
         53,
         {{"SIA", "TmError", "0"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "TmError=0\r\n",
         {{224, "00"}}},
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
        QMap<QString, QByteArray> before;
        const std::unique_ptr<orv::gw::ConfigForm> form = openOver(env, c.type, c.stored, nullptr, before);
        ASSERT_TRUE(form);
        const QString folder = env.path(QStringLiteral("p"));
        // OK as the mouse presses it: the focus leaves the field the form opened in first.
        form->cmdAceptar()->setFocus();
        env.dialogs.shown.clear();

        if (c.section) {
            form->cmdAceptar()->click();
            ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            const QString box = env.dialogs.shown[0].text;
            EXPECT_TRUE(box.contains(QString::fromUtf8(c.message))) << box.toStdString();
            EXPECT_TRUE(box.contains(orv::test::storedPlace(env, c.section, c.key, c.caption, c.unit))) << box.toStdString();
            if (c.held) {
                EXPECT_TRUE(box.contains(QLatin1Char('\r') + QString::fromLatin1(c.held))) << box.toStdString();
            }
            if (c.reach) {
                const QString how = env.services().Traduce(QStringLiteral("CampoAtenuadoElija")) + QString::fromLatin1(c.reach)
                                    + env.services().Traduce(QStringLiteral("ParaCambiarlo"));
                EXPECT_TRUE(box.contains(how)) << box.toStdString();
            }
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
            EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(form->okQuestionKey));
            const QString name = env.services().protocols.NombreProtocolo(c.type);
            const QByteArray ini = orv::test::readAll(QDir(folder).filePath(name + QStringLiteral(".ini")));
            EXPECT_TRUE(ini.contains(c.saved)) << ini.toStdString();
            if (!c.file.empty()) {
                const QByteArray file = orv::test::readAll(QDir(folder).filePath(name + QStringLiteral(".Orvn")));
                ASSERT_FALSE(file.isEmpty()) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
                expectFileBytes(file, c.file);
            }
        }
    }
}

// The range a refusal gives: the part of the field's own range the file stores, so that what is
// typed from the box stays as typed and passes; the file's where the two share no whole number;
// bounds always whole numbers, inside the range.
TEST(LoadedValuesForm, ARefusalGivesTheWholeNumbersTheFieldKeepsAndTheFileStores)
{
    using orv::gw::FieldRange;
    constexpr double kOpen = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::optional<FieldRange> own;
        std::optional<FieldRange> stored;
        const char* shown; // nullptr: no range
    };
    const Case cases[] = {
        {"a field inside 16 bits keeps its own", FieldRange{100, 30000}, FieldRange{0, 32767}, "(100..30000)"},
        {"a field beyond what the file stores is cut to it", FieldRange{1, 600}, FieldRange{0, 32}, "(1..32)"},
        {"an open field takes the file's top", FieldRange{1, kOpen}, FieldRange{-2147483648.0, 2147483647}, "(1..2147483647)"},
        {"apart, the file's", FieldRange{100, 200}, FieldRange{0, 50}, "(0..50)"},
        {"sharing a fraction only, the file's", FieldRange{0.2, 0.7}, FieldRange{0, 1}, "(0..1)"},
        {"no file range, the field's", FieldRange{22, 25.5}, std::nullopt, "(22..25)"},
        {"no field, the file's in whole numbers", std::nullopt, FieldRange{0, 2147483647}, "(0..2147483647)"},
        {"neither", std::nullopt, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<FieldRange> range = orv::gw::keptRange(c.own, c.stored);
        ASSERT_EQ(range.has_value(), c.shown != nullptr);
        if (range) {
            EXPECT_EQ(orv::gw::rangeText(range->lo, range->hi), QString::fromLatin1(c.shown));
        }
    }
}

// Loaded values that a field corrects when it is left but that the user never visits survive
// OK: no box, the key saved as it was stored, and the gateway file holding what the writer
// makes of the stored value. Offsets are content offsets, after the checksum.
TEST(LoadedValuesForm, LoadedValuesThePartKeepsSurviveOk)
{
    struct Case {
        const char* name;
        int type;
        std::vector<orv::test::SettingsKey> stored;
        const char* dat; // the project's data file where the writer needs a point; nullptr keeps the template's
        const char* saved;
        std::vector<FileBytes> file;
    };
    const char* const esserPoint = "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                                   "1\t0-Data\t12\t4\t0-D\tSmoke\t10\t2-E/S\t0-Ana\t1-Si\t\r\n";
    const char* const edpPoint = "PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
                                 "1\t0-Data\t3\t\t\t1-P\t6-Buzzer Silence\tSilence\t10\t1-Sal\t1-Si\t\r\n";
    const char* const fidelioRoom = "PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=8\r\ntitles\t\r\n"
                                    "1\t0-E\tE\t\t1-16 bits unsigned\t\t0-R\t0\t\r\n"
                                    "2\t1-CheckIn1Out0\tA\t101\t1-16 bits unsigned\t1\t0-R\t1\t\r\n";
    const char* const cerberusPoints = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\n"
                                       "N\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                                       "1\t1 Comunication error with Cerberus\t-\t-\t-\tComms\t8\t0-Ent\t0-Ana\t1-Si\t\r\n"
                                       "2\t1501\tA\t12\t0010\tp1\t20\t0-Ent\t1-Dig\t1-Si\t\r\n"
                                       "3\t1502\tA\t12\t0002\tp2\t21\t1-Sal\t1-Dig\t1-Si\t\r\n"
                                       "4\t1601\tB\t3\t0001\tz\t30\t0-Ent\t1-Dig\t1-Si\t\r\n";
    const Case cases[] = {
        // Polling time in ms, a 32-bit number at 141: 900 s.
        {"G50: a polling time of 900 s",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "TmPolling_s", "900"}},
         nullptr,
         "TmPolling_s=900\r\n",
         {{141, "a0 bb 0d 00"}}},
        // The G50 response time-out, a 16-bit number at 139.
        {"G50: a response time-out of 300 s",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "TmResponseG50_s", "300"}},
         nullptr,
         "TmResponseG50_s=300\r\n",
         {{139, "2c 01"}}},
        // The monitoring cadence in ms, a 32-bit number at 212: 5 s.
        {"MHI: a monitoring cadence of 5 s",
         89,
         {{"MHI", "D0-Active", "1"}, {"MHI", "TimeoutMonitoring", "5"}},
         nullptr,
         "TimeoutMonitoring=5\r\n",
         {{212, "88 13 00 00"}}},
        // One unit at 233, its entry at 234: slot 5 less 1, its default AC 4, then MIM 40.
        {"Samsung: a MIM of 40 on a checked unit",
         81,
         {{"Samsung", "D5-Active", "1"}, {"Samsung", "D5-MIM", "40"}},
         nullptr,
         "D5-MIM=40\r\n",
         {{233, "01 04 04 28"}}},
        // The initial tracking time, a 16-bit number at 206.
        {"Samsung: an initial tracking time of 900 s",
         81,
         {{"Samsung", "D1-Active", "1"}, {"Samsung", "InitialTimeTracking_s", "900"}},
         nullptr,
         "InitialTimeTracking_s=900\r\n",
         {{206, "84 03"}}},
        // The unit entry at 246: address word OU 40 x 256 + IU 4 (slot 5's default), slot 5
        // less 1, type 1.
        {"NASA: an OU of 40 on a checked unit",
         93,
         {{"SamNASA", "D5-Active", "1"}, {"SamNASA", "D5-OU", "40"}},
         nullptr,
         "D5-OU=40\r\n",
         {{245, "01 04 28 04 01"}}},
        // The error time-out in s, a 16-bit number at 239.
        {"Esser: an error time-out of 200 s",
         30,
         {{"Esser", "TimeoutError", "200"}},
         esserPoint,
         "TimeoutError=200\r\n",
         {{239, "c8 00"}}},
        // The communication-error time-out in ms, a 32-bit number at 208, then the transmission
        // delay, a 16-bit number at 212.
        {"EDP: an error time-out of 500 s and a transmission delay of 500 ms",
         91,
         {{"EDP", "TimeoutError", "500"}, {"EDP", "TxDelay", "500"}},
         edpPoint,
         "TimeoutError=500\r\nTxDelay=500\r\n",
         {{208, "20 a1 07 00 f4 01"}}},
        // The check interval, a 16-bit number at 211.
        {"Fidelio: a check interval of 5 s",
         13,
         {{"Fidelio", "TmoutCheckActive_sec", "5"}},
         fidelioRoom,
         "TmoutCheckActive_sec=5\r\n",
         {{211, "05 00"}}},
        // The response time-out in ms, a 16-bit number at 208.
        {"Atersa: a response time-out of 50 ms",
         88,
         {{"Atersa", "D1-Active", "1"}, {"Atersa", "TimeoutPolling", "50"}},
         nullptr,
         "TimeoutPolling=50\r\n",
         {{208, "32 00"}}},
        // The panel's communication-error time-out in ms, a 16-bit number at 208.
        {"Cerberus: a panel time-out of 50 ms",
         16,
         {{"CerberusMK7022", "TimeoutErrCom_ms", "50"}},
         cerberusPoints,
         "TimeoutErrCom_ms=50\r\n",
         {{208, "32 00"}}},
        // The password at 201, NUL bytes after it up to 17 bytes.
        {"SIA: a password of two characters",
         53,
         {{"SIA", "Pass", "ab"}},
         nullptr,
         "Pass=ab\r\n",
         {{201, "61 62 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        QMap<QString, QByteArray> before;
        const std::unique_ptr<orv::gw::ConfigForm> form = openOver(env, c.type, c.stored, c.dat, before);
        ASSERT_TRUE(form);
        const QString folder = env.path(QStringLiteral("p"));
        form->cmdAceptar()->setFocus();
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        form->cmdAceptar()->click();
        // The two questions and the generation's summary, nothing else.
        ASSERT_EQ(env.dialogs.shown.size(), 3u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(form->okQuestionKey));
        const QString name = env.services().protocols.NombreProtocolo(c.type);
        const QByteArray ini = orv::test::readAll(QDir(folder).filePath(name + QStringLiteral(".ini")));
        EXPECT_TRUE(ini.contains(c.saved)) << ini.toStdString();
        const QByteArray file = orv::test::readAll(QDir(folder).filePath(name + QStringLiteral(".Orvn")));
        ASSERT_FALSE(file.isEmpty()) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        expectFileBytes(file, c.file);
    }
}

// A loaded value refused in the field the focus is in: OK pressed with the mouse shows one box,
// naming the value's place, with the focus back in the field; leaving the field untouched then
// (Exit) shows none, and the unchanged form closes. Typed into afterwards, the field checks what
// was typed as before.
TEST(LoadedValuesForm, RefusalInTheFocusedFieldGivesOneBoxAndExitNone)
{
    TestEnv env;
    QMap<QString, QByteArray> before;
    const std::unique_ptr<orv::gw::ConfigForm> form = openOver(env, 79, {{"MODBUS", "IP", "999.1.1.1"}}, nullptr, before);
    ASSERT_TRUE(form);
    QWidget* ip = form->focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(ip)); // the form opens in its IP field
    env.dialogs.shown.clear();
    QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(orv::test::storedPlace(env, "MODBUS", "IP", "IP Quenderlin")))
        << env.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(form->focusWidget(), ip);
    EXPECT_EQ(orv::test::folderFiles(env.path(QStringLiteral("p"))), before);

    // A second OK still tells it once.
    env.dialogs.shown.clear();
    QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    EXPECT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();

    // Typed into, the field refuses what was typed with its own message when it is left.
    env.dialogs.shown.clear();
    auto* edit = static_cast<QLineEdit*>(ip);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("1.2.3"));
    form->TabStrip1()->setFocus();
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(QStringLiteral("IP: 1.2.3"))) << env.dialogs.shown[0].text.toStdString();

    // Back in the field untouched, Exit leaves it without a box; the typing asks before closing.
    ip->setFocus();
    env.dialogs.shown.clear();
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(form->focusWidget(), ip);
    env.dialogs.shown.clear();
    env.dialogs.answer(1);
    QTest::mouseClick(form->cmdCancelar(), Qt::LeftButton);
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(QStringLiteral("EstaSeguroDeSalirSinGrabar")));
}

// A stored device count beyond the list stops OK with the count button in focus; the button then
// proposes a count it takes, takes a count the list holds in the form, keeping what was typed,
// and OK saves both, in LON and BACnet alike. The point table keeps the communication-error rows
// of the devices kept and no others, as the next opening with that count would build them, and
// its points follow them, renumbered.
TEST(LoadedValuesForm, DeviceCountRefusalIsMendedKeepingWhatWasTyped)
{
    struct Case {
        const char* name;
        int type;
        orv::test::SettingsKey count;
        const char* proposed; // the count box's initial text
        const char* chosen;
        const char* savedCount;
        const char* dat;   // a point after the error rows, or none
        const char* point; // that point after the count: number|device|code
    };
    const char* lonPoint = "PROTOCOLO=60-LON\r\nVERSION=RUZ.1.0\r\nCAMPOS=17\r\ntitles\t\r\n"
                           "1\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tTemp\t2-16 bits signed\t1\t0-R\t1-Si\t\r\n";
    const char* bacnetPoint = "PROTOCOLO=38-BACNET\r\nVERSION=1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                              "1\t1\t0-Analog Input\t85-Present Value\tTemp\t5\t1\t10\t0-R\t1\t\r\n";
    const Case cases[] = {
        // The list holds 128 devices, beyond the 64 of the project's capacity version: the box
        // proposes the 64 it takes. The gateway's own error row comes first.
        {"LON 200 to 64", 60, {"LON", "NDevs", "200"}, "64", "64", "NDevs=64\r\n", lonPoint, "66|1|105"},
        {"BACnet 40 to 16", 38, {"Bacnet", "Maquinas", "40"}, "16", "16", "Maquinas=16\r\n", nullptr, nullptr},
        {"BACnet 40 to 2", 38, {"Bacnet", "Maquinas", "40"}, "16", "2", "Maquinas=2\r\n", bacnetPoint, "3|1|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        QMap<QString, QByteArray> before;
        const std::unique_ptr<orv::gw::ConfigForm> form = openOver(env, c.type, {c.count}, c.dat, before);
        ASSERT_TRUE(form);
        auto* panel = form->findChild<orv::gw::DeviceListPanel*>();
        ASSERT_TRUE(panel);
        QLineEdit* name = panel->txtMaquina[3];
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Typed"));
        form->cmdAceptar()->setFocus();
        env.dialogs.shown.clear();
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(form->focusWidget(), panel->cmdDevices);
        EXPECT_EQ(orv::test::folderFiles(env.path(QStringLiteral("p"))), before);

        // A count the list holds, taken with the typing kept; the form stays open.
        env.dialogs.shown.clear();
        env.dialogs.answerInput(QString::fromLatin1(c.chosen));
        panel->cmdDevices->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(env.dialogs.shown[0].initial.toStdString(), c.proposed);
        EXPECT_TRUE(form->isVisible());
        const int kept = QString::fromLatin1(c.chosen).toInt();
        EXPECT_EQ(panel->lstMaquina->count(), kept);
        EXPECT_EQ(name->text(), QStringLiteral("Typed"));

        // Row r is device r's error row; LON puts the gateway's own (no device, code -2) first.
        QStringList rows;
        const bool lon = c.type == 60;
        if (lon)
            rows << QStringLiteral("1||-2");
        for (int d = 1; d <= kept; ++d) {
            const int r = lon ? d + 1 : d;
            rows << QString::number(r) + u'|' + QString::number(d) + (lon ? QStringLiteral("|-1") : QStringLiteral("|999"));
        }
        if (c.point)
            rows << QString::fromLatin1(c.point);
        // Number, device and the code's leading number of each row.
        const auto key = [](const QStringList& cells) {
            return cells.value(0) + u'|' + cells.value(1) + u'|' + QString::number(orv::core::leadingNumber(cells.value(2)));
        };
        auto* grid = form->findChild<orv::core::GridWidget*>();
        ASSERT_TRUE(grid);
        QStringList shownRows;
        for (int r = 1; r < grid->grid().Rows(); ++r)
            shownRows << key({grid->grid().text(r, 0), grid->grid().text(r, 1), grid->grid().text(r, 2)});
        EXPECT_EQ(shownRows.join(u' ').toStdString(), rows.join(u' ').toStdString());

        env.dialogs.answer(1);
        env.dialogs.answer(2);
        form->cmdAceptar()->click();
        const QDir folder(env.path(QStringLiteral("p")));
        const QString type = env.services().protocols.NombreProtocolo(c.type);
        const QByteArray ini = orv::test::readAll(folder.filePath(type + QStringLiteral(".ini")));
        EXPECT_TRUE(ini.contains(c.savedCount)) << ini.toStdString();
        EXPECT_TRUE(ini.contains("=Typed\r\n")) << ini.toStdString();
        EXPECT_FALSE(form->mHayCambiosConexion);
        // The data file's lines after its four header lines are the table's rows.
        const QList<QByteArray> lines = orv::test::readAll(folder.filePath(type + QStringLiteral(".dat"))).split('\n');
        QStringList saved;
        for (qsizetype i = 4; i < lines.size(); ++i) {
            if (!lines[i].trimmed().isEmpty())
                saved << key(QString::fromLatin1(lines[i]).split(u'\t'));
        }
        EXPECT_EQ(saved.join(u' ').toStdString(), rows.join(u' ').toStdString());
    }
}

} // namespace

// A loaded value OK refused stays refused: the focus OK put in its field is no visit, so a second
// OK with nothing typed refuses it again, one box each time, and nothing is saved or written.
// Typed into, the field takes a value it holds and OK saves it.
TEST(LoadedValuesForm, ARefusalSurvivesTheNextOk)
{
    struct Case {
        const char* name;
        int type;
        std::vector<orv::test::SettingsKey> stored;
        const char* key;
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {"4Slave: slave 300 of port B", 82, {{"MODBUS", "B-Slave", "300"}}, "B-Slave", "5", "B-Slave=5\r\n"},
        {"Kilsen: panel 256", 23, {{"Kilsen", "NCentral", "256"}}, "NCentral", "12", "NCentral=12\r\n"},
        {"LG: a negative polling time-out",
         94,
         {{"LGE", "D1-Active", "1"}, {"LGE", "TimeoutPolling", "-5"}},
         "TimeoutPolling",
         "500",
         "TimeoutPolling=500\r\n"},
        {"LG: unit address ZZ",
         94,
         {{"LGE", "D1-Active", "1"}, {"LGE", "D1-IU", "01"}, {"LGE", "D2-Active", "1"}, {"LGE", "D2-IU", "ZZ"}},
         "D2-IU",
         "1A",
         "D2-IU=1A\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        QMap<QString, QByteArray> before;
        const std::unique_ptr<orv::gw::ConfigForm> form = openOver(env, c.type, c.stored, nullptr, before);
        ASSERT_TRUE(form);
        const QString folder = env.path(QStringLiteral("p"));
        QWidget* field = nullptr;
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            env.dialogs.shown.clear();
            QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
            ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(env.dialogs.shown[0].text.contains(QLatin1String(c.key))) << env.dialogs.shown[0].text.toStdString();
            EXPECT_EQ(orv::test::folderFiles(folder), before);
            if (press == 1)
                field = form->focusWidget();
            EXPECT_EQ(form->focusWidget(), field);
        }
        auto* edit = qobject_cast<QLineEdit*>(field);
        ASSERT_TRUE(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(c.typed));
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
        const QString name = env.services().protocols.NombreProtocolo(c.type);
        const QByteArray ini = orv::test::readAll(QDir(folder).filePath(name + QStringLiteral(".ini")));
        EXPECT_TRUE(ini.contains(c.saved)) << ini.toStdString() << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(name + QStringLiteral(".Orvn"))));
    }
}

// A refusal names the settings file only for a value that came from it: a port the user has just
// typed is placed by its key and caption alone, with nothing quoted from the file.
TEST(LoadedValuesForm, ATypedValueIsNotCalledTheSettingsFiles)
{
    TestEnv env;
    QMap<QString, QByteArray> before;
    const std::unique_ptr<orv::gw::ConfigForm> form =
        openOver(env, 80, {{"IEC8705102", "P1-VPTcpPort", "10002"}}, nullptr, before);
    ASSERT_TRUE(form);
    QLineEdit* port = nullptr;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (edit->text() == QLatin1String("10002"))
            port = edit;
    }
    ASSERT_TRUE(port);
    port->setFocus();
    port->selectAll();
    QTest::keyClicks(port, QStringLiteral("70000"));
    env.dialogs.shown.clear();
    QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    const QString box = env.dialogs.shown[0].text;
    EXPECT_TRUE(box.contains(QStringLiteral("[IEC8705102] P1-VPTcpPort"))) << box.toStdString();
    EXPECT_FALSE(box.contains(env.services().Traduce(QStringLiteral("FicheroDeAjustes")))) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("P1-VPTcpPort=10002"))) << box.toStdString();
    EXPECT_EQ(orv::test::folderFiles(env.path(QStringLiteral("p"))), before);
}
