/*
 * Checks BacnetPoints on its points grid. ConfigGrid lays out the columns plus one
 * communication-error row per device. The popup menus and keys edit cells while steering around
 * those error rows. ValidaDatos returns the first fault among the active rows, and GrabaDat and
 * CargaDat write and read Bacnet.dat in the project folder. The fixture shares one GridModel and
 * one changed flag with the BacnetPoints under test, so each test reads both directly. Row 0 holds
 * the titles, data rows start at 1, and column 0 holds the row number.
 */
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "gateways/bacnet/bacnetpoints.h"
#include "reportedlines.h"
#include "testenv.h"
#include "tests/core/grid/gridtext.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::bacnet;
using core::GridModel;
using test::dump;

namespace {

// Rows as ConfigGrid makes them (Spanish texts of the shipped language file).
QString errorRow(int n)
{
    // A dumped row starts with column 0. The device cell equals the row number because ConfigGrid
    // puts device n's error row at row n.
    return QString::fromUtf8("%1|%1|999-Error de comunicación|-|Error de comunicación|-|1-16 bits unsigned||0-R|0-No").arg(n);
}

class BacnetTable : public ::testing::Test {
protected:
    test::TestEnv env;
    GridModel grid;
    bool changed = false;
    // points keeps references to grid, changed and the services, and members are built in
    // declaration order, so those must be declared above it.
    BacnetPoints points{grid, changed, env.services()};

    // GrabaDat and CargaDat find Bacnet.dat in this folder, which is why datPath is built from the
    // same directory.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }

    QString datPath() const { return QDir(env.dir()).filePath(QStringLiteral("Bacnet.dat")); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    // The table of `devices` devices with the points appended, cells separated by '|' from column 1.
    void build(int devices, const std::vector<QString>& extra = {})
    {
        points.ConfigGrid(devices);
        for (const QString& line : extra) {
            const int r = grid.Rows();
            grid.setRows(r + 1);
            // Each appended row takes its index as its number, matching ConfigGrid's numbering.
            grid.setText(r, 0, QString::number(r));
            const QStringList cells = line.split(QLatin1Char('|'));
            for (int c = 0; c < cells.size(); ++c)
                grid.setText(r, c + 1, cells[c]);
        }
        // Cleared so that each test sees only the changes made by its own steps.
        changed = false;
    }
    QStringList dataRows() const { return dump(grid).mid(1); }
    int boxes() const { return static_cast<int>(env.dialogs.shown.size()); }
};

// A point: device, type, instance, format, address, R/W, active.
QString point(const char* dev, const char* type, const char* inst, const char* fmt, const char* add, const char* rw = "0-R",
              bool on = true)
{
    // The property is always 85-Present Value and the signal is N; activation is written as the
    // list caption 1-Sí or 0-No.
    return QStringLiteral("%1|%2|85-Present Value|N|%3|%4|%5|%6|%7")
        .arg(QString::fromUtf8(dev), QString::fromUtf8(type), QString::fromUtf8(inst), QString::fromUtf8(fmt),
             QString::fromUtf8(add), QString::fromUtf8(rw), on ? QString::fromUtf8("1-Sí") : QStringLiteral("0-No"));
}

TEST_F(BacnetTable, ConfigGridMakesOneErrorRowPerDevice)
{
    points.ConfigGrid(3);
    EXPECT_EQ(dataRows(), QStringList({errorRow(1), errorRow(2), errorRow(3)}));
    EXPECT_EQ(dump(grid).first(),
              QString::fromUtf8("Nº|Disp|Object Type|Property|Señal|Object instance|Formato|AddMB|R/W|Activa"));
    // The error-row map is keyed device-999 and gives the grid row, so device 3 maps to row 3.
    EXPECT_EQ(points.mFilasErrorCom().value(QStringLiteral("3-999")), 3);
    EXPECT_TRUE(points.isCommErrorRow(2));
    const int widths[] = {500, 400, 1700, 1500, 3800, 1200, 1600, 680, 600, 600};
    for (int c = 0; c < kNumColumns; ++c)
        EXPECT_EQ(grid.colWidth(c), widths[c]) << c;
    const int kinds[] = {0,
                         core::kFreeEntry,
                         core::kLocked,
                         core::kLocked,
                         core::kFreeEntry,
                         core::kFreeEntry,
                         core::kLocked,
                         core::kFreeEntry,
                         core::kFromList,
                         core::kFromList};
    // Column 0, the row number, has no kind to check.
    for (int c = 1; c < kNumColumns; ++c)
        EXPECT_EQ(points.gridColumns()[static_cast<std::size_t>(c)].ConLista, kinds[c]) << c;
    // The R/W list has "K0" and "K2", no "K1".
    const core::ColumnList& rw = points.gridColumns()[kColRW].Lista;
    // Entries are looked up by K plus the leading number; with two entries and no K1, only read
    // and read-write can be chosen.
    EXPECT_EQ(rw.Count(), 2);
    EXPECT_EQ(*rw.item(QStringLiteral("K2")), QStringLiteral("2-RW"));
    EXPECT_EQ(rw.item(QStringLiteral("K1")), nullptr);
    EXPECT_EQ(points.gridColumns()[kColType].Ayuda, tr("TipoObjetoBacnet"));
}

// A lower count taken in the form drops the error rows of the devices above it, wherever a move
// has taken them, and nothing else: a point of such a device stays (OK then names it), the rows
// are renumbered and the table is changed. Nothing is left to drop the second time.
TEST_F(BacnetTable, ALowerCountDropsTheErrorRowsOfTheDevicesAboveIt)
{
    // Rows 1 to 4 hold the error rows of devices 1 to 4, and row 5 holds the device-3 point.
    build(4, {point("3", "0-Analog Input", "5", "1", "10")});
    grid.setSelection(4, 1, 4, 1);
    core::MueveFilasGrid(grid, true, false); // device 4's row above device 3's
    // A count of 2 drops the error rows of devices 3 and 4, wherever the move left them, and the
    // point then becomes row 3.
    EXPECT_TRUE(points.dropDevicesAbove(2));
    EXPECT_TRUE(changed);
    EXPECT_EQ(dataRows(),
              QStringList({errorRow(1), errorRow(2), QStringLiteral("3|") + point("3", "0-Analog Input", "5", "1", "10")}));
    changed = false;
    EXPECT_FALSE(points.dropDevicesAbove(2));
    EXPECT_FALSE(changed);
}

TEST(BacnetAccess, RwFollowsTheObjectType)
{
    struct Case {
        const char* type;
        bool force;
        const char* rw;
        const char* after;
    };
    // As these cases show it: the inputs (0, 3, 13) end read-only every time. Outputs and values
    // (1, 2, 4, 5, 14, 19) turn read-write when forced. When not forced, a set value is kept (even
    // 1-x) and an empty one becomes 0-R. Types 7, 8 and 999 keep what they have.
    const Case cases[] = {
        {"0-Analog Input", true, "2-RW", "0-R"},
        {"3-Binary Input", false, "2-RW", "0-R"},
        {"13-Multistate Input", false, "", "0-R"},
        {"1-Analog Output", true, "0-R", "2-RW"},
        {"1-Analog Output", false, "0-R", "0-R"},
        {"2-Analog Value", false, "2-RW", "2-RW"},
        {"4-Binary Output", false, "", "0-R"},
        {"5-Binary Value", true, "", "2-RW"},
        {"14-Multistate Output", false, "2-RW", "2-RW"},
        {"19-Multistate Value", true, "0-R", "2-RW"},
        {"8-Device", true, "0-R", "0-R"},
        {"999-Error", true, "0-R", "0-R"},
        {"7-Other", true, "2-RW", "2-RW"},
        {"1-Analog Output", false, "1-x", "1-x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.force ? " forced " : " ") + c.rw);
        EXPECT_EQ(accessByType(QString::fromLatin1(c.type), QString::fromLatin1(c.rw), c.force), QString::fromLatin1(c.after));
    }
}

TEST_F(BacnetTable, MenusKeysAndTheErrorRows)
{
    const QString p = point("1", "0-Analog Input", "1", "1-16 bits unsigned", "", "0-R", false);
    // Row 1 is device 1's error row; the five points fill rows 2 to 6.
    build(1, {p, p, p, p, p});

    // Rows 2 to 5 take "14-Multistate Output" and become read-write; rows 1 and 6 keep theirs.
    grid.setCurrent(2, kColType);
    grid.setSelection(2, kColType, 5, kColType);
    bool stopped = false;
    // The click falls inside the selected rows 2 to 5, so assignMenu writes all of them. A new
    // object type also sets R/W as accessByType does when forced: each input becomes a read-write
    // output.
    EXPECT_EQ(points.rightClick(3, kColType, stopped), BacnetPopup::Type);
    EXPECT_FALSE(stopped);
    points.assignMenu(BacnetPopup::Type, QStringLiteral("14-Multistate Output"));
    EXPECT_TRUE(changed);
    for (int r = 2; r <= 5; ++r) {
        EXPECT_EQ(grid.text(r, kColType), QStringLiteral("14-Multistate Output")) << r;
        EXPECT_EQ(grid.text(r, kColRW), QStringLiteral("2-RW")) << r;
    }
    EXPECT_EQ(grid.text(6, kColRW), QStringLiteral("0-R"));
    EXPECT_TRUE(points.isCommErrorRow(1));

    // "2-RW" on an input stays "0-R"; "0-R" on an output stays "0-R".
    grid.setCurrent(6, kColRW);
    EXPECT_EQ(points.rightClick(6, kColRW, stopped), BacnetPopup::RW);
    // A chosen R/W goes through the type rule unforced, so row 6, still an input, cannot become
    // read-write.
    points.assignMenu(BacnetPopup::RW, QStringLiteral("2-RW"));
    EXPECT_EQ(grid.text(6, kColRW), QStringLiteral("0-R"));
    grid.setCurrent(2, kColRW);
    EXPECT_EQ(points.rightClick(2, kColRW, stopped), BacnetPopup::RW);
    points.assignMenu(BacnetPopup::RW, QStringLiteral("0-R"));
    EXPECT_EQ(grid.text(2, kColRW), QStringLiteral("0-R"));

    struct Click {
        const char* name;
        int fromRow, fromCol; // the current cell before the click
        int row, col;         // where the click lands
        BacnetPopup menu;
        bool stopped;
        int toRow, toCol; // the current cell after it
    };
    // Each click starts from the current cell set in the loop. On an error row, the number, type,
    // property and R/W clicks are stopped and the current cell stays put. Its format, activation
    // and device cells still give their menus.
    const Click clicks[] = {
        {"row number while an error row is current", 1, kColSignal, 3, kColNo, BacnetPopup::None, true, 1, kColSignal},
        {"row number of a point", 2, kColSignal, 3, kColNo, BacnetPopup::Edit, false, 3, kColDisp},
        {"type cell of an error row", 1, kColType, 1, kColType, BacnetPopup::None, true, 1, kColType},
        {"property cell of an error row", 1, kColProperty, 1, kColProperty, BacnetPopup::None, true, 1, kColProperty},
        {"R/W cell of an error row", 1, kColRW, 1, kColRW, BacnetPopup::None, true, 1, kColRW},
        {"format cell of an error row", 1, kColFormat, 1, kColFormat, BacnetPopup::Formato, false, 1, kColFormat},
        {"activation of an error row", 1, kColActive, 1, kColActive, BacnetPopup::SiNo, false, 1, kColActive},
        {"type cell while column 4 is current", 2, kColSignal, 3, kColType, BacnetPopup::None, false, 3, kColType},
        {"type cell while column 6 is current", 2, kColFormat, 3, kColType, BacnetPopup::None, false, 2, kColFormat},
        {"address with the address current", 2, kColAddMB, 4, kColAddMB, BacnetPopup::Enum, false, 4, kColAddMB},
        {"instance with the instance current", 2, kColInstance, 4, kColInstance, BacnetPopup::Enum, false, 4, kColInstance},
        {"device cell of an error row", 1, kColDisp, 1, kColDisp, BacnetPopup::Enum, false, 1, kColDisp},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        grid.setCurrent(c.fromRow, c.fromCol);
        EXPECT_EQ(points.rightClick(c.row, c.col, stopped), c.menu);
        EXPECT_EQ(stopped, c.stopped);
        EXPECT_EQ(grid.Row(), c.toRow);
        EXPECT_EQ(grid.Col(), c.toCol);
    }

    // Keys: the device cell of an error row drops them; 1 in Activa writes "1-Sí" at once;
    // the other columns are the grid's.
    bool opens = true;
    // Row 1 is the error row, so a digit typed in its device cell is dropped.
    grid.setCurrent(1, kColDisp);
    EXPECT_FALSE(points.gridKey('1', opens));
    EXPECT_FALSE(opens);
    grid.setCurrent(2, kColDisp);
    EXPECT_TRUE(points.gridKey('1', opens));
    changed = false;
    grid.setCurrent(3, kColActive);
    EXPECT_FALSE(points.gridKey('1', opens));
    EXPECT_FALSE(opens);
    EXPECT_EQ(grid.text(3, kColActive), QString::fromUtf8("1-Sí"));
    EXPECT_TRUE(changed);
    grid.setCurrent(3, kColAddMB);
    EXPECT_FALSE(points.gridKey('5', opens));
    EXPECT_TRUE(opens);
    grid.setCurrent(3, kColRW);
    EXPECT_TRUE(points.gridKey('1', opens));
}

// A selection that reaches over the devices' communication-error rows: the type, property and
// R/W menus pass them by (written over, an error row became a writable point of property 0 and
// instance 0); the format menu writes them as any other row.
TEST_F(BacnetTable, MenusOverASelectionPassTheErrorRowsBy)
{
    const QString p = point("1", "0-Analog Input", "1", "1-16 bits unsigned", "", "0-R", false);
    struct Case {
        const char* name;
        int col;
        BacnetPopup menu;
        const char* caption;
        const char* point; // the points' cell afterwards
        bool errorRowsKept;
    };
    const Case cases[] = {
        {"object type", kColType, BacnetPopup::Type, "1-Analog Output", "1-Analog Output", true},
        {"property", kColProperty, BacnetPopup::Property, "85-Present Value", "85-Present Value", true},
        {"R/W", kColRW, BacnetPopup::RW, "2-RW", "0-R", true},
        {"format", kColFormat, BacnetPopup::Formato, "2-16 bits signed", "2-16 bits signed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With 2 devices, the error rows are 1 and 2 and the points are rows 3 and 4.
        build(2, {p, p});
        // The selection runs from row 4 up to row 1, bottom to top, and covers both error rows.
        grid.setSelection(4, c.col, 1, c.col);
        bool stopped = false;
        // The click lands on device 2's error row inside the selection and still gives the
        // column's menu.
        ASSERT_EQ(points.rightClick(2, c.col, stopped), c.menu);
        points.assignMenu(c.menu, QString::fromLatin1(c.caption));
        EXPECT_TRUE(changed);
        for (int r = 3; r <= 4; ++r)
            EXPECT_EQ(grid.text(r, c.col), QString::fromLatin1(c.point)) << r;
        for (int r = 1; r <= 2; ++r) {
            EXPECT_TRUE(points.isCommErrorRow(r)) << r;
            if (c.errorRowsKept)
                EXPECT_EQ(dataRows()[r - 1], errorRow(r)) << r;
            else
                EXPECT_EQ(grid.text(r, c.col), QString::fromLatin1(c.caption)) << r;
        }
    }
}

TEST_F(BacnetTable, RowCommandsNumberingInsertDeleteCutAndPaste)
{
    const QString p = point("1", "0-Analog Input", "1", "1-16 bits unsigned", "", "0-R", false);
    build(1, {p, p, p, p});

    // Numbering the addresses from 499 under "V-Udadi" goes back to 0 above 500.
    grid.setSelection(2, kColAddMB, 5, kColAddMB);
    // The results show 499 is the first number and 1 the step.
    env.dialogs.answerInput(QStringLiteral("499"));
    env.dialogs.answerInput(QStringLiteral("1"));
    // enumerateMaximum gives the address column the register limit passed in (500), while the
    // instance and device columns get 1000000 whatever that limit is.
    core::AutoEnumera(grid, kColAddMB, grid.text(0, kColAddMB), changed, BacnetPoints::enumerateMaximum(kColAddMB, 500),
                      env.services());
    EXPECT_EQ(QStringList({grid.text(2, kColAddMB), grid.text(3, kColAddMB), grid.text(4, kColAddMB), grid.text(5, kColAddMB)}),
              QStringList({"499", "500", "0", "1"}));
    EXPECT_EQ(BacnetPoints::enumerateMaximum(kColInstance, 500), 1000000);
    EXPECT_EQ(BacnetPoints::enumerateMaximum(kColDisp, 500), 1000000);

    // Insert after row 2: the defaults of a point, rows below renumbered, the device cell current.
    changed = false;
    grid.setCurrent(2, kColSignal);
    points.insertPoint();
    EXPECT_TRUE(changed);
    // A new point defaults to device 1, Analog Input, Present Value, instance 0, the 16-bit
    // unsigned format, read-only and inactive, with an empty signal and address.
    EXPECT_EQ(dump(grid).at(3), QStringLiteral("3|1|0-Analog Input|85-Present Value||0|1-16 bits unsigned||0-R|0-No"));
    EXPECT_EQ(grid.text(4, kColNo), QStringLiteral("4"));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), kColDisp);

    // Copy changes nothing; Cut empties the cells but keeps the row; Paste fills another.
    changed = false;
    // Rows now: 1 error row, 2 at address 499, 3 the inserted row, 4 at 500, 5 at 0, 6 at 1.
    grid.setCurrent(2, 1);
    points.Copia();
    EXPECT_FALSE(changed);
    grid.setCurrent(4, 1);
    points.Corta();
    EXPECT_TRUE(changed);
    EXPECT_EQ(dump(grid).at(4), QStringLiteral("4|||||||||"));
    // Cut keeps the row: six data rows plus the title row.
    EXPECT_EQ(grid.Rows(), 7);
    changed = false;
    grid.setCurrent(5, 1);
    points.Pega();
    EXPECT_TRUE(changed);
    // Cut took the place of the copy: row 4 as it was (address 500) comes back.
    EXPECT_EQ(dump(grid).at(5).section(u'|', 1),
              dump(grid).at(2).section(u'|', 1).replace(QStringLiteral("|499|"), QStringLiteral("|500|")));

    // Deleting every row leaves one empty row numbered 1.
    core::PlainEditBox box;
    grid.setSelection(1, 1, grid.Rows() - 1, kNumColumns - 1);
    core::BorraFilasGrid(grid, box, changed, true);
    EXPECT_EQ(dataRows(), QStringList({QStringLiteral("1|||||||||")}));
}

TEST_F(BacnetTable, ValidationStopsAtTheFirstFaultOfAnActiveRow)
{
    // Range messages put two spaces and the A82 text after the value, followed by the range
    // 1..max.
    const QString a82 = QStringLiteral("  ") + tr("A82");
    const auto pt = [](const char* dev, const char* inst, const char* fmt, const char* add, bool on = true) {
        return point(dev, "0-Analog Input", inst, fmt, add, "0-R", on);
    };
    // 99 one-register points at addresses 1 to 99, plus a two-register point at 100, make 101
    // registers, one over the limit of 100. All addresses are distinct, so only the total fails,
    // and it fails at the last point, row 102.
    std::vector<QString> tiny;
    for (int a = 1; a <= 99; ++a)
        tiny.push_back(pt("1", QByteArray::number(a).constData(), "1", QByteArray::number(a).constData()));
    tiny.push_back(pt("1", "500", "5", "100"));
    // Device 2's error row made active, with address 9 and instance -.
    const QString errorOn =
        QString::fromUtf8("2|999-Error de comunicación|-|Error de comunicación|-|1-16 bits unsigned|9|0-R|1-Sí");
    struct Case {
        const char* name;
        std::vector<QString> rows; // after the error rows of 2 devices
        int maxRegisters;
        QString message; // empty: passes
        int row, col;
    };
    const QString combinacion =
        tr("Combinacion") + QString::fromUtf8("Disp-Object Type-Property-Object instance") + tr("repetida");
    // Every case builds 2 devices, so the first case row is row 3. Where two faults meet, a device
    // out of range is reported before a bad instance. A single space counts as an empty property.
    // A 32-bit point at the last address passes although its second register lies past it. A
    // repeated device, type, property and instance is reported on the second row at the device
    // column.
    const std::vector<Case> cases = {
        {"an inactive row with empty cells and address 0",
         {QStringLiteral("|||||||0|0-No"), pt("1", "1", "1", "1")},
         500,
         {},
         0,
         0},
        {"an empty device", {pt("", "1", "1", "1")}, 500, tr("CeldaVacia"), 3, kColDisp},
        {"an empty property", {QString::fromUtf8("1|0-Analog Input| |N|1|1|1|0-R|1-Sí")}, 500, tr("CeldaVacia"), 3, kColProperty},
        {"an empty address", {pt("1", "1", "1", "")}, 500, tr("CeldaVacia"), 3, kColAddMB},
        {"the name may be empty", {QString::fromUtf8("1|0-Analog Input|85-Present Value||1|1|4|0-R|1-Sí")}, 500, {}, 0, 0},
        {"address 600 under 500", {pt("1", "1", "1", "600")}, 500, "AddMB:600" + a82 + ". 1..500", 3, kColAddMB},
        {"address 0", {pt("1", "1", "1", "0")}, 500, "AddMB:0" + a82 + ". 1..500", 3, kColAddMB},
        {"address 10 twice", {pt("1", "1", "1", "10"), pt("1", "2", "1", "10")}, 500, "AddMB:10" + tr("repetida"), 4, kColAddMB},
        {"the second register of a 32-bit point",
         {pt("1", "1", "5", "10"), pt("1", "2", "1", "11")},
         500,
         "AddMB:11 " + tr("A78"),
         4,
         kColAddMB},
        {"a 32-bit point onto a taken register",
         {pt("1", "1", "1", "11"), pt("1", "2", "6", "10")},
         500,
         "AddMB:10 " + tr("A79"),
         4,
         kColAddMB},
        {"format 8", {pt("1", "1", "8-x", "1")}, 500, tr("Formato") + ":8-x " + tr("novalido"), 3, kColFormat},
        {"format 4 is a two-register format",
         {pt("1", "1", "4", "1"), pt("1", "2", "1", "2")},
         500,
         "AddMB:2 " + tr("A78"),
         4,
         kColAddMB},
        {"a 32-bit point at address 500 under 500", {pt("1", "1", "7", "500")}, 500, {}, 0, 0},
        {"101 registers under 100-Tiny", tiny, 100, "Regs ModBus:101" + a82 + ". 1..100", 102, kColAddMB},
        {"device 3 of 2", {pt("3", "1", "1", "1")}, 500, tr("SoloValoresDispositivoEntre") + " 1...2", 3, kColDisp},
        {"device 0", {pt("0", "1", "1", "1")}, 500, tr("SoloValoresDispositivoEntre") + " 1...2", 3, kColDisp},
        {"the same object twice", {pt("1", "7", "1", "1"), pt("1", "7", "1", "2")}, 500, combinacion, 4, kColDisp},
        {"the same object on another device", {pt("1", "7", "1", "1"), pt("2", "7", "1", "2")}, 500, {}, 0, 0},
        {"instance 4194303", {pt("1", "4194303", "1", "1")}, 500, {}, 0, 0},
        {"instance 4194304", {pt("1", "4194304", "1", "1")}, 500, "Object instance:4194304 " + tr("novalido"), 3, kColInstance},
        {"instance -1", {pt("1", "-1", "1", "1")}, 500, "Object instance:-1 " + tr("novalido"), 3, kColInstance},
        {"a bad instance is found after the device",
         {pt("5", "-1", "1", "1")},
         500,
         tr("SoloValoresDispositivoEntre") + " 1...2",
         3,
         kColDisp},
        {"an active error row skips the identity and instance checks", {errorOn}, 500, {}, 0, 0},
        {"an active error row needs its address",
         {QString(errorOn).replace(QStringLiteral("|9|"), QStringLiteral("|501|"))},
         500,
         "AddMB:501" + a82 + ". 1..500",
         2,
         kColAddMB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(2, c.rows);
        // The error rows sit in rows 1 and 2; an edited one replaces device 2's.
        if (c.rows.size() == 1 && c.rows.front().startsWith(QStringLiteral("2|999"))) {
            const QStringList cells = c.rows.front().split(u'|');
            for (int col = 0; col < cells.size(); ++col)
                grid.setText(2, col + 1, cells[col]);
            // Cutting back to three rows drops the appended copy, so device 2 keeps a single error
            // row.
            grid.setRows(3);
        }
        // Takes the device count and the register limit; no value means every active row passed.
        const std::optional<gw::GridFault> fault = points.ValidaDatos(2, c.maxRegisters);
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

TEST_F(BacnetTable, ValidationMakesActiveInputsReadOnly)
{
    build(1, {point("1", "0-Analog Input", "1", "1", "1", "2-RW"), point("1", "0-Analog Input", "2", "1", "2", "2-RW", false)});
    // Validation rewrites the active input's R/W to 0-R and leaves the inactive one at 2-RW.
    EXPECT_FALSE(points.ValidaDatos(1, 500).has_value());
    EXPECT_EQ(grid.text(2, kColRW), QStringLiteral("0-R"));
    EXPECT_EQ(grid.text(3, kColRW), QStringLiteral("2-RW"));
}

// Worked out by hand: the header, the Spanish titles, every row with each cell followed by a TAB.
const QByteArray kSmallDat =
    "PROTOCOLO=38-BACNET\r\nVERSION=1.0\r\nCAMPOS=10\r\n"
    "N\xBA\tDisp\tObject Type\tProperty\tSe\xF1"
    "al\tObject instance\tFormato\tAddMB\tR/W\tActiva\t\r\n"
    "1\t1\t999-Error de comunicaci\xF3n\t-\tError de comunicaci\xF3n\t-\t1-16 bits unsigned\t7\t0-R\t1-S\xED\t\r\n"
    "2\t1\t2-Analog Value\t85-Present Value\tSetpoint\t12\t7-32 bits float\t10\t2-RW\t1-S\xED\t\r\n"
    "3\t1\t3-Binary Input\t85-Present Value\t\t0\t1-16 bits unsigned\t\t0-R\t0-No\t\r\n";

TEST_F(BacnetTable, TheDataFileIsWrittenAsWorkedOutAndReadsBack)
{
    build(1, {QString::fromUtf8("1|2-Analog Value|85-Present Value|Setpoint|12|7-32 bits float|10|2-RW|1-Sí"),
              QStringLiteral("1|3-Binary Input|85-Present Value||0|1-16 bits unsigned||0-R|0-No")});
    // The error row gets an address and activation, so the file's first data line carries them.
    grid.setText(1, kColAddMB, QStringLiteral("7"));
    grid.setText(1, kColActive, QString::fromUtf8("1-Sí"));
    const QStringList before = dump(grid);
    ASSERT_TRUE(points.GrabaDat());
    EXPECT_EQ(test::readAll(datPath()), kSmallDat);

    // Rebuilding one device clears the points, so loading alone must bring every cell back, the
    // error row included, with no box and without marking the table changed.
    build(1);
    points.CargaDat();
    EXPECT_EQ(dump(grid), before);
    EXPECT_EQ(boxes(), 0) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(changed);

    // The shipped data file of a new project is the header and titles alone.
    test::writeAll(datPath(), test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/Bacnet.dat"))));
    build(2);
    points.CargaDat();
    // A file without data lines keeps the error rows that ConfigGrid made.
    EXPECT_EQ(dataRows(), QStringList({errorRow(1), errorRow(2)}));
    EXPECT_EQ(boxes(), 0);
}

TEST_F(BacnetTable, LoadingLeavesOutTheLinesItCannotShow)
{
    const QByteArray header = "PROTOCOLO=38-BACNET\r\nVERSION=1.0\r\nCAMPOS=10\r\ntitles\t\r\n";
    test::writeAll(datPath(), header
                                  // device 3's error row, written when there were 3 devices
                                  + "3\t3\t999-E\t-\tE\t-\t1-16 bits unsigned\t4\t0-R\t1-Si\t\r\n"
                                    // instance "-" loads as 0
                                    "4\t1\t0-Analog Input\t85-Present Value\tA\t-\t1\t5\t0-R\t0\t\r\n"
                                    // R/W 1 has no entry: left out
                                    "5\t1\t1-Analog Output\t85-Present Value\tB\t0012\t1\t6\t1\t1\t\r\n"
                                    // activation 5 has no entry: left out
                                    "6\t2\t8\tp\tC\t7.5x\t4\t7\t2\t5\t\r\n"
                                    // device 02's error row is not device 2's
                                    "7\t02\t999-E\t-\tE\t-\t1\t8\t0-R\t0\t\r\n"
                                    // device 2's error row
                                    "8\t2\t999\tx\tMine\ty\t1\t9\t2\t1\t\r\n");
    // With two devices, device 3's error line from the file loads as an ordinary row.
    build(2);
    points.CargaDat();
    // Numbered as the rows stand: the file's line numbers would repeat those of the error rows.
    QStringList expected{errorRow(1), QString::fromUtf8("2|2|999-Error de comunicación|-|Mine|-|1|9|2-RW|1-Sí"),
                         QString::fromUtf8("3|3|999-E|-|E|0|1-16 bits unsigned|4|0-R|1-Sí"),
                         QStringLiteral("4|1|0-Analog Input|85-Present Value|A|0|1|5|0-R|0-No"),
                         QStringLiteral("5|02|999-E|-|E|0|1|8|0-R|0-No")};
    // Device 2's error line is merged into row 2. Its type, property and instance keep
    // ConfigGrid's texts, while signal, format, address, R/W and activation come from the file.
    // R/W 2 loads as 2-RW, and activation 1 or 1-Si loads as 1-Sí. Instance - in an ordinary row
    // becomes 0, and format cells keep the file's text.
    EXPECT_EQ(dataRows(), expected);
    // One message, of the two lines left out.
    EXPECT_EQ(test::damagedFileBoxes(env.services(), env.dialogs.shown), std::vector<int>{2});
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_FALSE(changed);
    // The lowered count: device 3's active row is reported by validation.
    grid.setText(3, kColAddMB, QStringLiteral("40"));
    // Rows from 4 down are made inactive so that only row 3 remains to be checked.
    for (int r = 4; r < grid.Rows(); ++r)
        grid.setText(r, kColActive, QStringLiteral("0-No"));
    // Device 3 lies outside 1...2 with two devices, so the fault falls on row 3.
    const std::optional<gw::GridFault> fault = points.ValidaDatos(2, 500);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->message, tr("SoloValoresDispositivoEntre") + QStringLiteral(" 1...2"));
    EXPECT_EQ(fault->row, 3);
}

} // namespace
