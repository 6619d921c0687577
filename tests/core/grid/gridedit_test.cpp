/*
 * Tests for in-cell editing. filterKey decides, from a column's data code and two modes, which key
 * reaches the editor, possibly rewritten, and whether it counts as a change. Edicion_KeyPress
 * applies the same rule in place to the grid's current column. The rest covers moving between
 * cells with Tab or row keys, committing the editor's text with Celda_FinEdicion, and choosing the
 * editor's alignment for a column alignment.
 */
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv::core;

namespace {

// Each case gives a data code, the key pressed, the key expected after filtering and whether a
// change is marked, with both modes off unless set.
struct KeyCase {
    const char* name;
    int dataCode;
    int key;
    int result;    // 0: swallowed
    bool accepted; // the changed flag is set
    bool soloCodigos = false;
    bool soloSigno = false;
};

// Codes 2 and 3 take digits, minus and Enter. Code 4 takes plus and turns the point into a comma.
// Code 17 takes hex digits of either case. Codes 0 and 8 pass keys without marking a change.
// Backspace passes everywhere and marks a change, and the codes-only and sign-only modes replace
// the column rules.
const KeyCase kKeys[] = {
    {"integer passes a digit", 2, '7', '7', true},
    {"integer passes the minus sign", 2, '-', '-', true},
    {"integer passes Enter", 2, kEnter, kEnter, true},
    {"integer swallows a letter", 2, 'a', 0, false},
    {"integer swallows the plus sign", 2, '+', 0, false},
    {"integer swallows the point", 2, '.', 0, false},
    {"integer swallows the blank", 2, ' ', 0, false},
    {"integer swallows Tab", 2, kTab, 0, false},
    {"code 3 is an integer too", 3, '+', 0, false},
    {"code 3 passes a digit", 3, '0', '0', true},
    {"decimal turns the point into a comma", 4, '.', ',', true},
    {"decimal passes the comma", 4, ',', ',', true},
    {"decimal passes the plus sign", 4, '+', '+', true},
    {"decimal swallows the exponent letter", 4, 'e', 0, false},
    {"hex passes an upper-case digit", 17, 'F', 'F', true},
    {"hex passes a lower-case digit", 17, 'a', 'a', true},
    {"hex passes Enter", 17, kEnter, kEnter, true},
    {"hex swallows G", 17, 'G', 0, false},
    {"hex swallows the minus sign", 17, '-', 0, false},
    {"free text code 8 passes a letter without marking a change", 8, 'x', 'x', false},
    {"free text code 0 passes Enter without marking a change", 0, kEnter, kEnter, false},
    {"Backspace always passes and marks a change", 2, kBackspace, kBackspace, true},
    {"Backspace passes in free text and marks a change", 8, kBackspace, kBackspace, true},
    {"sign-only passes plus in a text column", 8, '+', '+', true, false, true},
    {"sign-only swallows minus", 4, '-', 0, false, false, true},
    {"codes-only upper-cases a code letter", 8, 'l', 'L', true, true, false},
    {"codes-only passes the comma", 2, ',', ',', true, true, false},
    {"codes-only swallows other letters", 8, 'x', 0, false, true, false},
    {"codes-only swallows Enter", 8, kEnter, 0, false, true, false},
};

class KeyFilter : public ::testing::TestWithParam<KeyCase> { };

TEST_P(KeyFilter, ByDataCodeAndMode)
{
    const KeyCase& c = GetParam();
    const KeyFilterResult r = filterKey(c.dataCode, c.key, c.soloCodigos, c.soloSigno);
    EXPECT_EQ(r.key, c.result);
    EXPECT_EQ(r.accepted, c.accepted);

    // The grid procedure reads the current column's code and only ever sets the flag.
    GridModel grid(2, 3);
    // The code is set on column 2 and that cell made current, since Edicion_KeyPress reads the
    // code of the current column.
    grid.setColData(2, c.dataCode);
    grid.setCurrent(1, 2);
    int key = c.key;
    bool modified = false;
    Edicion_KeyPress(key, grid, modified, c.soloCodigos, c.soloSigno);
    EXPECT_EQ(key, c.result);
    EXPECT_EQ(modified, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyFilter, ::testing::ValuesIn(kKeys),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST(TabMove, AtTheLastCellTheGridWrapsAndTheEditorStays)
{
    GridModel grid(4, 3);
    // Row 3, column 2 is the last cell of a four-row, three-column grid.
    grid.setCurrent(3, 2);
    // With the editor open, Tab stops at the last cell. From the grid it wraps to row 1, column 1,
    // the first cell past the title row and column 0.
    EXPECT_FALSE(tabToNextCell(grid, false)); // Tab in the editor
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_TRUE(tabToNextCell(grid, true)); // Tab on the grid
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
}

TEST(TabMove, GoesToTheNextColumnThenToColumnOneOfTheNextRow)
{
    GridModel grid(4, 3);
    grid.setCurrent(1, 1);
    // Moving on to the next row, Tab skips column 0.
    tabToNextCell(grid, false);
    EXPECT_EQ(grid.Col(), 2);
    tabToNextCell(grid, false);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
}

TEST(EditorRowMove, StaysWithinTheDataRows)
{
    GridModel grid(4, 2);
    grid.setCurrent(1, 1);
    // true asks for the row above. Row 1 does not move up into the title row, and the last row
    // refuses the row below.
    EXPECT_FALSE(moveEditRow(grid, true));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(moveEditRow(grid, false));
    grid.setCurrent(3, 1);
    EXPECT_FALSE(moveEditRow(grid, false));
    EXPECT_EQ(grid.Row(), 3);
}

TEST(FinEdicion, WritesTheTrimmedTextOnlyWhenTheEditorIsShown)
{
    GridModel grid(2, 2);
    grid.setCurrent(1, 1);
    PlainEditBox box;
    box.text = QStringLiteral("  typed  ");
    // The box is not shown yet, so nothing is written.
    Celda_FinEdicion(grid, box);
    EXPECT_TRUE(grid.text(1, 1).isEmpty());
    box.shown = true;
    // Once shown, the text is trimmed of blanks and written to the current cell, and the box is
    // hidden.
    Celda_FinEdicion(grid, box);
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("typed"));
    EXPECT_FALSE(box.shown);
}

TEST(EditorAlignment, FollowsTheColumnAlignmentGroups)
{
    // Alignment codes 1, 4 and 7 give left, centre and right, and 9 gives left.
    EXPECT_EQ(editorAlignment(1), EditAlign::Left);
    EXPECT_EQ(editorAlignment(4), EditAlign::Center);
    EXPECT_EQ(editorAlignment(7), EditAlign::Right);
    EXPECT_EQ(editorAlignment(9), EditAlign::Left);
}

} // namespace
