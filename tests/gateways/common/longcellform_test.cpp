/*
 * Checks that a 300-character cell in a new project's config form keeps the form within the
 * screen, keeps the columns in sight and shows the cell cut short with its whole text in a
 * tooltip. OpenForm opens a form of one type on a tab and finds its grid, and clears the form's
 * change flags when destroyed. For each case, a form is first opened without the long cell to
 * record its width and the columns in sight. A second form, opened after the case's lambda writes
 * the long cell, is then checked against those values.
 */
#include "core/widgets/gridwidget.h"
#include "gateways/common/configform.h"
#include "formfixture.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using orv::test::TestEnv;

namespace {

// A new project's form of one type, opened over its template files and what `prepare` wrote or
// changed, on tab `tab`.
struct OpenForm {
    OpenForm(TestEnv& env, int type, const QString& folder, const std::function<void()>& prepare, int tab)
        : form(orv::test::openNewProjectForm(env, type, folder, prepare))
    {
        form->TabStrip1()->setCurrentIndex(tab);
        // Handles events posted by the tab switch before the grid is looked up on the new current
        // tab.
        QCoreApplication::sendPostedEvents();
        grid = form->TabStrip1()->currentWidget()->findChild<orv::core::GridWidget*>();
    }
    ~OpenForm()
    {
        // The form is destroyed with no pending connection or grid changes recorded.
        form->mHayCambiosConexion = false;
        form->mHayCambiosGrid.clear();
    }
    // The columns shown whole in the view.
    std::vector<int> columnsInSight() const
    {
        std::vector<int> out;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            // A column counts only if its right edge fits in the viewport, so a partly visible
            // column is left out.
            if (!grid->isColumnHidden(c) && grid->columnViewportPosition(c) + grid->columnWidth(c) <= grid->viewport()->width())
                out.push_back(c);
        }
        return out;
    }

    std::unique_ptr<orv::gw::ConfigForm> form;
    orv::core::GridWidget* grid = nullptr;
};

void writeFile(const QString& folder, const char* name, const QByteArray& bytes)
{
    orv::test::writeAll(QDir(folder).filePath(QString::fromLatin1(name)), bytes);
}

// A cell of 300 characters: the form opens within the screen, the columns in sight without it
// stay in sight, and the cell ends in an ellipsis with its whole text in its tooltip.
TEST(LongCell, LeavesEveryColumnInSightAndTheFormWithinTheScreen)
{
    // 25 characters repeated 12 times gives the 300-character text.
    const QString text = QStringLiteral("A long text of the point ").repeated(12);
    const QByteArray bytes = text.toLatin1();
    struct Case {
        const char* name;
        int type;
        int tab;
        int col; // the long cell's
        std::function<void(TestEnv&, const QString& folder)> longCell;
    };
    const Case cases[] = {
        {"G50 points: a signal's name", 39, 1, 4,
         [&text](TestEnv& env, const QString&) { env.services().language.insert(QStringLiteral("G504"), text); }},
        {"Algorinet states: a line of the .sts file", 33, 2, 2,
         [&bytes](TestEnv&, const QString& folder) {
             // The long text is the third field of the first data line, after the titles line.
             writeFile(folder, "Algorinet.sts", "titles\r\n1\t17\t" + bytes + "\tZone\r\n2\t18\tFault\tZone\r\n");
         }},
        {"Esser points: a description", 30, 1, 5,
         [&bytes](TestEnv&, const QString& folder) {
             writeFile(folder, "Esser.dat",
                       "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                       "1\t0-Data\t1\t2\t0-D\t"
                           + bytes + "\t10\t0-Ent\t1-Dig\t1-Si\t\r\n");
         }},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> inSight;
        int plainWidth = 0;
        {
            TestEnv env;
            // The baseline form lives in this inner scope, so it and its environment are gone
            // before the long-cell form opens.
            OpenForm plain(env, c.type, env.path(QStringLiteral("plain")), {}, c.tab);
            ASSERT_TRUE(plain.grid);
            inSight = plain.columnsInSight();
            plainWidth = plain.form->width();
        }
        TestEnv env;
        const QString folder = env.path(QStringLiteral("long"));
        OpenForm f(
            env, c.type, folder, [&] { c.longCell(env, folder); }, c.tab);
        ASSERT_TRUE(f.grid);
        // Row 0 holds the titles, read as column names below, so the search starts at row 1.
        int row = 1;
        while (row < f.grid->grid().Rows() && f.grid->grid().text(row, c.col) != text)
            ++row;
        ASSERT_LT(row, f.grid->grid().Rows()) << "the long cell is not shown";
        // Within the screen, frame included, unless the form is wider without the long cell (a
        // size the type gives).
        const int frame = f.form->frameGeometry().width() - f.form->width();
        EXPECT_LE(f.form->width(), std::max(screen.width() - frame, plainWidth));
        const std::vector<int> shown = f.columnsInSight();
        for (const int col : inSight) {
            EXPECT_TRUE(std::find(shown.begin(), shown.end(), col) != shown.end())
                << "column out of sight: " << f.grid->grid().text(0, col).toStdString();
        }

        // Grid row r is model row r - 1, because grid row 0 is the title row.
        const QModelIndex idx = f.grid->model()->index(row - 1, c.col);
        f.grid->scrollTo(idx);
        const QRect cell = f.grid->visualRect(idx);
        // If the cell is narrower than the text's advance, the text cannot be shown whole.
        EXPECT_LT(cell.width(), f.grid->fontMetrics().horizontalAdvance(text)) << "the cell shows its text whole";
        // A synthetic tooltip request at the cell's centre, in viewport and global coordinates,
        // makes the grid show its tooltip.
        QHelpEvent help(QEvent::ToolTip, cell.center(), f.grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(f.grid->viewport(), &help);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), text);
    }
}

} // namespace
