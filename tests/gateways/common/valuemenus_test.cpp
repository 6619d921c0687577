/*
 * Drives gw::rightClickMenu over small grids for the Esser, EDP, Cerberus and Algorex value-menu
 * tables. For each click it checks the menu named, the column that menu writes, whether an editor
 * follows, and where the current cell ends up. Each test fills a Click table, and run builds a
 * fresh GridModel per case, so no case inherits another's selection or current cell. The expected
 * values show the choice depending on the current column before the click, on the kind of row
 * clicked (title, status, data, a gateway's own row) and on how far the selection reaches.
 */
#include "core/gridmodel.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gateways/algorexprn/algorexprnvaluemenus.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/cerberus/cerberusvaluemenus.h"
#include "gateways/common/valuemenus.h"
#include "gateways/edp/edppoints.h"
#include "gateways/edp/edpvaluemenus.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/esser/esservaluemenus.h"
#include "gridrows.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <vector>

using namespace orv;
using gw::MenuClick;
using gw::ValueMenuTable;

namespace {

// A right click on a small table: the cell current before it (and the end row of the selection),
// the clicked cell, then the menu named, the column it writes, whether an edit follows, and the
// cell current after it.
struct Click {
    // Handed to SCOPED_TRACE so that a failing expectation names its case.
    const char* name;
    // Only the address is kept, so the table must outlive the case; here each comes from a
    // function returning a reference.
    const ValueMenuTable* table;
    // Grid width with column 0 counted; a click on column 0 opens the row menu in most of these
    // tables.
    int cols;
    std::vector<const char*> rows; // cells 1.. between '|', rows 1..
    // The current cell before the click is (row, col), and the selection runs from row to selEnd
    // in that one column. Row 0 is the title row the GridModel starts with.
    int row, col, selEnd;
    int clickRow, clickCol;
    // menu is a code such as kMenuNone or kMenuEnum. column is the column that menu writes, or -1
    // where none applies, as for a click on the title row.
    int menu, column;
    bool follows;
    int rowAfter, colAfter;
};

// Builds the grid, sets the selection, makes one right click and checks all five outcomes. Row()
// and Col() are read after the call because rightClickMenu can move the current cell.
void run(const Click& c)
{
    SCOPED_TRACE(c.name);
    core::GridModel grid(1, c.cols);
    for (const char* r : c.rows)
        test::addGridRow(grid, QString::fromLatin1(r));
    // Must come before the click because the outcome depends on it. Rows 2 to 3 selected keep row
    // 2 current under the Activa menu, while a one-row selection moves to the clicked row.
    grid.setSelection(c.row, c.col, c.selEnd, c.col);
    const MenuClick click = gw::rightClickMenu(grid, *c.table, c.clickRow, c.clickCol);
    EXPECT_EQ(click.menu, c.menu);
    EXPECT_EQ(click.column, c.column);
    EXPECT_EQ(click.editorFollows, c.follows);
    EXPECT_EQ(grid.Row(), c.rowAfter);
    EXPECT_EQ(grid.Col(), c.colAfter);
}

// Example: from (2, zone), a click on (3, 0) opens the row menu writing the zone column, an editor
// follows, and the current cell becomes (3, 1). From (2, AddMB), a click on Active in row 3 names
// no menu and leaves (2, AddMB). From Description, a click on Zone moves to (3, Zone).
TEST(ValueMenus, EsserOffersItsMenusByTheCurrentColumnAndRow)
{
    using namespace gw::esser;
    const ValueMenuTable* t = &esserValueMenus();
    const int n = kEsserColumns;
    // Row 1 is a status row ('1-Estado') and rows 2 and 3 are data rows. The status row keeps its
    // zone, detector and DZC with no menu and no editor, yet its address is still enumerated.
    const std::vector<const char*> rows = {"1-Estado|||||1|0-Ent|1-Dig|0-No", "0-Data|3|4|0-D||2|0-Ent|1-Dig|1-Si",
                                           "0-Data|5|6|1-Z||3|0-Ent|1-Dig|1-Si"};
    const Click clicks[] = {
        {"the title row does nothing", t, n, rows, 2, kEsserColZone, 2, 0, 3, kMenuNone, -1, false, 2, kEsserColZone},
        {"the row numbers open the row menu over the row", t, n, rows, 2, kEsserColZone, 2, 3, 0, kMenuEdicion, kEsserColZone,
         true, 3, 1},
        {"a data row's zone is enumerated, the click's row taking over", t, n, rows, 2, kEsserColZone, 2, 3, kEsserColZone,
         kMenuEnum, kEsserColZone, true, 3, kEsserColZone},
        {"a status row keeps its zone", t, n, rows, 1, kEsserColZone, 1, 3, kEsserColZone, kMenuNone, kEsserColZone, false, 1,
         kEsserColZone},
        {"a status row keeps its detector", t, n, rows, 1, kEsserColDetector, 1, 1, kEsserColDetector, kMenuNone,
         kEsserColDetector, false, 1, kEsserColDetector},
        {"a status row keeps its DZC", t, n, rows, 1, kEsserColDzc, 1, 1, kEsserColDzc, kMenuNone, kEsserColDzc, false, 1,
         kEsserColDzc},
        {"a data row's DZC menu", t, n, rows, 2, kEsserColDzc, 2, 2, kEsserColDzc, kMenuDZC, kEsserColDzc, true, 2, kEsserColDzc},
        {"a status row's address is enumerated", t, n, rows, 1, kEsserColAddMB, 1, 1, kEsserColAddMB, kMenuEnum, kEsserColAddMB,
         true, 1, kEsserColAddMB},
        {"a wider selection stays for the Activa menu", t, n, rows, 2, kEsserColActive, 3, 3, kEsserColActive, kMenuSiNo,
         kEsserColActive, true, 2, kEsserColActive},
        {"E/S takes no click", t, n, rows, 2, kEsserColES, 2, 3, kEsserColES, kMenuNone, kEsserColES, false, 2, kEsserColES},
        {"A/D takes no click", t, n, rows, 2, kEsserColAD, 2, 3, kEsserColAD, kMenuNone, kEsserColAD, false, 2, kEsserColAD},
        {"a click beside the current column opens nothing", t, n, rows, 2, kEsserColAddMB, 2, 3, kEsserColActive, kMenuNone,
         kEsserColAddMB, true, 2, kEsserColAddMB},
        {"the type column takes the click without moving", t, n, rows, 2, kEsserColType, 2, 3, kEsserColDescription, kMenuNone,
         kEsserColType, true, 2, kEsserColType},
        {"a column without a menu moves to the clicked cell", t, n, rows, 2, kEsserColDescription, 2, 3, kEsserColZone, kMenuNone,
         kEsserColDescription, true, 3, kEsserColZone},
    };
    // Each case builds its own grid, so the order of the cases does not matter.
    for (const Click& c : clicks)
        run(c);
}

TEST(ValueMenus, EdpKeepsTheStatusRowsAndOffersSignalsToPanelPointsOnly)
{
    using namespace gw::edp;
    const ValueMenuTable* t = &edpValueMenus();
    // Covers columns 0 to kColActive, so Active is the grid's last column.
    const int n = kColActive + 1;
    // Row 2 is a panel point ('1-P') and row 3 a zone ('2-Z'). Only row 2 gets the signal menu
    // kMenuPSIG; row 3 and the status row get kMenuNone with no editor.
    const std::vector<const char*> rows = {"1-Estado|||||||1|0-Ent|0-No", "0-Data|1|2|3|1-P|4-S||2|0-Ent|1-Si",
                                           "0-Data|1|2|3|2-Z|||3|0-Ent|1-Si"};
    const Click clicks[] = {
        {"a status row keeps its panel", t, n, rows, 1, kColPanel, 1, 1, kColPanel, kMenuNone, kColPanel, false, 1, kColPanel},
        {"a data row's panel is enumerated", t, n, rows, 2, kColPanel, 2, 3, kColPanel, kMenuEnum, kColPanel, true, 3, kColPanel},
        {"a status row keeps its zone", t, n, rows, 1, kColZone, 1, 1, kColZone, kMenuNone, kColZone, false, 1, kColZone},
        {"a status row keeps its detector", t, n, rows, 1, kColDetector, 1, 1, kColDetector, kMenuNone, kColDetector, false, 1,
         kColDetector},
        {"a status row keeps its EDP type", t, n, rows, 1, kColEdpType, 1, 1, kColEdpType, kMenuNone, kColEdpType, false, 1,
         kColEdpType},
        {"a data row's EDP type menu", t, n, rows, 3, kColEdpType, 3, 3, kColEdpType, kMenuDZC, kColEdpType, true, 3,
         kColEdpType},
        {"a panel point's signal menu", t, n, rows, 2, kColSignal, 2, 2, kColSignal, kMenuPSIG, kColSignal, true, 2, kColSignal},
        {"a zone keeps its signal", t, n, rows, 3, kColSignal, 3, 3, kColSignal, kMenuNone, kColSignal, false, 3, kColSignal},
        {"a status row keeps its signal", t, n, rows, 1, kColSignal, 1, 1, kColSignal, kMenuNone, kColSignal, false, 1,
         kColSignal},
        {"the type takes no click", t, n, rows, 2, kColType, 2, 3, kColType, kMenuNone, kColType, false, 2, kColType},
        {"E/S takes no click", t, n, rows, 2, kColES, 2, 3, kColES, kMenuNone, kColES, false, 2, kColES},
        {"a status row's address is enumerated", t, n, rows, 1, kColAddMB, 1, 1, kColAddMB, kMenuEnum, kColAddMB, true, 1,
         kColAddMB},
        {"Activa on the clicked row", t, n, rows, 2, kColActive, 2, 3, kColActive, kMenuSiNo, kColActive, true, 3, kColActive},
        {"the row numbers open the row menu over the row", t, n, rows, 2, kColAddMB, 2, 3, 0, kMenuEdicion, kColAddMB, true, 3,
         1},
        {"a column without a menu moves to the clicked cell", t, n, rows, 2, kColDescription, 2, 3, kColAddMB, kMenuNone,
         kColDescription, true, 3, kColAddMB},
    };
    for (const Click& c : clicks)
        run(c);
}

// The same rows run under both layouts. Under W, the rows whose first cell is 1 or 2 are the
// gateway's own rows and keep their code and E/S. Under plain, only row 1 keeps its code, so row 2
// gets the type menu, and E/S takes no click even on a point row.
TEST(ValueMenus, CerberusKeepsTheGatewaysOwnRowsByLayout)
{
    using namespace gw::cerberus;
    const ValueMenuTable* w = &cerberusValueMenus(kLayoutW);
    const ValueMenuTable* plain = &cerberusValueMenus(kLayoutPlain);
    const int n = kColumnCount;
    const std::vector<const char*> rows = {"1||||Own 1|0|0-Ent|1-Dig|1-Si", "2||||Own 2|0|0-Ent|1-Dig|1-Si",
                                           "5|A|12|0001|Point|8|0-Ent|1-Dig|1-Si", "5|A|13|0002|Point|9|0-Ent|1-Dig|1-Si"};
    // Here the row menu reports no following editor, unlike the Esser, EDP and Algorex point
    // tables, though the current cell still moves to (4, 1).
    const Click clicks[] = {
        {"W: the gateway's rows keep their code", w, n, rows, 2, kColCSX, 2, 2, kColCSX, kMenuNone, kColCSX, false, 2, kColCSX},
        {"W: a point's code menu moves to the click, whatever the selection", w, n, rows, 3, kColCSX, 4, 4, kColCSX, kMenuType,
         kColCSX, true, 4, kColCSX},
        {"plain: only row 1 keeps its code", plain, n, rows, 2, kColCSX, 2, 2, kColCSX, kMenuType, kColCSX, true, 2, kColCSX},
        {"plain: row 1 keeps its code", plain, n, rows, 1, kColCSX, 1, 1, kColCSX, kMenuNone, kColCSX, false, 1, kColCSX},
        {"W: a point's E/S menu", w, n, rows, 3, kColES, 3, 4, kColES, kMenuES, kColES, true, 4, kColES},
        {"W: the gateway's rows keep their E/S", w, n, rows, 2, kColES, 2, 2, kColES, kMenuNone, kColES, false, 2, kColES},
        {"plain: the locked E/S takes no click", plain, n, rows, 3, kColES, 3, 3, kColES, kMenuNone, kColES, false, 3, kColES},
        {"A/D takes no click", w, n, rows, 3, kColAD, 3, 3, kColAD, kMenuNone, kColAD, false, 3, kColAD},
        {"the DMS opens the enumeration on its column", w, n, rows, 3, kColDMS, 3, 4, kColDMS, kMenuMFA, kColDMS, true, 4,
         kColDMS},
        {"the address opens the enumeration on its column", w, n, rows, 3, kColAddMB, 3, 4, kColAddMB, kMenuMFA, kColAddMB, true,
         4, kColAddMB},
        {"a wider selection stays for the Activa menu", w, n, rows, 3, kColActive, 4, 4, kColActive, kMenuSiNo, kColActive, true,
         3, kColActive},
        {"the row menu leaves an edit where it is", w, n, rows, 3, kColAddMB, 3, 4, 0, kMenuEdicion, kColAddMB, false, 4, 1},
        {"a column without a menu moves to the clicked cell", w, n, rows, 3, kColDescription, 3, 4, kColSector, kMenuNone,
         kColDescription, true, 4, kColSector},
    };
    for (const Click& c : clicks)
        run(c);
}

// Two tables are checked. The point table enumerates area, section, zone, element and address. The
// identifier table offers only its status menu, and a click on its row numbers names no menu and
// leaves the current cell at (1, kIdStatus).
TEST(ValueMenus, AlgorexEnumeratesThePointsAndGivesTheIdentifiersTheirStatus)
{
    using namespace gw::algorexprn;
    const ValueMenuTable* points = &algorexPointMenus();
    const ValueMenuTable* ids = &algorexIdMenus();
    const std::vector<const char*> pointRows = {"1-Alarm|1|2|3|4|Desc|5|0-Ent|1-Dig|1-Si",
                                                "1-Alarm|1|2|3|5|Desc|6|0-Ent|1-Dig|1-Si"};
    const std::vector<const char*> idRows = {"2|3|Ref|Text|1-Alarm", "2|4|Ref|Text|3-Fault"};
    // n and m are each one past their table's last column index, which gives each grid its width.
    const int n = kColActive + 1;
    const int m = kIdStatus + 1;
    const Click clicks[] = {
        {"the area is enumerated", points, n, pointRows, 1, kColArea, 1, 2, kColArea, kMenuEnum, kColArea, true, 2, kColArea},
        {"the section is enumerated", points, n, pointRows, 1, kColSection, 1, 2, kColSection, kMenuEnum, kColSection, true, 2,
         kColSection},
        {"the zone is enumerated", points, n, pointRows, 1, kColZone, 1, 2, kColZone, kMenuEnum, kColZone, true, 2, kColZone},
        {"the element is enumerated", points, n, pointRows, 1, kColElement, 1, 2, kColElement, kMenuEnum, kColElement, true, 2,
         kColElement},
        {"the address is enumerated", points, n, pointRows, 1, kColAddMB, 1, 2, kColAddMB, kMenuEnum, kColAddMB, true, 2,
         kColAddMB},
        {"a wider selection stays for the Activa menu", points, n, pointRows, 1, kColActive, 2, 2, kColActive, kMenuSiNo,
         kColActive, true, 1, kColActive},
        {"the type moves to the clicked cell", points, n, pointRows, 1, kColType, 1, 2, kColType, kMenuNone, kColType, true, 2,
         kColType},
        {"the row numbers open the row menu", points, n, pointRows, 1, kColAddMB, 1, 2, 0, kMenuEdicion, kColAddMB, true, 2, 1},
        {"an identifier's status menu", ids, m, idRows, 1, kIdStatus, 1, 2, kIdStatus, kMenuSts, kIdStatus, true, 2, kIdStatus},
        {"the identifiers' row numbers open no row menu", ids, m, idRows, 1, kIdStatus, 1, 2, 0, kMenuNone, kIdStatus, true, 1,
         kIdStatus},
        {"another identifier column moves to the clicked cell", ids, m, idRows, 1, kIdText, 1, 2, kIdCat, kMenuNone, kIdText,
         true, 2, kIdCat},
    };
    for (const Click& c : clicks)
        run(c);
}

} // namespace
