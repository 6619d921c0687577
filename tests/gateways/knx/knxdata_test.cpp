/*
 * Loads and saves the KNX.dat table file through CargaDat and GrabaDat on a fixture project. The
 * tests cover a byte-for-byte round trip, the upgrade of an older 14-field layout, how each data
 * line finds its grid row, and how unreadable files are reported. Files are built from three
 * header lines, a title line read back from the grid's row 0, and tab-terminated data lines ending
 * in CR LF. Messages go to the fixture's recorded dialogs, whose count and text the tests inspect.
 */
#include "core/services.h"
#include "gateways/knx/knxdata.h"
#include "reportedlines.h"
#include "knxfixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::knx;
using test::KnxProject;

namespace {

QString datPath(const KnxProject& p)
{
    // The data file sits in the fixture's own directory, so each project reads and writes its own
    // copy.
    return QDir(p.env.dir()).filePath(QStringLiteral("KNX.dat"));
}

QByteArray line(const QStringList& cells)
{
    QByteArray out;
    // Each cell is followed by a tab, the last one too, and the line ends in CR LF; cells become
    // Latin-1 bytes.
    for (const QString& c : cells)
        out += c.toLatin1() + '\t';
    return out + "\r\n";
}

// The title line as the table shows it now.
QByteArray titles(const KnxProject& p)
{
    QStringList t;
    // Titles come from the grid's row 0, so the expected file follows whatever captions the table
    // has set.
    for (int c = 0; c < kColumnCount; ++c)
        t << p.grid.text(0, c);
    return line(t);
}

TEST(KnxData, ACurrentFileLoadsAndSavesByteForByte)
{
    KnxProject p;
    // Activa cells carry the language's translation of 1-Si and 0-No, so the expected file must
    // use the same translation.
    const QString si = p.env.services().Traduce(QStringLiteral("1-Si"));
    const QString no = p.env.services().Traduce(QStringLiteral("0-No"));
    // The first line is the type-0 fixed row, the second a point with every column filled, the
    // third an inactive point. After a load and a save the file must come back identical.
    const QByteArray file =
        "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=15\r\n" + titles(p)
        + line({"1", "0-Error com. KNX", "Comms", "", "", "", "", "", "", "", "1-16 bits unsigned", "50", "", "", si})
        + line({"2", "1-Data", "Lamp", "1 - Switching (1 bit)", "1/1/1", "2/0/5, 3/0/1", "R", "W", "T", "U2",
                "4-16 bits digitals", "100", "3", "0-R", si})
        + line(
            {"3", "1-Data", "Off", "5 - Float (16 bit)", "", "2/0/5", "", "W", "", "", "2-16 bits signed", "7", "", "2-W", no});
    test::writeAll(datPath(p), file);
    ASSERT_TRUE(CargaDat(p.env.services(), p.table));
    // Titles, the fixed row and two data rows.
    ASSERT_EQ(p.grid.Rows(), 4);
    EXPECT_EQ(p.grid.text(2, kColBit), QStringLiteral("3"));
    EXPECT_EQ(p.grid.text(2, kColRW), QStringLiteral("0-R"));
    ASSERT_TRUE(GrabaDat(p.env.services(), p.table));
    EXPECT_EQ(test::readAll(datPath(p)), file);
    EXPECT_TRUE(p.env.dialogs.shown.empty()) << p.env.dialogs.texts().join(u'|').toStdString();
}

// The older layout has no Bit column: R/W stands in cell 12 and Activa in cell 13. It loads with
// empty Bit cells and is saved in the current layout.
TEST(KnxData, AnOlderFileLoadsAndIsSavedInTheCurrentLayout)
{
    KnxProject p;
    const QString si = p.env.services().Traduce(QStringLiteral("1-Si"));
    const QString no = p.env.services().Traduce(QStringLiteral("0-No"));
    test::writeAll(datPath(p),
                   "PROTOCOLO=47-KNX\r\nVERSION=RUZ.1.0\r\nCAMPOS=14\r\n"
                   "N\tT\tD\tEIS\tG\tL\tR\tW\tT\tU\tF\tAddMB\tR/W\tActiva\t\r\n"
                   "1\t0\tComms\t\t\t\t\t\t\t\t1-16 bits unsigned\t9\t\t0-No\t\r\n"
                   "2\t1-Data\tLamp\t1 - Switching (1 bit)\t1/1/1\t\t\tW\tT\t\t1-16 bits unsigned\t10\t1-RW\t1-Si\t\r\n");
    // Saving the loaded older file rewrites it in the current form: the current header, the
    // current titles, an empty Bit cell in each row, translated Activa labels, and the fixed row's
    // type "0" as its full label.
    ASSERT_TRUE(CargaDat(p.env.services(), p.table));
    ASSERT_TRUE(GrabaDat(p.env.services(), p.table));
    EXPECT_EQ(test::readAll(datPath(p)),
              "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=15\r\n" + titles(p)
                  + line({"1", "0-Error com. KNX", "Comms", "", "", "", "", "", "", "", "1-16 bits unsigned", "9", "", "", no})
                  + line({"2", "1-Data", "Lamp", "1 - Switching (1 bit)", "1/1/1", "", "", "W", "T", "", "1-16 bits unsigned",
                          "10", "", "1-RW", si}));
}

struct LineCase {
    const char* name;
    QByteArray rows; // data lines of a current file
    int gridRows;
    int fixedNumber;         // column 0 of the fixed row
    QString fixedName;       // its description
    QString lastType;        // the type cell of the last grid row
    // Number of dialogs shown; only 0 or 1 occur here.
    int boxes;               // "AlgunDatoIncorrecto"
    const char* quoted = ""; // how the box's quote of the damaged line begins: the line, its row number first
};

TEST(KnxData, LinesFindTheirRows)
{
    // A line whose type is 0 or empty fills row 1, and a later such line overwrites it. A line
    // that cannot be placed is left out and reported once. The quote's leading number counts file
    // lines from 1, with three header lines and the title line before the data, so the first data
    // line is 5, the second 6 and the third 7.
    const LineCase cases[] = {
        {"a type-0 line in the middle fills the fixed row with its position",
         "1\t1-Data\tA\t\t\t\t\t\t\t\t1\t1\t\t0-R\t1-Si\t\r\n"
         "2\t0-Error com. KNX\tErr\t\t\t\t\t\t\t\t1\t5\t\t\t1-Si\t\r\n"
         "3\t1-Data\tB\t\t\t\t\t\t\t\t1\t2\t\t0-R\t1-Si\t\r\n",
         4, 2, "Err", "1-Data", 0},
        {"an empty type cell counts as type 0; a second such line overwrites the first",
         "1\t\tFirst\t\t\t\t\t\t\t\t1\t5\t\t\t1-Si\t\r\n"
         "2\t0\tSecond\t\t\t\t\t\t\t\t1\t6\t\t\t1-Si\t\r\n",
         2, 2, "Second", "0-Error com. KNX", 0},
        {"type 2 has no rows: the line is left out and reported",
         "1\t1-Data\tA\t\t\t\t\t\t\t\t1\t1\t\t0-R\t1-Si\t\r\n"
         "2\t2\tOdd\t\t\t\t\t\t\t\t1\t5\t\t0-R\t1-Si\t\r\n",
         3, 1, "Error com. KNX", "1-Data", 1, "6: 2 2 Odd "},
        {"an access number without its item: the line is left out and reported",
         "1\t1-Data\tA\t\t\t\t\t\t\t\t1\t1\t\t0-R\t1-Si\t\r\n"
         "2\t1-Data\tX\t\t\t\t\t\t\t\t1\t5\t\t7-Z\t1-Si\t\r\n",
         3, 1, "Error com. KNX", "1-Data", 1, "6: 2 1-Data X "},
        {"a stray line of text leaves the fixed row as its own line made it",
         "1\t0-Error com. KNX\tErr\t\t\t\t\t\t\t\t1\t5\t\t\t1-Si\t\r\n"
         "2\t1-Data\tA\t\t\t\t\t\t\t\t1\t1\t\t0-R\t1-Si\t\r\n"
         "garbage\r\n",
         3, 1, "Err", "1-Data", 1, "7: garbage"},
        {"a type-0 line with a faulty Activa leaves the fixed row alone",
         "1\t0-Error com. KNX\tErr\t\t\t\t\t\t\t\t1\t5\t\t\t7\t\r\n"
         "2\t1-Data\tA\t\t\t\t\t\t\t\t1\t1\t\t0-R\t1-Si\t\r\n",
         3, 1, "Error com. KNX", "1-Data", 1, "5: 1 0-Error com. KNX Err "},
        {"a line whose last cells were left out loads short, unreported",
         "1\t1-Data\tShort\r\n"
         "2\t1-Data\tA\t\t\t\t\t\t\t\t1\t1\t\t0-R\t1-Si\t\r\n",
         4, 1, "Error com. KNX", "1-Data", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        KnxProject p;
        test::writeAll(datPath(p), "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=15\r\n" + titles(p) + c.rows);
        ASSERT_TRUE(CargaDat(p.env.services(), p.table));
        ASSERT_EQ(p.grid.Rows(), c.gridRows);
        EXPECT_EQ(p.grid.text(1, kColNumber), QString::number(c.fixedNumber));
        EXPECT_EQ(p.grid.text(1, kColDescription), c.fixedName);
        // Each case also checks the last grid row: data lines that loaded keep their type and stay
        // active.
        EXPECT_EQ(p.grid.text(c.gridRows - 1, kColType), c.lastType);
        EXPECT_EQ(p.grid.text(c.gridRows - 1, kColActive), p.env.services().Traduce(QStringLiteral("1-Si")));
        ASSERT_EQ(static_cast<int>(p.env.dialogs.shown.size()), c.boxes);
        if (c.boxes) {
            // The box must list one omitted line, end with the omitted-lines text, and quote the
            // first unread line right after its key.
            EXPECT_EQ(test::reportedLines(p.env.services(), p.env.dialogs.shown[0].text), 1);
            EXPECT_TRUE(p.env.dialogs.shown[0].text.endsWith(p.env.services().Traduce(QStringLiteral("LineasOmitidas"))));
            EXPECT_TRUE(p.env.dialogs.shown[0].text.contains(p.env.services().Traduce(QStringLiteral("PrimeraLineaNoLeida"))
                                                             + QString::fromLatin1(c.quoted)))
                << p.env.dialogs.shown[0].text.toStdString();
        }
    }
}

// A file that cannot be read keeps the fixed row and says why in one box, whose text holds no
// raw control character of the file.
TEST(KnxData, AFileThatCannotBeReadGivesOneBox)
{
    const struct {
        const char* name;
        // The embedded NUL bytes survive only because the length 13 is given. An empty value means
        // no file is written at all.
        QByteArray bytes; // empty: no file
        const char* key;  // the box's first key
        const char* tail; // how the box ends
    } cases[] = {
        {"a missing file", {}, "NoSeEncuentraFicheroConf", nullptr},
        {"a garbage file",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\r\n\x03\x04",
                    13),
         "ElFicheroDeConfiguracionDe", "\\x7fELF\\x02\\x01\\x01\\x00\\x00"},
        {"another type's file", "PROTOCOLO=60-LON\r\nVERSION=RUZ.2.0\r\nCAMPOS=15\r\n", "ElFicheroDeConfiguracionDe",
         "PROTOCOLO=60-LON"},
        {"an unknown version", "PROTOCOLO=47-KNX\r\nVERSION=9\r\nCAMPOS=15\r\n", "LaVersionDelFicheroDeConfiguracionDe",
         "VERSION=9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KnxProject p;
        if (!c.bytes.isEmpty())
            test::writeAll(datPath(p), c.bytes);
        EXPECT_FALSE(CargaDat(p.env.services(), p.table));
        // A failed load leaves the grid at its first two rows: the titles and the fixed row.
        EXPECT_EQ(p.grid.Rows(), 2);
        ASSERT_EQ(p.env.dialogs.shown.size(), 1u) << p.env.dialogs.texts().join(u'|').toStdString();
        const QString& text = p.env.dialogs.shown[0].text;
        EXPECT_TRUE(text.startsWith(p.env.services().Traduce(QString::fromLatin1(c.key)))) << text.toStdString();
        if (c.tail) {
            // The tail follows the box's last CR and quotes the file's first line, without that
            // line's own CR LF.
            EXPECT_TRUE(text.endsWith(u'\r' + QString::fromLatin1(c.tail))) << text.toStdString();
        }
        // Bytes below 0x20 in the quote appear as \xNN escapes, so only the box's own CR
        // separators may remain there.
        for (const QChar ch : text)
            EXPECT_TRUE(ch == u'\r' || ch.unicode() >= 0x20) << "raw control character " << static_cast<int>(ch.unicode());
    }
}

} // namespace
