/*
 * Tests the right-click, key and double-click hooks that point-table and map forms put on a grid,
 * by installing them on a test grid that a HostForm shows on its second tab. RulesGrid builds the
 * form and fills an 8-column, 5-row grid. Its column kinds, fixed column and read-only state
 * depend on the Rules value. It then installs onMouseDown, and onKeyDown for Fidelio only, and
 * shows the form on the grid's tab with the focus in the grid. Every menu and row button the hooks
 * reach is appended to `ran`. Each case compares that list, the current cell with its selection
 * end, and the edit box with what it expects.
 */
#include "core/columns.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "hostform.h"
#include "testenv.h"
#include "gateways/fidelio/fideliosettings.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using core::GridModel;
using gw::TypeButton;

namespace {

// The grid hooks as the point-table and map forms set them, on a test grid on the second tab
// of a host form: the Fidelio point table's rules (right click by column, Alt+Up and Alt+Down
// through the row buttons) and the read-only map's (EVSE; Atersa's numbering menu on column 0).
enum class Rules { Fidelio, Evse, Atersa };

class RulesGrid {
public:
    explicit RulesGrid(core::Services& services, Rules rules)
    {
        // The callback runs inside HostForm's constructor before Form_Load, while `form` is still
        // null, so it works through its parameter; it creates grid, up and down before the body
        // below uses them.
        form = std::make_unique<test::HostForm>(services, gw::fidelio::fidelioModbusParams(), [this](test::HostForm& f) {
            auto* page = f.points;
            grid = new core::GridWidget(page);
            auto* layout = new QVBoxLayout(page);
            layout->addWidget(grid);
            // The row buttons only log their name into `ran`, so the cases can see which one a key
            // reached.
            up = f.addTypeButton(TypeButton::Up, {}, {1}, [this] { ran << "up"; });
            down = f.addTypeButton(TypeButton::Down, {}, {1}, [this] { ran << "down"; });
        });
        // Columns: 0 numbers, 1 signal type, 2 name, 3 room, 4 format, 5 address, 6 access, 7 active.
        GridModel& g = grid->grid();
        g.setCols(8);
        g.setRows(5);
        // Used for Fidelio only; a map locks every column, so no cell takes free entry or a list.
        const int kinds[] = {core::kLocked, core::kLocked,    core::kFreeEntry, core::kFreeEntry,
                             core::kLocked, core::kFreeEntry, core::kLocked,    core::kFromList};
        gridColumns.resize(8);
        for (int c = 0; c < 8; ++c) {
            g.setText(0, c, QStringLiteral("T%1").arg(c));
            g.setColWidth(c, 900);
            gridColumns[static_cast<std::size_t>(c)].ConLista = rules == Rules::Fidelio ? kinds[c] : core::kLocked;
        }
        for (int r = 1; r < 5; ++r) {
            g.setText(r, 0, QString::number(r));
            // Row 1's type has leading number 0, which fidelioRightClick refuses row commands on;
            // rows 2 to 4 are "1-Point".
            g.setText(r, 1, r == 1 ? QStringLiteral("0-Com. error") : QStringLiteral("1-Point"));
            g.setText(r, 2, QStringLiteral("name %1").arg(r));
            g.setText(r, 5, QString::number(r * 10));
        }
        // Column 5 holds 10, 20, 30, 40 for rows 1 to 4.
        g.setColData(5, core::kDataInteger);
        // The point table numbers its rows in a fixed column; a map lets column 0 be current.
        g.setFixedCols(rules == Rules::Fidelio ? 1 : 0);
        grid->setColumnTable(&gridColumns);
        // Edits raise flag 0 of the form's mHayCambiosGrid; the map cases expect it to stay clear.
        grid->setModified(form->mHayCambiosGrid.flag(0));
        grid->setReadOnly(rules != Rules::Fidelio);
        grid->onMouseDown = [this, rules](Qt::MouseButton b, int row, int col, QPoint) {
            // Any other button returns false, so the grid's own handling runs and a left press
            // still moves the current cell.
            if (b != Qt::RightButton)
                return false;
            if (rules == Rules::Fidelio)
                fidelioRightClick(row, col);
            else if (rules == Rules::Atersa && row > 0 && col == 0 && grid->grid().Col() == 0)
                popup(row, "Enum");
            // A running edit goes on in the box (never open on a map).
            if (row > 0 && grid->txtEdit().isShown())
                grid->Celda_Editar(13);
            // Returning true keeps the grid from moving the current cell on a right click: only
            // the hook moves it, as the case that stays at 2,3 shows.
            return true;
        };
        if (rules == Rules::Fidelio) {
            grid->onKeyDown = [this](int key, Qt::KeyboardModifiers m) {
                // Any other key or modifier is left to the grid, so Down alone moves the current
                // row from 2 to 3.
                if (m != Qt::AltModifier || (key != Qt::Key_Up && key != Qt::Key_Down))
                    return false;
                // Goes through the form, so with Down disabled Alt+Down logs nothing.
                form->runTypeButton(key == Qt::Key_Up ? TypeButton::Up : TypeButton::Down);
                return true;
            };
        }
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Tab 1 holds the grid; the up and down buttons are visible only while it is shown, as the
        // loop checks both ways.
        form->TabStrip1()->setCurrentIndex(1);
        grid->setFocus();
    }

    // Reads as current row and column, then the selection end; row 3 selected across columns 1 to
    // 7 gives "3,1 to 3,7".
    QString current() const
    {
        const GridModel& g = grid->grid();
        return QStringLiteral("%1,%2 to %3,%4").arg(g.Row()).arg(g.Col()).arg(g.RowSel()).arg(g.ColSel());
    }
    // Grid row 0 holds the titles in the horizontal header, so grid row 3 is model row 2.
    QPoint cell(int row, int col) const { return grid->visualRect(grid->model()->index(row - 1, col)).center(); }
    void click(Qt::MouseButton b, int row, int col)
    {
        // A title-row click lands 10 pixels into column col's header section, halfway down the
        // header.
        if (row == 0) {
            QHeaderView* h = grid->horizontalHeader();
            QTest::mouseClick(h->viewport(), b, {}, QPoint(h->sectionViewportPosition(col) + 10, h->height() / 2));
        } else {
            QTest::mouseClick(grid->viewport(), b, {}, cell(row, col));
        }
    }

    std::unique_ptr<test::HostForm> form;
    core::GridWidget* grid = nullptr;
    QPushButton* up = nullptr;
    QPushButton* down = nullptr;
    core::Columnas gridColumns;
    QStringList ran; // menus opened and row buttons run
    // Set by fidelioRightClick to the column current when a right click below the titles arrived.
    int colPopup = -1;

private:
    // With a one-row selection the current row moves to the clicked row and the column stays; the
    // menu name is logged either way. From 3,5, a click on 4,5 gives "4,5 to 4,5" and "Enum".
    void popup(int row, const char* menu)
    {
        GridModel& g = grid->grid();
        if (g.Row() == g.RowSel())
            g.setRow(row);
        ran << QString::fromLatin1(menu);
    }
    void fidelioRightClick(int row, int col)
    {
        if (row <= 0)
            return;
        GridModel& g = grid->grid();
        colPopup = g.Col();
        // Column 0 checks the type of the current row, not of the clicked one. From 1,2 on the
        // error row, a click on 3,0 opens nothing. From 2,2 the same click selects row 3 from
        // column 1 to the last.
        if (col == 0) {
            // The communication-error row and a row without a type take no row commands.
            if (core::leadingNumber(g.text(g.Row(), 1)) == 0)
                return;
            g.setSelection(row, 1, row, g.Cols() - 1);
            ran << QStringLiteral("Edicion");
            return;
        }
        const int before = g.Col();
        // A numbered column opens its menu only when clicked while it is already current. From
        // 2,3, a click on 4,5 changes nothing. From 2,2, a click on 3,5 only makes that cell
        // current, so a second click on 4,5 opens "Enum".
        if (before == 3 || before == 5 || before == 7) {
            if (col == before)
                popup(row, before == 7 ? "SiNo" : "Enum");
        } else if (g.Rows() > 1) {
            g.setCurrent(row, col);
        }
    }
};

// Each case gets a fresh RulesGrid from one shared environment and starts from the current cell
// row,col. It runs act, then checks the current cell, the logged names and whether the edit box is
// open.
TEST(GridRules, HooksCarryEachFormsRightClickKeysAndDoubleClick)
{
    struct Case {
        const char* name;
        Rules rules;
        int row, col; // the current cell before
        std::function<void(RulesGrid&)> act;
        const char* after; // current cell and selection end
        QStringList ran;
        bool editing;
    };
    // Builds an action that right-clicks one cell; row 0 means its title in the header.
    const auto right = [](int row, int col) { return [row, col](RulesGrid& t) { t.click(Qt::RightButton, row, col); }; };
    const Case cases[] = {
        {"Fidelio: column 0 on the error row opens nothing", Rules::Fidelio, 1, 2, right(3, 0), "1,2 to 1,2", {}, false},
        {"Fidelio: column 0 selects the clicked row from column 1 on",
         Rules::Fidelio,
         2,
         2,
         right(3, 0),
         "3,1 to 3,7",
         {"Edicion"},
         false},
        {"Fidelio: the title row opens nothing", Rules::Fidelio, 2, 5, right(0, 5), "2,5 to 2,5", {}, false},
        {"Fidelio: an address cell while the name is current becomes current",
         Rules::Fidelio,
         2,
         2,
         right(3, 5),
         "3,5 to 3,5",
         {},
         false},
        {"Fidelio: then a second click numbers",
         Rules::Fidelio,
         2,
         2,
         [](RulesGrid& t) {
             t.click(Qt::RightButton, 3, 5);
             t.click(Qt::RightButton, 4, 5);
         },
         "4,5 to 4,5",
         {"Enum"},
         false},
        {"Fidelio: the active column offers yes and no", Rules::Fidelio, 2, 7, right(4, 7), "4,7 to 4,7", {"SiNo"}, false},
        {"Fidelio: another column than the current numbered one does nothing",
         Rules::Fidelio,
         2,
         3,
         right(4, 5),
         "2,3 to 2,3",
         {},
         false},
        {"Fidelio: a left press still moves the current cell",
         Rules::Fidelio,
         2,
         2,
         [](RulesGrid& t) { t.click(Qt::LeftButton, 4, 3); },
         "4,3 to 4,3",
         {},
         false},
        {"Fidelio: Alt+Down runs Down",
         Rules::Fidelio,
         2,
         2,
         [](RulesGrid& t) { QTest::keyClick(t.grid, Qt::Key_Down, Qt::AltModifier); },
         "2,2 to 2,2",
         {"down"},
         false},
        {"Fidelio: Alt+Up runs Up",
         Rules::Fidelio,
         2,
         2,
         [](RulesGrid& t) { QTest::keyClick(t.grid, Qt::Key_Up, Qt::AltModifier); },
         "2,2 to 2,2",
         {"up"},
         false},
        {"Fidelio: Alt+Down does nothing while Down is disabled",
         Rules::Fidelio,
         2,
         2,
         [](RulesGrid& t) {
             t.down->setEnabled(false);
             QTest::keyClick(t.grid, Qt::Key_Down, Qt::AltModifier);
         },
         "2,2 to 2,2",
         {},
         false},
        {"Fidelio: Down alone moves the row",
         Rules::Fidelio,
         2,
         2,
         [](RulesGrid& t) { QTest::keyClick(t.grid, Qt::Key_Down); },
         "3,2 to 3,2",
         {},
         false},
        {"Fidelio: a double click edits a name",
         Rules::Fidelio,
         2,
         2,
         [](RulesGrid& t) { QTest::mouseDClick(t.grid->viewport(), Qt::LeftButton, {}, t.cell(3, 2)); },
         "3,2 to 3,2",
         {},
         true},
        {"Fidelio: a right click that moves the current cell ends the edit into its cell",
         Rules::Fidelio,
         2,
         2,
         [](RulesGrid& t) {
             // A double click opens the edit box on 3,2 and "x" is typed. The right click on 3,4
             // moves the current cell, yet the text lands in 3,2 and the box closes.
             QTest::mouseDClick(t.grid->viewport(), Qt::LeftButton, {}, t.cell(3, 2));
             QTest::keyClicks(&t.grid->txtEdit(), QStringLiteral("x"));
             t.click(Qt::RightButton, 3, 4);
             EXPECT_EQ(t.grid->grid().text(3, 2), QStringLiteral("x"));
         },
         "3,4 to 3,4",
         {},
         false},
        {"Fidelio: a double click on the signal type opens nothing",
         Rules::Fidelio,
         2,
         2,
         [](RulesGrid& t) { QTest::mouseDClick(t.grid->viewport(), Qt::LeftButton, {}, t.cell(3, 1)); },
         "3,1 to 3,1",
         {},
         false},
        {"EVSE map: a right click on column 0 opens nothing", Rules::Evse, 2, 0, right(3, 0), "2,0 to 2,0", {}, false},
        {"EVSE map: keys, a double click and Alt+Down change nothing",
         Rules::Evse,
         2,
         2,
         [](RulesGrid& t) {
             // On the read-only EVSE map, which has no key hook, typing, Return, Alt+Down and a
             // double click change no cell and leave 2,2 current.
             QTest::keyClicks(t.grid, QStringLiteral("12x"));
             QTest::keyClick(t.grid, Qt::Key_Return);
             QTest::keyClick(t.grid, Qt::Key_Down, Qt::AltModifier);
             QTest::mouseDClick(t.grid->viewport(), Qt::LeftButton, {}, t.cell(2, 2));
         },
         "2,2 to 2,2",
         {},
         false},
        {"Atersa map: column 0 while column 0 is current numbers",
         Rules::Atersa,
         2,
         0,
         right(4, 0),
         "4,0 to 4,0",
         {"Enum"},
         false},
        {"Atersa map: column 0 while another column is current does nothing",
         Rules::Atersa,
         2,
         2,
         right(4, 0),
         "2,2 to 2,2",
         {},
         false},
    };
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesGrid t(env.services(), c.rules);
        ASSERT_TRUE(t.up->isVisible() && t.down->isVisible()) << "the row buttons stand on the grid's tab";
        t.grid->grid().setCurrent(c.row, c.col);
        // Every cell's text, titles included, before the action, for the map cases' comparison.
        const QStringList cells = [&t] {
            QStringList all;
            for (int r = 0; r < t.grid->grid().Rows(); ++r)
                for (int col = 0; col < t.grid->grid().Cols(); ++col)
                    all << t.grid->grid().text(r, col);
            return all;
        }();
        c.act(t);
        EXPECT_EQ(t.current(), QString::fromLatin1(c.after));
        EXPECT_EQ(t.ran, c.ran);
        EXPECT_EQ(t.grid->txtEdit().isShown(), c.editing);
        // Only maps are checked for untouched cells, since Fidelio cases may edit, as the one
        // writing "x" into 3,2 does.
        if (c.rules != Rules::Fidelio) {
            EXPECT_FALSE(t.form->mHayCambiosGrid);
            QStringList now;
            for (int r = 0; r < t.grid->grid().Rows(); ++r)
                for (int col = 0; col < t.grid->grid().Cols(); ++col)
                    now << t.grid->grid().text(r, col);
            EXPECT_EQ(now, cells);
        }
        t.form->mHayCambiosGrid.clear();
        // Showing tab 0 must hide the row buttons again.
        t.form->TabStrip1()->setCurrentIndex(0);
        EXPECT_FALSE(t.up->isVisible()) << "the row buttons leave with their tab";
    }
}

} // namespace
