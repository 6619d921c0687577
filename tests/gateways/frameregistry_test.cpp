#include "bytes.h"
#include "core/frame.h"
#include "core/framebytes.h"
#include "core/protocols.h"
#include "gateways/registry.h"
#include "testenv.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <string>

// The frame of every gateway type as its row of the type registry carries it: the first line,
// the filler, the Modbus block at its offset, the tail up to the type's own part, and the
// checksum in front of the content.

using namespace orv::core;

namespace {

const QDateTime kWhen(QDate(2026, 3, 4), QTime(5, 6, 7));

const orv::shell::GatewayTypeTable& types()
{
    static const orv::shell::GatewayTypeTable table = orv::gw::gatewayTypes();
    return table;
}

// Frame `variant` of the row of type `number`; nullptr where the row carries no such frame.
const FrameVariant* rowFrame(int number, int variant = 0)
{
    const orv::shell::GatewayType* row = types().find(number);
    if (!row || variant < 0 || static_cast<std::size_t>(variant) >= row->frames.size())
        return nullptr;
    return row->frames[static_cast<std::size_t>(variant)];
}

// ---- first line

TEST(Header, LgLineIsPaddedWithNuls)
{
    const QByteArray line = LineaCabecera(rowFrame(94)->header, QStringLiteral("LGE"), kWhen);
    EXPECT_EQ(line, QByteArray("QUENDERLIN-RUZ-LGE-V.1.0 2026/03/04 05:06:07") + QByteArray(18, '\0') + "\r\n");
}

TEST(Header, MBusKeepsItsMixedCaseName)
{
    const QByteArray line = LineaCabecera(rowFrame(22)->header, QStringLiteral("MBus"), kWhen);
    EXPECT_TRUE(line.startsWith("QUENDERLIN-RUZ-MBus-V.1.1 2026/03/04 05:06:07 ")) << line.constData();
    EXPECT_EQ(line.size(), 64);
}

// ---- every row's frames (each type's file test states what they must be)

std::string rowName(int number, std::size_t variant)
{
    return "type_" + std::to_string(number) + "_variant_" + std::to_string(variant);
}

// Each row carries its own type's frames in variant order, and DALI, which has no gateway
// file, has none.
TEST(FrameTableRows, EachRowCarriesItsOwnFramesAndDaliHasNone)
{
    for (const orv::shell::GatewayType& row : types().rows()) {
        for (std::size_t i = 0; i < row.frames.size(); ++i) {
            SCOPED_TRACE(rowName(row.number, i));
            ASSERT_NE(row.frames[i], nullptr);
            EXPECT_EQ(row.frames[i]->number, row.number);
            EXPECT_EQ(row.frames[i]->variant, static_cast<int>(i));
        }
    }
    const orv::shell::GatewayType* dali = types().find(83);
    ASSERT_NE(dali, nullptr);
    EXPECT_TRUE(dali->frames.empty());
}

// ---- the block's own bytes by variant

TEST(ModbusBlock, ClassicWritesSoloTcpAndTheSlave)
{
    FrameValues values;
    values.modbus.rsTcp = 1; // TCP alone
    values.modbus.serialLine = 1;
    values.modbus.baud = 9600;
    values.modbus.parity = 3;
    values.modbus.slave = 200;
    values.modbus.keepAlive = -7;
    FrameBytes w;
    writeFrame(w, *rowFrame(33), QStringLiteral("Algorinet"), kWhen, values);
    const QByteArray block = w.bytes().mid(128 + 57, 9);
    EXPECT_EQ(block.toHex(' '), QByteArray::fromHex("01 01 80250000 00 03 C8").toHex(' '));
    // Tail: keep-alive (negative as 0), mode, 2 blanks.
    EXPECT_EQ(w.bytes().mid(194).toHex(' '), QByteArray::fromHex("00000000 02 2020").toHex(' '));
}

TEST(ModbusBlock, NewVariantWritesTheModeAndKeepAlive)
{
    FrameValues values;
    values.modbus.rsTcp = 2;
    values.modbus.inactivity = 99;
    values.modbus.keepAlive = 45;
    FrameBytes w;
    writeFrame(w, *rowFrame(89), QStringLiteral("MHI"), kWhen, values);
    EXPECT_EQ(orv::test::int32At(w.bytes(), 128 + 53), 45);
    EXPECT_EQ(w.bytes()[128 + 57], 3);
}

TEST(ModbusBlock, AtersaPutsTheModeWhereTheSlaveWouldBe)
{
    FrameValues values;
    values.modbus.rsTcp = 0;
    values.modbus.slave = 99;
    FrameBytes w;
    writeFrame(w, *rowFrame(88), QStringLiteral("Atersa"), kWhen, values);
    EXPECT_EQ(w.bytes()[128 + 57], 0); // SoloTCP
    EXPECT_EQ(w.bytes()[128 + 65], 1); // mode, not slave 99
}

TEST(ModbusBlock, CerberusFirstVersionWritesParityZero)
{
    FrameValues values;
    values.modbus.parity = 2;
    FrameBytes w;
    writeFrame(w, *rowFrame(16, 0), QStringLiteral("CerberusMK7022"), kWhen, values);
    EXPECT_EQ(w.bytes()[128 + 64], 0);
    FrameBytes w2;
    writeFrame(w2, *rowFrame(16, 1), QStringLiteral("CerberusMK7022"), kWhen, values);
    EXPECT_EQ(w2.bytes()[128 + 64], 2);
}

TEST(ModbusBlock, MissingValueOfANamedItemFailsThatItem)
{
    FrameBytes w;
    writeFrame(w, *rowFrame(60), QStringLiteral("LON"), kWhen, FrameValues{});
    EXPECT_EQ(w.failedFields(), QStringList{QStringLiteral("ByteOrder32")});
    EXPECT_EQ(w.size(), 201);
}

TEST(ModbusBlock, OwnBlockOfWrongLengthFailsButKeepsTheOffsets)
{
    FrameBytes w;
    writeFrame(w, *rowFrame(5), QStringLiteral("Modbus"), kWhen, FrameValues{}, [](FrameBytes& b) { b.fill(3, 'x'); });
    EXPECT_EQ(w.failedFields(), QStringList{QStringLiteral("BloqueModbus")});
    EXPECT_EQ(w.size(), 153);
}

} // namespace
