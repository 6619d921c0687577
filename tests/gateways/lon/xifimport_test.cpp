/*
 * Checks xifFormat, which maps an SNVT number and a data type to a format code, and importXif,
 * which appends grid rows through LonPoints for each chosen XIF entry and each device in a range.
 * The fixture configures an empty grid, loads a two-row SnvtTable straight from rows and resets
 * the change flag. Appended rows are compared through the grid's text dump, one pipe-separated
 * line per row.
 */
#include "core/datafile.h"
#include "core/gridmodel.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsnvttable.h"
#include "gateways/lon/lonxifimport.h"
#include "testenv.h"
#include "tests/core/grid/gridtext.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::lon;

namespace {

TEST(XifImportFormat, BySnvtNumberThenByDataType)
{
    // The SNVT numbers that take "16 bits signed * 10" whatever their data type.
    const int tenths[] = {1,  2,   3,   4,   14,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  30,  31,
                          32, 33,  34,  35,  39,  41,  42,  43,  44,  45,  46,  47,  70,  71,  76,  77,  78,  81,  82,
                          98, 100, 104, 105, 106, 107, 110, 111, 112, 125, 129, 131, 135, 143, 147, 153, 160, 161, 172};
    for (const int snvt : tenths) {
        SCOPED_TRACE(snvt);
        // For every number in this list the result is 3, even with data type 6, which otherwise
        // gives 1 (as 95 shows).
        EXPECT_EQ(xifFormat(snvt, 6), 3);
    }
    struct Case {
        int snvt, type, formatCode;
    };
    // Outside the list the type mostly decides, but not always: type 4 gives 1 for SNVT 7 and 6
    // for SNVT 200. Types 8, 255 and -1 give 0.
    const Case cases[] = {
        {95, 6, 1},  {7, 4, 1},   {5, 0, 2},   {5, 1, 1},   {29, 2, 2},    {36, 3, 1},  {200, 4, 6},
        {200, 5, 5}, {173, 6, 7}, {200, 7, 1}, {200, 8, 0}, {200, 255, 0}, {15, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.snvt) + " type " + std::to_string(c.type));
        EXPECT_EQ(xifFormat(c.snvt, c.type), c.formatCode);
    }
}

class XifImport : public ::testing::Test {
protected:
    test::TestEnv env;
    core::GridModel grid;
    bool changed = false;
    // LonPoints holds the grid, the flag and the services. It is declared after grid and changed,
    // and members are built in declaration order, so both exist before points is constructed.
    LonPoints points{grid, changed, env.services()};
    SnvtTable tbl;

    void SetUp() override
    {
        points.ConfigGrid(3, 500);
        const auto gridRow = [](const char* itemIndex, const char* itemName, const char* type, const char* filtro) {
            // Thirteen fields in table column order, from C1 to Imp: offset 2, scales 10, -1 and
            // 3, Row 1 and Importable 1.
            return QStringList{"1", itemIndex, "0", itemName, type, "2", "10", "-1", "3", filtro, "0", "1", "1"};
        };
        // The empty first row sits where the titles row goes, so the table holds 105 and 200.
        tbl.load({QStringList(13), gridRow("105", "SNVT_temp_p", "2", "0"), gridRow("200", "SNVT_odd", "9", "4")});
        // Building the grid may touch the flag, so it is reset here to leave only importXif's
        // effect.
        changed = false;
    }
    XifEntry var(const char* snvt, const char* itemName, const char* idx, const char* rw, const char* desc)
    {
        return {QString::fromLatin1(snvt), QString::fromLatin1(itemName), QString::fromLatin1(idx), QString::fromLatin1(rw),
                QString::fromLatin1(desc)};
    }
    QStringList added(int from) const { return test::dump(grid).mid(from + 1); }
};

TEST_F(XifImport, EachDeviceOfTheRangeGetsTheVariablesInListOrder)
{
    const int before = grid.Rows();
    const std::vector<XifEntry> chosen{
        var(" ", "<<a.xif>>\"", " ", " ", " "),
        var("105", "SNVT_temp_p", "4", "R", "nvoT"),
        var("!!!", "!! UNVT defined found see inside the XIF file to configure !!!", " ", " ", "nvoU"),
        var("105", "SNVT_temp_p", "5", "W", "nviT"),
        var("200", "SNVT_odd", "6", "R", "nvoO"),
    };
    XifImportOptions o;
    o.first = 2;
    o.last = 3;
    o.active = QStringLiteral("0-No");
    // Three importable entries times two devices gives 6. Rows are grouped by device, with each
    // device taking the entries in list order.
    EXPECT_EQ(importXif(points, tbl, chosen, o), 6);
    EXPECT_FALSE(changed) << "the dialog marks the settings changed, not the grid";
    const QString f = QString::number(before);
    // Each row's columns: device, SNVT, name, index, offset, data type text, scales, filter,
    // direction, description, format text, then "0-R" for R or "1-RW" for W and the active text.
    // SNVT_odd (type 9) leaves the data type and the format text empty.
    EXPECT_EQ(
        added(before - 1),
        QStringList(
            {f + "|2|105|SNVT_temp_p|4|2|2-16bit sig|10|-1|3|0|R|nvoT|3-16 bits signed * 10||0-R|0-No",
             QString::number(before + 1) + "|2|105|SNVT_temp_p|5|2|2-16bit sig|10|-1|3|0|W|nviT|3-16 bits signed * 10||1-RW|0-No",
             QString::number(before + 2) + "|2|200|SNVT_odd|6|2||10|-1|3|4|R|nvoO|||0-R|0-No",
             QString::number(before + 3) + "|3|105|SNVT_temp_p|4|2|2-16bit sig|10|-1|3|0|R|nvoT|3-16 bits signed * 10||0-R|0-No",
             QString::number(before + 4) + "|3|105|SNVT_temp_p|5|2|2-16bit sig|10|-1|3|0|W|nviT|3-16 bits signed * 10||1-RW|0-No",
             QString::number(before + 5) + "|3|200|SNVT_odd|6|2||10|-1|3|4|R|nvoO|||0-R|0-No"}));

    // The device prefix; a range of 0 to 0 (no device listed) gives device 0.
    o.first = 0;
    o.last = 0;
    o.prefix = true;
    const int next = grid.Rows();
    // With the prefix on, the description becomes "D" plus the device number, a dot and the
    // variable's name.
    EXPECT_EQ(importXif(points, tbl, {chosen[1]}, o), 1);
    EXPECT_EQ(grid.text(next, kColDisp), QStringLiteral("0"));
    EXPECT_EQ(grid.text(next, kColDescription), QStringLiteral("D0.nvoT"));

    // Header, version and warning entries are never imported.
    const int rows = grid.Rows();
    // Header, warning and version entries yield 0 and the row count stays the same.
    EXPECT_EQ(importXif(points, tbl, {chosen[0], chosen[2], var(" ", "XIF Version 4.0", " ", " ", " ")}, o), 0);
    EXPECT_EQ(grid.Rows(), rows);
}

} // namespace
