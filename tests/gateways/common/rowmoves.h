#pragma once

#include "core/gridmodel.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/configform.h"

#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <gtest/gtest.h>

// The move buttons of a points tab over a three-row table: shown only on that tab, and with
// Alt+Up and Alt+Down in the grid they move the selected rows' contents one row, never past
// the first or last data row, the row numbers staying in place; every move marks the table.
namespace orv::test {

// `keyCol` tells the rows apart; `start` is what it reads in rows 1 to 3; `editCol` a column
// to make current; `changed` the table's changed flag.
inline void expectRowMovesOnThreeRows(gw::ConfigForm& form, int pointsTab, core::GridWidget& g, int keyCol, int editCol,
                                      const QStringList& start, bool& changed)
{
    QPushButton* up = form.typeButton(gw::TypeButton::Up);
    QPushButton* down = form.typeButton(gw::TypeButton::Down);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    form.TabStrip1()->setCurrentIndex(pointsTab == 0 ? 1 : 0);
    EXPECT_FALSE(up->isVisible());
    EXPECT_FALSE(down->isVisible());
    form.TabStrip1()->setCurrentIndex(pointsTab);
    EXPECT_TRUE(up->isVisible());
    EXPECT_TRUE(down->isVisible());
    core::GridModel& grid = g.grid();
    const auto rows = [&grid, keyCol] {
        QStringList cells;
        for (int r = 1; r < grid.Rows(); ++r)
            cells << grid.text(r, keyCol);
        return cells;
    };
    const auto order = [&start](std::initializer_list<int> picks) {
        QStringList cells;
        for (const int i : picks)
            cells << start.at(i);
        return cells;
    };
    ASSERT_EQ(start.size(), 3);
    ASSERT_EQ(rows(), start);
    const struct {
        const char* name;
        int top, bottom;
        std::function<void()> act;
        QStringList after;
    } moves[] = {
        {"Down with the button", 1, 1, [&] { down->click(); }, order({1, 0, 2})},
        {"Alt+Up in the grid", 3, 3, [&] { QTest::keyClick(&g, Qt::Key_Up, Qt::AltModifier); }, order({1, 2, 0})},
        {"Alt+Down in the grid", 1, 1, [&] { QTest::keyClick(&g, Qt::Key_Down, Qt::AltModifier); }, order({2, 1, 0})},
        {"two rows up with the button", 2, 3, [&] { up->click(); }, order({1, 0, 2})},
        {"Up at the top", 1, 1, [&] { up->click(); }, order({1, 0, 2})},
        {"Down at the bottom", 3, 3, [&] { down->click(); }, order({1, 0, 2})},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        changed = false;
        g.setFocus();
        grid.setCurrent(m.top, editCol);
        grid.setSelection(m.top, editCol, m.bottom, editCol);
        m.act();
        EXPECT_EQ(rows(), m.after);
        EXPECT_EQ(grid.text(1, 0) + grid.text(2, 0) + grid.text(3, 0), QStringLiteral("123"));
        EXPECT_TRUE(changed);
    }
}

} // namespace orv::test
