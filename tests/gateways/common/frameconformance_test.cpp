#include "frameconformance.h"
#include "bytes.h"

#include "core/framebytes.h"
#include "core/protocols.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <string>

// Every frame a type's file test states, checked the same way: the first line, the filler, the
// Modbus block at its offset, the time-out within the type's bounds, the own part, and the
// checksum in front of the content.

using namespace orv::core;
using orv::test::ExpectedFrame;

namespace {

const QDateTime kWhen(QDate(2026, 3, 4), QTime(5, 6, 7));

class FrameConformance : public ::testing::TestWithParam<ExpectedFrame> {
protected:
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

    static QByteArray build(const FrameVariant& v, const FrameValues& values)
    {
        FrameBytes w;
        writeFrame(w, v, typeName(v.number), kWhen, values, [&v](FrameBytes& b) { b.fill(v.block.length - 57, '\x7F'); });
        EXPECT_FALSE(w.failed()) << w.failedFields().join(u',').toStdString();
        return w.bytes();
    }
};

TEST_P(FrameConformance, OffsetsAndHeaderAreTheTypes)
{
    const ExpectedFrame& r = GetParam();
    const FrameVariant& v = r.frame();
    EXPECT_EQ(v.fillerOffset(), 64);
    EXPECT_EQ(v.blockOffset(), r.blockAt);
    EXPECT_EQ(v.blockOffset() - v.fillerOffset(), r.filler.size());
    EXPECT_EQ(v.block.length, r.blockLength);
    EXPECT_EQ(v.tailOffset(), r.tailAt);
    EXPECT_EQ(v.frameLength(), r.ownPartAt);
    EXPECT_EQ(v.ownPartAt, r.ownPartAt);
    EXPECT_EQ(v.hasOwnPart, r.ownPart);

    const QByteArray image = build(v, sample());
    ASSERT_EQ(image.size(), r.ownPartAt);
    const QByteArray start = QByteArray(r.headerStart) + "2026/03/04 05:06:07";
    EXPECT_EQ(image.left(start.size()), start);
    const QByteArray lineEnd = r.lineEnd.isEmpty() ? QByteArray(62 - start.size(), r.linePad) + "\r\n" : r.lineEnd;
    EXPECT_EQ(image.mid(start.size(), 64 - start.size()).toHex(' '), lineEnd.toHex(' '));
    EXPECT_EQ(image.mid(64, r.filler.size()).toHex(' '), r.filler.toHex(' '));
    // The block starts with the gateway's address wherever the filler leaves it.
    EXPECT_EQ(image.mid(r.blockAt, 9), QByteArray("10.1.2.3\0", 9));
    EXPECT_EQ(orv::test::int32At(image, r.blockAt + 48), 1502);
    EXPECT_EQ(image[r.blockAt + 52], 1); // Nagle as a flag

    // The file carries the sum of the content's bytes in front of it, the content unmoved after it.
    std::int64_t sum = 0;
    for (const char c : image)
        sum += static_cast<unsigned char>(c);
    QByteArray file = image;
    EXPECT_EQ(AnadeChecksum(file), sum);
    EXPECT_EQ(orv::test::int32At(file, 0), sum);
    EXPECT_EQ(file.mid(4), image);
}

TEST_P(FrameConformance, TimeOutIsClampedToTheTypesBounds)
{
    const ExpectedFrame& r = GetParam();
    const FrameVariant& v = r.frame();
    const int lower = v.block.lowerBound;
    EXPECT_TRUE(lower == 0 || lower == 1);
    for (const std::int64_t typed : {std::int64_t{-5}, std::int64_t{70000}, std::int64_t{300}}) {
        FrameValues values = sample();
        values.modbus.inactivity = typed;
        values.modbus.keepAlive = typed;
        const QByteArray image = build(v, values);
        std::int64_t expected = typed < lower ? lower : typed;
        if (typed == 70000 && v.block.upperBound)
            expected = 65535;
        EXPECT_EQ(orv::test::int32At(image, r.blockAt + 53), expected) << typed;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, FrameConformance, ::testing::ValuesIn(orv::test::expectedFrames()),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
