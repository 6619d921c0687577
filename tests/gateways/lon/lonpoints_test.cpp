/*
 * Exercises LonPoints, the LON points table, directly on a GridModel with no form. The LonTable
 * fixture binds LonPoints to a grid, a change flag and the test services. It builds the table with
 * ConfigGrid plus appended point rows. The tests check the error rows, NV-to-Modbus access,
 * dropping device rows, right-click menus and keys, row commands, validation of active rows, and
 * writing and reading LON.dat. Rows are compared as '|'-joined cells through dump, whose first
 * line holds the titles.
 */
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "gateways/lon/lonpoints.h"
#include "reportedlines.h"
#include "testenv.h"
#include "tests/core/grid/gridtext.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::lon;
using core::GridModel;
using test::dump;

namespace {

// Rows as ConfigGrid makes them for 3 devices (Spanish texts of the shipped language file).
const char* const kGatewayRow =
    "1||-2|[Error de comunicación hard]|||||||||Error de comunicación hard|1-16 bits unsigned||0-R|0-No";
// Device error rows carry SNVT -1 and their device number; the gateway's row carries -2 and no
// device. All start inactive with read-only access.
const char* const kDevice1Row = "2|1|-1|[Error de comunicación]|||||||||Error de comunicación|1-16 bits unsigned||0-R|0-No";
const char* const kDevice3Row = "4|3|-1|[Error de comunicación]|||||||||Error de comunicación|1-16 bits unsigned||0-R|0-No";

// Turns UTF-8 literals into the QStringList that dump output is compared with.
QStringList rows(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* r : list)
        out << QString::fromUtf8(r);
    return out;
}

// Members are declared in the order they must be made: points is built from grid, changed and
// env's services, so it comes last.
class LonTable : public ::testing::Test {
protected:
    test::TestEnv env;
    GridModel grid;
    bool changed = false;
    LonPoints points{grid, changed, env.services()};

    // LON.dat is written to and read from the scratch folder set here as the project path.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }

    QString datPath() const { return QDir(env.dir()).filePath(QStringLiteral("LON.dat")); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    // The table of `devices` devices with the points appended, cells separated by '|' from column 1.
    void build(int devices, const std::vector<const char*>& extra = {}, int maxRegisters = 600)
    {
        points.ConfigGrid(devices, maxRegisters);
        // Appended rows are numbered by their row index and filled from column 1. changed is reset
        // afterwards, so tests see only their own edits.
        for (const char* line : extra) {
            const int r = grid.Rows();
            grid.setRows(r + 1);
            grid.setText(r, 0, QString::number(r));
            const QStringList cells = QString::fromUtf8(line).split(QLatin1Char('|'));
            for (int c = 0; c < cells.size(); ++c)
                grid.setText(r, c + 1, cells[c]);
        }
        changed = false;
    }
    // Drops the title line.
    QStringList dataRows() const { return dump(grid).mid(1); }
    int boxes() const { return static_cast<int>(env.dialogs.shown.size()); }
};

TEST_F(LonTable, ConfigGridMakesTheErrorRowsOfTheGatewayAndEachDevice)
{
    points.ConfigGrid(3, 600);
    EXPECT_EQ(dataRows(),
              rows({kGatewayRow, kDevice1Row,
                    "3|2|-1|[Error de comunicación]|||||||||Error de comunicación|1-16 bits unsigned||0-R|0-No", kDevice3Row}));
    EXPECT_EQ(dump(grid).first(), QStringLiteral("Nº|Disp|SNVT|SNVT name|Idx|Offset|Data type|a|b|c|Filter|RW|Descripción|"
                                                 "Formato|AddMB|R/W|Activa"));
    // mFilasErrorCom maps a key of device number, '-' and SNVT code to the error row: "0--2" is
    // the gateway at row 1, and "3--1" is device 3 at row 4.
    EXPECT_EQ(points.mFilasErrorCom().value(QStringLiteral("0--2")), 1);
    EXPECT_EQ(points.mFilasErrorCom().value(QStringLiteral("3--1")), 4);
    // Offset through Filter start hidden with width 0.
    for (int c = kColOffset; c <= kColFilter; ++c)
        EXPECT_EQ(grid.colWidth(c), 0) << c;
    EXPECT_EQ(points.gridColumns()[kColAddMB].Ayuda, QStringLiteral("Address ModBus 1..600"));
    EXPECT_EQ(points.gridColumns()[kColActive].ConLista, core::kFromList);
    EXPECT_EQ(points.gridColumns()[kColSnvtName].ConLista, core::kLocked);
    EXPECT_EQ(points.gridColumns()[kColDisp].ConLista, core::kFreeEntry);
}

TEST(LonAccess, ModbusAccessFollowsTheNvAccess)
{
    struct Case {
        const char* snvt;
        const char* nv;
        const char* access;
    };
    // W or RW gives 1-RW and anything else gives 0-R. -0.6, -1 and -2 force 0-R, while -0.5 and an
    // empty SNVT follow the NV access.
    const Case cases[] = {
        {"105", "R", "0-R"}, {"105", "W", "1-RW"}, {"105", "RW", "1-RW"}, {"105", "", "0-R"},    {"105", "x", "0-R"},
        {"-1", "RW", "0-R"}, {"-2", "W", "0-R"},   {"-0.6", "W", "0-R"},  {"-0.5", "W", "1-RW"}, {"", "W", "1-RW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.snvt) + " " + c.nv);
        EXPECT_EQ(LonPoints::modbusAccess(QString::fromLatin1(c.snvt), QString::fromLatin1(c.nv)), QString::fromLatin1(c.access));
    }
}

// Right clicks, menus and keys as the grid hands them over.
// A lower count taken in the form drops the error rows of the devices above it, wherever a move
// has taken them, and nothing else: the gateway's own row and a point of such a device stay (OK
// then names it), the rows are renumbered and the table is changed.
TEST_F(LonTable, ALowerCountDropsTheErrorRowsOfTheDevicesAboveIt)
{
    const char* point = "3|105|SNVT_temp_p|4|0|2-16bit sig|1|0|0|0|R|Temp|2-16 bits signed|1|0-R|1-Si";
    build(3, {point});
    grid.setSelection(4, 1, 4, 1);
    core::MueveFilasGrid(grid, false, false); // device 3's row below the point
    // Keeping device 1 drops the rows of devices 2 and 3 and returns true. The point keeps its
    // device 3 and is renumbered 3.
    EXPECT_TRUE(points.dropDevicesAbove(1));
    EXPECT_TRUE(changed);
    EXPECT_EQ(dataRows(),
              rows({kGatewayRow, kDevice1Row, "3|3|105|SNVT_temp_p|4|0|2-16bit sig|1|0|0|0|R|Temp|2-16 bits signed|1|0-R|1-Si"}));
    changed = false;
    // A second call finds nothing to drop, returns false and leaves changed alone.
    EXPECT_FALSE(points.dropDevicesAbove(1));
    EXPECT_FALSE(changed);
}

TEST_F(LonTable, RightClickMenusAndKeysFollowTheColumnAndTheErrorRows)
{
    const char* point = "1|105|SNVT_temp|1|0|3-16bit unsig|1|0|0||R|T|1-16 bits unsigned|10|0-R|0-No";
    // Three devices give error rows 1 to 4, so the four points sit in rows 5 to 8.
    build(3, {point, point, point, point});

    // The NV-access menu over rows 5 to 8 writes every row and their Modbus access.
    grid.setSelection(5, 1, 8, 1);
    bool stopped = false;
    EXPECT_EQ(points.rightClick(6, kColNvRW, stopped), LonPopup::NvRW);
    EXPECT_FALSE(stopped);
    points.assignMenu(QStringLiteral("RW"));
    for (int r = 5; r <= 8; ++r) {
        EXPECT_EQ(grid.text(r, kColNvRW), QStringLiteral("RW")) << r;
        EXPECT_EQ(grid.text(r, kColRW), QStringLiteral("1-RW")) << r;
    }
    EXPECT_TRUE(changed);
    // A single row follows the click; "R" gives read-only again.
    grid.setCurrent(5, 2);
    // With a single row current, the click moves it to row 7, so R changes only row 7.
    EXPECT_EQ(points.rightClick(7, kColNvRW, stopped), LonPopup::NvRW);
    EXPECT_EQ(grid.Row(), 7);
    points.assignMenu(QStringLiteral("R"));
    EXPECT_EQ(grid.text(7, kColRW), QStringLiteral("0-R"));
    EXPECT_EQ(grid.text(8, kColRW), QStringLiteral("1-RW"));

    struct Case {
        const char* name;
        int current; // row current before the click
        int row, col;
        LonPopup popup;
        bool stopped;
    };
    // Whether a click is stopped depends on the row current before it. With an error row current,
    // the row-number, data-type, NV-access and SNVT-name columns stop and keep that row. Format,
    // device numbering and yes/no still open and move to the clicked row.
    const Case cases[] = {
        {"row number of a point while an error row is current", 2, 6, kColNo, LonPopup::None, true},
        {"row number of a point", 5, 6, kColNo, LonPopup::Edit, false},
        {"data type on an error row", 3, 6, kColDataType, LonPopup::None, true},
        {"NV access on the gateway's row", 1, 6, kColNvRW, LonPopup::None, true},
        {"SNVT name while an error row is current", 4, 6, kColSnvtName, LonPopup::None, true},
        {"SNVT name of a point", 5, 6, kColSnvtName, LonPopup::Snvt, false},
        {"format on an error row", 2, 3, kColFormat, LonPopup::Formato, false},
        {"numbering of devices", 2, 6, kColDisp, LonPopup::Enum, false},
        {"numbering of addresses", 6, 6, kColAddMB, LonPopup::Enum, false},
        {"yes/no", 2, 2, kColActive, LonPopup::SiNo, false},
        {"a description cell only becomes current", 2, 6, kColDescription, LonPopup::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.setCurrent(c.current, 2);
        EXPECT_EQ(points.rightClick(c.row, c.col, stopped), c.popup);
        EXPECT_EQ(stopped, c.stopped);
        EXPECT_EQ(grid.Row(), c.stopped ? c.current : c.row);
        // The row-number menu selects the whole clicked row, columns 1 to 16.
        if (c.popup == LonPopup::Edit) {
            EXPECT_EQ(QString("%1,%2-%3,%4").arg(grid.Row()).arg(grid.Col()).arg(grid.RowSel()).arg(grid.ColSel()),
                      QStringLiteral("6,1-6,16"));
        }
    }

    // Keys: none in Activa, none in the device cell of an error row, digits in a point's.
    EXPECT_FALSE(points.keyAllowed(6, kColActive));
    EXPECT_FALSE(points.keyAllowed(3, kColDisp));
    // SNVT and format cells take no typed keys even on a point, while AddMB and description take
    // them on error rows too.
    EXPECT_FALSE(points.keyAllowed(6, kColSnvt));
    EXPECT_FALSE(points.keyAllowed(6, kColFormat));
    EXPECT_TRUE(points.keyAllowed(6, kColDisp));
    EXPECT_TRUE(points.keyAllowed(3, kColAddMB));
    EXPECT_TRUE(points.keyAllowed(3, kColDescription));
}

TEST_F(LonTable, RowCommandsShowHideNumberingInsertCutAndPaste)
{
    const char* point = "1|105|SNVT_temp|1|0|3-16bit unsig|1|0|0||W|T|1-16 bits unsigned|10|1-RW|1-Sí";
    build(2, {point, point, point});

    // ShowHide toggles. Once, Offset to Filter get their widths and description narrows to 1500;
    // again, they hide and description returns to 3000. Neither is a change.
    points.ShowHide();
    const int shown[] = {600, 1000, 400, 400, 400, 500};
    for (int c = kColOffset; c <= kColFilter; ++c)
        EXPECT_EQ(grid.colWidth(c), shown[c - kColOffset]) << c;
    EXPECT_EQ(grid.colWidth(kColDescription), 1500);
    points.ShowHide();
    for (int c = kColOffset; c <= kColFilter; ++c)
        EXPECT_EQ(grid.colWidth(c), 0) << c;
    EXPECT_EQ(grid.colWidth(kColDescription), 3000);
    EXPECT_FALSE(changed);

    // Numbering the addresses from 599 under a 600-register version goes back to 0.
    grid.setSelection(3, kColAddMB, 6, kColAddMB);
    // Start 599, step 1. enumerateMaximum gives the 600-register limit, so numbering wraps to 0
    // after 600.
    env.dialogs.answerInput(QStringLiteral("599"));
    env.dialogs.answerInput(QStringLiteral("1"));
    core::AutoEnumera(grid, kColAddMB, grid.text(0, kColAddMB), changed, points.enumerateMaximum(kColAddMB, 64, 600),
                      env.services());
    EXPECT_EQ(QStringList({grid.text(3, kColAddMB), grid.text(4, kColAddMB), grid.text(5, kColAddMB), grid.text(6, kColAddMB)}),
              QStringList({"599", "600", "0", "1"}));
    // For the device column, the limit is the device count passed, 128, not the register count.
    EXPECT_EQ(points.enumerateMaximum(kColDisp, 128, 3000), 128);

    // Insert after row 4: defaults of a point, rows below renumbered, the device cell current.
    changed = false;
    grid.setCurrent(4, 5);
    // Inserting after current row 4 makes row 5 a default point of device 1, read-only and
    // inactive, and puts the cursor in its device cell.
    points.insertPoint();
    EXPECT_TRUE(changed);
    EXPECT_EQ(dump(grid).at(5), QStringLiteral("5|1||||||||||R||1-16 bits unsigned||0-R|0-No"));
    EXPECT_EQ(grid.text(6, kColNo), QStringLiteral("6"));
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), kColDisp);

    // Copy changes nothing; Cut empties the row and Paste fills another, each a change.
    changed = false;
    // Nothing can be pasted until Copia or Corta has run.
    EXPECT_FALSE(points.pasteAvailable());
    grid.setCurrent(4, 1);
    points.Copia();
    EXPECT_FALSE(changed);
    EXPECT_TRUE(points.pasteAvailable());
    grid.setCurrent(6, 1);
    // Corta clears every cell but the row number.
    points.Corta();
    EXPECT_TRUE(changed);
    EXPECT_EQ(dump(grid).at(6), QStringLiteral("6||||||||||||||||"));
    changed = false;
    grid.setCurrent(5, 1);
    // Pega takes the later Corta, not the Copia. That row is the point the numbering gave AddMB 0,
    // moved from row 5 to 6 by the insert.
    points.Pega();
    EXPECT_TRUE(changed);
    // The cut row was numbered 0 above.
    EXPECT_EQ(dump(grid).at(5).section(u'|', 1), QString::fromUtf8(point).replace(QStringLiteral("|10|"), QStringLiteral("|0|")));
}

TEST_F(LonTable, ValidationStopsAtTheFirstFaultOfAnActiveRow)
{
    // Columns from 1: device, SNVT, name, idx, offset, type, a, b, c, filter, NV access, description, format,
    // address, Modbus access, Activa.
    const auto p = [](const char* dev, const char* fmt, const char* add, bool on = true) {
        // Every row has SNVT 105 and NV access W; only device, format, address and Activa vary.
        return QStringLiteral("%1|105|N|1|0|3-16bit unsig|1|0|0||W|T|%2|%3|0-R|%4")
            .arg(QString::fromLatin1(dev), QString::fromLatin1(fmt), QString::fromLatin1(add),
                 on ? QStringLiteral("1-Sí") : QStringLiteral("0-No"));
    };
    struct Case {
        const char* name;
        std::vector<QString> rows; // after the 4 error rows of 3 devices
        int maxRegisters;
        QString message; // empty: passes
        int row, col;
    };
    // a82 carries two leading spaces, so a range message reads "AddMB:0", the spaces, A82, then ".
    // 1..600".
    const QString a82 = QStringLiteral("  ") + tr("A82");
    std::vector<QString> mini;
    // 163 one-register points at 1..163 plus a 32-bit point at 164 make 165 registers over 164.
    // The fault is on row 168, the 164th point after the four error rows.
    for (int a = 1; a <= 163; ++a)
        mini.push_back(p("1", "1-16 bits unsigned", QByteArray::number(a)));
    mini.push_back(p("1", "6-32 bits signed", "164"));
    // Fault rows count the error rows too: the first point is row 5, the second row 6. A format
    // given as a bare number such as 1 passes, 4 and 6 take two registers, and 0 and 8 are
    // refused.
    const std::vector<Case> cases = {
        {"device 4 of 3", {p("1", "1", "1"), p("4", "1", "2")}, 600, tr("SoloValoresDispositivoEntre") + " 1...3", 6, kColDisp},
        {"device 2.5 lies within 1..3", {p("2.5", "1", "1")}, 600, {}, 0, 0},
        {"an inactive row is never checked", {p("9", "0", "0", false), p("1", "1", "1")}, 600, {}, 0, 0},
        {"address 0", {p("1", "1", "0")}, 600, "AddMB:0" + a82 + ". 1..600", 5, kColAddMB},
        {"address 601", {p("1", "1", "601")}, 600, "AddMB:601" + a82 + ". 1..600", 5, kColAddMB},
        {"address 10 twice", {p("1", "1", "10"), p("2", "1", "10")}, 600, "AddMB:10" + tr("repetida"), 6, kColAddMB},
        {"an inactive address 10 is not counted", {p("1", "1", "10", false), p("2", "1", "10")}, 600, {}, 0, 0},
        {"a 32-bit point's second register", {p("1", "6", "10"), p("1", "1", "11")}, 600, "AddMB:11 " + tr("A78"), 6, kColAddMB},
        {"a 32-bit point onto a taken register",
         {p("1", "1", "11"), p("1", "6", "10")},
         600,
         "AddMB:10 " + tr("A79"),
         6,
         kColAddMB},
        {"a 32-bit point at the last address", {p("1", "7", "600")}, 600, {}, 0, 0},
        {"format 0", {p("1", "0-x", "1")}, 600, tr("Formato") + ":0-x " + tr("novalido"), 5, kColFormat},
        {"format 8", {p("1", "8", "1")}, 600, tr("Formato") + ":8 " + tr("novalido"), 5, kColFormat},
        {"format 4 counts two registers", {p("1", "4", "1"), p("1", "1", "2")}, 600, "AddMB:2 " + tr("A78"), 6, kColAddMB},
        {"165 registers under 100-Mini", mini, 164, "Regs ModBus:165" + a82 + ". 1..164", 168, kColAddMB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(3, {}, c.maxRegisters);
        for (const QString& row : c.rows) {
            const int r = grid.Rows();
            grid.setRows(r + 1);
            const QStringList cells = row.split(QLatin1Char('|'));
            for (int col = 0; col < cells.size(); ++col)
                grid.setText(r, col + 1, cells[col]);
        }
        // ValidaDatos returns the first fault as message, row and column, or nothing when every
        // active row passes.
        const std::optional<gw::GridFault> fault = points.ValidaDatos(3, c.maxRegisters);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(fault.has_value()) << (fault ? fault->message.toStdString() : std::string());
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->message, c.message);
        EXPECT_EQ(fault->row, c.row);
        EXPECT_EQ(fault->col, c.col);
    }
}

TEST_F(LonTable, TheGatewayRowPassesWithoutADeviceAndActiveRowsGetTheirAccess)
{
    build(3, {"1|105|N|1|0|3-16bit unsig|1|0|0||RW|T|1-16 bits unsigned|5|0-R|1-Sí"});
    grid.setText(1, kColActive, QStringLiteral("1-Sí"));
    grid.setText(1, kColAddMB, QStringLiteral("1"));
    // The gateway's row, made active with address 1, passes with its empty device. Validation also
    // rewrites the active point's Modbus access from NV access RW to 1-RW.
    EXPECT_FALSE(points.ValidaDatos(3, 600).has_value());
    EXPECT_EQ(grid.text(5, kColRW), QStringLiteral("1-RW"));
}

// Worked out by hand: the header, the Spanish titles, every row with each cell followed by a TAB.
const QByteArray kSmallDat =
    "PROTOCOLO=60-LON\r\nVERSION=RUZ.1.0\r\nCAMPOS=17\r\n"
    "N\xBA\tDisp\tSNVT\tSNVT name\tIdx\tOffset\tData type\ta\tb\tc\tFilter\tRW\tDescripci\xF3n\t"
    "Formato\tAddMB\tR/W\tActiva\t\r\n"
    "1\t\t-2\t[Error de comunicaci\xF3n hard]\t\t\t\t\t\t\t\t\tError de comunicaci\xF3n hard\t"
    "1-16 bits unsigned\t7\t0-R\t1-S\xED\t\r\n"
    "2\t1\t-1\t[Error de comunicaci\xF3n]\t\t\t\t\t\t\t\t\tError de comunicaci\xF3n\t"
    "1-16 bits unsigned\t\t0-R\t0-No\t\r\n"
    "3\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t-2\t0\t3\tR\tTemp\t2-16 bits signed\t10\t0-R\t1-S\xED\t\r\n";

TEST_F(LonTable, TheDataFileIsWrittenAsWorkedOutAndReadsBack)
{
    build(1, {"1|105|SNVT_temp_p|4|0|2-16bit sig|1|-2|0|3|R|Temp|2-16 bits signed|10|0-R|1-Sí"});
    // The gateway's row gets address 7 and Activa; the saved bytes must match kSmallDat exactly.
    grid.setText(1, kColAddMB, QStringLiteral("7"));
    grid.setText(1, kColActive, QStringLiteral("1-Sí"));
    const QStringList before = dump(grid);
    ASSERT_TRUE(points.GrabaDat());
    EXPECT_EQ(test::readAll(datPath()), kSmallDat);

    // Reloading into a fresh one-device table gives back the same rows with no message.
    build(1);
    points.CargaDat();
    EXPECT_EQ(dump(grid), before);
    EXPECT_EQ(boxes(), 0) << env.dialogs.texts().join(u'|').toStdString();

    // The shipped data file of a new project is the header and titles alone (in English).
    const QByteArray shipped = test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/LON.dat")));
    test::writeAll(datPath(), shipped);
    build(1);
    points.CargaDat();
    // The shipped file holds no rows, so the grid keeps the titles and ConfigGrid's two error
    // rows.
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(boxes(), 0);
}

TEST_F(LonTable, LoadingLeavesOutTheLinesItCannotShow)
{
    const QByteArray header = "PROTOCOLO=60-LON\r\nVERSION=RUZ.1.0\r\nCAMPOS=17\r\ntitles\t\r\n";
    // A line of device 3's error row after the count was lowered to 2, then a point whose
    // data type is 9, then one in number forms.
    test::writeAll(datPath(), header
                                  + "9\t3\t-1\t[E]\t\t\t\t\t\t\t\t\tE\t1-16 bits unsigned\t4\t0-R\t1-Si\t\r\n"
                                    "1\t2\t7\tN\t1\t0\t9-x\t1\t0\t0\t\tW\tD\t1-16 bits unsigned\t5\t1-RW\t0-No\t\r\n"
                                    "1\t01\t+7.50\tN\t\t0.0\t7-bit field\t1e1\t\t\t2.5\tRW\tD\t6-32 bits signed\t6\t1\t1\t\r\n");
    // Two devices give rows 0 to 3 (titles and three error rows). Of the file's three lines, two
    // load at rows 4 and 5.
    build(2);
    points.CargaDat();
    ASSERT_EQ(grid.Rows(), 6);
    // Numbered as the rows stand: the file's line numbers would repeat those of the error rows.
    EXPECT_EQ(dump(grid).at(4), QString::fromUtf8("4|3|-1|[E]|0|0|0-8bit sig|0|0|0|||E|1-16 bits unsigned|4|0-R|1-Sí"));
    EXPECT_TRUE(points.isCommErrorRow(4));
    // Number forms are normalised: 01 to 1, +7.50 to 7.5, 0.0 to 0, 1e1 to 10, Filter 2.5 to 2,
    // and the bare 1s in R/W and Activa to 1-RW and 1-Sí.
    EXPECT_EQ(dump(grid).at(5), QString::fromUtf8("5|1|7.5|N|0|0|7-bit field|10|0|0|2|RW|D|6-32 bits signed|6|1-RW|1-Sí"));
    // One message, of the line with data type 9, which is left out (device 3's line is complete).
    EXPECT_EQ(test::damagedFileBoxes(env.services(), env.dialogs.shown), std::vector<int>{1});
    EXPECT_EQ(boxes(), 1);
}

TEST_F(LonTable, ActivaSavedInSpanishLoadsInEnglish)
{
    build(1);
    grid.setText(2, kColActive, QStringLiteral("1-Sí"));
    ASSERT_TRUE(points.GrabaDat());
    // Language 1 makes the reload read Activa in English: a saved 1-Sí comes back as 1-Yes, while
    // the error rows' descriptions keep the Spanish text they were saved with.
    ASSERT_TRUE(
        env.services().settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Language"), QStringLiteral("1")));
    env.services().language.CargaIdioma(env.services().settings);
    build(1);
    points.CargaDat();
    EXPECT_EQ(grid.text(2, kColActive), QStringLiteral("1-Yes"));
    EXPECT_EQ(grid.text(1, kColActive), QStringLiteral("0-No"));
    EXPECT_EQ(grid.text(1, kColDescription), QStringLiteral("Error de comunicación hard"));
}

} // namespace
