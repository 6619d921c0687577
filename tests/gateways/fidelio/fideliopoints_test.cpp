/*
 * Tests FidelioPoints, the editor behind the Fidelio point table, on a GridModel in a test
 * environment whose services supply the project folder, translations and a record of the dialogs
 * shown. Each test starts from ConfigGrid, which leaves a title row and the communication-error
 * row at row 1. The build helper then appends data rows given as '|'-separated cells and clears
 * the changed flag, so a test sees only what the call under test sets. The tests cover insertion,
 * the ValidaDatos check and the defaults it writes, a save with GrabaDat read back with CargaDat,
 * loading of damaged or foreign files, right-click menus, room numbering and key handling. Dialog
 * counts come from env.dialogs.shown.
 */
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "gateways/fidelio/fideliopoints.h"
#include "reportedlines.h"
#include "testenv.h"
#include "tests/core/grid/gridtext.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::fidelio;
using core::GridModel;
using test::dump;

namespace {

// The error row as ConfigGrid makes it (Spanish texts of the shipped language file).
const QString kErrorRow = QString::fromUtf8("1|0-Error de comunicación|Error de comunicación||1-16 bits unsigned|||0-No");
// The header that the loading cases put before their data lines: protocol, version, a column count
// of 8, and a fourth line standing where the titles go.
const QByteArray kHeader = "PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=8\r\ntitles\t\r\n";

// Members are built in the order they are declared, so env, grid and changed already exist when
// points takes references to them and asks env for its services.
class FidelioTable : public ::testing::Test {
protected:
    test::TestEnv env;
    GridModel grid;
    bool changed = false;
    // points writes through these references: cell edits go to grid, and the flag goes to changed.
    FidelioPoints points{grid, changed, env.services()};

    // Setting the project folder to the environment's directory makes GrabaDat, CargaDat and
    // datPath all use the same Fidelio.dat.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }

    QString datPath() const { return QDir(env.dir()).filePath(QStringLiteral("Fidelio.dat")); }
    // Expected texts are looked up through the services' Traduce, so they follow the loaded
    // language file and are not written into the test.
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    // The table with the error row's cells 1.. replaced when `error` is given, and the rows
    // appended; cells separated by '|' from column 1.
    void build(const std::vector<QString>& extra = {}, const QString& error = {})
    {
        // ConfigGrid runs on every build, so each case in a loop starts again from the title row
        // and the default error row.
        points.ConfigGrid();
        // With no error text, the error row stays as ConfigGrid made it.
        if (!error.isEmpty())
            setCells(1, error);
        for (const QString& line : extra) {
            // A new row's index is the current row count, and column 0 holds that index. After
            // ConfigGrid (rows 0 and 1), the first extra line lands at row 2 and is numbered "2".
            const int r = grid.Rows();
            grid.setRows(r + 1);
            grid.setText(r, 0, QString::number(r));
            setCells(r, line);
        }
        // The flag is cleared after setup so that the assertions only see what the tested call
        // sets.
        changed = false;
    }
    void setCells(int r, const QString& line)
    {
        // Cells fill from column 1, because column 0 holds the row number. A line with fewer cells
        // leaves the later columns as they were.
        const QStringList cells = line.split(QLatin1Char('|'));
        for (int c = 0; c < cells.size(); ++c)
            grid.setText(r, c + 1, cells[c]);
    }
    // mid(1) drops the title row, leaving the error row first.
    QStringList dataRows() const { return dump(grid).mid(1); }
    // Counts every dialog recorded since the last clear of env.dialogs.shown.
    int boxes() const { return static_cast<int>(env.dialogs.shown.size()); }
};

// A room point: room, address, format, R/W, active.
QString room(const char* number, const char* add, const char* fmt = "1-16 bits unsigned", const char* rw = "0-R", bool on = true)
{
    // The arguments come in the order room, address, format, but the cells come out in the order
    // room, format, address. For example, room("5", "2") gives "1-CheckIn1Out0|N|5|1-16 bits
    // unsigned|2|0-R|1-Sí".
    return QStringLiteral("1-CheckIn1Out0|N|%1|%2|%3|%4|%5")
        .arg(QString::fromUtf8(number), QString::fromUtf8(fmt), QString::fromUtf8(add), QString::fromUtf8(rw),
             on ? QString::fromUtf8("1-Sí") : QStringLiteral("0-No"));
}

TEST_F(FidelioTable, ConfigGridMakesTheInactiveErrorRow)
{
    points.ConfigGrid();
    // Before any point is added, the table holds only the title row and the inactive error row.
    EXPECT_EQ(dump(grid), QStringList({QString::fromUtf8("Nº|Tipo|Nombre|Room|Formato|AddMB|R/W|Activa"), kErrorRow}));
    // The three arrays follow the column order Nº, Tipo, Nombre, Room, Formato, AddMB, R/W,
    // Activa. R/W is the one column whose data code is 0.
    const int widths[] = {500, 1900, 2700, 900, 1600, 680, 600, 600};
    const int kinds[] = {core::kFreeEntry, core::kLocked,    core::kFreeEntry, core::kFreeEntry,
                         core::kLocked,    core::kFreeEntry, core::kLocked,    core::kFromList};
    const int codes[] = {
        core::kDataInteger, core::kDataInteger, core::kDataText, core::kDataInteger, core::kDataInteger, core::kDataInteger, 0,
        core::kDataInteger};
    for (int c = 0; c < kNumColumns; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid.colWidth(c), widths[c]);
        EXPECT_EQ(points.gridColumns()[static_cast<std::size_t>(c)].ConLista, kinds[c]);
        EXPECT_EQ(grid.colData(c), codes[c]);
    }
    EXPECT_EQ(grid.colAlignment(kColRoom), GridModel::RightCenter);
    EXPECT_EQ(points.gridColumns()[kColType].Ayuda, QStringLiteral("Data ") + tr("Tipo"));
    EXPECT_EQ(points.gridColumns()[kColRoom].Ayuda, QStringLiteral("Room number"));
    EXPECT_EQ(points.gridColumns()[kColRW].Ayuda, tr("A136"));
    // The R/W list has "K0" and "K2", no "K1"; the Activa list starts with "0-No" and "1-Si".
    const core::ColumnList& rw = points.gridColumns()[kColRW].Lista;
    // List items are looked up by "K" followed by their number. For example, "K2" finds "2-RW",
    // and "K1" finds nothing, because R/W has no write-only item.
    EXPECT_EQ(*rw.item(QStringLiteral("K2")), QStringLiteral("2-RW"));
    EXPECT_EQ(rw.item(QStringLiteral("K1")), nullptr);
    EXPECT_EQ(*points.gridColumns()[kColActive].Lista.item(QStringLiteral("K1")), tr("1-Si"));
}

TEST_F(FidelioTable, InsertAddsAnInactiveRoomPointBelowTheCurrentRow)
{
    build({room("5", "2")});
    // The current row is the error row, so the new point goes in as row 2 and the point that was
    // there becomes row 3.
    grid.setCurrent(1, kColName);
    points.insertPoint();
    EXPECT_TRUE(changed);
    // The new point has the room type, empty name, room and address, the first format, "0-R", and
    // "0-No". Only its row number follows its position.
    EXPECT_EQ(dataRows(), QStringList({kErrorRow, QStringLiteral("2|1-CheckIn1Out0|||1-16 bits unsigned||0-R|0-No"),
                                       QString::fromUtf8("3|1-CheckIn1Out0|N|5|1-16 bits unsigned|2|0-R|1-Sí")}));
    // After the insertion, the cursor is on the new row's type column.
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), kColType);
}

TEST_F(FidelioTable, CheckReportsTheFirstFaultAtItsCell)
{
    // Every case replaces the error row with this active row at address 1. It therefore holds
    // register 1, which is why the last case, with a point at address 1, fails as a repeat.
    const QString err = QString::fromUtf8("0-Error|E||1-16 bits unsigned|1|0-R|1-Sí");
    // The range text. With address 0 and a maximum of 1501, the message reads "AddMB:0" followed
    // by two spaces, the A82 text, and ". 1..1501".
    const QString a82 = QStringLiteral("  ") + tr("A82") + QStringLiteral(". 1..");
    const QString repetida = tr("repetida");
    struct Case {
        const char* name;
        std::vector<QString> rows; // after the error row
        int max;
        QString message; // empty: passes
        int row, col;
    };
    // The "4-x" format takes two registers: at address 10 it holds 10 and 11, so a point at 11
    // fails with A78, and a "4-x" point at 9 would hold 9 and 10 and fails with A79. The fault
    // lands on the later row. Rooms must be numbers above 0. Only the first fault is reported,
    // with its row and column.
    const Case cases[] = {
        {"complete active rows pass; inactive ones are not looked at",
         {room("101", "2"), room("", "2", "", "", false), room("101", "0", "9-x", "1-W", false), room("102", "1501")},
         1501,
         {},
         0,
         0},
        {"an empty room of a room point", {room("", "2")}, 1501, tr("CeldaVacia"), 2, kColRoom},
        {"an empty format", {room("3", "2", "  ")}, 1501, tr("CeldaVacia"), 2, kColFormat},
        {"address 0", {room("3", "0")}, 1501, QStringLiteral("AddMB:0") + a82 + QStringLiteral("1501"), 2, kColAddMB},
        {"address 1502 under the first version",
         {room("3", "1502")},
         1501,
         QStringLiteral("AddMB:1502") + a82 + QStringLiteral("1501"),
         2,
         kColAddMB},
        {"address 1502 passes the second version", {room("3", "1502")}, 2001, {}, 0, 0},
        {"an address taken", {room("3", "10"), room("4", "10")}, 1501, QStringLiteral("AddMB:10") + repetida, 3, kColAddMB},
        {"the second register of a two-register point",
         {room("3", "10", "4-x"), room("4", "11")},
         1501,
         QStringLiteral("AddMB:11 ") + tr("A78"),
         3,
         kColAddMB},
        {"a two-register point over a taken register",
         {room("3", "10", "4-x"), room("4", "9", "4-x")},
         1501,
         QStringLiteral("AddMB:9 ") + tr("A79"),
         3,
         kColAddMB},
        {"format 0", {room("3", "2", "0-x")}, 1501, tr("Formato") + QStringLiteral(":0-x ") + tr("novalido"), 2, kColFormat},
        {"format 8", {room("3", "2", "8")}, 1501, tr("Formato") + QStringLiteral(":8 ") + tr("novalido"), 2, kColFormat},
        {"more registers than the version has",
         {room("3", "2", "5-x"), room("4", "4", "5-x")},
         4,
         QStringLiteral("Regs ModBus:5") + a82 + QStringLiteral("4"),
         3,
         kColAddMB},
        {"room 0", {room("0", "2")}, 1501, QStringLiteral("Room not valid"), 2, kColRoom},
        {"a negative room", {room("-5", "2")}, 1501, QStringLiteral("Room not valid"), 2, kColRoom},
        {"a room without digits", {room("x", "2")}, 1501, QStringLiteral("Room not valid"), 2, kColRoom},
        {"a repeated room", {room("101", "2"), room("101", "3")}, 1501, QStringLiteral("Room 101 ") + repetida, 3, kColRoom},
        {"the error row takes a register too", {room("3", "1")}, 1501, QStringLiteral("AddMB:1") + repetida, 2, kColAddMB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.rows, err);
        // The argument is the register maximum: 1501 for the first limit, 2001 in the case that
        // lets address 1502 pass.
        const auto fault = points.ValidaDatos(c.max);
        if (c.message.isEmpty()) {
            // gtest only evaluates the streamed text when the check fails, so fault is only
            // dereferenced when it holds a fault.
            EXPECT_FALSE(fault) << fault->message.toStdString();
            continue;
        }
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->message, c.message);
        EXPECT_EQ(fault->row, c.row);
        EXPECT_EQ(fault->col, c.col);
        // A failing check leaves the changed flag as build left it.
        EXPECT_FALSE(changed);
    }
}

// Traces the defaults. Row 1 is active, so its room 77 is cleared and its "2-RW" becomes "0-R".
// The type-1 rows 2 and 4 read "0-R", while row 3 of type "2-Other" keeps "2-RW". Row 4 repeats
// room 3 and fails, so row 5, though type 1, keeps "2-RW".
TEST_F(FidelioTable, CheckAppliesTheRowDefaultsUpToTheFailingRow)
{
    // The active error row loses its room; type-1 rows read "0-R"; other types keep theirs.
    build({room("3", "2", "1-16 bits unsigned", "2-RW"), QString::fromUtf8("2-Other|O|4|1-x|3|2-RW|1-Sí"),
           room("3", "4", "1-16 bits unsigned", "2-RW"), room("9", "5", "1-16 bits unsigned", "2-RW")},
          QString::fromUtf8("0-Error|E|77|1-16 bits unsigned|1|2-RW|1-Sí"));
    const auto fault = points.ValidaDatos(1501);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->row, 4);
    EXPECT_EQ(grid.text(1, kColRoom), QString());
    EXPECT_EQ(grid.text(1, kColRW), QStringLiteral("0-R"));
    EXPECT_EQ(grid.text(2, kColRW), QStringLiteral("0-R"));
    EXPECT_EQ(grid.text(3, kColRW), QStringLiteral("2-RW"));
    EXPECT_EQ(grid.text(4, kColRW), QStringLiteral("0-R"));
    EXPECT_EQ(grid.text(5, kColRW), QStringLiteral("2-RW"));
}

TEST_F(FidelioTable, DataFileRoundTripKeepsEveryRow)
{
    // The rows mix inactive points, empty room and address cells, and a two-register format, so
    // that every kind of cell must survive the save.
    build({room("12", "4", "1-16 bits unsigned", "0-R", false), room("", "", "1-16 bits unsigned", "2-RW", false),
           QString::fromUtf8("1-CheckIn1Out0|Suite|7|4-x|5|2-RW|1-Sí")},
          QString::fromUtf8("0-Error de comunicación|Error de comunicación||1-16 bits unsigned||0-R|0-No"));
    const QStringList before = dump(grid);
    ASSERT_TRUE(points.GrabaDat());
    const QByteArray saved = test::readAll(datPath());
    EXPECT_TRUE(saved.startsWith("PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=8\r\n")) << saved.constData();
    // Each cell is followed by a tab and each line ends in "\t\r\n". An empty cell saves as
    // nothing between two tabs, and Activa saves as its list text.
    EXPECT_TRUE(saved.contains("3\t1-CheckIn1Out0\tN\t\t1-16 bits unsigned\t\t2-RW\t0-No\t\r\n")) << saved.constData();

    // A second FidelioPoints on a fresh grid reads the saved file. Loading must give the same dump
    // as before the save, leave its own flag false and show no dialog.
    GridModel other;
    bool otherChanged = false;
    FidelioPoints reread(other, otherChanged, env.services());
    reread.ConfigGrid();
    reread.CargaDat();
    EXPECT_EQ(dump(other), before);
    EXPECT_FALSE(otherChanged);
    EXPECT_EQ(boxes(), 0);
}

TEST_F(FidelioTable, LoadingSmallFixtures)
{
    struct Case {
        const char* name;
        QByteArray file;
        QStringList rows; // the data rows after loading
        int boxes;
        // The count the damaged-line box reports. It stays 0 when no line is left out, even if
        // another box is shown.
        int leftOut = 0; // lines the damaged-line box tells of
    };
    const QString no = tr("0-No");
    // A type-0 line goes into row 1 with its own number, name and address, loses its room, and
    // takes the error row's type text. A cell of "2" loads as "2-RW", and Activa "1" or "0" loads
    // as its list item. R/W "1-W" has no item, so its line is left out. Missing cells are empty,
    // except R/W and Activa, which take their first list items. A file for another protocol loads
    // nothing and shows one box, which is not a damaged-line box.
    const Case cases[] = {
        {"the type-0 line third fills row 1 with its number",
         kHeader
             + "1\t1-CheckIn1Out0\tA\t5\t1-16 bits unsigned\t2\t0-R\t1\t\r\n"
               "2\t1-CheckIn1Out0\tB\t6\t1-16 bits unsigned\t3\t2\t0\t\r\n"
               "3\t0-Old text\tErr\t99\t1-16 bits unsigned\t1\t0-R\t1\t\r\n",
         {QString::fromUtf8("3|0-Error de comunicación|Err||1-16 bits unsigned|1|0-R|1-Sí"),
          QString::fromUtf8("1|1-CheckIn1Out0|A|5|1-16 bits unsigned|2|0-R|1-Sí"),
          QStringLiteral("2|1-CheckIn1Out0|B|6|1-16 bits unsigned|3|2-RW|") + no},
         0},
        {"an R/W of 1 is refused: the line is left out",
         kHeader + "1\t1-CheckIn1Out0\tW\t5\t1-16 bits unsigned\t2\t1-W\t1\t\r\n",
         {kErrorRow},
         1,
         1},
        {"a type-0 line refused leaves the error row as it was",
         kHeader + "1\t0-Old text\tErr\t99\t1-16 bits unsigned\t1\t1-W\t1\t\r\n",
         {kErrorRow},
         1,
         1},
        {"a stray line of text leaves the error row as its own line made it",
         kHeader + "1\t0-Old text\tErr\t99\t1-16 bits unsigned\t1\t0-R\t1\t\r\ngarbage\r\n",
         {QString::fromUtf8("1|0-Error de comunicación|Err||1-16 bits unsigned|1|0-R|1-Sí")},
         1,
         1},
        {"a short line gives empty cells and the first list items, unreported",
         kHeader + "1\t1-CheckIn1Out0\tS\r\n",
         {kErrorRow, QStringLiteral("1|1-CheckIn1Out0|S||||0-R|") + no},
         0},
        {"a file of fewer columns loads what it holds, unreported",
         "PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=4\r\nt\r\n1\t1-CheckIn1Out0\tA\t5\t\r\n2\t1-CheckIn1Out0\tB\t6\t\r\n",
         {kErrorRow, QStringLiteral("1|1-CheckIn1Out0|A|5|||0-R|") + no, QStringLiteral("2|1-CheckIn1Out0|B|6|||0-R|") + no},
         0},
        {"a foreign first line leaves the error row alone",
         "PROTOCOLO=38-BACNET\r\nVERSION=1.0\r\nCAMPOS=8\r\nt\r\n1\t1-CheckIn1Out0\tA\t5\t1\t2\t0-R\t1\t\r\n",
         {kErrorRow},
         1},
        {"no rows", kHeader, {kErrorRow}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its file, clears the recorded dialogs and rebuilds the table before
        // loading, so counts and rows from one case do not reach the next.
        test::writeAll(datPath(), c.file);
        env.dialogs.shown.clear();
        build();
        points.CargaDat();
        EXPECT_EQ(dataRows(), c.rows);
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_FALSE(changed);
        // Only the damaged-line boxes are picked out. The result must be a single entry holding
        // leftOut, or empty when no line was left out.
        EXPECT_EQ(test::damagedFileBoxes(env.services(), env.dialogs.shown),
                  c.leftOut > 0 ? std::vector<int>{c.leftOut} : std::vector<int>{});
    }
    // A missing file: its warning, and the error row alone.
    QFile::remove(datPath());
    env.dialogs.shown.clear();
    build();
    points.CargaDat();
    EXPECT_EQ(dataRows(), QStringList{kErrorRow});
    EXPECT_EQ(boxes(), 1);
}

TEST_F(FidelioTable, RightClicksOpenTheirMenus)
{
    build({room("3", "2"), room("4", "3"), room("5", "4")});
    struct Click {
        const char* name;
        int fromRow, fromCol; // the current cell before the click
        int row, col;         // where the click lands
        FidelioPopup menu;
        int toRow, toCol; // the current cell after it
    };
    // On the row-number column, a click opens Edit and moves to the clicked row's type column,
    // except while the error row is current. On Room and AddMB, Enum only opens when the clicked
    // column is already current; otherwise the cursor just moves there. Activa gives SiNo only
    // when it is current; clicked from Room, it neither opens nor moves. The title row gives
    // nothing.
    const Click clicks[] = {
        {"row number while the error row is current", 1, kColName, 3, kColNo, FidelioPopup::None, 1, kColName},
        {"row number of a point selects its row", 2, kColName, 3, kColNo, FidelioPopup::Edit, 3, kColType},
        {"room column while it is current", 2, kColRoom, 4, kColRoom, FidelioPopup::Enum, 4, kColRoom},
        {"address column while another is current", 2, kColName, 4, kColAddMB, FidelioPopup::None, 4, kColAddMB},
        {"address column after that", 4, kColAddMB, 3, kColAddMB, FidelioPopup::Enum, 3, kColAddMB},
        {"Activa column while room is current", 2, kColRoom, 3, kColActive, FidelioPopup::None, 2, kColRoom},
        {"Activa column while it is current", 2, kColActive, 3, kColActive, FidelioPopup::SiNo, 3, kColActive},
        {"the title row", 2, kColActive, 0, kColActive, FidelioPopup::None, 2, kColActive},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        grid.setCurrent(c.fromRow, c.fromCol);
        EXPECT_EQ(points.rightClick(c.row, c.col), c.menu);
        EXPECT_EQ(grid.Row(), c.toRow);
        EXPECT_EQ(grid.Col(), c.toCol);
    }
    // A range stays selected for the menu's command.
    grid.setCurrent(2, kColActive);
    // A selection over rows 2 to 4 in Activa must survive the right-click, because assignYesNo
    // writes its item to every selected row.
    grid.setSelection(2, kColActive, 4, kColActive);
    ASSERT_EQ(points.rightClick(3, kColActive), FidelioPopup::SiNo);
    points.assignYesNo(tr("0-No"));
    EXPECT_TRUE(changed);
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(grid.text(r, kColActive), tr("0-No")) << r;
    // The address column is capped at the register maximum passed in, while the room column is
    // capped at 1000000 whatever is passed.
    EXPECT_EQ(FidelioPoints::enumerateMaximum(kColAddMB, 2001), 2001);
    EXPECT_EQ(FidelioPoints::enumerateMaximum(kColRoom, 2001), 1000000);
}

TEST_F(FidelioTable, NumberingRoomsGoesPast32767)
{
    build({room("", "2"), room("", "3"), room("", "4"), room("", "5")});
    grid.setCurrent(2, kColRoom);
    grid.setSelection(2, kColRoom, 5, kColRoom);
    // Two queued answers, 32766 and then 1, are taken in that order by the input prompts
    // AutoEnumera shows.
    env.dialogs.answerInput(QStringLiteral("32766"));
    env.dialogs.answerInput(QStringLiteral("1"));
    // The room cap comes from enumerateMaximum, so numbering runs 32766 to 32769 over rows 2 to 5,
    // past the 16-bit signed limit of 32767.
    core::AutoEnumera(grid, kColRoom, grid.text(0, kColRoom), changed, FidelioPoints::enumerateMaximum(kColRoom, 1501),
                      env.services());
    EXPECT_TRUE(changed);
    QStringList rooms;
    for (int r = 2; r <= 5; ++r)
        rooms << grid.text(r, kColRoom);
    EXPECT_EQ(rooms, QStringList({"32766", "32767", "32768", "32769"}));
}

TEST_F(FidelioTable, KeysInTheAddressAndActivaColumns)
{
    // The point is inactive. All cases share row 2 and run in order, so Activa carries over: '1'
    // writes "1-Si", then '0' writes "0-No" again.
    build({room("3", "2", "1-16 bits unsigned", "0-R", false)});
    struct Key {
        const char* name;
        int col;
        int key;
        bool common;     // left to the grid's handling
        bool openEditor; // the editor opens with it
        const char* active;
    };
    const Key keys[] = {
        {"a digit in the address opens the editor", kColAddMB, '7', false, true, "0-No"},
        {"a letter in the address does nothing", kColAddMB, 'a', false, false, "0-No"},
        {"1 in Activa writes its item", kColActive, '1', false, false, "1-Si"},
        {"0 in Activa writes its item", kColActive, '0', false, false, "0-No"},
        {"other columns go to the grid", kColRoom, '5', true, false, "0-No"},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        grid.setCurrent(2, k.col);
        // opens starts true, so cases expecting false show that gridKey itself cleared it.
        bool opens = true;
        // gridKey returns true when the key is left to the grid's common handling. Only the Room
        // column case expects that.
        EXPECT_EQ(points.gridKey(k.key, opens), k.common);
        EXPECT_EQ(opens, k.openEditor);
        EXPECT_EQ(grid.text(2, kColActive), tr(k.active));
    }
}

} // namespace
