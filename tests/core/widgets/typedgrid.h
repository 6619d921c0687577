#pragma once

#include "core/columns.h"
#include "core/widgets/gridwidget.h"

#include <QTest>
#include <gtest/gtest.h>

// Fills and shows a grid of `dataRows` rows below the titles: column 1 integer, 2 decimal,
// 3 free text, 4 a list, 5 locked. `colWidth` (twips) leaves room beside the last column
// when set.
inline void showTypedGrid(orv::core::GridWidget& w, orv::core::Columnas& gridColumns, bool& modified, int dataRows,
                          int colWidth = 0)
{
    using namespace orv::core;
    GridModel& g = w.grid();
    g.setCols(6);
    g.setRows(dataRows + 1);
    const char* titles[] = {"N", "Int", "Dec", "Text", "List", "Locked"};
    for (int c = 0; c < 6; ++c) {
        g.setText(0, c, QString::fromLatin1(titles[c]));
        if (colWidth > 0)
            g.setColWidth(c, colWidth);
    }
    for (int r = 1; r <= dataRows; ++r) {
        g.setText(r, 0, QString::number(r));
        g.setText(r, 1, QString::number(r * 10));
        g.setText(r, 3, QStringLiteral("text %1").arg(r));
    }
    g.setColData(1, kDataInteger);
    g.setColData(2, kDataDecimal);
    g.setColData(3, kDataText);
    gridColumns.resize(6);
    gridColumns[4].ConLista = kFromList;
    gridColumns[5].ConLista = kLocked;
    w.setColumnTable(&gridColumns);
    w.setModified(&modified);
    w.resize(600, 300);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
}
