/*
 * Tests the project's tab-separated data files and tables. Datos_Graba writes a file named from a
 * protocol number into the project folder: three header lines (PROTOCOLO=number-TYPE, VERSION=,
 * CAMPOS=), a title row, then the rows, with every cell followed by a TAB and every line by CR LF.
 * Datos_Lee checks those headers against the asked number and version and returns the rows without
 * the title and without their first cell. Tabla_Lee reads a plain table from a chosen cell onward.
 * Faults show through TestEnv's scripted dialogs, and damaged lines are collected in a LoadReport
 * that is shown once as a single box.
 */
#include "core/datafile.h"
#include "core/loadreport.h"
#include "failurebox.h"
#include "testenv.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using orv::core::DataRows;
using orv::core::ScriptedDialogs;
using orv::core::SysIcon;
using orv::test::TestEnv;

namespace {

const QString kRuz2 = QStringLiteral("RUZ.2.0");

class DataFile : public ::testing::Test {
protected:
    TestEnv env;
    QString project;

    // Each test gets its own empty folder P inside the environment's directory, set as the project
    // path that the readers and writers use.
    void SetUp() override
    {
        QDir(env.dir()).mkdir(QStringLiteral("P"));
        project = env.path(QStringLiteral("P"));
        env.services().project.PathProyecto = project;
    }
    QString file(const QString& name) const { return QDir(project).filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const { orv::test::writeAll(file(name), bytes); }

    // A KNX data file with the given second and third lines and table rows.
    void writeKnx(const QByteArray& line2, const QByteArray& line3, const QByteArray& rows = {}) const
    {
        writeFile(QStringLiteral("KNX.DAT"), "PROTOCOLO=47-KNX\r\n" + line2 + "\r\n" + line3 + "\r\nN\tA\tB\tC\t\r\n" + rows);
    }
    // Expects exactly one recorded box and prints every text otherwise. It returns the last box,
    // so a wrong count still leaves something to compare.
    const ScriptedDialogs::Shown& onlyBox() const
    {
        EXPECT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
        return env.dialogs.shown.back();
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
};

// A title row and two rows that exercise the writer's clean-up: blanks trimmed at cell ends, an
// empty cell, an all-blank cell, and a TAB and a CR LF inside cells.
DataRows sample()
{
    return {
        {QStringLiteral("N"), QStringLiteral("Nombre"), QStringLiteral("Grupo"), QStringLiteral("Tipo"),
         QStringLiteral("Activa")},
        {QStringLiteral("1"), QStringLiteral(" 12 "), QString(), QStringLiteral("   "), QStringLiteral("1-Si")},
        {QStringLiteral("2"), QStringLiteral("a\tb"), QStringLiteral("c\r\nd"), QStringLiteral("x"), QStringLiteral("0-No")},
    };
}

TEST_F(DataFile, WriterLaysOutHeaderTitleAndRowsByteForByte)
{
    ASSERT_TRUE(orv::core::Datos_Graba(env.services(), 47, kRuz2, sample()));
    EXPECT_TRUE(env.dialogs.shown.empty());
    // Number 47 writes KNX.dat. Each cell is trimmed, and each inner TAB, CR or LF becomes a blank
    // ("a\tb" gives "a b", "c\r\nd" gives "c  d"). CAMPOS counts the five cells of the title row.
    EXPECT_EQ(orv::test::readAll(file(QStringLiteral("KNX.dat"))), QByteArray("PROTOCOLO=47-KNX\r\n"
                                                                              "VERSION=RUZ.2.0\r\n"
                                                                              "CAMPOS=5\r\n"
                                                                              "N\tNombre\tGrupo\tTipo\tActiva\t\r\n"
                                                                              "1\t12\t\t\t1-Si\t\r\n"
                                                                              "2\ta b\tc  d\tx\t0-No\t\r\n"));
}

// A TAB, CR or LF at a cell's ends is a blank like any other and goes with the trimming; the
// text goes out in Windows-1252, '?' for what the code page lacks.
TEST_F(DataFile, WriterTrimsLineBreaksAtCellEndsAndWritesTheCodePage)
{
    const DataRows grid = {{QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                           {QStringLiteral("\t1\r"), QStringLiteral(" \n\t "), QStringLiteral("\r\nx \ty\n "),
                            QStringLiteral("\u20AC\u00E9\u03A9")}};
    ASSERT_TRUE(orv::core::Datos_Graba(env.services(), 47, kRuz2, grid));
    // Worked through the code page: € becomes byte 0x80 and é 0xE9, while Ω, which Windows-1252
    // lacks, becomes '?'.
    EXPECT_EQ(orv::test::readAll(file(QStringLiteral("KNX.dat"))), QByteArray("PROTOCOLO=47-KNX\r\n"
                                                                              "VERSION=RUZ.2.0\r\n"
                                                                              "CAMPOS=4\r\n"
                                                                              "N\tA\tB\tC\t\r\n"
                                                                              "1\t\tx  y\t\x80\xE9?\t\r\n"));
}

TEST_F(DataFile, WriterLeavesOutRowsWhoseLastCellReadsZeroUnlessAllAreAsked)
{
    // With false, a row is dropped when its last cell reads as zero. That covers " 0 ", an empty
    // cell and the short row with no last cell, but not "0.5" or "1-Si". Number 13 writes
    // Fidelio.dat.
    DataRows grid = {{QStringLiteral("N"), QStringLiteral("Activa")},
                     {QStringLiteral("1"), QStringLiteral("1-Si")},
                     {QStringLiteral("2"), QStringLiteral(" 0 ")},
                     {QStringLiteral("3"), QString()},
                     {QStringLiteral("4")}, // short row: its last cell is empty
                     {QStringLiteral("5"), QStringLiteral("0.5")}};
    ASSERT_TRUE(orv::core::Datos_Graba(env.services(), 13, QStringLiteral("1.0"), grid, false));
    EXPECT_EQ(orv::test::readAll(file(QStringLiteral("Fidelio.dat"))),
              QByteArray("PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=2\r\nN\tActiva\t\r\n1\t1-Si\t\r\n5\t0.5\t\r\n"));
}

TEST_F(DataFile, WriterReplacesTheFileWhateverItsCaseAndReadsBackWhatItSaved)
{
    // A file whose name differs only in case is overwritten in place: the folder still holds one
    // file, under its old name knx.DAT.
    writeFile(QStringLiteral("knx.DAT"), "old");
    ASSERT_TRUE(orv::core::Datos_Graba(env.services(), 47, kRuz2, sample()));
    EXPECT_EQ(QDir(project).entryList(QDir::Files), QStringList{QStringLiteral("knx.DAT")});

    DataRows rows;
    // Reading back drops the title and each row's first cell, and gives the cells exactly as the
    // writer cleaned them.
    ASSERT_TRUE(orv::core::Datos_Lee(env.services(), 47, kRuz2, rows));
    const DataRows expected = {
        {QStringLiteral("12"), QString(), QString(), QStringLiteral("1-Si")},
        {QStringLiteral("a b"), QStringLiteral("c  d"), QStringLiteral("x"), QStringLiteral("0-No")},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(DataFile, WriterThatCannotCreateTheFileSaysSoWithThePath)
{
    // The project folder does not exist, and the writer must report that instead of creating the
    // folder.
    env.services().project.PathProyecto = env.path(QStringLiteral("missing"));
    EXPECT_FALSE(orv::core::Datos_Graba(env.services(), 47, kRuz2, sample()));
    const auto& box = onlyBox();
    EXPECT_EQ(box.kind, ScriptedDialogs::Shown::Program);
    EXPECT_EQ(box.icon, 3);
    // The text holds the translated key, the native path, and "Error: " followed by the system's
    // reason, on CR-separated lines.
    EXPECT_TRUE(box.text.startsWith(tr("NoSePuedeGrabar") + u'\r'
                                    + QDir::toNativeSeparators(env.path(QStringLiteral("missing/KNX.dat")))
                                    + QStringLiteral("\rError: ")))
        << box.text.toStdString();
    EXPECT_FALSE(orv::test::errorOnLastLine(box.text).isEmpty()) << box.text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("missing"))));
}

struct VersionCase {
    const char* name;
    const char* fileVersion;
    const char* asked;
    bool accepted;
};
// PrintTo lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataFileVersion : public DataFile, public ::testing::WithParamInterface<VersionCase> { };

TEST_P(DataFileVersion, SecondLineMustHoldTheAskedVersion)
{
    const VersionCase& c = GetParam();
    writeKnx(QByteArray("VERSION=") + c.fileVersion, "CAMPOS=4", "1\ta\tb\tc\t\r\n");
    DataRows rows = {{QStringLiteral("before")}};
    // A refused file leaves the caller's rows as they were; an accepted one replaces them with its
    // single row.
    EXPECT_EQ(orv::core::Datos_Lee(env.services(), 47, QString::fromLatin1(c.asked), rows), c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(env.dialogs.shown.empty());
        EXPECT_EQ(rows.size(), 1);
    } else {
        EXPECT_EQ(rows, DataRows{{QStringLiteral("before")}});
        EXPECT_EQ(onlyBox().text, tr("LaVersionDelFicheroDeConfiguracionDe") + QStringLiteral("KNX") + tr("NoEsCorrecta") + u'\r'
                                      + QDir::toNativeSeparators(file(QStringLiteral("KNX.DAT"))) + u'\r'
                                      + QStringLiteral("VERSION=") + QString::fromLatin1(c.fileVersion));
        EXPECT_EQ(onlyBox().icon, static_cast<int>(SysIcon::Critical));
    }
}

// An asked version without a prefix, such as "1.0", accepts the bare text as well as the RUZ. and
// TREND. forms. A prefixed ask must match the file's text exactly, capitals included.
INSTANTIATE_TEST_SUITE_P(Matrix, DataFileVersion,
                         ::testing::Values(VersionCase{"1_0 accepts RUZ 1 0", "RUZ.1.0", "1.0", true},
                                           VersionCase{"1_0 accepts TREND 1 0", "TREND.1.0", "1.0", true},
                                           VersionCase{"1_0 accepts 1 0", "1.0", "1.0", true},
                                           VersionCase{"1_0 refuses RUZ 2 0", "RUZ.2.0", "1.0", false},
                                           VersionCase{"RUZ 1 0 refuses RUZ 2 0", "RUZ.2.0", "RUZ.1.0", false},
                                           VersionCase{"RUZ 2 0 accepts RUZ 2 0", "RUZ.2.0", "RUZ.2.0", true},
                                           VersionCase{"match is case sensitive", "ruz.2.0", "RUZ.2.0", false}),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

struct FirstLineCase {
    const char* name;
    const char* line1;
    bool accepted;
    const char* shown = nullptr; // how the box shows the line; nullptr: as it stands
};
void PrintTo(const FirstLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataFileFirstLine : public DataFile, public ::testing::WithParamInterface<FirstLineCase> { };

TEST_P(DataFileFirstLine, FirstLineMustNameNumberAndTypeInCapitals)
{
    const FirstLineCase& c = GetParam();
    // Only the first line varies; the rest is a valid RUZ.2.0 header with a title row T.
    writeFile(QStringLiteral("KNX.DAT"), QByteArray(c.line1) + "\r\nVERSION=RUZ.2.0\r\nCAMPOS=3\r\nT\r\n");
    DataRows rows;
    EXPECT_EQ(orv::core::Datos_Lee(env.services(), 47, kRuz2, rows), c.accepted);
    if (!c.accepted) {
        EXPECT_EQ(onlyBox().text, tr("ElFicheroDeConfiguracionDe") + QStringLiteral("KNX") + tr("NoEsElCorrecto") + u'\r'
                                      + QDir::toNativeSeparators(file(QStringLiteral("KNX.DAT"))) + u'\r'
                                      + QString::fromLatin1(c.shown ? c.shown : c.line1));
    }
}

// The line only has to contain "PROTOCOLO=47-KNX" somewhere, in capitals. In the box, control
// bytes and the bytes 0x7F and 0x81 show as \x escapes, and a long line is cut to its first 80
// characters.
INSTANTIATE_TEST_SUITE_P(Checks, DataFileFirstLine,
                         ::testing::Values(FirstLineCase{"exact line", "PROTOCOLO=47-KNX", true},
                                           FirstLineCase{"text around the name", "xPROTOCOLO=47-KNX tail", true},
                                           FirstLineCase{"other type name", "PROTOCOLO=47-LON", false},
                                           FirstLineCase{"other number", "PROTOCOLO=46-KNX", false},
                                           FirstLineCase{"small letters", "PROTOCOLO=47-knx", false},
                                           FirstLineCase{"empty line", "", false},
                                           FirstLineCase{"control bytes of a garbage file are shown escaped",
                                                         "\x7f"
                                                         "ELF\x01\x02\x1b[2J\x81",
                                                         false, "\\x7fELF\\x01\\x02\\x1b[2J\\x81"},
                                           FirstLineCase{"a long line is shown by its start",
                                                         "0123456789012345678901234567890123456789"
                                                         "0123456789012345678901234567890123456789tail",
                                                         false,
                                                         "0123456789012345678901234567890123456789"
                                                         "0123456789012345678901234567890123456789"}),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

struct FieldsCase {
    const char* name;
    const char* line3;
};
void PrintTo(const FieldsCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataFileBadCampos : public DataFile, public ::testing::WithParamInterface<FieldsCase> { };

TEST_P(DataFileBadCampos, IsAFormatErrorNotAnAllocation)
{
    // The row under the header holds only two cells. The judgement rests on the CAMPOS line alone.
    writeKnx("VERSION=RUZ.2.0", GetParam().line3, "1\ta\t\r\n");
    DataRows rows = {{QStringLiteral("before")}};
    EXPECT_FALSE(orv::core::Datos_Lee(env.services(), 47, kRuz2, rows));
    EXPECT_EQ(rows, DataRows{{QStringLiteral("before")}});
    EXPECT_TRUE(onlyBox().text.startsWith(tr("LaVersionDelFicheroDeConfiguracionDe") + QStringLiteral("KNX")));
    EXPECT_TRUE(onlyBox().text.endsWith(u'\r' + QString::fromLatin1(GetParam().line3)));
}

// Rejected: 0, -1 and 1, the huge 2000000000, 1e300, a value that is not a number, a prefix before
// CAMPOS and another key. All of them give the version box, not an allocation.
INSTANTIATE_TEST_SUITE_P(Values, DataFileBadCampos,
                         ::testing::Values(FieldsCase{"zero", "CAMPOS=0"}, FieldsCase{"minus one", "CAMPOS=-1"},
                                           FieldsCase{"one column only", "CAMPOS=1"}, FieldsCase{"huge", "CAMPOS=2000000000"},
                                           FieldsCase{"beyond every integer", "CAMPOS=1e300"},
                                           FieldsCase{"no number", "CAMPOS=abc"}, FieldsCase{"not at the start", "XCAMPOS=5"},
                                           FieldsCase{"missing", "COLUMNS=5"}),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST_F(DataFile, AFileAnnouncingMoreCellsThanAnyTableIsAFormatError)
{
    // Short lines under a wide announcement would each be filled to 999 cells.
    QByteArray body;
    // 10,011 short lines under CAMPOS=1000 would be filled to about ten million empty cells if the
    // file were accepted.
    for (int i = 0; i < 10'011; ++i)
        body += "x\r\n";
    writeKnx("VERSION=RUZ.2.0", "CAMPOS=1000", body);
    DataRows rows = {{QStringLiteral("before")}};
    EXPECT_FALSE(orv::core::Datos_Lee(env.services(), 47, kRuz2, rows));
    EXPECT_EQ(rows, DataRows{{QStringLiteral("before")}});
    EXPECT_TRUE(onlyBox().text.startsWith(tr("LaVersionDelFicheroDeConfiguracionDe") + QStringLiteral("KNX")));
}

TEST_F(DataFile, RowsAreCutOrFilledToTheAnnouncedColumns)
{
    writeKnx("VERSION=RUZ.2.0", "CAMPOS=4",
             "1\ta\r\n"               // short: missing cells empty
             "2\ta\tb\tc\td\te\t\r\n" // long: extra cells ignored
             "\r\n"                   // no text: a row of empty cells
             "4\tx\ty\tz\r\n"         // no final TAB
             "9\t \tq \t\t\r\n");     // cells are taken as they are
    DataRows rows;
    orv::core::LoadReport report;
    // An asked "2.0" accepts the file's RUZ.2.0, as a version without a prefix does.
    ASSERT_TRUE(orv::core::Datos_Lee(env.services(), 47, QStringLiteral("2.0"), rows, &report));
    const DataRows expected = {
        {QStringLiteral("a"), QString(), QString()},
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
        {QString(), QString(), QString()},
        {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")},
        {QStringLiteral(" "), QStringLiteral("q "), QString()},
    };
    // CAMPOS=4 gives three cells a row once the row number is dropped.
    EXPECT_EQ(rows, expected);
    // A short line only left its last cells out, the empty line holds none, and a line without
    // its final TAB has all its cells: none of them is damage.
    EXPECT_EQ(report.count(), 0);
    EXPECT_TRUE(report.show(env.services()).isEmpty());
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// Text where the row number belongs is no point row: noted, for the loader to leave out, with
// the path and the first such line in one box that says so.
TEST_F(DataFile, ALineWithTextForItsRowNumberIsNotedAsLeftOut)
{
    writeKnx("VERSION=RUZ.2.0", "CAMPOS=4",
             "1	a	b	c	\r\n2	short\r\ngarbage\r\nmore	x	y	z	\r\n");
    DataRows rows;
    orv::core::LoadReport report;
    ASSERT_TRUE(orv::core::Datos_Lee(env.services(), 47, kRuz2, rows, &report));
    ASSERT_EQ(rows.size(), 4) << "every line still gives its row, for the line numbers";
    EXPECT_FALSE(report.contains(orv::core::dataLineNumber(1)));
    EXPECT_TRUE(report.contains(orv::core::dataLineNumber(2)));
    EXPECT_TRUE(report.contains(orv::core::dataLineNumber(3)));
    report.show(env.services());
    EXPECT_EQ(onlyBox().text, tr("AlgunDatoIncorrecto") + u'\r' + QDir::toNativeSeparators(file(QStringLiteral("KNX.DAT")))
                                  + u'\r' + tr("LineasNoLeidas") + QStringLiteral("2") + u'\r' + tr("PrimeraLineaNoLeida")
                                  + QStringLiteral("7: garbage") + u'\r' + tr("LineasOmitidas"));
}

// Every reader of a table file tells of the lines it could not read in one box once it has read
// them all: how many there were and the first, whatever the reader's caller adds to them. What
// such files rightly hold (title lines, blank lines, a map's block markers, rows whose last
// cells were left out) is no damage.
TEST_F(DataFile, DamagedLinesAreToldOnceWithTheirCountAndTheFirst)
{
    const QString lines = tr("LineasNoLeidas");
    const QString first = tr("PrimeraLineaNoLeida");
    // A KNX data file of three columns with these table rows, read and its report shown.
    const auto dataFile = [&](const QByteArray& body) {
        // CAMPOS=3 means a whole row holds a number and two cells. So "2\tc" without its line end
        // counts as cut, while "2\tc\td" is whole; in the box, TABs read as blanks.
        writeKnx("VERSION=RUZ.2.0", "CAMPOS=3", body);
        DataRows rows;
        orv::core::LoadReport report;
        EXPECT_TRUE(orv::core::Datos_Lee(env.services(), 47, kRuz2, rows, &report));
        report.show(env.services());
    };
    // A map of four columns, every line after the first read as a row.
    const auto mapFile = [&](const QByteArray& bytes, bool conPrimera = true) {
        writeFile(QStringLiteral("Map.dat"), bytes);
        DataRows rows;
        EXPECT_TRUE(orv::core::Tabla_Lee(env.services(), 4, QStringLiteral("Map.dat"), rows, conPrimera));
        // Every line except the title gives a row, so the rows number one less than the LF count
        // of files whose lines all end with LF.
        EXPECT_EQ(rows.size(), bytes.count('\n') - 1) << "every line still gives its row";
    };
    struct Case {
        const char* name;
        std::function<void()> read;
        QString tail; // what the box ends with; empty: no box
    };
    // What a data file's box ends with: its lines are left out of the table.
    const QString leftOut = u'\r' + tr("LineasOmitidas");
    const Case cases[] = {
        {"a whole data file says nothing", [&] { dataFile("1\ta\tb\t\r\n2\tc\td\t\r\n"); }, {}},
        {"a data file cut in its last line tells that line", [&] { dataFile("1\ta\tb\t\r\n2\tc"); },
         lines + QStringLiteral("1") + u'\r' + first + QStringLiteral("6: 2 c") + leftOut},
        {"a data file cut after a TAB of its last line tells that line", [&] { dataFile("1\ta\tb\t\r\n2\tc\t"); },
         lines + QStringLiteral("1") + u'\r' + first + QStringLiteral("6: 2 c ") + leftOut},
        {"a last line without its line end that holds every cell is whole", [&] { dataFile("1\ta\tb\t\r\n2\tc\td"); }, {}},
        {"a short last line that ends with its line end only left its last cells out",
         [&] { dataFile("1\ta\tb\t\r\n2\tc\r\n"); },
         {}},
        {"blanks and TABs after the last line end are no cut line", [&] { dataFile("1\ta\tb\t\r\n \t"); }, {}},
        {"a number alone is a row whose cells were all left out", [&] { dataFile("1\ta\tb\t\r\n12\r\n"); }, {}},
        {"an empty row-number cell is no damage", [&] { dataFile("\ta\tb\t\r\n"); }, {}},
        {"one damaged line among whole ones, its control characters escaped",
         [&] { dataFile("1\ta\tb\t\r\n\x01x\r\n3\te\tf\t\r\n"); },
         lines + QStringLiteral("1") + u'\r' + first + QStringLiteral("6: \\x01x") + leftOut},
        {"text where the row number belongs, TABs or not", [&] { dataFile("garbage\r\nstray\ta\tb\t\r\n"); },
         lines + QStringLiteral("2") + u'\r' + first + QStringLiteral("5: garbage") + leftOut},
        {"blank lines in a data file are no damage", [&] { dataFile("1\ta\tb\t\r\n\r\n   \r\n2\tc\td\t\r\n"); }, {}},
        {"the caller's faults join the reader's in one box, each line once",
         [&] {
             writeKnx("VERSION=RUZ.2.0", "CAMPOS=3", "1\ta\tb\t\r\njunk\r\n3\te\tf\t\r\n");
             DataRows rows;
             orv::core::LoadReport report;
             orv::core::Datos_Lee(env.services(), 47, kRuz2, rows, &report);
             EXPECT_TRUE(env.dialogs.shown.empty()) << "nothing before the caller has added its own";
             report.add(orv::core::dataLineNumber(2), rows[2].join(u'\t'));
             report.add(orv::core::dataLineNumber(1), rows[1].join(u'\t'));
             report.show(env.services());
         },
         lines + QStringLiteral("2") + u'\r' + first + QStringLiteral("6: junk") + leftOut},
        {"garbage lines in a map, which keeps them as rows",
         [&] { mapFile("Title\r\n\x01\x02 junk\r\n1\tUINT16\tok\r\nmore junk\r\n"); },
         lines + QStringLiteral("2") + u'\r' + first + QStringLiteral("2: \\x01\\x02 junk")},
        {"a garbage file as a map",
         [&] {
             mapFile("\x7f"
                     "ELF\x01\x02\r\n%PDF-1.4 \xff\xfe\r\n\x03\x04\x05\r\n");
         },
         lines + QStringLiteral("2") + u'\r' + first + QString::fromLatin1("2: %PDF-1.4 \xff\xfe")},
        {"a map's title, blank lines, markers, addresses alone and short rows are no damage",
         [&] { mapFile("SAMPLE MAP, a title without TAB\r\n\r\n  \r\n\t\t<<< CICLO\t\r\n12\r\n-3\r\n.5 x\r\n5\tR\r\n"); },
         {}},
        {"where the first cell is dropped, a line of it alone is no row",
         [&] { mapFile("Title\r\n\tC1\tC2\r\nno tab at all\r\n* note\r\n", false); },
         {}},
    };
    // Each case starts from an empty record of boxes. An empty tail means no box at all; otherwise
    // there must be exactly one box, opened by the damaged-data key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        c.read();
        if (c.tail.isEmpty()) {
            EXPECT_EQ(env.dialogs.texts(), QStringList());
            continue;
        }
        EXPECT_TRUE(onlyBox().text.startsWith(tr("AlgunDatoIncorrecto") + u'\r')) << onlyBox().text.toStdString();
        EXPECT_TRUE(onlyBox().text.endsWith(u'\r' + c.tail)) << onlyBox().text.toStdString();
    }
}

TEST_F(DataFile, FileWithoutTableRowsReadsAsEmpty)
{
    // The file ends right after its title row.
    writeKnx("VERSION=RUZ.2.0", "CAMPOS=2");
    DataRows rows = {{QStringLiteral("before")}};
    ASSERT_TRUE(orv::core::Datos_Lee(env.services(), 47, kRuz2, rows));
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(DataFile, MissingFileWarnsWithPathTypeAndAdvice)
{
    // Number 60 is looked for as LON.DAT in the project folder, and the box names both that path
    // and the type LON.
    DataRows rows = {{QStringLiteral("before")}};
    EXPECT_FALSE(orv::core::Datos_Lee(env.services(), 60, QStringLiteral("RUZ.1.0"), rows));
    EXPECT_EQ(rows, DataRows{{QStringLiteral("before")}});
    const auto& box = onlyBox();
    EXPECT_EQ(box.kind, ScriptedDialogs::Shown::System);
    EXPECT_EQ(box.icon, static_cast<int>(SysIcon::Exclamation));
    EXPECT_EQ(box.caption, QStringLiteral("Orvanta"));
    EXPECT_EQ(box.text, tr("NoSeEncuentraFicheroConf") + u'\r' + QDir::toNativeSeparators(file(QStringLiteral("LON.DAT"))) + u'\r'
                            + tr("DelProtocolo") + QStringLiteral("LON") + u'\r' + tr("SeleccioneCorrectamente"));
}

struct VersionTextCase {
    const char* name;
    QByteArray line2;
    const char* expected;
};
void PrintTo(const VersionTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataFileVersionText : public DataFile, public ::testing::WithParamInterface<VersionTextCase> { };

TEST_P(DataFileVersionText, IsTheTextAfterTheFirstEqualsSign)
{
    // Number 16 names CerberusMK7022.dat. No title row is needed to read the version, and reading
    // it shows no box.
    writeFile(QStringLiteral("CerberusMK7022.dat"), "PROTOCOLO=16-CERBERUSMK7022\r\n" + GetParam().line2 + "\r\nCAMPOS=3\r\n");
    EXPECT_EQ(orv::core::VersionDatosProtocolo(env.services(), 16), QString::fromLatin1(GetParam().expected));
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// The version is the text after the first '=' of the second line, cut at a TAB and trimmed. With
// no '=' before any TAB, the version is empty.
INSTANTIATE_TEST_SUITE_P(Lines, DataFileVersionText,
                         ::testing::Values(VersionTextCase{"plain", "VERSION=RUZ.2.0", "RUZ.2.0"},
                                           VersionTextCase{"cut at the first TAB", "VERSION=RUZ.2.0\tx=y", "RUZ.2.0"},
                                           VersionTextCase{"blanks trimmed", "VERSION=  1.0  ", "1.0"},
                                           VersionTextCase{"first equals sign", "VERSION=A=B", "A=B"},
                                           VersionTextCase{"no equals sign", "VERSION RUZ.2.0", ""},
                                           VersionTextCase{"equals only after a TAB", "VERSION\t=RUZ.2.0", ""}),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST_F(DataFile, VersionOfAMissingOrForeignFileIsEmptyAfterAMessage)
{
    EXPECT_TRUE(orv::core::VersionDatosProtocolo(env.services(), 16).isEmpty());
    EXPECT_TRUE(onlyBox().text.startsWith(tr("NoSeEncuentraFicheroConf")));

    env.dialogs.shown.clear();
    // A file of another protocol under the expected name fails the first-line check, so the
    // version is empty here too.
    writeFile(QStringLiteral("CerberusMK7022.DAT"), "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\n");
    EXPECT_TRUE(orv::core::VersionDatosProtocolo(env.services(), 16).isEmpty());
    EXPECT_TRUE(onlyBox().text.startsWith(tr("ElFicheroDeConfiguracionDe") + QStringLiteral("CerberusMK7022")));
}

TEST_F(DataFile, TableSkipsItsTitleAndStartsAtTheChosenCell)
{
    // The title line gives no row, and the name is matched whatever its case. The number is how
    // many cells each row keeps. True starts counting at the first cell, while false starts at the
    // second and fills missing cells with empty text.
    writeFile(QStringLiteral("SIA.TXT"), "Title\tline\r\n1\tA\tB\tC\r\n2\tD\r\n");
    DataRows rows;
    ASSERT_TRUE(orv::core::Tabla_Lee(env.services(), 2, QStringLiteral("SIA.txt"), rows, true));
    EXPECT_EQ(rows, (DataRows{{QStringLiteral("1"), QStringLiteral("A")}, {QStringLiteral("2"), QStringLiteral("D")}}));
    ASSERT_TRUE(orv::core::Tabla_Lee(env.services(), 3, QStringLiteral("sia.txt"), rows, false));
    EXPECT_EQ(rows, (DataRows{{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                              {QStringLiteral("D"), QString(), QString()}}));
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// A table whose reader has its own rule: the lines it refuses and those no row can hold give no
// row and are noted, by their line in the file, for the reader to tell once; nothing is shown.
TEST_F(DataFile, TableLinesARuleRefusesAreNotedAndGiveNoRow)
{
    writeFile(QStringLiteral("Map.dat"), "Title\r\n1\tA\r\nbad\tB\r\n\r\nno row here\r\n4\tD\textra\r\nbad\r\n");
    DataRows rows;
    orv::core::LoadReport report;
    const auto refused = [](QStringView line) { return line.startsWith(u"bad"); };
    ASSERT_TRUE(orv::core::Tabla_Lee(env.services(), 2, QStringLiteral("map.DAT"), rows, report, refused));
    EXPECT_EQ(rows, (DataRows{{QStringLiteral("1"), QStringLiteral("A")},
                              {QString(), QString()},
                              {QStringLiteral("4"), QStringLiteral("D")}}));
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_EQ(report.count(), 3);
    EXPECT_TRUE(report.text(env.services()).endsWith(u'\r' + tr("PrimeraLineaNoLeida") + QStringLiteral("3: bad B")))
        << report.text(env.services()).toStdString();
    EXPECT_TRUE(report.text(env.services()).contains(QDir::toNativeSeparators(file(QStringLiteral("Map.dat")))));
}

TEST_F(DataFile, TableFromAnotherFolder)
{
    const QString templates = env.path(QStringLiteral("TemplatesMB"));
    // The project holds a file of the same name with other contents. With a folder given, only
    // that folder is read and case is ignored; once its file is gone, the project copy is not
    // used.
    QDir().mkpath(templates);
    orv::test::writeAll(QDir(templates).filePath(QStringLiteral("lon.SNVT")), "Title\r\n1\tSNVT_amp\r\n");
    writeFile(QStringLiteral("LON.snvt"), "Title\r\n9\tproject copy\r\n");
    DataRows rows;
    ASSERT_TRUE(orv::core::Tabla_Lee(env.services(), 2, QStringLiteral("LON.snvt"), rows, true, templates));
    EXPECT_EQ(rows, (DataRows{{QStringLiteral("1"), QStringLiteral("SNVT_amp")}}));

    QFile::remove(QDir(templates).filePath(QStringLiteral("lon.SNVT")));
    EXPECT_FALSE(orv::core::Tabla_Lee(env.services(), 2, QStringLiteral("LON.snvt"), rows, true, templates));
    // The missing-file box names the path inside the given folder, not inside the project.
    EXPECT_EQ(onlyBox().text, tr("NoSeEncuentraFicheroConf") + u'\r'
                                  + QDir::toNativeSeparators(QDir(templates).filePath(QStringLiteral("LON.snvt"))) + u'\r'
                                  + tr("SeleccioneCorrectamente"));
}

TEST_F(DataFile, MissingTableWarnsWithPathAndAdvice)
{
    DataRows rows;
    EXPECT_FALSE(orv::core::Tabla_Lee(env.services(), 2, QStringLiteral("Atersa.dat"), rows, true));
    EXPECT_EQ(onlyBox().text, tr("NoSeEncuentraFicheroConf") + u'\r'
                                  + QDir::toNativeSeparators(file(QStringLiteral("Atersa.dat"))) + u'\r'
                                  + tr("SeleccioneCorrectamente"));
}

TEST_F(DataFile, UnreadableFileIsAnErrorWithTheSystemsReason)
{
    // A folder stands where the file should be, so opening fails with ErrorAlAbrirFichero instead
    // of the missing-file message.
    QDir(project).mkdir(QStringLiteral("KNX.DAT")); // a folder where the file should be
    DataRows rows;
    EXPECT_FALSE(orv::core::Datos_Lee(env.services(), 47, kRuz2, rows));
    const auto& box = onlyBox();
    EXPECT_EQ(box.icon, static_cast<int>(SysIcon::Critical));
    EXPECT_TRUE(box.text.startsWith(tr("ErrorAlAbrirFichero") + u'\r')) << box.text.toStdString();
}

} // namespace
