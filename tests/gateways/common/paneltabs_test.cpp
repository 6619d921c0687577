/*
 * Checks the bytes that the EDP, G50 and MHI file frames write for the Modbus block and the tail
 * after it, starting from a [MODBUS] section on disk. Each case writes its section to T.ini and
 * loads it with loadModbusSide using that set's parameters. The result goes through blockValues,
 * and writeFrame then writes the whole frame. Only the part from the variant's block offset onward
 * is compared.
 */
#include "core/frame.h"
#include "core/services.h"
#include "gateways/common/modbusside.h"
#include "gateways/edp/edpfile.h"
#include "gateways/edp/edpsettings.h"
#include "gateways/g50/g50file.h"
#include "gateways/g50/g50settings.h"
#include "gateways/mhi/mhifile.h"
#include "gateways/mhi/mhisettings.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// BloqueModbus and the tail after it, as the EDP, G50 and MHI files carry them, from a stored
// [MODBUS] section through each set's reading.
TEST(PanelTabBlocks, EachSetFillsItsTypesBlockAndTail)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    // The project's configuration name T is the name of the T.ini each case writes.
    env.services().project.FicheroConfProyecto = QStringLiteral("T");
    struct Case {
        const char* name;
        const gw::ModbusSideParams& (*params)();
        const core::FrameVariant& (*frame)();
        QByteArray stored;
        QByteArray expected; // from the block's first byte to the own part
    };
    // Each address is NUL-terminated and padded with spaces to 16 bytes; the three of them start
    // every expected block.
    const QByteArray addresses =
        QByteArray("10.0.0.5\0       ", 16) + QByteArray("255.0.0.0\0      ", 16) + QByteArray("10.0.0.1\0       ", 16);
    // Keep-alive 70000 and inactivity -4 lie outside the ranges, so the cases show how each set
    // clamps them.
    const QByteArray stored = "IP=10.0.0.5\r\nNetMask=255.0.0.0\r\nGateway=10.0.0.1\r\nPort=503\r\nNagle=2\r\n"
                              "tmoutKeepAlive_sec=70000\r\ntmoutInactivity_sec=-4\r\nRS_TCP=0\r\nRS485=1\r\n"
                              "Baudios=5\r\nParidad=3\r\nSlave=247\r\n";
    const Case cases[] = {
        // Keep-alive at rel 53 held to 65535, ModoModbus 1 for RTU, 38400, seven blanks.
        {"EDP", &gw::edp::edpModbusParams, &gw::edp::edpFileFrame, stored,
         addresses
             + QByteArray("\xF7\x01\x00\x00"
                          "\x01"
                          "\xFF\xFF\x00\x00"
                          "\x01"
                          "\x01"
                          "\x00\x96\x00\x00"
                          "\x00"
                          "\x03"
                          "\xF7",
                          18)
             + QByteArray(7, ' ')},
        // The inactivity kept from loading at rel 53 (-4 as 0), SoloTCP 0; the tail's
        // keep-alive has no upper bound, then ModoModbus and two blanks.
        {"G50", &gw::g50::g50ModbusParams, &gw::g50::g50FileFrame, stored,
         addresses
             + QByteArray("\xF7\x01\x00\x00"
                          "\x01"
                          "\x00\x00\x00\x00"
                          "\x00"
                          "\x01"
                          "\x00\x96\x00\x00"
                          "\x00"
                          "\x03"
                          "\xF7",
                          18)
             + QByteArray("\x70\x11\x01\x00"
                          "\x01"
                          "  ",
                          7)},
        // Keep-alive 0 raised to 1, RS_TCP 5 is both (3), seven NULs.
        {"MHI", &gw::mhi::mhiModbusParams, &gw::mhi::mhiFileFrame,
         "IP=10.0.0.5\r\nNetMask=255.0.0.0\r\nGateway=10.0.0.1\r\nPort=503\r\ntmoutKeepAlive_sec=0\r\nRS_TCP=5\r\n"
         "Baudios=5\r\nSlave=1\r\n",
         addresses
             + QByteArray("\xF7\x01\x00\x00"
                          "\x00"
                          "\x01\x00\x00\x00"
                          "\x03"
                          "\x00"
                          "\x00\x96\x00\x00"
                          "\x00"
                          "\x00"
                          "\x01",
                          18)
             + QByteArray(7, '\0')},
    };
    // The file each case overwrites.
    const QString ini = QDir(env.dir()).filePath(QStringLiteral("T.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten whole on every case, so no key is left over from the previous set.
        test::writeAll(ini, "[MODBUS]\r\n" + c.stored);
        // The same parameters drive both the load and the conversion into block values.
        const gw::ModbusSideParams p = c.params();
        core::FrameValues values;
        values.modbus = gw::blockValues(gw::loadModbusSide(env.services().settings, p), p);
        // Four zero bytes each for the two G50Setting byte fields, given to every variant alike.
        values.bytes.insert(QStringLiteral("G50Setting1"), QByteArray(4, '\0'));
        values.bytes.insert(QStringLiteral("G50Setting2"), QByteArray(4, '\0'));
        const core::FrameVariant& variant = c.frame();
        core::FrameBytes out;
        // A fixed name and time make the output repeatable; neither lies in the compared part.
        core::writeFrame(out, variant, QStringLiteral("T"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), values);
        // On failure, the message lists the fields that could not be written.
        EXPECT_FALSE(out.failed()) << out.failedFields().join(u',').toStdString();
        // Compares from the Modbus block to the end of the output.
        EXPECT_EQ(out.bytes().mid(variant.blockOffset()), c.expected);
    }
}

} // namespace
