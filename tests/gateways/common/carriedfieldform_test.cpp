#include "core/services.h"
#include "gateways/common/configform.h"
#include "formfixture.h"
#include "testenv.h"

#include <QDir>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using orv::test::TestEnv;

namespace {

// A value put into a new project's settings file by hand that the gateway file cannot carry as
// it stands (it would be wrapped, cut, lose its sign, or become another number or zero bytes),
// or a port no gateway can use: OK shows one box with the field's message, what the file held,
// the field's range and where the value is stored, and touches no file of the project (the
// settings file stays as it was and no gateway file is written).
TEST(CarriedValuesForm, OkRefusesWhatTheGatewayFileCannotCarry)
{
    struct Case {
        const char* name;
        int type;
        std::vector<orv::test::SettingsKey> stored;
        const char* section;
        const char* key;
        // "%D" the translated device label before the device number, "%K<key>" a translated key.
        const char* caption;
        const char* held;               // what the box quotes of the stored value
        const char* range;              // the field's range as the box gives it; nullptr: the field has none
        const char* also = nullptr;     // a further piece of the box
        const char* notShown = nullptr; // a text the box must not show
        bool focused = true;            // the field takes the focus (false: no field shows it)
        const char* unit = nullptr;     // the device the value belongs to, as its list shows it
    };
    const Case cases[] = {
        {"LG: a negative polling time-out would lose its sign",
         94,
         {{"LGE", "D1-Active", "1"}, {"LGE", "TimeoutPolling", "-5"}},
         "LGE",
         "TimeoutPolling",
         "Timeout polling",
         "-5",
         "(300..30000)"},
        {"LG: a unit address that is no hexadecimal number",
         94,
         {{"LGE", "D1-Active", "1"}, {"LGE", "D1-IU", "ZZ"}},
         "LGE",
         "D1-IU",
         "Add",
         "ZZ",
         "(00..FF)"},
        {"BACnet: a device port of 70000",
         38,
         {{"Bacnet", "M1-Activada", "1"}, {"Bacnet", "M1-Port", "70000"}},
         "Bacnet",
         "M1-Port",
         "Port",
         "Port: 70000",
         "(1..65535)",
         nullptr,
         nullptr,
         true,
         "%D1"},
        {"IEC: a listening port of 70000 on PORT B",
         80,
         {{"IEC8705102", "P0-VPTcpPort", "70000"}},
         "IEC8705102",
         "P0-VPTcpPort",
         "PORT B - Listening TCP Port",
         "70000",
         "(1..65535)"},
        {"DEGD: a slave of 300 greyed out by ModBus TCP says how to reach it",
         76,
         {{"MODBUS", "RS_TCP", "1"}, {"MODBUS", "Slave", "300"}},
         "MODBUS",
         "Slave",
         "%KNEsclavo",
         "300",
         "(1..255)",
         "%KCampoAtenuadoElija"},
        {"Kilsen: a panel number of 256", 23, {{"Kilsen", "NCentral", "256"}}, "Kilsen", "NCentral", "%KA73", "256", "(1..255)"},
        {"LON: a Neuron ID that is not hexadecimal",
         60,
         {{"LON", "D1-On", "1"}, {"LON", "D1-NId", "XYZ"}},
         "LON",
         "D1-NId",
         "Neuron ID",
         "000000000XYZ",
         nullptr,
         nullptr,
         nullptr,
         true,
         "%D1"},
        {"SIA: a password of 20 digits would be cut; the box tells its length, not the password",
         53,
         {{"SIA", "Pass", "12345678901234567890"}},
         "SIA",
         "Pass",
         "Password",
         "20 characters",
         "(4..16)",
         nullptr,
         "1234567890"},
        {"Panasonic: outdoor unit 40",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"Panasonic", "D1-OU", "40"}},
         "Panasonic",
         "D1-OU",
         "IU-1 - OU",
         "40",
         "(1..31)"},
        {"Panasonic: indoor unit 70",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"Panasonic", "D1-IU", "70"}},
         "Panasonic",
         "D1-IU",
         "IU-1 - IU",
         "70",
         "(1..64)"},
        {"Panasonic: a wattmeter pulse value beyond its byte",
         92,
         {{"Panasonic", "PulseVal-1", "999"}},
         "Panasonic",
         "PulseVal-1",
         "W1",
         "999",
         "(1..255)"},
        {"Fidelio: PMS port 99999", 13, {{"Fidelio", "Port", "99999"}}, "Fidelio", "Port", "Port", "Port: 99999", "(1..65535)"},
        {"G50: a polled controller's port 0",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "D1-Port", "0"}},
         "MitsubishiG50",
         "D1-Port",
         "Port",
         "Port: 0",
         "(1..65535)",
         nullptr,
         nullptr,
         true,
         "Gateway 1"},
        {"Notifier: a poll cadence no field shows says where it is mended",
         35,
         {{"NotifierID3000", "TimeoutPollCadence", "99999"}},
         "NotifierID3000",
         "TimeoutPollCadence",
         "Poll cadence",
         "99999",
         "(1..300)",
         "%KCadenciaSinCampo",
         nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        const QString folder = env.path(QStringLiteral("p"));
        QMap<QString, QByteArray> before;
        const std::unique_ptr<orv::gw::ConfigForm> form = orv::test::openHandEditedForm(env, c.type, folder, c.stored, before);
        ASSERT_TRUE(form);
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        const QString box = env.dialogs.shown[0].text;
        EXPECT_TRUE(box.contains(orv::test::storedPlace(env, c.section, c.key, c.caption, c.unit))) << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromLatin1(c.held))) << box.toStdString();
        for (const char* piece : {c.range, c.also})
            EXPECT_TRUE(!piece || box.contains(orv::test::shownText(env, piece))) << box.toStdString();
        EXPECT_TRUE(!c.notShown || !box.contains(QString::fromLatin1(c.notShown))) << box.toStdString();
        EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        if (c.focused) {
            QWidget* focused = form->focusWidget();
            ASSERT_TRUE(focused);
            EXPECT_TRUE(form->TabStrip1()->currentWidget()->isAncestorOf(focused));
        }
        EXPECT_EQ(orv::test::folderFiles(folder), before);
        EXPECT_FALSE(env.services().project.ConfigModificada);
    }
}

} // namespace
