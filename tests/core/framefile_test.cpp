/*
 * Tests for writing gateway configuration files. writeGatewayFile turns a FrameBytes buffer into
 * "<type>.Orvn" in a project folder and returns a GeneratedFile with ok, error, path, size and
 * checksum. GeneraFicheroQuenderlin does the same write and reports it in one dialog built from
 * translated keys and an optional FileSummary. A buffer whose fields failed is not written; it
 * keeps its faults, and failedFieldsText turns them into the error text, optionally through a
 * FieldNamer. The tests pin the file layout, the checksum, the removal of differently cased names,
 * what survives a failed write and the exact wording of both dialogs.
 */
#include "core/framefile.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace orv::core;
using orv::test::readAll;
using orv::test::TestEnv;
using orv::test::writeAll;

namespace {

// Wraps raw bytes in a FrameBytes with no named fields, so the content has no field that can fail.
FrameBytes content(const QByteArray& bytes)
{
    FrameBytes b;
    b.raw(bytes);
    return b;
}

// Each test gets a fresh TestEnv whose folder serves as the project folder.
class GatewayFile : public ::testing::Test {
protected:
    TestEnv env;
    QString project() const { return env.dir(); }
    // QDir name filters ignore letter case by default, so the lowercase pattern also lists
    // "Modbus.Orvn" and "MODBUS.ORVN", and sorting by name gives the expected lists a fixed order.
    QStringList orvnFiles() const { return QDir(project()).entryList({QStringLiteral("*.orvn")}, QDir::Files, QDir::Name); }
};

TEST_F(GatewayFile, WritesChecksumAndContentUnderTheTypeName)
{
    // The two content bytes 0x01 and 0xFF sum to 256, which is the checksum, and the file holds
    // those 2 bytes behind a 4-byte head, 6 bytes in all.
    const GeneratedFile f =
        writeGatewayFile(env.services(), project(), QStringLiteral("Modbus"), content(QByteArray("\x01\xFF", 2)));
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(f.path, env.path(QStringLiteral("Modbus.Orvn")));
    EXPECT_EQ(f.size, 6);
    EXPECT_EQ(f.checksum, 256);
    // The head reads 00 01 00 00, which is 256 written low byte first over four bytes, and the
    // content follows unchanged.
    EXPECT_EQ(readAll(f.path), QByteArray::fromHex("00010000 01FF"));
}

TEST_F(GatewayFile, FailedContentLeavesThePreviousFileAndWritesNone)
{
    // A file already under the target name must survive a failed write untouched.
    writeAll(env.path(QStringLiteral("Modbus.Orvn")), "previous");
    FrameBytes bad;
    bad.raw("abc");
    // 40000 exceeds the signed 16-bit maximum of 32767, so the buffer carries a fault for
    // TimeoutPolling.
    bad.int16(QStringLiteral("TimeoutPolling"), 40000);
    const GeneratedFile f = writeGatewayFile(env.services(), project(), QStringLiteral("Modbus"), bad);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.error.contains(QStringLiteral("TimeoutPolling"))) << f.error.toStdString();
    EXPECT_EQ(readAll(env.path(QStringLiteral("Modbus.Orvn"))), QByteArray("previous"));
    // Only the old file is in the folder, so a failed write leaves no partial or side file behind.
    EXPECT_EQ(orvnFiles(), QStringList{QStringLiteral("Modbus.Orvn")});
}

TEST_F(GatewayFile, OtherLetterCasesOfTheNameAreRemoved)
{
    // Both files differ from "Modbus.Orvn" only in letter case and go when the write succeeds,
    // while a file of another type name stays.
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
    // 300 does not fit a byte field, so the write fails before any file of another case would be
    // removed.
    bad.byte(QStringLiteral("B-Slave"), 300);
    EXPECT_FALSE(writeGatewayFile(env.services(), project(), QStringLiteral("Modbus"), bad).ok);
    // Files of another case are only removed when the write succeeds.
    EXPECT_EQ(readAll(env.path(QStringLiteral("MODBUS.ORVN"))), QByteArray("kept"));
}

TEST_F(GatewayFile, AFolderThatCannotBeWrittenIsReportedWithTheSystemsReason)
{
    // The folder does not exist, so the file cannot be opened and the error comes from the system
    // rather than from a field fault.
    const QString missing = env.path(QStringLiteral("no/such/folder"));
    const GeneratedFile f = writeGatewayFile(env.services(), missing, QStringLiteral("Modbus"), content("x"));
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(f.error.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(missing).filePath(QStringLiteral("Modbus.Orvn"))));
}

TEST_F(GatewayFile, SummaryNamesSizeChecksumAndPath)
{
    // GeneraFicheroQuenderlin takes its folder from the project's PathProyecto rather than from a
    // parameter.
    env.services().project.PathProyecto = project();
    // 300 bytes of 0xFF give a 304-byte file once the 4-byte head is added.
    GeneraFicheroQuenderlin(env.services(), QStringLiteral("Modbus"), content(QByteArray(300, '\xFF')));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const auto& box = env.dialogs.shown[0];
    const QString path = QDir::toNativeSeparators(env.path(QStringLiteral("Modbus.Orvn")));
    // 300 x 255 = 76500 = 0x12AD4.
    EXPECT_EQ(box.text, env.services().Traduce(QStringLiteral("BytesFichero2")) + QStringLiteral("304. Checksum:12AD4\r")
                            + env.services().Traduce(QStringLiteral("AhoraPuedeEnviaraQuenderlinFichero")) + QStringLiteral("\r")
                            + path);
    // The success box uses icon 1; the failure box in the next test uses icon 3.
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
    // The failure text joins the translated lead, the native path, "\rError: " and the fault lines
    // that failedFieldsText builds.
    EXPECT_EQ(box.text, env.services().Traduce(QStringLiteral("ErrorAlGenerarFichero")) + path + QStringLiteral("\rError: ")
                            + env.services().Traduce(QStringLiteral("ValorFueraDeRangoEn")) + QStringLiteral("B-Slave"));
    EXPECT_EQ(box.icon, 3);
    // No file is created when the content fails.
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("4Slave.Orvn"))));
}

// The failure tells each kind of fault on a line of its own, in the order the kinds first
// failed, with the fields as the namer words them.
TEST_F(GatewayFile, FailedFieldsAreToldByTheirFault)
{
    // tr translates a language key; bracketed is a namer that wraps each field name in angle
    // brackets.
    const auto tr = [this](const char* key) { return env.services().Traduce(QString::fromLatin1(key)); };
    const auto bracketed = [](const QString& field) { return QLatin1Char('<') + field + QLatin1Char('>'); };
    // Each case fills a buffer, then checks that failedFieldsText and the error of a write with
    // the same buffer give the same text.
    struct Case {
        const char* name;
        std::function<void(FrameBytes&)> write;
        QString text;
        bool named = false; // the fields go through the namer
    };
    const Case cases[] = {
        {"a number beyond its field is out of range", [](FrameBytes& b) { b.byte(QStringLiteral("A"), 256); },
         tr("ValorFueraDeRangoEn") + QStringLiteral("A")},
        {"each kind on its own line, in the order the kinds first failed",
         [](FrameBytes& b) {
             b.fail(QStringLiteral("A"), 1, FieldFault::NotValid);
             b.int16(QStringLiteral("B"), 40000);
             b.fail(QStringLiteral("C"), 1, FieldFault::NotValid);
             b.fail(QStringLiteral("D"), 0, FieldFault::Empty);
         },
         tr("ValorNoValidoEn") + QStringLiteral("A; C\r") + tr("ValorFueraDeRangoEn") + QStringLiteral("B\r") + tr("CampoVacioEn")
             + QStringLiteral("D")},
        {"a value written twice is named once, by its first fault",
         [](FrameBytes& b) {
             // -1 is out of range for a byte, so the later NotValid fault for Paridad is dropped
             // and the name appears only once.
             b.byte(QStringLiteral("Paridad"), -1);
             b.fail(QStringLiteral("Paridad"), 1, FieldFault::NotValid);
         },
         tr("ValorFueraDeRangoEn") + QStringLiteral("Paridad")},
        {"the namer words every field", [](FrameBytes& b) { b.uint16(QStringLiteral("A"), -1); },
         tr("ValorFueraDeRangoEn") + QStringLiteral("<A>"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameBytes bad;
        c.write(bad);
        // The size is taken first to show that neither failedFieldsText nor a failed write adds to
        // or trims the buffer.
        const qsizetype size = bad.size();
        EXPECT_EQ(failedFieldsText(env.services(), bad, c.named ? FieldNamer(bracketed) : FieldNamer()), c.text);
        const GeneratedFile f =
            writeGatewayFile(env.services(), project(), QStringLiteral("T"), bad, c.named ? FieldNamer(bracketed) : FieldNamer());
        EXPECT_EQ(f.error, c.text);
        EXPECT_EQ(bad.size(), size);
    }
}

// The fault of a number text a field cannot take.
TEST(FieldFaults, OfANumberText)
{
    struct Case {
        const char* name;
        const char* text;
        FieldFault fault;
    };
    // Blank text counts as empty even when it holds spaces. A text that starts like a number, even
    // one followed by letters or made of only a sign and a point, counts as out of range rather
    // than not valid.
    const Case cases[] = {
        {"blank is empty", "  ", FieldFault::Empty},
        {"letters are not valid", "ZZ", FieldFault::NotValid},
        {"a sign alone is not valid", "-", FieldFault::NotValid},
        {"a number is out of range", "300", FieldFault::OutOfRange},
        {"a number with letters after it is out of range", " 40x", FieldFault::OutOfRange},
        {"a sign and a point begin a number", "-.5", FieldFault::OutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numberTextFault(QString::fromLatin1(c.text)), c.fault);
    }
}

} // namespace

namespace {

// Each type words its summary its own way; one shape carries them all.
TEST_F(GatewayFile, SummaryShapesOfTheTypes)
{
    // Each case calls GeneraFicheroQuenderlin with a FileSummary of lead text, length key and
    // closing key, and clears the recorded dialogs first so each check sees one box.
    auto& s = env.services();
    s.project.PathProyecto = project();
    const auto tr = [&](const char* key) { return s.Traduce(QString::fromLatin1(key)); };
    const QString path = QDir::toNativeSeparators(env.path(QStringLiteral("T.Orvn")));
    struct Case {
        const char* name;
        // A default summary gives no lead, the key BytesFichero2 and the closing key
        // AhoraPuedeEnviaraQuenderlinFichero. The lead is used as given, while the two keys are
        // translated.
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
        // The content is the same in every case, so only the summary changes the text.
        GeneraFicheroQuenderlin(s, QStringLiteral("T"), content(QByteArray(3, '\x10')), c.summary);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        // 3 x 16 = 48 = 0x30; the file is 7 bytes.
        EXPECT_EQ(env.dialogs.shown[0].text, c.expected + QStringLiteral("7. Checksum:30\r") + c.closing + u'\r' + path);
        EXPECT_EQ(env.dialogs.shown[0].icon, 1);
    }

    // The failure box is the same whatever the summary.
    env.dialogs.shown.clear();
    FrameBytes bad;
    // 70000 exceeds 65535, the unsigned 16-bit maximum, so the write fails and the summary passed
    // with it goes unused.
    bad.uint16(QStringLiteral("Ciclo"), 70000);
    GeneraFicheroQuenderlin(s, QStringLiteral("T"), bad,
                            {QStringLiteral("lead"), QStringLiteral("BytesFichero"), QStringLiteral("A20")});
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("ErrorAlGenerarFichero") + path + QStringLiteral("\rError: ")
                                             + tr("ValorFueraDeRangoEn") + QStringLiteral("Ciclo"));
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
}

} // namespace
