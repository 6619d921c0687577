#include "core/framefile.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace orv::core;
using orv::test::readAll;
using orv::test::TestEnv;
using orv::test::writeAll;

namespace {

FrameBytes content(const QByteArray& bytes)
{
    FrameBytes b;
    b.raw(bytes);
    return b;
}

class GatewayFile : public ::testing::Test {
protected:
    TestEnv env;
    QString project() const { return env.dir(); }
    QStringList orvnFiles() const { return QDir(project()).entryList({QStringLiteral("*.orvn")}, QDir::Files, QDir::Name); }
};

TEST_F(GatewayFile, WritesChecksumAndContentUnderTheTypeName)
{
    const GeneratedFile f =
        writeGatewayFile(env.services(), project(), QStringLiteral("Modbus"), content(QByteArray("\x01\xFF", 2)));
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.path, env.path(QStringLiteral("Modbus.Orvn")));
    EXPECT_EQ(f.size, 6);
    EXPECT_EQ(f.checksum, 256);
    EXPECT_EQ(readAll(f.path), QByteArray::fromHex("00010000 01FF"));
}

TEST_F(GatewayFile, FailedContentLeavesThePreviousFileAndWritesNone)
{
    writeAll(env.path(QStringLiteral("Modbus.Orvn")), "previous");
    FrameBytes bad;
    bad.raw("abc");
    bad.int16(QStringLiteral("TimeoutPolling"), 40000);
    const GeneratedFile f = writeGatewayFile(env.services(), project(), QStringLiteral("Modbus"), bad);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.error.contains(QStringLiteral("TimeoutPolling"))) << f.error.toStdString();
    EXPECT_EQ(readAll(env.path(QStringLiteral("Modbus.Orvn"))), QByteArray("previous"));
    EXPECT_EQ(orvnFiles(), QStringList{QStringLiteral("Modbus.Orvn")});
}

TEST_F(GatewayFile, OtherLetterCasesOfTheNameAreRemoved)
{
    writeAll(env.path(QStringLiteral("MODBUS.ORVN")), "stale");
    writeAll(env.path(QStringLiteral("modbus.orvn")), "stale");
    writeAll(env.path(QStringLiteral("4Slave.Orvn")), "other type");
    const GeneratedFile f = writeGatewayFile(env.services(), project(), QStringLiteral("Modbus"), content("x"));
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(orvnFiles(), (QStringList{QStringLiteral("4Slave.Orvn"), QStringLiteral("Modbus.Orvn")}));
}

TEST_F(GatewayFile, StaleOtherCaseStaysWhenTheWriteFails)
{
    writeAll(env.path(QStringLiteral("MODBUS.ORVN")), "kept");
    FrameBytes bad;
    bad.byte(QStringLiteral("B-Slave"), 300);
    EXPECT_FALSE(writeGatewayFile(env.services(), project(), QStringLiteral("Modbus"), bad).ok);
    EXPECT_EQ(readAll(env.path(QStringLiteral("MODBUS.ORVN"))), QByteArray("kept"));
}

TEST_F(GatewayFile, AFolderThatCannotBeWrittenIsReportedWithTheSystemsReason)
{
    const QString missing = env.path(QStringLiteral("no/such/folder"));
    const GeneratedFile f = writeGatewayFile(env.services(), missing, QStringLiteral("Modbus"), content("x"));
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(f.error.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(missing).filePath(QStringLiteral("Modbus.Orvn"))));
}

TEST_F(GatewayFile, SummaryNamesSizeChecksumAndPath)
{
    env.services().project.PathProyecto = project();
    GeneraFicheroQuenderlin(env.services(), QStringLiteral("Modbus"), content(QByteArray(300, '\xFF')));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const auto& box = env.dialogs.shown[0];
    const QString path = QDir::toNativeSeparators(env.path(QStringLiteral("Modbus.Orvn")));
    // 300 x 255 = 76500 = 0x12AD4.
    EXPECT_EQ(box.text, env.services().Traduce(QStringLiteral("BytesFichero2")) + QStringLiteral("304. Checksum:12AD4\r")
                            + env.services().Traduce(QStringLiteral("AhoraPuedeEnviaraQuenderlinFichero")) + QStringLiteral("\r")
                            + path);
    EXPECT_EQ(box.icon, 1);
    EXPECT_EQ(box.buttons, 1);
}

TEST_F(GatewayFile, FailureMessageNamesPathAndField)
{
    env.services().project.PathProyecto = project();
    FrameBytes bad;
    bad.byte(QStringLiteral("B-Slave"), 300);
    GeneraFicheroQuenderlin(env.services(), QStringLiteral("4Slave"), bad);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const auto& box = env.dialogs.shown[0];
    const QString path = QDir::toNativeSeparators(env.path(QStringLiteral("4Slave.Orvn")));
    EXPECT_EQ(box.text, env.services().Traduce(QStringLiteral("ErrorAlGenerarFichero")) + path + QStringLiteral("\rError: \r")
                            + env.services().Traduce(QStringLiteral("ValorFueraDeRangoEn")) + QStringLiteral("B-Slave"));
    EXPECT_EQ(box.icon, 3);
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("4Slave.Orvn"))));
}

} // namespace

namespace {

// Each type words its summary its own way; one shape carries them all.
TEST_F(GatewayFile, SummaryShapesOfTheTypes)
{
    auto& s = env.services();
    s.project.PathProyecto = project();
    const auto tr = [&](const char* key) { return s.Traduce(QString::fromLatin1(key)); };
    const QString path = QDir::toNativeSeparators(env.path(QStringLiteral("T.Orvn")));
    struct Case {
        const char* name;
        FileSummary summary;
        QString expected; // the text before the length, and the closing text
        QString closing;
    };
    const Case cases[] = {
        {"the landed default", {}, tr("BytesFichero2"), tr("AhoraPuedeEnviaraQuenderlinFichero")},
        {"KNX: counts, the short length key and A20",
         {QStringLiteral("Grupos KNX:2 Add.Listen:0. Puntos1 Regs.ModBus:1"), QStringLiteral("BytesFichero"),
          QStringLiteral("A20")},
         QStringLiteral("Grupos KNX:2 Add.Listen:0. Puntos1 Regs.ModBus:1") + tr("BytesFichero"),
         tr("A20")},
        {"Esser: points on a line of their own",
         {tr("Puntos") + QStringLiteral("12. \r")},
         tr("Puntos") + QStringLiteral("12. \r") + tr("BytesFichero2"),
         tr("AhoraPuedeEnviaraQuenderlinFichero")},
        {"M-Bus: the short length key with the usual closing",
         {QStringLiteral("Dispositivos:1 Senyales:2 ModBus Addresses:3"), QStringLiteral("BytesFichero")},
         QStringLiteral("Dispositivos:1 Senyales:2 ModBus Addresses:3") + tr("BytesFichero"),
         tr("AhoraPuedeEnviaraQuenderlinFichero")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        GeneraFicheroQuenderlin(s, QStringLiteral("T"), content(QByteArray(3, '\x10')), c.summary);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        // 3 x 16 = 48 = 0x30; the file is 7 bytes.
        EXPECT_EQ(env.dialogs.shown[0].text, c.expected + QStringLiteral("7. Checksum:30\r") + c.closing + u'\r' + path);
        EXPECT_EQ(env.dialogs.shown[0].icon, 1);
    }

    // The failure box is the same whatever the summary.
    env.dialogs.shown.clear();
    FrameBytes bad;
    bad.uint16(QStringLiteral("Ciclo"), 70000);
    GeneraFicheroQuenderlin(s, QStringLiteral("T"), bad,
                            {QStringLiteral("lead"), QStringLiteral("BytesFichero"), QStringLiteral("A20")});
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("ErrorAlGenerarFichero") + path + QStringLiteral("\rError: \r")
                                             + tr("ValorFueraDeRangoEn") + QStringLiteral("Ciclo"));
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
}

} // namespace
