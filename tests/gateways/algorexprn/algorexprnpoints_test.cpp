/*
 * Tests the Algorex points table: how AlgorexPoints configures a grid, checks it, loads it from
 * AlgorexPrn.dat and writes it back. The fixture points the project at the temporary folder and
 * builds the grid with ConfigGrid. It writes data files from '|'-separated lines placed after the
 * file's four header lines. Rows 1 to 3 hold the Dialer, power supply and battery, and element
 * rows follow them; the check, load and save tests all rely on that layout.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gridrows.h"
#include "reportedlines.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace orv;
using core::GridModel;
using gw::algorexprn::AlgorexPoints;

namespace {

class AlgorexTable : public ::testing::Test {
protected:
    test::TestEnv env;
    GridModel grid;
    std::unique_ptr<AlgorexPoints> points;

    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        points = std::make_unique<AlgorexPoints>(env.services());
        points->ConfigGrid(grid);
    }
    QString dat() const { return env.path(QStringLiteral("AlgorexPrn.dat")); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    QString row(int r) const { return test::gridRowText(grid, r); }
    // Each line has its '|' turned into tabs and gets the trailing tab and CRLF that data rows in
    // the file carry.
    void writeDat(const std::vector<const char*>& lines) const
    {
        QByteArray bytes("PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n");
        for (const char* line : lines)
            bytes += QByteArray(line).replace('|', '\t') + "\t\r\n";
        test::writeAll(dat(), bytes);
    }
};

TEST_F(AlgorexTable, ANewTableHoldsTheThreeFixedRowsWithoutAddresses)
{
    // A title row plus the three fixed rows, over eleven columns running from 0 (No) to 10
    // (Activa).
    ASSERT_EQ(grid.Rows(), 4);
    ASSERT_EQ(grid.Cols(), 11);
    // After the description, a fixed row holds an empty address, E/S es(0), A/D 0-Ana and Activa
    // siNo(1), so a new table starts with its fixed rows active.
    const QString tail = QStringLiteral("|") + points->es(0) + QStringLiteral("|0-Ana|") + points->siNo(1);
    EXPECT_EQ(row(1), QStringLiteral("1|2-Dialer|-|-|-|-|Dialer|") + tail);
    EXPECT_EQ(row(2), QStringLiteral("2|3-Pwr.Supply|-|-|-|-|Pwr.Supply|") + tail);
    EXPECT_EQ(row(3), QStringLiteral("3|4-Battery|-|-|-|-|Battery|") + tail);
    EXPECT_EQ(grid.text(0, 2), QStringLiteral("Area"));
    EXPECT_EQ(grid.text(0, 4), tr("Zona"));
    EXPECT_EQ(points->gridColumns()[2].Ayuda, QStringLiteral("Area (1..99)"));
    EXPECT_EQ(points->gridColumns()[4].Ayuda, tr("Zona") + QStringLiteral(" (0..999)"));
    EXPECT_EQ(points->gridColumns()[7].Ayuda, QStringLiteral("Address ModBus. (1..4000)"));
    // E/S and A/D are locked for typing, and Activa is chosen from a list.
    EXPECT_EQ(points->gridColumns()[8].ConLista, core::kLocked);
    EXPECT_EQ(points->gridColumns()[9].ConLista, core::kLocked);
    EXPECT_EQ(points->gridColumns()[10].ConLista, core::kFromList);
}

// The check walks the rows top down; the first fault gives its message and its cell.
TEST_F(AlgorexTable, TheCheckStopsAtTheFirstFaultWithItsCell)
{
    const QString A82 = tr("A82");
    const QString rep = tr("repetida");
    const QString combination =
        tr("Combinacion") + QStringLiteral("Area-Section-") + tr("Zona") + QStringLiteral("-") + tr("Elemento") + rep;
    // The row strings start at column 1 (type) and leave out No, so fault columns read 2 for area,
    // 3 section, 5 element, 7 address and 8 E/S.
    struct Case {
        const char* name;
        bool fixedRows; // the three fixed rows first
        std::vector<const char*> rows;
        QString message; // empty: passes
        int row;
        int col;
    };
    // Active fixed rows with empty addresses fail at row 1, column 7, with the empty address read
    // as 0. Area must be 1..99, element at most 99, section within 16 bits and address at most
    // 4000. A repeated area-section-zone-element combination faults on the second row only while
    // both rows are active. One address may not appear twice, even across a fixed row and an
    // element row.
    const std::vector<Case> cases = {
        {"the fixed rows need addresses", true, {}, tr("DirecFueraDeLimites") + QStringLiteral("0"), 1, 7},
        {"inactive fixed rows pass", true, {}, {}, 0, 0},
        {"area 0", false, {"1-Element|0|0|1|5||1|0|0|1-Si"}, QStringLiteral("Area:0 ") + A82, 1, 2},
        {"area 100", false, {"1-Element|100|0|1|5||1|0|0|1-Si"}, QStringLiteral("Area:100 ") + A82, 1, 2},
        {"element 99 passes", false, {"1-Element|1|0|1|99||1|0|0|1-Si"}, {}, 0, 0},
        {"element 100", false, {"1-Element|1|0|1|100||1|0|0|1-Si"}, tr("Elemento") + QStringLiteral(":100 ") + A82, 1, 5},
        {"section beyond 16 bits", false, {"1-Element|1|70000|1|1||1|0|0|1-Si"}, QStringLiteral("Section:70000 ") + A82, 1, 3},
        {"a repeated active combination",
         false,
         {"1-Element|1|0|1|5||1|0|0|1-Si", "1-Element|1|0|1|5||2|0|0|1-Si"},
         combination,
         2,
         5},
        {"the same combination inactive passes",
         false,
         {"1-Element|1|0|1|5||1|0|0|1-Si", "1-Element|1|0|1|5||2|0|0|0-No"},
         {},
         0,
         0},
        {"an empty E/S fails, an empty description passes", false, {"1-Element|1|0|1|5||3||0|1-Si"}, tr("CeldaVacia"), 1, 8},
        {"an empty Area is an empty cell", false, {"1-Element||0|1|5|x|3|0|0|1-Si"}, tr("CeldaVacia"), 1, 2},
        {"one address on a fixed and an element row",
         false,
         {"2-Dialer|-|-|-|-|Dialer|7|0|0|1-Si", "1-Element|1|0|1|5||7|0|0|1-Si"},
         tr("Dir") + QStringLiteral(":7") + rep,
         2,
         7},
        {"address 4001",
         false,
         {"3-Pwr.Supply|-|-|-|-||4001|0|0|1-Si"},
         tr("DirecFueraDeLimites") + QStringLiteral("4001"),
         1,
         7},
        {"an inactive row with nothing in it passes", false, {"1-Element|||||||||0-No"}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly configured grid.
        points->ConfigGrid(grid);
        // Without fixed rows only the title row is kept, so the case rows become rows 1 and 2. A
        // passing case that keeps the fixed rows switches all three off, since active fixed rows
        // without addresses fail.
        if (!c.fixedRows)
            grid.setRows(1);
        else if (c.message.isEmpty())
            for (int r = 1; r <= 3; ++r)
                grid.setText(r, 10, points->siNo(0));
        for (const char* r : c.rows)
            test::addGridRow(grid, QString::fromLatin1(r));
        const auto fault = points->ValidaDatos(grid);
        if (c.message.isEmpty()) {
            // On an unexpected fault the message is streamed out to name it.
            EXPECT_FALSE(fault.has_value()) << fault->message.toStdString();
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->message, c.message);
        EXPECT_EQ(fault->row, c.row);
        EXPECT_EQ(fault->col, c.col);
    }
}

TEST_F(AlgorexTable, LoadingPutsFixedTypesInTheirRowsAndElementsBelow)
{
    // Dialer, element, power supply, battery: the element comes back in row 4 with its number 2.
    writeDat({"1|2-Dialer|-|-|-|-|My dialer|5|0|0|1", "2|1-Element|3|1|2|4|Hall|9|1|1|0", "3|3-Pwr.Supply|-|-|-|-|PSU|6|0|0|0",
              "4|4-Battery|-|-|-|-|Bat|8|0|0|1"});
    // The file's E/S, A/D and Activa digits come back as list texts: 0 and 1 become es(0)/es(1),
    // 0-Ana/1-Dig and siNo(0)/siNo(1).
    points->CargaDat(grid);
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
    // Title, three fixed rows and one element. Fixed rows are placed by type, not by file order,
    // so the power supply lands in row 2 although it came third.
    ASSERT_EQ(grid.Rows(), 5);
    const QString ent = points->es(0), sal = points->es(1), si = points->siNo(1), no = points->siNo(0);
    EXPECT_EQ(row(1), QStringLiteral("1|2-Dialer|-|-|-|-|My dialer|5|") + ent + QStringLiteral("|0-Ana|") + si);
    EXPECT_EQ(row(2), QStringLiteral("2|3-Pwr.Supply|-|-|-|-|PSU|6|") + ent + QStringLiteral("|0-Ana|") + no);
    EXPECT_EQ(row(3), QStringLiteral("3|4-Battery|-|-|-|-|Bat|8|") + ent + QStringLiteral("|0-Ana|") + si);
    EXPECT_EQ(row(4), QStringLiteral("2|1-Element|3|1|2|4|Hall|9|") + sal + QStringLiteral("|1-Dig|") + no);
}

TEST_F(AlgorexTable, ALineThatCannotBeShownWholeIsLeftOutAndTheOthersLoad)
{
    // Type 9 has no text; an E/S of 7 has no choice; a fixed type's Activa of 5 has no item; a
    // line of text is no row. Type 0 rows load like elements.
    const QStringList built{row(1), row(2), row(3)};
    writeDat({"1|9-Odd|1|0|0|1|Odd|11|0|0|1", "2|1-Element|1|0|0|2|Bad|12|7|0|1", "3|0-Err.com|1|0|0|3|Err|13|0|0|1",
              "4|3-Pwr.Supply|-|-|-|-|PSU|6|0|0|5", "stray text"});
    points->CargaDat(grid);
    // One box for the four faulty lines.
    EXPECT_EQ(test::damagedFileBoxes(env.services(), env.dialogs.shown), std::vector<int>{4});
    // Only that one box is shown for all four faulty lines.
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ((QStringList{row(1), row(2), row(3)}), built) << "the fixed rows stay as built";
    // The Err.com line keeps its number 3 and loads into row 4, below the fixed rows.
    EXPECT_EQ(grid.text(4, 1), QStringLiteral("0-Err.com"));
    EXPECT_EQ(grid.text(4, 0), QStringLiteral("3"));
}

TEST_F(AlgorexTable, AMissingDataFileLeavesTheFixedRows)
{
    // No AlgorexPrn.dat was written in this test.
    points->CargaDat(grid);
    ASSERT_EQ(env.dialogs.texts().size(), 1);
    EXPECT_TRUE(env.dialogs.texts().front().startsWith(tr("NoSeEncuentraFicheroConf")));
    // The grid keeps the title and fixed rows that ConfigGrid built.
    EXPECT_EQ(grid.Rows(), 4);
}

TEST_F(AlgorexTable, SavingWritesEveryRowAsTheFileKeepsIt)
{
    // The added row has no No value and spaces around its type.
    test::addGridRow(grid, QStringLiteral(" 1-Element |5|0|1|2|Hall|10|0-Ent|0-Ana|0-No"));
    ASSERT_TRUE(points->GrabaDat(grid));
    const QString t = tr("Noo") + QStringLiteral("\t") + tr("Tipo") + QStringLiteral("\tArea\tSection\t") + tr("Zona")
                      + QStringLiteral("\t") + tr("Elemento") + QStringLiteral("\t") + tr("Descripcion")
                      + QStringLiteral("\tAddMB\t") + tr("E/S") + QStringLiteral("\tA/D\t") + tr("Activa")
                      + QStringLiteral("\t\r\n");
    const QString fixed =
        QStringLiteral("\t") + points->es(0) + QStringLiteral("\t0-Ana\t") + points->siNo(1) + QStringLiteral("\t\r\n");
    // The header lines, the translated title row and every data row end in a tab and CRLF. Fixed
    // rows are written with empty addresses. The added row is written with No 4, its row number,
    // and its type trimmed.
    const QString expected = QStringLiteral("PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\n") + t
                             + QStringLiteral("1\t2-Dialer\t-\t-\t-\t-\tDialer\t") + fixed
                             + QStringLiteral("2\t3-Pwr.Supply\t-\t-\t-\t-\tPwr.Supply\t") + fixed
                             + QStringLiteral("3\t4-Battery\t-\t-\t-\t-\tBattery\t") + fixed
                             + QStringLiteral("4\t1-Element\t5\t0\t1\t2\tHall\t10\t0-Ent\t0-Ana\t0-No\t\r\n");
    // The text is compared as Latin-1 bytes.
    EXPECT_EQ(test::readAll(dat()), expected.toLatin1());
}

} // namespace
