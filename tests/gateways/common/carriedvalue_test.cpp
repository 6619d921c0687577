/*
 * Writes a hand-edited settings file for one gateway type into a fresh project folder. It then
 * runs that gateway's file writer on the loaded settings at a fixed time and hands the bytes to
 * core::writeGatewayFile. The FrameBytes that the writer returns list the fields it could not
 * carry. For those rows writeGatewayFile must refuse: its GeneratedFile is not ok, its error names
 * the field and no .Orvn file appears. Rows with no field check the other side: a value outside a
 * form's range that the file can still hold is written.
 */
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/degd/degdfile.h"
#include "gateways/degd/degdsettings.h"
#include "gateways/fourslave/fourslave.h"
#include "gateways/g50/g50file.h"
#include "gateways/g50/g50settings.h"
#include "gateways/kilsen/kilsen.h"
#include "gateways/lge/lge.h"
#include "gateways/mhi/mhifile.h"
#include "gateways/notifier/notifier.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/sia/sia.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

using Writer = std::function<core::FrameBytes(const core::Settings&, const QDateTime&)>;

// A hand-edited settings value that the gateway file cannot carry as it stands: the writer fails
// the field that holds it, names it, and leaves no file behind. What the file carries, and what
// the program itself gives, is written.
TEST(CarriedValues, TheWritersRefuseWhatTheirFieldsCannotCarry)
{
    // type is the project's config name and also the base name of both the .ini and the .Orvn
    // file. ini is the raw settings text with CRLF line ends, and write is the gateway's writer.
    struct Case {
        const char* name;
        const char* type;
        const char* ini;
        Writer write;
        const char* field; // the field named; nullptr: the file is written
    };
    // Each writer loads its gateway's settings from core::Settings and builds the content for the
    // given time. The DEGD writer loads only the Modbus side through loadModbusSide with its
    // params. The Notifier writer passes an empty second argument.
    const Writer lg = [](const core::Settings& s, const QDateTime& w) {
        return gw::lge::lgeFile(gw::lge::LgeSettings::load(s), w);
    };
    const Writer fourSlave = [](const core::Settings& s, const QDateTime& w) {
        return gw::fourslave::fourSlaveFile(gw::fourslave::FourSlaveSettings::load(s), w);
    };
    const Writer degd = [](const core::Settings& s, const QDateTime& w) {
        return gw::degd::degdFile(gw::loadModbusSide(s, gw::degd::degdModbusParams()), w);
    };
    const Writer kilsen = [](const core::Settings& s, const QDateTime& w) {
        return gw::kilsen::kilsenFile(gw::kilsen::KilsenSettings::load(s), w);
    };
    const Writer sia = [](const core::Settings& s, const QDateTime& w) {
        return gw::sia::siaFile(gw::sia::SiaSettings::load(s), w);
    };
    const Writer panasonic = [](const core::Settings& s, const QDateTime& w) {
        return gw::panasonic::panasonicFile(gw::panasonic::PanasonicSettings::load(s), w);
    };
    const Writer mhi = [](const core::Settings& s, const QDateTime& w) {
        return gw::mhi::mhiFile(gw::mhi::MhiSettings::load(s), w);
    };
    const Writer g50 = [](const core::Settings& s, const QDateTime& w) {
        return gw::g50::g50File(gw::g50::G50Settings::load(s), w);
    };
    const Writer notifier = [](const core::Settings& s, const QDateTime& w) {
        return gw::notifier::notifierFile(gw::notifier::NotifierSettings::load(s), {}, w);
    };
    // Refused values are negative, too wide for a byte or for 16 bits, or too long. Each is paired
    // with a neighbour that the file can carry: LG polling 31000, Kilsen panel 0, a 16-digit SIA
    // password, an MHI cadence of 5, and a G50 port 0 given for D2 while only D1 is active.
    const Case cases[] = {
        {"LG: a polling time-out of -5 would be FB FF", "LGE", "[LGE]\r\nD1-Active=1\r\nTimeoutPolling=-5\r\n", lg,
         "TimeoutPolling"},
        {"LG: an interframe time-out beyond 16 bits", "LGE", "[LGE]\r\nD1-Active=1\r\nTimeoutInterFrame=40000\r\n", lg,
         "TimeoutInterFrame"},
        {"LG: a polling time-out outside the field's range but carried is written", "LGE",
         "[LGE]\r\nD1-Active=1\r\nTimeoutPolling=31000\r\n", lg, nullptr},
        {"4Slave: slave 300 of port B", "4Slave", "[MODBUS]\r\nB-Slave=300\r\n", fourSlave, "B-Slave"},
        {"DEGD: slave 300", "DEGD", "[MODBUS]\r\nRS_TCP=1\r\nSlave=300\r\n", degd, "Slave"},
        {"Kilsen: panel number 256", "Kilsen", "[Kilsen]\r\nNCentral=256\r\n", kilsen, "NCentral"},
        {"Kilsen: a peripheral number of 300", "Kilsen", "[Kilsen]\r\nNPerifer=300\r\n", kilsen, "NPerifer"},
        {"Kilsen: a negative time-out", "Kilsen", "[Kilsen]\r\nTimeoutErrCom_ms=-5\r\n", kilsen, "TimeoutErrCom_ms"},
        {"Kilsen: panel number 0 is carried", "Kilsen", "[Kilsen]\r\nNCentral=0\r\n", kilsen, nullptr},
        {"SIA: a password of 20 digits would be cut", "SIA", "[SIA]\r\nPass=12345678901234567890\r\n", sia, "Pass"},
        {"SIA: a password of 16 digits is carried", "SIA", "[SIA]\r\nPass=1234567890123456\r\n", sia, nullptr},
        {"SIA: a reply time-out of 999 in a byte", "SIA", "[SIA]\r\nTmError=999\r\n", sia, "TmError"},
        {"Panasonic: a pulse value of 999 in a byte", "Panasonic", "[Panasonic]\r\nD1-Active=1\r\nPulseVal-1=999\r\n", panasonic,
         "PulseVal-1"},
        {"MHI: a response time-out of 99999 in 16 bits", "MHI", "[MHI]\r\nD0-Active=1\r\nTimeoutPolling=99999\r\n", mhi,
         "TimeoutPolling"},
        {"MHI: a negative interframe time", "MHI", "[MHI]\r\nD0-Active=1\r\nTimeoutInterframe=-1\r\n", mhi, "TimeoutInterframe"},
        {"MHI: a monitoring cadence of 5 s is carried", "MHI", "[MHI]\r\nD0-Active=1\r\nTimeoutMonitoring=5\r\n", mhi, nullptr},
        {"G50: a polled controller's port 0", "MitsubishiG50", "[MitsubishiG50]\r\nD1-Active=1\r\nD1-Port=0\r\n", g50, "D1-Port"},
        {"G50: a polled controller's port 70000", "MitsubishiG50", "[MitsubishiG50]\r\nD1-Active=1\r\nD1-Port=70000\r\n", g50,
         "D1-Port"},
        {"G50: an idle controller's port is written as it stands", "MitsubishiG50",
         "[MitsubishiG50]\r\nD1-Active=1\r\nD2-Port=0\r\n", g50, nullptr},
        {"Notifier: a poll cadence of 99999 s", "NotifierID3000", "[NotifierID3000]\r\nTimeoutPollCadence=99999\r\n", notifier,
         "TimeoutPollCadence"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh environment per case, with its folder and config name set before the ini is
        // written, so the settings the writer reads are only this row's.
        test::TestEnv env;
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QString::fromLatin1(c.type);
        test::writeAll(QDir(env.dir()).filePath(QString::fromLatin1(c.type) + QStringLiteral(".ini")), c.ini);
        // A fixed timestamp keeps the generated content the same from run to run.
        const core::FrameBytes content = c.write(env.services().settings, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
        const core::GeneratedFile file = core::writeGatewayFile(env.services(), env.dir(), QString::fromLatin1(c.type), content);
        const QString path = QDir(env.dir()).filePath(QString::fromLatin1(c.type) + QStringLiteral(".Orvn"));
        // A row without a field must be written; if it is not, the failure message lists the
        // fields that failed.
        if (!c.field) {
            EXPECT_TRUE(file.ok) << content.failedFields().join(u',').toStdString();
            continue;
        }
        // The list must hold exactly the named field, so a second failing field also fails the
        // row.
        EXPECT_EQ(content.failedFields(), QStringList({QString::fromLatin1(c.field)}));
        EXPECT_FALSE(file.ok);
        EXPECT_TRUE(file.error.contains(QString::fromLatin1(c.field))) << file.error.toStdString();
        // The refusal must leave nothing behind: the .Orvn path must not exist.
        EXPECT_FALSE(QFile::exists(path));
    }
}

} // namespace
