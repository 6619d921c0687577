/*
 * Tests that each gateway's [MODBUS] settings section is read into a gw::ModbusSide, turned back
 * into key=value entries in the type's own key order, and saved with those same lines. They also
 * check that a time-out key the type's field does not edit is read but never written, and that
 * gw::blockValues fills the frame's Modbus block and tail byte for byte. Every test stores a
 * section in the fixture's T.ini, loads it with the type's parameters, then checks entries, the
 * saved file or the frame bytes.
 */
#include "core/frame.h"
#include "core/services.h"
#include "gateways/esser/essersettings.h"
#include "gateways/common/firepanelsettings.h"
#include "gateways/common/modbusside.h"
#include "gateways/evsege/evsegefile.h"
#include "testenv.h"
#include "gateways/adam/adamsettings.h"
#include "gateways/atersa/atersasettings.h"
#include "gateways/cerberus/cerberussettings.h"
#include "gateways/dali/dalisettings.h"
#include "gateways/degd/degdsettings.h"
#include "gateways/edp/edpsettings.h"
#include "gateways/evsege/evsegesettings.h"
#include "gateways/g50/g50settings.h"
#include "gateways/iec/iecsettings.h"
#include "gateways/knx/knxsettings.h"
#include "gateways/lge/lge.h"
#include "gateways/notifier/notifier.h"
#include "gateways/samnasa/samnasa.h"
#include "gateways/sia/sia.h"

#include <QDir>
#include <gtest/gtest.h>
#include <functional>

using namespace orv;
using gw::ModbusSideParams;

namespace {

// Each test gets its own TestEnv folder, and the project is pointed at it so that loads and saves
// use the T.ini that file() names.
class ModbusSideFile : public ::testing::Test {
protected:
    test::TestEnv env;
    // Without these two settings the settings service would not use the T.ini in the test folder,
    // and the file checks after a save would read a file the code never wrote.
    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("T");
    }
    void store(const QByteArray& modbus)
    {
        // Removing the file first lets an empty argument mean no file at all, so a load sees every
        // default; any other argument gets the [MODBUS] header and CRLF line ends ahead of it.
        QFile::remove(file());
        if (!modbus.isEmpty())
            test::writeAll(file(), "[MODBUS]\r\n" + modbus);
    }
    QString file() const { return QDir(env.dir()).filePath(QStringLiteral("T.ini")); }
    // Loads through the environment's settings service, so the parsing is whatever the params say
    // for that type: for example "Port=1.5" comes back as 1 for SIA but as 2 for EDP.
    gw::ModbusSide load(const ModbusSideParams& p) { return gw::loadModbusSide(env.services().settings, p); }
};

// Renders entries exactly as the saved file holds them after its header, so one expected string
// checks both modbusSideEntries and saveModbusSide.
QString joined(const gw::SettingEntries& entries)
{
    QString s;
    for (const auto& [key, value] : entries)
        s += key + QLatin1Char('=') + value + QStringLiteral("\r\n");
    return s;
}

// Each variant from a stored section to the keys it writes back, in the type's order.
TEST_F(ModbusSideFile, EveryVariantReadsItsKeysAndWritesThemInItsOrder)
{
    // One table row: a trace label, a factory for the type's parameters, the stored section body
    // (empty means no file), and the expected lines in write order.
    struct Case {
        const char* name;
        std::function<ModbusSideParams()> params;
        QByteArray stored;
        const char* entries;
    };
    // Each row shows one rule as the loader applies it. For example, for EVSE an RS_TCP of 5 comes
    // back as 2 with the label "(ModBus TCP + ModBus RTU)", while for ADAM the same 5 comes back
    // as 1. A Paridad index outside KNX's list is written as "-1 ()".
    const Case cases[] = {
        {"three options, nothing stored: the defaults",
         [] { return gw::evsege::evsegeModbusParams(); },
         {},
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\n"
         "tmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"},
        {"three options: RS_TCP 5 is both, the hidden slave travels", [] { return gw::evsege::evsegeModbusParams(); },
         "RS_TCP=5\r\nSlave=7\r\nBaudios=9 (x)\r\n",
         "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\n"
         "Nagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=7\r\n"},
        {"three options: RS_TCP -1 is both, 0 stays RTU", [] { return gw::degd::degdModbusParams(); },
         "RS_TCP=-1\r\ntmoutInactivity_sec=12.5\r\ntmoutKeepAlive_sec=99\r\n",
         "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\n"
         "Nagle=0\r\ntmoutInactivity_sec=12\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"},
        {"two options: 5 is TCP, three parity items", [] { return gw::adam::adamModbusParams(); }, "RS_TCP=5\r\nParidad=2\r\n",
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\n"
         "tmoutInactivity_sec=30\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=2 (odd)\r\nSlave=1\r\n"},
        {"two options without parity or time-out field: the time-out goes back as read",
         [] { return gw::cerberus::cerberusModbusParams(gw::cerberus::Variant::Plain); },
         "RS_TCP=0\r\ntmoutInactivity_sec=12.7 s\r\nParidad=3\r\n",
         "RS_TCP=0 (ModBus RTU RS232/485)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\n"
         "Nagle=0\r\ntmoutInactivity_sec=12.7 s\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nSlave=1\r\n"},
        {"TCP check box first among the TCP keys; digits without a sign", [] { return gw::iec::iecParams(); },
         "MBSTCPOn=0\r\nPort=-3\r\nNagle=1\r\n",
         "IP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nNagle=1\r\nMBSTCPOn=0\r\nPort=0\r\n"
         "tmoutKeepAlive_sec=30\r\n"},
        {"check box on by default", [] { return gw::iec::iecParams(); }, "MBSTCPOn=2 x\r\n",
         "IP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nNagle=0\r\nMBSTCPOn=1\r\nPort=502\r\n"
         "tmoutKeepAlive_sec=30\r\n"},
        {"time-out before Nagle, list defaults, no choice saved -1 ()", [] { return gw::dali::daliParams(); },
         "Baudios=9 (x)\r\n",
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.100.246\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\n"
         "tmoutKeepAlive_sec=30\r\nNagle=0\r\nRS485=1 (RS485)\r\nBaudios=-1 ()\r\nParidad=3 (2stop)\r\nSlave=1\r\n"},
        {"slave before the baud rate",
         [] { return gw::samnasa::samNasaParams(); },
         {},
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.100.246\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\n"
         "tmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nSlave=1\r\nBaudios=3 (9600)\r\nParidad=0 (none-1stop)\r\n"},
        {"byte order last", [] { return gw::lge::lgeParams(); }, "ByteOrder32=2\r\n",
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.100.246\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\n"
         "tmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nSlave=1\r\nBaudios=3 (9600)\r\nParidad=0 (none-1stop)\r\n"
         "ByteOrder32=2 (b1b0b3b2)\r\n"},
        {"fire panel: number of a text, leading digits with a sign, inactivity not written", [] { return gw::sia::siaParams(); },
         "Port=1.5\r\nSlave=-3\r\nNagle=3 0\r\ntmoutKeepAlive_sec=1 3.5\r\ntmoutInactivity_sec=7\r\nRS_TCP=1 (ModBus TCP)\r\n",
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=1\r\nNagle=30\r\n"
         "tmoutKeepAlive_sec=14\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=-3\r\n"},
        {"Notifier: the field edits the inactivity time-out", [] { return gw::notifier::notifierId3000Params(); },
         "tmoutKeepAlive_sec=5\r\ntmoutInactivity_sec=0\r\n",
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\n"
         "tmoutInactivity_sec=0\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"},
        {"leading number where the type says nothing else: 1.5 rounds, -3 stays", [] { return gw::edp::edpModbusParams(); },
         "Port=1.5\r\nSlave=-3\r\nNagle=3 0\r\n",
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.246\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=2\r\nNagle=3\r\n"
         "tmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nBaudios=3 (9600)\r\nParidad=0 (none-1stop)\r\nSlave=-3\r\n"},
        {"KNX: a list index outside its list is no choice, inactivity only read", [] { return gw::knx::knxParams(); },
         "Paridad=4\r\ntmoutInactivity_sec=99\r\n",
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\n"
         "tmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=-1 ()\r\nSlave=1\r\n"},
        {"router kept as stored", [] { return gw::atersa::atersaModbusParams(); },
         "Gateway=192.168.001.010\r\nIP=192.168.001.010\r\n",
         "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.1.10\r\nNetMask=255.255.255.0\r\nGateway=192.168.001.010\r\nPort=502\r\n"
         "Nagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"},
    };
    // SCOPED_TRACE tags every failure in the loop body with the row's name, so a failure points at
    // the row it came from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stores the row's section, or removes the file for an empty row so that only defaults
        // apply.
        store(c.stored);
        const ModbusSideParams p = c.params();
        const gw::ModbusSide side = load(p);
        // Checks the entries built from the loaded side: keys in the type's order and list values
        // followed by their labels.
        EXPECT_EQ(joined(gw::modbusSideEntries(p, side)), QString::fromLatin1(c.entries));
        // Written key by key into an empty file, the same lines in the same order.
        store({});
        // ASSERT ends the whole test on a failed save, and the remaining rows are skipped. The
        // file was emptied just above, so anything it holds afterwards was written by this save.
        ASSERT_TRUE(gw::saveModbusSide(env.services().settings, p, side));
        // The saved file must be the header followed by exactly the expected lines, so the save
        // writes no other keys and keeps the same order.
        EXPECT_EQ(QString::fromLatin1(test::readAll(file())), QStringLiteral("[MODBUS]\r\n") + QString::fromLatin1(c.entries));
    }
}

// G50's field edits the keep-alive time-out, so the inactivity time-out is kept only as text read
// from the file.
TEST_F(ModbusSideFile, TheKeyTheFieldDoesNotEditIsReadButNeverWritten)
{
    // Both values are kept as the raw text that was read: 70000 and -5 come back unchanged in
    // side.otherTimeout and side.timeout.
    store("tmoutInactivity_sec=70000\r\ntmoutKeepAlive_sec=-5\r\n");
    const ModbusSideParams p = gw::g50::g50ModbusParams();
    const gw::ModbusSide side = load(p);
    EXPECT_EQ(side.otherTimeout, QStringLiteral("70000"));
    EXPECT_EQ(side.timeout, QStringLiteral("-5"));
    // No entry may carry the inactivity key, so saving cannot overwrite what the file holds for
    // it.
    for (const auto& [key, value] : gw::modbusSideEntries(p, side))
        EXPECT_NE(key, QStringLiteral("tmoutInactivity_sec"));
}

// BloqueModbus and its tail, byte by byte: a fire panel whose block carries the inactivity
// time-out and whose tail the keep-alive, and a device whose block carries the keep-alive.
TEST_F(ModbusSideFile, BlockValuesFillTheBlockOfBothTimeOutRows)
{
    // A row pairs the type's frame layout, given by a function that returns it by reference, with
    // its parameters, the stored section and the bytes expected from the block's offset to the
    // end.
    struct Case {
        const char* name;
        const core::FrameVariant& (*frame)();
        std::function<ModbusSideParams()> params;
        QByteArray stored;
        QByteArray expected; // block and tail
    };
    // Three NUL-padded 16-byte fields for IP, net mask and gateway open the expected block in both
    // rows. The gateway field is all padding because neither row stores a Gateway key.
    const QByteArray addresses =
        QByteArray("10.0.0.5\0       ", 16) + QByteArray("255.0.0.0\0      ", 16) + QByteArray("\0               ", 16);
    // The lengths are passed explicitly because the literals hold NUL bytes, at which the const
    // char* constructor alone would stop.
    const Case cases[] = {
        {"SIA: inactivity clamped in the block, negative keep-alive as 0 in the tail, both modes", &gw::sia::siaFileFrame,
         [] { return gw::sia::siaParams(); },
         "IP=10.0.0.5\r\nNetMask=255.0.0.0\r\nPort=502\r\nNagle=3\r\ntmoutInactivity_sec=70000\r\n"
         "tmoutKeepAlive_sec=-5\r\nRS_TCP=2\r\nRS485=1\r\nBaudios=4\r\nParidad=2\r\nSlave=247\r\n",
         addresses
             + QByteArray("\xF6\x01\x00\x00"
                          "\x01"
                          "\xFF\xFF\x00\x00"
                          "\x00"
                          "\x01"
                          "\x00\x4B\x00\x00"
                          "\x00"
                          "\x02"
                          "\xF7",
                          18)
             + QByteArray("\x00\x00\x00\x00"
                          "\x03"
                          "  ",
                          7)},
        {"EVSE: keep-alive raised to its lower bound in the block, RTU, hidden slave", &gw::evsege::evsegeFileFrame,
         [] { return gw::evsege::evsegeModbusParams(); },
         "IP=10.0.0.5\r\nNetMask=255.0.0.0\r\nPort=1 (x)\r\ntmoutKeepAlive_sec=0\r\ntmoutInactivity_sec=9\r\n"
         "RS_TCP=0\r\nBaudios=5\r\nParidad=3\r\nSlave=7\r\n",
         addresses
             + QByteArray("\x01\x00\x00\x00"
                          "\x00"
                          "\x01\x00\x00\x00"
                          "\x01"
                          "\x00"
                          "\x00\x96\x00\x00"
                          "\x00"
                          "\x03"
                          "\x07",
                          18)
             + QByteArray(7, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        const ModbusSideParams p = c.params();
        // Only the modbus part of the frame values is filled; every other part is left
        // default-constructed.
        core::FrameValues values;
        values.modbus = gw::blockValues(load(p), p);
        const core::FrameVariant& variant = c.frame();
        core::FrameBytes out;
        // A fixed name and date make the frame reproducible, and only the bytes from blockOffset
        // on are compared, so the header they fill is not checked here.
        core::writeFrame(out, variant, QStringLiteral("T"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), values);
        // The names of any failed fields are printed with the failure, which shows which Modbus
        // value could not be encoded.
        EXPECT_FALSE(out.failed()) << out.failedFields().join(u',').toStdString();
        EXPECT_EQ(out.bytes().mid(variant.blockOffset()), c.expected);
    }
}

// A list value with no valid choice loads as -1 and makes writeFrame fail that field by its key
// name instead of writing a byte for it.
TEST_F(ModbusSideFile, AListWithoutAChoiceFailsItsFieldByName)
{
    const ModbusSideParams p = gw::dali::daliParams();
    // Each stored value is invalid in a different way: an index past the list, an unknown value
    // with a label, and -1 itself; each one loads as -1.
    store("RS485=7\r\nBaudios=9 (x)\r\nParidad=-1 ()\r\n");
    const gw::ModbusSide side = load(p);
    // DALI's parameters give exactly one RTU entry, which the three field checks below read.
    ASSERT_EQ(side.rtu.size(), 1u);
    EXPECT_EQ(side.rtu[0].rs485, -1);
    EXPECT_EQ(side.rtu[0].baudios, -1);
    EXPECT_EQ(side.rtu[0].parityIndex, -1);
    core::FrameValues values;
    values.modbus = gw::blockValues(side, p);
    core::FrameBytes out;
    // The frame must still be written in full, with out.failedFields() collecting the three list
    // fields in block order: RS485, Baudios, then Paridad.
    core::writeFrame(out, gw::evsege::evsegeFileFrame(), QStringLiteral("T"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)),
                     values);
    EXPECT_EQ(out.failedFields(), (QStringList{QStringLiteral("RS485"), QStringLiteral("Baudios"), QStringLiteral("Paridad")}));
}

} // namespace
