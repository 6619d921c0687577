#include "core/frame.h"
#include "core/framebytes.h"
#include "core/protocols.h"
#include "gateways/registry.h"
#include "testenv.h"

#include <QDateTime>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The frame of every gateway type as its row of the type registry carries it: the first line,
// the filler, the Modbus block at its offset, the tail up to the type's own part, and the
// checksum in front of the content.

using namespace orv::core;

namespace {

const QDateTime kWhen(QDate(2026, 3, 4), QTime(5, 6, 7));

std::int64_t int32At(const QByteArray& b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return static_cast<std::int32_t>(v);
}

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

// ---- every row's frames

struct FrameRow {
    int number;
    int variant;
    int fillerLength;
    int blockAt;
    int blockLength;
    int tailAt;
    int ownPartAt; // content length when the type has no part of its own
    bool ownPart;
    const char* headerStart; // up to the date
};

// Worked out by hand from each type's frame: 64-byte first line, filler, Modbus block, tail.
const FrameRow kRows[] = {
    {5, 0, 0, 64, 66, 130, 153, false, "QUENDERLIN-RUZ-MODBUS-V.1.0 "},
    {13, 0, 64, 128, 66, 194, 205, true, "QUENDERLIN-RUZ-FIDELIO-V.1.0 "},
    {16, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-CERBERUSMK7022-V.1.0 "},
    {16, 1, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-CERBERUSMK7022-V.2.0 "},
    {22, 0, 64, 128, 66, 194, 199, true, "QUENDERLIN-RUZ-MBus-V.1.1 "},
    {23, 0, 32, 96, 66, 162, 169, true, "QUENDERLIN-RUZ-KILSEN-V.1.0 "},
    {30, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-ESSER-V.1.0 "},
    {33, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-ALGORINET-V.1.0 "},
    {35, 0, 32, 96, 66, 162, 168, true, "QUENDERLIN-RUZ-NOTIFIERID3000-V.1.0 "},
    {38, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-BACNET-V.1.0 "},
    {38, 1, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ--BACNET-V.2.0 "},
    {39, 0, 0, 64, 66, 130, 137, true, "QUENDERLIN-RUZ-MitsubishiG50-V.1.0 "},
    {47, 0, 64, 128, 66, 194, 202, true, "QUENDERLIN-RUZ-KNX-V.1.0 "},
    {47, 1, 64, 128, 66, 194, 202, true, "QUENDERLIN-RUZ--KNX-V.2.0 "},
    {47, 2, 64, 128, 66, 194, 202, true, "QUENDERLIN-RUZ--KNX-V.3.0 "},
    {53, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-SIA-V.1.0 "},
    {54, 0, 32, 96, 66, 162, 169, true, "QUENDERLIN-RUZ-ZITONZP3-V.1.0 "},
    {59, 0, 32, 96, 66, 162, 169, true, "QUENDERLIN-RUZ-FC330A-V.1.0 "},
    {60, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-LON-V.1.0 "},
    {63, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-ALGOREXPRN-V.1.1 "},
    {76, 0, 32, 96, 66, 162, 169, false, "QUENDERLIN-RUZ-DEGD-V.1.0 "},
    {79, 0, 64, 128, 66, 194, 201, false, "QUENDERLIN-RUZ-ADAM-V.1.0 "},
    {80, 0, 64, 128, 67, 195, 201, true, "QUENDERLIN-RUZ-IEC8705102-V.1.0 "},
    {81, 0, 64, 128, 66, 194, 205, true, "QUENDERLIN-RUZ-SAMSUNG-V.1.0 "},
    {82, 0, 32, 96, 73, 169, 185, false, "QUENDERLIN-RUZ-4SLAVE-V.1.0 "},
    {88, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-ATERSA-V.1.0 "},
    {89, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-MHI-V.1.0 "},
    {90, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-EVSEGE-V.1.0 "},
    {91, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-EDP-V.1.0 "},
    {92, 0, 64, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-PANASONIC-V.1.0 "},
    {93, 0, 64, 128, 66, 194, 205, true, "QUENDERLIN-RUZ-SAMNASA-V.1.0 "},
    {94, 0, 64, 128, 66, 194, 224, true, "QUENDERLIN-RUZ-LGE-V.1.0 "},
};

// One frame of one row of the registry.
struct RowFrame {
    int number;
    int variant; // its position in the row's list
};

std::vector<RowFrame> everyRowFrame()
{
    std::vector<RowFrame> all;
    for (const orv::shell::GatewayType& row : types().rows()) {
        for (std::size_t i = 0; i < row.frames.size(); ++i)
            all.push_back({row.number, static_cast<int>(i)});
    }
    return all;
}

std::string rowName(const RowFrame& r)
{
    return "type_" + std::to_string(r.number) + "_variant_" + std::to_string(r.variant);
}

const FrameRow* expectedRow(const RowFrame& f)
{
    const auto it = std::find_if(std::begin(kRows), std::end(kRows),
                                 [&f](const FrameRow& r) { return r.number == f.number && r.variant == f.variant; });
    return it == std::end(kRows) ? nullptr : it;
}

class FrameTable : public ::testing::TestWithParam<RowFrame> {
protected:
    void SetUp() override
    {
        m_row = expectedRow(GetParam());
        ASSERT_NE(m_row, nullptr) << "no expected frame for " << rowName(GetParam());
        m_frame = rowFrame(GetParam().number, GetParam().variant);
        ASSERT_NE(m_frame, nullptr);
    }

    const FrameRow* m_row = nullptr;       // what the frame must be
    const FrameVariant* m_frame = nullptr; // what the row carries

    static QString typeName(int number)
    {
        ProtocolRegistry registry;
        registry.CargaProtocolos();
        return registry.NombreProtocolo(number);
    }

    // Values for every named item, so that only the frame decides the bytes.
    static FrameValues sample()
    {
        FrameValues v;
        v.modbus.ip = QStringLiteral("10.1.2.3");
        v.modbus.netMask = QStringLiteral("255.0.0.0");
        v.modbus.port = 1502;
        v.modbus.nagle = 5;
        v.modbus.inactivity = 40;
        v.modbus.keepAlive = 50;
        v.modbus.rsTcp = 1;
        v.modbus.serialLine = 1;
        v.modbus.baud = 19200;
        v.modbus.parity = 2;
        v.modbus.slave = 17;
        v.modbus.meterDelay = 300;
        for (const char* n : {"ContinuousPoll", "MBusSerialLine", "PowerInMW", "EsserTimeout", "ByteOrder32",
                              "DetecChangeWriteMB", "BitAccessMB", "WriteOnChange", "NoDeviceBusy"})
            v.numbers.insert(QString::fromLatin1(n), 1);
        v.bytes.insert(QStringLiteral("PanelNumber"), "007");
        v.bytes.insert(QStringLiteral("G50Setting1"), "\x01\x02\x03\x04");
        v.bytes.insert(QStringLiteral("G50Setting2"), "\x05\x06\x07\x08");
        return v;
    }

    static QByteArray build(const FrameVariant& v, const FrameValues& values, FrameBytes* out = nullptr)
    {
        FrameBytes w;
        writeFrame(w, v, typeName(v.number), kWhen, values,
                   [&v](FrameBytes& b) { b.fill(v.block.length - 57, '\x7F'); });
        EXPECT_FALSE(w.failed()) << w.failedFields().join(u',').toStdString();
        if (out)
            *out = w;
        return w.bytes();
    }
};

TEST_P(FrameTable, OffsetsAndHeaderMatchTheTable)
{
    const FrameRow& r = *m_row;
    const FrameVariant* v = m_frame;
    EXPECT_EQ(v->fillerOffset(), 64);
    EXPECT_EQ(v->blockOffset(), r.blockAt);
    EXPECT_EQ(v->blockOffset() - v->fillerOffset(), r.fillerLength);
    EXPECT_EQ(v->block.length, r.blockLength);
    EXPECT_EQ(v->tailOffset(), r.tailAt);
    EXPECT_EQ(v->frameLength(), r.ownPartAt);
    EXPECT_EQ(v->ownPartAt, r.ownPartAt);
    EXPECT_EQ(v->hasOwnPart, r.ownPart);

    const QByteArray image = build(*v, sample());
    ASSERT_EQ(image.size(), r.ownPartAt);
    const QByteArray start = QByteArray(r.headerStart) + "2026/03/04 05:06:07";
    EXPECT_EQ(image.left(start.size()), start);
    if (r.number == 39) {
        EXPECT_EQ(image.mid(54, 10), QByteArray("\r\n\x01\x02\x03\x04\x05\x06\x07\x08", 10));
    } else {
        EXPECT_EQ(image.mid(62, 2), QByteArray("\r\n"));
        const char pad = r.number == 94 ? '\0' : ' ';
        EXPECT_EQ(image.mid(start.size(), 62 - start.size()), QByteArray(62 - start.size(), pad));
    }
    // The block starts with the gateway's address wherever the filler leaves it.
    EXPECT_EQ(image.mid(r.blockAt, 9), QByteArray("10.1.2.3\0", 9));
    EXPECT_EQ(int32At(image, r.blockAt + 48), 1502);
    EXPECT_EQ(image[r.blockAt + 52], 1); // Nagle as a flag

    // The file carries the sum of the content's bytes in front of it, the content unmoved after it.
    std::int64_t sum = 0;
    for (const char c : image)
        sum += static_cast<unsigned char>(c);
    QByteArray file = image;
    EXPECT_EQ(AnadeChecksum(file), sum);
    EXPECT_EQ(int32At(file, 0), sum);
    EXPECT_EQ(file.mid(4), image);
}

TEST_P(FrameTable, FillerIsWhatTheTypeSays)
{
    const FrameRow& r = *m_row;
    const FrameVariant* v = m_frame;
    const QByteArray filler = build(*v, sample()).mid(64, r.fillerLength);
    QByteArray expected;
    switch (r.number) {
    case 22: expected = QByteArray(60, ' ') + QByteArray("\x32\0\0\0", 4); break; // 60 blanks, keep-alive 50
    case 54: expected = QByteArray("007\0", 4) + QByteArray(28, ' '); break;
    case 76: case 79: case 80: case 82: case 88: case 89: case 90: case 92: case 94:
        expected = QByteArray(r.fillerLength, '\0');
        break;
    default: expected = QByteArray(r.fillerLength, ' '); break;
    }
    EXPECT_EQ(filler.toHex(' '), expected.toHex(' '));
}

TEST_P(FrameTable, TimeOutIsClampedToTheTypesBounds)
{
    const FrameRow& r = *m_row;
    const FrameVariant* v = m_frame;
    const int lower = v->block.lowerBound;
    EXPECT_TRUE(lower == 0 || lower == 1);
    for (const std::int64_t typed : {std::int64_t{-5}, std::int64_t{70000}, std::int64_t{300}}) {
        FrameValues values = sample();
        values.modbus.inactivity = typed;
        values.modbus.keepAlive = typed;
        const QByteArray image = build(*v, values);
        std::int64_t expected = typed < lower ? lower : typed;
        if (typed == 70000 && v->block.upperBound)
            expected = 65535;
        EXPECT_EQ(int32At(image, r.blockAt + 53), expected) << typed;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, FrameTable, ::testing::ValuesIn(everyRowFrame()),
                         [](const auto& p) { return rowName(p.param); });

// Each row carries its own type's frames in variant order, every expected frame is carried by
// its row, and DALI, which has no gateway file, has none.
TEST(FrameTableRows, EachRowCarriesItsOwnFramesAndDaliHasNone)
{
    for (const orv::shell::GatewayType& row : types().rows()) {
        for (std::size_t i = 0; i < row.frames.size(); ++i) {
            SCOPED_TRACE(rowName({row.number, static_cast<int>(i)}));
            ASSERT_NE(row.frames[i], nullptr);
            EXPECT_EQ(row.frames[i]->number, row.number);
            EXPECT_EQ(row.frames[i]->variant, static_cast<int>(i));
        }
    }
    for (const FrameRow& r : kRows)
        EXPECT_NE(rowFrame(r.number, r.variant), nullptr) << r.number << "/" << r.variant;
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
    EXPECT_EQ(int32At(w.bytes(), 128 + 53), 45);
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
    writeFrame(w, *rowFrame(5), QStringLiteral("Modbus"), kWhen, FrameValues{},
               [](FrameBytes& b) { b.fill(3, 'x'); });
    EXPECT_EQ(w.failedFields(), QStringList{QStringLiteral("BloqueModbus")});
    EXPECT_EQ(w.size(), 153);
}

} // namespace
