/*
 * Tests EdpPoints over a GridModel: rowRule, which empties the cells a row's kind does not use and
 * derives its E/S; GrabaDat and CargaDat, which write and read EDP.dat; and ValidaDatos, which
 * returns the first fault with its cell. The fixture sets the project path to the test directory,
 * so dat() is the file both save and load use, and writeDat builds such a file with a chosen
 * CAMPOS value. ConfigGrid leaves three rows, rows 1 and 2 being the status rows, and every test
 * or case that loads or checks again calls it first to reset the grid.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/edp/edppoints.h"
#include "edprows.h"
#include "reportedlines.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using core::GridModel;
using gw::edp::EdpPoints;

namespace {

class EdpTable : public ::testing::Test {
protected:
    test::TestEnv env;
    GridModel grid;
    std::unique_ptr<EdpPoints> points;

    void SetUp() override
    {
        // The project path is set before EdpPoints is built, so EDP.dat is read and written in the
        // test directory.
        env.services().project.PathProyecto = env.dir();
        points = std::make_unique<EdpPoints>(env.services());
        points->ConfigGrid(grid);
    }
    QString dat() const { return env.path(QStringLiteral("EDP.dat")); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    // Appends a row given with '|' between cells 1..10.
    void add(const QString& cells) { test::addEdpRow(grid, cells); }
    // Writes the three header lines, a title line and each given line with '|' turned into tabs,
    // ending with a tab and CRLF as GrabaDat writes them.
    void writeDat(const char* fields, const std::vector<const char*>& lines) const
    {
        QByteArray bytes = QByteArray("PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=") + fields + "\r\ntitles\t\r\n";
        for (const char* line : lines)
            bytes += QByteArray(line).replace('|', '\t') + "\t\r\n";
        test::writeAll(dat(), bytes);
    }
};

// The rule on one row: what it empties and the E/S it derives.
TEST_F(EdpTable, TheRowRuleKeepsEachRowToItsKind)
{
    // The three E/S captions: es[0] input, es[1] output, es[2] both.
    const gw::edp::EdpCaptions& c = points->captions();
    const QString ent = c.es[0], sal = c.es[1], es = c.es[2];
    struct Case {
        const char* name;
        QString before; // cells 1..10
        QString after;
    };
    // A row whose type is not 0-Data is a status row: panel, zone, detector, kind and signal are
    // emptied, and its E/S becomes input. A detector or zone row loses its signal and gets both as
    // E/S; a panel row loses zone and detector, and its E/S follows the signal: none or 5 gives
    // input, 6 output, 8 both. A status row keeps description, address and activity; so does an
    // unknown number 7.
    const Case cases[] = {
        {"a status row keeps description, address and activity",
         QStringLiteral("1-x|3|7|2|5-D|6-Buzzer Silence|d|100|") + es + QStringLiteral("|1-Si"),
         QStringLiteral("1-x||||||d|100|") + ent + QStringLiteral("|1-Si")},
        {"a detector keeps its zone and number", QStringLiteral("0-Data|1|7|3|5-D|6-Buzzer Silence|d|5||"),
         QStringLiteral("0-Data|1|7|3|5-D||d|5|") + es + QStringLiteral("|")},
        {"1-P on a detector row: zone and detector go, no signal reads as input", QStringLiteral("0-Data|1|5|3|1-P||d|5||"),
         QStringLiteral("0-Data|1|||1-P||d|5|") + ent + QStringLiteral("|")},
        {"signal 6 is an output", QStringLiteral("0-Data|1|||1-P|6-Buzzer Silence||||"),
         QStringLiteral("0-Data|1|||1-P|6-Buzzer Silence|||") + sal + QStringLiteral("|")},
        {"signal 8 is both", QStringLiteral("0-Data|1|||1-P|8-Sound Silence||||"),
         QStringLiteral("0-Data|1|||1-P|8-Sound Silence|||") + es + QStringLiteral("|")},
        {"a zone on a panel row goes", QStringLiteral("0-Data|1|12||1-P|5-Keyboard Unlocked||||"),
         QStringLiteral("0-Data|1|||1-P|5-Keyboard Unlocked|||") + ent + QStringLiteral("|")},
        {"a zone row loses detector and signal", QStringLiteral("0-Data|2|9|4|4-Z|1-Battery Fault||||"),
         QStringLiteral("0-Data|2|9||4-Z||||") + es + QStringLiteral("|")},
        {"an unknown status number is a status row", QStringLiteral("7|2|9|4|4-Z|||||"),
         QStringLiteral("7||||||||") + ent + QStringLiteral("|")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cell 0, the row number, stays empty; the case texts fill cells 1 to 10.
        gw::edp::EdpRow row;
        const QStringList parts = k.before.split(u'|');
        for (int i = 0; i < parts.size(); ++i)
            row[static_cast<std::size_t>(i + 1)] = parts[i];
        gw::edp::rowRule(row, c);
        QStringList out;
        for (int i = 1; i < gw::edp::kColumnCount; ++i)
            out << row[static_cast<std::size_t>(i)];
        EXPECT_EQ(out.join(u'|'), k.after);
    }
}

// A small table to the data file byte for byte, and back.
TEST_F(EdpTable, TheDataFileHoldsEveryRowAsShown)
{
    // A reset grid holds only its three starting rows.
    EXPECT_EQ(grid.Rows(), 3);
    // Gives status row 1 an address and makes it active, so the file shows a status row that was
    // changed.
    grid.setText(1, gw::edp::kColAddMB, QStringLiteral("1"));
    grid.setText(1, gw::edp::kColActive, tr("1-Si"));
    add(QStringLiteral("0-Data|3|||1-P|6-Buzzer Silence|Silence|10|") + tr("1-Sal") + QStringLiteral("|") + tr("1-Si"));
    add(QStringLiteral("0-Data|1|7|2|5-D||Smoke 2|11|") + tr("2-E/S") + QStringLiteral("|") + tr("0-No"));
    ASSERT_TRUE(points->GrabaDat(grid));
    // Every line ends with a tab and CRLF, and each row is written with its number in column 0.
    // The status rows are written with their fixed type and description texts, text outside ASCII
    // in the file's single-byte encoding.
    EXPECT_EQ(test::readAll(dat()),
              QByteArray("PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\n"
                         "N\xBA\tTipo de dato\tPanel\tZona/Ctrl/Loop\tDetector\tEDP type\tPanel Signal\tDescripci\xF3n\t"
                         "AddMB\tE/S\tActiva\t\r\n"
                         "1\t1-Error de comunicaci\xF3n\t\t\t\t\t\tError de comunicaci\xF3n central\t1\t0-Ent\t1-S\xED\t\r\n"
                         "2\t2-Alarma general\t\t\t\t\t\tAlarma general central\t\t0-Ent\t0-No\t\r\n"
                         "3\t0-Data\t3\t\t\t1-P\t6-Buzzer Silence\tSilence\t10\t1-Sal\t1-S\xED\t\r\n"
                         "4\t0-Data\t1\t7\t2\t5-D\t\tSmoke 2\t11\t2-E/S\t0-No\t\r\n"));

    // A new EdpPoints reads the file into a fresh grid; no dialog may be shown and every row must
    // read back as saved.
    GridModel again;
    EdpPoints reread(env.services());
    reread.ConfigGrid(again);
    reread.CargaDat(again);
    EXPECT_TRUE(env.dialogs.shown.empty());
    ASSERT_EQ(again.Rows(), grid.Rows());
    for (int r = 0; r < grid.Rows(); ++r)
        EXPECT_EQ(test::edpRowText(again, r), test::edpRowText(grid, r));
}

TEST_F(EdpTable, OlderAndDamagedDataFiles)
{
    // Nine cells: type, zone, detector, old kind, description, address, E/S, unread, activity.
    writeDat("10", {"1|1-x||||status|5|0-Ent||1-Si", "2|0-Data|7|3|0|Smoke|6|2-E/S|x|1-Si", "3|0-Data|8||1|Zone|7|2-E/S|x|0-No",
                    "4|0-Data|9||2|Ctrl|8|2-E/S|x|1-Si", "5|0-Data|9||4|Other|9|2-E/S|x|1-Si"});
    points->CargaDat(grid);
    EXPECT_TRUE(env.dialogs.shown.empty());
    // Three starting rows plus the four point lines; the status line adds no row.
    ASSERT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.text(1, gw::edp::kColAddMB), QString()); // the status rows stay as made
    // Each point row is numbered by its line among the file's rows: the status line the layout
    // drops was row 1, so the first point is 2, beside status row 2.
    EXPECT_EQ(test::edpRowText(grid, 3), QStringLiteral("2|0-Data|1|7|3|5-D||Smoke|6|2-E/S|1-Si"));
    EXPECT_EQ(test::edpRowText(grid, 4), QStringLiteral("3|0-Data|1|8||4-Z||Zone|7|2-E/S|0-No"));
    EXPECT_EQ(test::edpRowText(grid, 5), QStringLiteral("4|0-Data|1|9||3-C||Ctrl|8|2-E/S|1-Si"));
    EXPECT_EQ(test::edpRowText(grid, 6), QStringLiteral("5|0-Data|1|9||||Other|9|2-E/S|1-Si"));
    // The status rows keep their numbers 1 and 2.
    EXPECT_EQ(grid.text(1, gw::edp::kColNo), QStringLiteral("1"));
    EXPECT_EQ(grid.text(2, gw::edp::kColNo), QStringLiteral("2"));

    // A stray line of text in an older file is left out, told in one box.
    points->ConfigGrid(grid);
    // The good line still loads as row 3 after the stray line is left out.
    writeDat("10", {"1|0-Data|7|3|0|Smoke|6|2-E/S|x|1-Si", "stray text"});
    points->CargaDat(grid);
    EXPECT_EQ(test::damagedFileBoxes(env.services(), env.dialogs.shown), std::vector<int>{1});
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(test::edpRowText(grid, 3), QStringLiteral("1|0-Data|1|7|3|5-D||Smoke|6|2-E/S|1-Si"));

    // An E/S number without a text: that line is left out and reported; a short line loads its
    // missing cells empty and is no damage; a status line fills its row.
    env.dialogs.shown.clear();
    points->ConfigGrid(grid);
    // CAMPOS=11 is the current layout, where E/S and activity may be given as numbers. The first
    // line fills status row 2: its type is rebuilt from the number with its caption, E/S 0 becomes
    // input and activity 1 becomes active. The second line, with E/S 7, has no caption and is
    // dropped. The third loads panel 4 with input and inactive filled in.
    writeDat("11", {"1|2-y||||||alarm|44|0|1", "2|0-Data|1|7|3|5-D||d|12|7|1", "3|0-Data|4"});
    points->CargaDat(grid);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(test::reportedLines(env.services(), env.dialogs.shown[0].text), 1);
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(tr("PrimeraLineaNoLeida") + QStringLiteral("6: ")))
        << env.dialogs.shown[0].text.toStdString();
    // Three starting rows plus the short line; the status line fills row 2 and the bad line adds
    // nothing.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(test::edpRowText(grid, 2), QStringLiteral("2|2-") + tr("AlarmGen") + QStringLiteral("||||||alarm|44|") + tr("0-Ent")
                                             + QStringLiteral("|") + tr("1-Si"));
    EXPECT_EQ(test::edpRowText(grid, 3), QStringLiteral("3|0-Data|4|||||||") + tr("0-Ent") + QStringLiteral("|") + tr("0-No"));

    // No file: its message, the two status rows alone.
    env.dialogs.shown.clear();
    QFile::remove(dat());
    points->ConfigGrid(grid);
    // Loading with no file shows its message and leaves the three starting rows alone.
    points->CargaDat(grid);
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(grid.Rows(), 3);
}

// The check before saving: the first fault, its message and its cell.
TEST_F(EdpTable, TheCheckNamesTheFirstFaultAndItsCell)
{
    const QString si = tr("1-Si");
    const auto active = [&](const char* cells) { return QString::fromLatin1(cells) + QStringLiteral("|") + si; };
    // limit is the highest number of points passed to ValidaDatos; an empty message means the rows
    // must pass, and otherwise row and col name the grid cell of the fault.
    struct Case {
        const char* name;
        std::vector<QString> rows; // cells 1..10 after the two status rows
        QString message;           // empty: passes
        int row;
        int col;
        int limit = 6000;
    };
    const QString panel1 = QStringLiteral("The Panel must be a number between 1..32");
    std::vector<QString> many;
    // A row on panel 0 with signal 6, which may go there, then zones on panels 1 to 32, all with
    // distinct addresses 2 to 33. Panel 0 counts, making 33 panels, and the fault is on the last
    // row, 3 + 32 = 35.
    many.push_back(active("0-Data|0|||1-P|6-Buzzer Silence||1|"));
    for (int i = 1; i <= 32; ++i)
        many.push_back(active("0-Data|%1|%1||4-Z|||%2|").arg(i).arg(i + 1));
    std::vector<QString> tooMany;
    // Four zones checked with a limit of 3: the fault falls on the fourth point, row 6, in the
    // address column.
    for (int i = 1; i <= 4; ++i)
        tooMany.push_back(active("0-Data|1|%1||4-Z|||%1|").arg(i));
    // The first added row is grid row 3. Columns: 2 panel, 3 zone or loop, 4 detector, 5 EDP type,
    // 6 signal, 8 address. Zones and control groups are numbered apart, while detectors repeat per
    // zone whatever the panel: detector 3 of zone 7 on panels 1 and 2 is a repeat. Address "abc"
    // reads as 0 and is out of range, and 100.4 counts as 100. A repeat is reported at its second
    // row, a repeated panel signal at the panel column.
    const Case cases[] = {
        {"inactive rows are not checked", {QStringLiteral("0-Data|x|x|x|9|x||abc||") + tr("0-No")}, {}, 0, 0},
        {"an active status row needs an address", {}, tr("CeldaVacia"), 1, 8},
        {"signal 6 may go to panel 0", {active("0-Data|0|||1-P|6-Buzzer Silence||5|")}, {}, 0, 0},
        {"signal 0 may not", {active("0-Data|0|||1-P|0-Power Supply Fault||5|")}, panel1, 3, 2},
        {"a panel point needs its signal",
         {active("0-Data|1|||1-P|||5|")},
         QStringLiteral("A Panel Signal must be specified"),
         3,
         6},
        {"an EDP type that is no digit", {active("0-Data|1|||P|||5|")}, QStringLiteral("The EDP Type must be a number."), 3, 5},
        {"an EDP type out of range",
         {active("0-Data|1|||7-X|||5|")},
         QStringLiteral("The EDP Type must be a number between 1..5"),
         3,
         5},
        {"a panel that is no number", {active("0-Data|1e1|7||4-Z|||5|")}, QStringLiteral("Panel must be a number"), 3, 2},
        {"loop 110", {active("0-Data|1|110||2-L|||5|")}, QStringLiteral("The Loop must be a number between 111..3258"), 3, 3},
        {"loop 12a", {active("0-Data|1|12a||2-L|||5|")}, tr("LaZonaDebeSerNumero"), 3, 3},
        {"zone 0", {active("0-Data|1|0||4-Z|||5|")}, tr("LaZonaDebeSerNumeroEntre") + QStringLiteral(" 1..9999"), 3, 3},
        {"a detector without a number", {active("0-Data|1|7|x|5-D|||5|")}, tr("ElDetectorDebeSerNumero"), 3, 4},
        {"detector 33", {active("0-Data|1|7|33|5-D|||5|")}, tr("ElPuntoDebeSerNumeroEntre") + QStringLiteral(" 1..32"), 3, 4},
        {"zone 7 twice, 07 being 7",
         {active("0-Data|1|7||4-Z|||5|"), active("0-Data|2|07||4-Z|||6|")},
         tr("ZonaRepetida") + QStringLiteral("7"),
         4,
         3},
        {"zone 7 and control group 7 pass", {active("0-Data|1|7||4-Z|||5|"), active("0-Data|1|7||3-C|||6|")}, {}, 0, 0},
        {"detector 3 twice in zone 7",
         {active("0-Data|1|7|3|5-D|||5|"), active("0-Data|1|8|3|5-D|||6|"), active("0-Data|2|7|3|5-D|||7|")},
         tr("DetectorRepetido_Zona") + QStringLiteral("7, ") + tr("Detector") + QStringLiteral(":3"),
         5,
         4},
        {"a signal twice on a panel",
         {active("0-Data|1|||1-P|2-CPU Fault||5|"), active("0-Data|1|||1-P|2-CPU Fault||6|")},
         QStringLiteral("Panel Signal duplicated. Panel:1 Signal: 2"),
         4,
         2},
        {"33 panels, 0 included", many, QStringLiteral("Number of Panels exceeded. Current: 33 Max.: 32"), 35, 2},
        {"address abc", {active("0-Data|1|7||4-Z|||abc|")}, tr("DirecFueraDeLimites") + QStringLiteral("0"), 3, 8},
        {"addresses 100 and 100.4",
         {active("0-Data|1|7||4-Z|||100|"), active("0-Data|1|8||4-Z|||100.4|")},
         tr("Dir") + QStringLiteral(":100") + tr("repetida"),
         4,
         8},
        {"more points than the version allows", tooMany, tr("A46") + QStringLiteral(" 4  Max.: 3"), 6, 8, 3},
        {"a detector holding a signal passes: the rule empties it", {active("0-Data|1|7|3|5-D|9-Panel Reset||5|")}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        points->ConfigGrid(grid);
        // Only the status-row case keeps row 1 active; the others clear it so its empty address is
        // not the first fault. Row 2 stays as ConfigGrid made it.
        if (std::string(c.name) != "an active status row needs an address")
            grid.setText(1, gw::edp::kColActive, tr("0-No"));
        else
            grid.setText(1, gw::edp::kColActive, si);
        for (const QString& r : c.rows)
            add(r);
        // ValidaDatos returns no value when every row passes.
        const std::optional<gw::GridFault> f = points->ValidaDatos(grid, c.limit);
        if (c.message.isEmpty()) {
            // The streamed message is built only when the expectation fails, that is when f holds
            // a fault.
            EXPECT_FALSE(f.has_value()) << f->message.toStdString();
            continue;
        }
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->message, c.message);
        EXPECT_EQ(f->row, c.row);
        EXPECT_EQ(f->col, c.col);
    }
}

} // namespace
