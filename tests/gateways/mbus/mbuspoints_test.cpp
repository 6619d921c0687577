/*
 * Tests for MBusPoints, which shapes a GridModel into an M-Bus point table with fixed rows per
 * meter and measurement rows. Each test covers one job: building the table, packing registers,
 * checking rows for faults, loading and saving the `.dat` file, inserting and deleting rows,
 * filtering typed keys, choosing right-click menus, and numbering. The fixture's grid, `changed`
 * flag and test environment services are handed to MBusPoints at construction, and the tests read
 * the grid and the flag after each call. SetUp must point the project at the environment's
 * directory before any load or save, since the `.dat` file is looked up there.
 */
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "gateways/mbus/mbuspoints.h"
#include "reportedlines.h"
#include "testenv.h"
#include "tests/core/grid/gridtext.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::mbus;
using core::GridModel;
using test::dump;

namespace {

// Shared table fixture. Dialogs shown by MBusPoints are recorded in `env.dialogs`, and input
// answers can be queued there before a call.
class MBusTable : public ::testing::Test {
protected:
    test::TestEnv env;
    GridModel grid;
    bool changed = false;
    // Members are initialised in declaration order, so `env`, `grid` and `changed` already exist
    // when this initializer passes them to MBusPoints; moving this member above them would hand it
    // unbuilt objects.
    MBusPoints points{grid, changed, env.services()};

    void SetUp() override
    {
        // CargaDat and GrabaDat then work in the temporary directory, on the same `MBus.dat` that
        // writeDat creates there.
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("MBus");
    }
    // Expectations go through the same translation service as the code under test, so they hold
    // whatever text the environment loads for a key.
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    // The table of `devices` meters with rows appended, cells from column 1 separated by '|'.
    void build(int devices, const std::vector<const char*>& extra = {})
    {
        // ConfigGrid rebuilds the table from scratch; the limit 10000 is what the AddMB column
        // help later reports as "(1..10000)".
        points.ConfigGrid(devices, 10000);
        for (const char* line : extra) {
            // New rows go after the last row, whatever ConfigGrid built; with one meter the table
            // has 8 rows, so the first extra row is row 8.
            const int r = grid.Rows();
            grid.setRows(r + 1);
            // Column 0 holds the row's own index, as ConfigGrid numbers its rows, so validation
            // and deletion tests see a consistent numbering.
            grid.setText(r, 0, QString::number(r));
            const QStringList cells = QString::fromUtf8(line).split(QLatin1Char('|'));
            for (int c = 0; c < cells.size(); ++c)
                grid.setText(r, c + 1, cells[c]);
        }
        // Cleared so each test observes only the changes made by the call it is checking.
        changed = false;
    }
    // Row r from column 1, as build() takes it.
    QString cells(int r) const { return dump(grid)[r].section(u'|', 1); }
    // Writes a header of protocol, version, a field count of 10 and ten tab-separated column
    // titles with CRLF line ends, followed by the caller's data lines.
    void writeDat(const QByteArray& lines)
    {
        test::writeAll(
            QDir(env.dir()).filePath(QStringLiteral("MBus.dat")),
            "PROTOCOLO=22-MBUS\r\nVERSION=TREND.1.0\r\nCAMPOS=10\r\nNo\tDev.\tCod\tReg\tS\tF\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                + lines);
    }
};

TEST_F(MBusTable, BuildsTheGeneralRowsAndThreeRowsPerMeter)
{
    // With no meters the table is the header row plus four general rows, codes 0 to 3.
    points.ConfigGrid(0, 10000);
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(dump(grid).first(), tr("Noo") + QStringLiteral("|Dev.|Cod|Reg|") + tr("Senyal") + u'|' + tr("Formato")
                                      + QStringLiteral("|AddMB|") + tr("E/S") + QStringLiteral("|A/D|") + tr("Activa"));

    // Each meter adds three rows (codes 0, 4 and 5), so 2 meters give 1 + 4 + 3·2 = 11 rows.
    points.ConfigGrid(2, 10000);
    ASSERT_EQ(grid.Rows(), 11);
    const QString no = tr("0-No");
    const QString in = tr("0-Ent");
    const QString io = tr("2-E/S");
    const QString bit = QStringLiteral("1-1 bit");
    // The rows are grouped by code, not by meter: code 0 for meters 1 and 2, then code 4 for both,
    // then code 5 for both. The register column is left empty, and only code 5 is analog with a
    // float format.
    const QString expected[] = {
        QStringLiteral("0|0-") + tr("ErrorComunicacion") + QStringLiteral("|0|") + tr("ErrorComGeneral") + u'|' + bit
            + QStringLiteral("||") + in + QStringLiteral("|1-Dig|") + no,
        QStringLiteral("0|1-") + tr("ForzarLecturaBus") + QStringLiteral("|0|") + tr("ForzarLecturaBus") + u'|' + bit
            + QStringLiteral("||") + io + QStringLiteral("|1-Dig|") + no,
        QStringLiteral("0|2-") + tr("A60") + QStringLiteral("|0|") + tr("A80") + u'|' + bit + QStringLiteral("||") + io
            + QStringLiteral("|1-Dig|") + no,
        QStringLiteral("0|3-") + tr("A81") + QStringLiteral("|0|") + tr("A81") + u'|' + bit + QStringLiteral("||") + in
            + QStringLiteral("|1-Dig|") + no,
        QStringLiteral("1|0-") + tr("ErrorComunicacion") + QStringLiteral("|0|") + tr("ErrorComunicacion")
            + QStringLiteral(" Dev.1|") + bit + QStringLiteral("||") + in + QStringLiteral("|1-Dig|") + no,
        QStringLiteral("2|0-") + tr("ErrorComunicacion") + QStringLiteral("|0|") + tr("ErrorComunicacion")
            + QStringLiteral(" Dev.2|") + bit + QStringLiteral("||") + in + QStringLiteral("|1-Dig|") + no,
        QStringLiteral("1|4-") + tr("ForzarLecturaElemento") + QStringLiteral("|0|") + tr("ForzarLecturaElemento")
            + QStringLiteral(" 1|") + bit + QStringLiteral("||") + io + QStringLiteral("|1-Dig|") + no,
        QStringLiteral("2|4-") + tr("ForzarLecturaElemento") + QStringLiteral("|0|") + tr("ForzarLecturaElemento")
            + QStringLiteral(" 2|") + bit + QStringLiteral("||") + io + QStringLiteral("|1-Dig|") + no,
        QStringLiteral("1|5-Status M-Bus|0|Status M-Bus Dev.1|5-32 bits float MB||") + in + QStringLiteral("|0-Ana|") + no,
        QStringLiteral("2|5-Status M-Bus|0|Status M-Bus Dev.2|5-32 bits float MB||") + in + QStringLiteral("|0-Ana|") + no,
    };
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(grid.text(r, kColNo), QString::number(r));
        EXPECT_EQ(cells(r), expected[r - 1]) << r;
    }
    // mFilasFijas maps "meter-code" to row. Traced from the expected rows: general code 3 is row
    // 4, meter 2's code 4 is row 8, and meter 1's code 5 is row 9.
    EXPECT_EQ(points.mFilasFijas().value(QStringLiteral("0-3")), 4);
    EXPECT_EQ(points.mFilasFijas().value(QStringLiteral("2-4")), 8);
    EXPECT_EQ(points.mFilasFijas().value(QStringLiteral("1-5")), 9);
    // The register limit passed to ConfigGrid appears in the AddMB column help.
    EXPECT_TRUE(points.gridColumns()[kColAddMB].Ayuda.endsWith(QStringLiteral(". (1..10000)")));
    EXPECT_EQ(points.gridColumns()[kColES].ConLista, core::kLocked);
    EXPECT_EQ(points.gridColumns()[kColAD].ConLista, core::kLocked);
    EXPECT_EQ(points.gridColumns()[kColActive].ConLista, core::kFromList);
    EXPECT_EQ(points.gridColumns()[kColCod].ConLista, core::kLocked);
    EXPECT_EQ(grid.colWidth(kColNo), 600);
    // Building the table does not count as an edit.
    EXPECT_FALSE(changed);
}

TEST(MBusPacker, PacksFormatWriteFlagAndIndex)
{
    core::RegisterMap map(10000);
    // The stored word is checked as a whole value; registers 0 and 10001 fall outside a map sized
    // 10000 and are refused.
    EXPECT_TRUE(EmpaquetaRegistro(map, 7, 1, 1, 502));
    EXPECT_EQ(map.at(7), 37366);
    EXPECT_TRUE(EmpaquetaRegistro(map, 8, 5, 0, 0));
    EXPECT_EQ(map.at(8), 21504);
    EXPECT_FALSE(EmpaquetaRegistro(map, 10001, 5, 0, 0));
    EXPECT_FALSE(EmpaquetaRegistro(map, 0, 5, 0, 0));
}

// The check's cases over a table of two meters: the fault's text and cell, or none.
TEST_F(MBusTable, ValidaDatosFindsTheFirstFault)
{
    // The range text that follows every out-of-range AddMB message.
    const QString a82 = QStringLiteral("  ") + tr("A82") + QStringLiteral(". 1..10000");
    struct Case {
        const char* name;
        std::vector<const char*> rows; // appended to the built table
        // With two meters the built table ends at row 10, so the first appended row is row 11.
        int row;                       // 0: passes
        int col;
        QString message;
    };
    // The float cases show that a 32-bit float takes its register and the next one. The clash is
    // reported on the later row either way, with a different message depending on which row holds
    // the float. Record numbers need only be unique per meter.
    const Case cases[] = {
        {"nothing active passes", {}, 0, 0, {}},
        {"empty register", {"1|6-M|1|x|1-1 bit||0-Ent|0-Ana|1-Si"}, 11, kColAddMB, tr("CeldaVacia")},
        {"register 0", {"1|6-M|1|x|1-1 bit|0|0-Ent|0-Ana|1-Si"}, 11, kColAddMB, QStringLiteral("AddMB:0") + a82},
        {"register 10001", {"1|6-M|1|x|1-1 bit|10001|0-Ent|0-Ana|1-Si"}, 11, kColAddMB, QStringLiteral("AddMB:10001") + a82},
        {"inactive row with a bad register", {"1|6-M|1|x|1-1 bit|0|0-Ent|0-Ana|0-No"}, 0, 0, {}},
        {"first register repeated",
         {"1|6-M|1|x|1-1 bit|7|0-Ent|0-Ana|1-Si", "1|6-M|2|x|1-1 bit|7|0-Ent|0-Ana|1-Si"},
         12,
         kColAddMB,
         QStringLiteral("AddMB:7") + tr("repetida")},
        {"a float's second register taken later",
         {"1|6-M|1|x|5-32 bits float MB|7|0-Ent|0-Ana|1-Si", "1|6-M|2|x|1-1 bit|8|0-Ent|0-Ana|1-Si"},
         12,
         kColAddMB,
         QStringLiteral("AddMB:8 ") + tr("A78")},
        {"a float's second register taken before",
         {"1|6-M|1|x|1-1 bit|8|0-Ent|0-Ana|1-Si", "1|6-M|2|x|5-32 bits float MB|7|0-Ent|0-Ana|1-Si"},
         12,
         kColAddMB,
         QStringLiteral("AddMB:7 ") + tr("A79")},
        {"a float at 10000 passes", {"1|6-M|1|x|5-32 bits float MB|10000|0-Ent|0-Ana|1-Si"}, 0, 0, {}},
        {"record 0",
         {"1|6-M|0|x|1-1 bit|7|0-Ent|0-Ana|1-Si"},
         11,
         kColReg,
         QStringLiteral("Reg:0") + tr("novalido") + QStringLiteral(". (1...1000)")},
        {"record 1001",
         {"1|6-M|1001|x|1-1 bit|7|0-Ent|0-Ana|1-Si"},
         11,
         kColReg,
         QStringLiteral("Reg:1001") + tr("novalido") + QStringLiteral(". (1...1000)")},
        {"a record repeated on one meter",
         {"1|6-M|5|x|1-1 bit|7|0-Ent|0-Ana|1-Si", "1|6-M|5|x|1-1 bit|9|0-Ent|0-Ana|1-Si"},
         12,
         kColReg,
         tr("RegRepetido")},
        {"one record on two meters passes",
         {"1|6-M|5|x|1-1 bit|7|0-Ent|0-Ana|1-Si", "2|6-M|5|x|1-1 bit|9|0-Ent|0-Ana|1-Si"},
         0,
         0,
         {}},
        {"meter 3 of 2",
         {"3|6-M|5|x|1-1 bit|7|0-Ent|0-Ana|1-Si"},
         11,
         kColDev,
         tr("SoloValoresElementoEntre...") + QStringLiteral("2")},
        {"an active general row passes", {"0|0-E|0|x|1-1 bit|7|0-Ent|1-Dig|1-Si"}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the table, so rows appended by one case never reach the next.
        build(2, c.rows);
        const std::optional<gw::GridFault> fault = points.ValidaDatos(2, 10000);
        if (c.row == 0) {
            // gtest evaluates the streamed text only when the expectation fails, that is only when
            // a fault exists, so `fault->` is never read on an empty optional.
            EXPECT_FALSE(fault.has_value()) << fault->message.toStdString();
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->message, c.message);
        EXPECT_EQ(fault->row, c.row);
        EXPECT_EQ(fault->col, c.col);
    }

    // An active fixed row without a register is refused; the check gives every row of a code up
    // to 4 the 1-bit format on its way.
    build(2, {"1|6-M|1|x|5-32 bits float MB|20|0-Ent|0-Ana|1-Si"});
    // Row 3 is general code 2 and row 5 is meter 1's code 0 row, which has no register, so the
    // check stops there.
    grid.setText(3, kColFormat, QStringLiteral("5-32 bits float MB"));
    grid.setText(5, kColActive, tr("1-Si"));
    const std::optional<gw::GridFault> fault = points.ValidaDatos(2, 10000);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->message, tr("CeldaVacia"));
    EXPECT_EQ(fault->row, 5);
    // Row 9 is meter 1's code 5 row, beyond code 4, so it keeps its float format.
    EXPECT_EQ(grid.text(3, kColFormat), QStringLiteral("1-1 bit"));
    EXPECT_EQ(grid.text(9, kColFormat), QStringLiteral("5-32 bits float MB"));
}

TEST_F(MBusTable, LoadsFixedRowsInPlaceAndTheRestAtTheEnd)
{
    // Columns run No, Dev, Cod, Reg, Signal, Format, AddMB, E/S, A/D, Activa, matching the header
    // written by writeDat.
    writeDat("1\t0\t0-x\t0\tGeneral error\t1-1 bit\t3\t0-Ent\t1-Dig\t1-Si\t\r\n" // fixed: register, Activa, name
             "2\t5\t0-x\t0\tMeter 5 error\t1-1 bit\t4\t0-Ent\t1-Dig\t1-Si\t\r\n" // meter 5 of 3: appended
             "3\t2\t6-x\t12\tEnergy\t7-32 bits float LSB..MSB\t20\t1-Sal\t0-Ana\t1-Si\t\r\n"
             "4\t1\t6-x\t3\tVolume\t9-nine\t22\t0-Ent\t0-Ana\t0-No\t\r\n" // format 9: left out, reported
             "5\t2\t6-x\t4\tShort\r\n");                                  // its last cells left out: loaded, not reported
    // Three meters build 1 + 4 + 9 = 14 rows, so the rows appended by loading start at row 14;
    // three of the four non-fixed lines are kept, giving 17.
    points.ConfigGrid(3, 10000);
    points.CargaDat();
    ASSERT_EQ(grid.Rows(), 14 + 3);
    // The Cod cell keeps the table's own translated name rather than the file's "0-x", while the
    // signal, register and Activa come from the file.
    EXPECT_EQ(cells(1), QStringLiteral("0|0-") + tr("ErrorComunicacion") + QStringLiteral("|0|General error|1-1 bit|3|")
                            + tr("0-Ent") + QStringLiteral("|1-Dig|") + tr("1-Si"));
    EXPECT_EQ(cells(14), QStringLiteral("5|0-") + tr("ErrorComunicacion") + QStringLiteral("|0|Meter 5 error|1-1 bit|4|")
                             + tr("0-Ent") + QStringLiteral("|1-Dig|") + tr("1-Si"));
    // The file's "6-x" is likewise replaced by the translated measurement code name.
    EXPECT_EQ(cells(15), QStringLiteral("2|6-") + tr("Medida") + QStringLiteral("|12|Energy|7-32 bits float LSB..MSB|20|")
                             + tr("1-Sal") + QStringLiteral("|0-Ana|") + tr("1-Si"));
    // Missing trailing cells load as an empty format and register, input, analog and inactive.
    EXPECT_EQ(cells(16), QStringLiteral("2|6-") + tr("Medida") + QStringLiteral("|4|Short|||") + tr("0-Ent")
                             + QStringLiteral("|0-Ana|") + tr("0-No"));
    for (int r = 14; r <= 16; ++r)
        EXPECT_EQ(grid.text(r, kColNo), QString::number(r));
    // One dialog reports the lines left out, and only the format-9 line counts.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(test::reportedLines(env.services(), env.dialogs.shown[0].text), 1);
    // Loading does not mark the table as edited.
    EXPECT_FALSE(changed);

    // The appended fixed row of meter 5 cannot be deleted; saving and loading again keeps every row.
    core::PlainEditBox box;
    // Row 14 is meter 5's code-0 row: it was appended, yet it is still fixed.
    grid.setCurrent(14, 1);
    EXPECT_FALSE(points.Elimina(box));
    EXPECT_EQ(grid.Rows(), 17);
    // Saving and loading again must reproduce the grid exactly, including rows that were appended
    // on load.
    ASSERT_TRUE(points.GrabaDat());
    const QStringList saved = dump(grid);
    points.ConfigGrid(3, 10000);
    points.CargaDat();
    EXPECT_EQ(dump(grid), saved);
}

TEST_F(MBusTable, InsertAndDeleteTouchOnlyMeasurementRows)
{
    // One meter gives rows 0 to 7, so the two measurement rows are 8 and 9.
    build(1, {"1|6-M|1|x|5-32 bits float MB|7|0-Ent|0-Ana|1-Si", "1|6-M|2|y|5-32 bits float MB|9|0-Ent|0-Ana|1-Si"});
    core::PlainEditBox box;
    // Row 2 is a general row; the refusal shows a message and leaves both rows and `changed`
    // untouched.
    grid.setCurrent(2, 1);
    EXPECT_FALSE(points.Elimina(box));
    EXPECT_EQ(env.dialogs.shown.back().text, tr("NoPermitidoEliminarSenyal"));
    EXPECT_EQ(grid.Rows(), 10);
    EXPECT_FALSE(changed);

    grid.setCurrent(8, 4);
    // Deleting row 8 moves row "y" up and renumbers it.
    EXPECT_TRUE(points.Elimina(box));
    ASSERT_EQ(grid.Rows(), 9);
    EXPECT_EQ(grid.text(8, kColSignal), QStringLiteral("y"));
    EXPECT_EQ(grid.text(8, kColNo), QStringLiteral("8"));
    EXPECT_TRUE(changed);

    changed = false;
    grid.setCurrent(3, 2);
    // The new row goes below the current row, even a fixed one, and the cursor moves to its Dev
    // column; the rows below are renumbered.
    points.insertPoint();
    ASSERT_EQ(grid.Rows(), 10);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), kColDev);
    EXPECT_EQ(cells(4), QStringLiteral("1|6-") + tr("Medida") + QStringLiteral("|1||5-32 bits float MB||") + tr("0-Ent")
                            + QStringLiteral("|0-Ana|") + tr("0-No"));
    EXPECT_EQ(grid.text(5, kColNo), QStringLiteral("5"));
    EXPECT_TRUE(changed);
}

// Keys typed on each column, on a fixed and on a measurement row.
TEST_F(MBusTable, KeysFollowTheColumnAndTheRowKind)
{
    // Row 8 is the measurement row and row 2 is a fixed general row.
    build(1, {"1|6-M|1|x|5-32 bits float MB|7|0-Ent|0-Ana|1-Si"});
    struct Case {
        int row;
        int col;
        int key;
        bool admitted;
    };
    // On a measurement row, Dev, Reg, Signal and AddMB take typed keys, while the list or locked
    // columns refuse them. AddMB accepts digits and Enter (13) but not signs or letters. On a
    // fixed row only AddMB is typed.
    const Case cases[] = {
        {8, kColDev, '2', true},     {2, kColDev, '2', false},    {8, kColCod, '1', false},  {8, kColReg, '5', true},
        {8, kColSignal, 'a', true},  {8, kColFormat, '1', false}, {8, kColAddMB, '3', true}, {8, kColAddMB, 13, true},
        {8, kColAddMB, '-', false},  {8, kColAddMB, 'a', false},  {8, kColES, '1', false},   {8, kColAD, '1', false},
        {8, kColActive, '1', false}, {2, kColAddMB, '4', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " key " + std::to_string(c.key));
        grid.setCurrent(c.row, c.col);
        EXPECT_EQ(points.keyAllowed(c.key), c.admitted);
    }
}

// Right clicks: the column current before the click chooses the menu.
TEST_F(MBusTable, RightClicksOpenTheMenuOfTheCurrentColumn)
{
    // Three inactive measurement rows, 8 to 10, follow the seven fixed rows.
    build(1, {"1|6-M|1|x|5-32 bits float MB|7|0-Ent|0-Ana|0-No", "1|6-M|2|y|5-32 bits float MB|9|0-Ent|0-Ana|0-No",
              "1|6-M|3|z|5-32 bits float MB|11|0-Ent|0-Ana|0-No"});
    bool stopped = false;
    // The row number of a fixed row: nothing; of a measurement row: the whole row and its menu.
    grid.setCurrent(3, 4);
    // A fixed row's number stops the click and leaves the cursor where it was.
    EXPECT_EQ(points.rightClick(2, kColNo, stopped), MBusPopup::None);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(grid.Row(), 3);
    // On a measurement row the click selects from Dev to Activa and offers the edit menu.
    EXPECT_EQ(points.rightClick(9, kColNo, stopped), MBusPopup::Edit);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(grid.Row(), 9);
    EXPECT_EQ(grid.Col(), kColDev);
    EXPECT_EQ(grid.ColSel(), kColActive);

    // The format menu over a selection of three rows keeps it and writes all of them.
    grid.setSelection(8, kColFormat, 10, kColFormat);
    // Clicking inside an existing selection keeps it, so the chosen format goes to all three rows.
    EXPECT_EQ(points.rightClick(9, kColFormat, stopped), MBusPopup::Fmt);
    EXPECT_EQ(grid.Row(), 8);
    EXPECT_EQ(grid.RowSel(), 10);
    points.assignMenu(QStringLiteral("7-32 bits float LSB..MSB"));
    for (int r = 8; r <= 10; ++r)
        EXPECT_EQ(grid.text(r, kColFormat), QStringLiteral("7-32 bits float LSB..MSB")) << r;
    EXPECT_TRUE(changed);

    // A single current row follows the click in its column; another column opens nothing.
    grid.setCurrent(8, kColActive);
    // Without a selection, the current row moves to the clicked row, and the menu choice writes
    // only that row.
    EXPECT_EQ(points.rightClick(10, kColActive, stopped), MBusPopup::SiNo);
    EXPECT_EQ(grid.Row(), 10);
    points.assignMenu(tr("1-Si"));
    EXPECT_EQ(grid.text(10, kColActive), tr("1-Si"));
    EXPECT_EQ(grid.text(9, kColActive), tr("0-No"));
    grid.setCurrent(8, kColActive);
    // The current column was Activa, so a click in AddMB opens nothing and the cursor stays put.
    EXPECT_EQ(points.rightClick(10, kColAddMB, stopped), MBusPopup::None);
    EXPECT_EQ(grid.Row(), 8);
    grid.setCurrent(8, kColAddMB);
    EXPECT_EQ(points.rightClick(9, kColAddMB, stopped), MBusPopup::Enum);
    // The column the menu was opened for is kept for the later choice.
    EXPECT_EQ(points.mColPopup(), kColAddMB);
    grid.setCurrent(8, kColCod);
    EXPECT_EQ(points.rightClick(9, kColCod, stopped), MBusPopup::Cod);
    EXPECT_EQ(grid.Row(), 9);
    // From a column without a menu the clicked cell becomes current.
    grid.setCurrent(8, kColSignal);
    EXPECT_EQ(points.rightClick(2, kColAddMB, stopped), MBusPopup::None);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), kColAddMB);
}

// Numbering restarts at 0 past the column's largest value.
TEST_F(MBusTable, EnumerationRestartsPastItsMaximum)
{
    build(1, {"1|6-M|1|x|1-1 bit|7|0-Ent|0-Ana|0-No", "1|6-M|2|y|1-1 bit|9|0-Ent|0-Ana|0-No",
              "1|6-M|3|z|1-1 bit|11|0-Ent|0-Ana|0-No"});
    // Both numbered columns are tried, each with its own maximum.
    for (const int col : {static_cast<int>(kColReg), static_cast<int>(kColAddMB)}) {
        SCOPED_TRACE(col);
        const int max = points.enumerateMaximum(col, 10000);
        // Queued answers give the start max-1 and step 1, so the third selected row passes the
        // maximum and wraps to 0.
        env.dialogs.answerInput(QString::number(max - 1));
        env.dialogs.answerInput(QStringLiteral("1"));
        grid.setSelection(8, col, 10, col);
        core::AutoEnumera(grid, col, tr("EnumPriDir"), changed, max, env.services());
        EXPECT_EQ(grid.text(8, col), QString::number(max - 1));
        EXPECT_EQ(grid.text(9, col), QString::number(max));
        EXPECT_EQ(grid.text(10, col), QStringLiteral("0"));
    }
}

} // namespace
