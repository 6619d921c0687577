/*
 * Checks the register-map tab of a gateway form, hosted in a small form with a settings tab and a
 * map tab. The map is filled either from a side file in the project folder or from a constant
 * table produced by a row callback, and its Copy button writes the grid to the system clipboard.
 * The first test runs four cases, each in a fresh environment and project folder, checking the
 * load result, the messages shown, the fixed columns and the copied text. The second test checks
 * that the grid stays read-only while the current column drives the form's help line.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/configform.h"
#include "gateways/common/maptab.h"
#include "testenv.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using core::ColumnDef;
using core::LangKey;

namespace {

// A register map of four columns, as a type keeps it.
constexpr ColumnDef kMapColumns[] = {
    {"Address", 900, core::GridModel::RightCenter, core::kFreeEntry, core::kDataInteger, 0, "Modbus address", {}},
    {"R/W", 600, core::GridModel::CenterCenter, core::kFreeEntry, 0, 0, LangKey("TipoSenyal"), {}},
    {"Format", 900, -1, core::kFreeEntry, 0, 0, "Data format", {}},
    {"Description", 3000, -1, core::kFreeEntry, core::kDataText, 0, "What the register holds", {}},
};

// A form with a settings tab and a map tab, whose Copy button the map adds.
class MapForm final : public gw::ConfigForm {
public:
    // The map is created before the tabs are added. Its Copy button answers only while the second
    // tab (index 1) is current, which the first test relies on before and after switching tabs.
    explicit MapForm(core::Services& s) : ConfigForm(s, 90), map(new gw::MapTab(*this))
    {
        addTab(new QWidget(this), QStringLiteral("Conexion"), QString());
        addTab(map, QStringLiteral("Modbus map"), QString());
        map->addCopyButton(1);
    }
    gw::MapTab* map;

protected:
    // With nothing to load, save or generate, the form runs only the map's own behaviour;
    // GrabaConfig reports success.
    void CargaConfig() override { }
    bool GrabaConfig() override { return true; }
    void GeneraFichero() override { }
};

// `copied` is the header row followed by each data row, with every cell followed by a tab and
// every row ending in CRLF.
struct MapCase {
    const char* name;
    const char* file; // EVSEGE.dat of the project; nullptr: none
    int constantRows; // rows from the constant table
    int fixedCols;
    int messages;
    const char* copied; // the clipboard after the copy command
};

TEST(MapTab, FilledFromASideTableOrAConstantTableAndCopiedWhole)
{
    // In the first case, the line "whatever" is skipped, the six-cell line is cut to the four
    // columns, and the empty line becomes four empty cells, "\t\t\t\t\r\n". With no data rows
    // (title only, or no file), copying leaves the clipboard empty rather than holding the header
    // alone.
    const MapCase cases[] = {
        {"a side table skips its first line; long lines are cut and blank lines kept",
         "whatever\r\n40001\tR\tU16\tState\tx\ty\r\n\r\n40003\tRW\tS16\tSet point\r\n", 0, 0, 0,
         "Address\tR/W\tFormat\tDescription\t\r\n40001\tR\tU16\tState\t\r\n\t\t\t\t\r\n40003\tRW\tS16\tSet point\t\r\n"},
        {"a side table with its title line alone leaves the clipboard empty", "title only\r\n", 0, 0, 0, ""},
        {"a missing side table is reported and leaves the title row", nullptr, 0, 0, 1, ""},
        {"a constant table with a fixed column", nullptr, 2, 1, 0,
         "Address\tR/W\tFormat\tDescription\t\r\n0\tR\tf0\td0\t\r\n1\tR\tf1\td1\t\r\n"},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        QDir(env.dir()).mkdir(QStringLiteral("proj"));
        // The project path is set before the form is built because loadFile looks in that folder.
        // The file is written as EVSEGE.dat and asked for as "evsege.DAT", and it is still
        // expected to be found.
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
        if (c.file)
            test::writeAll(QDir(env.path(QStringLiteral("proj"))).filePath(QStringLiteral("EVSEGE.dat")), c.file);
        MapForm form(env.services());
        form.map->setColumns(kMapColumns, c.fixedCols);
        if (c.constantRows > 0) {
            form.map->addRows(c.constantRows, [](int row, int col) {
                const QString cells[] = {QString::number(row), QStringLiteral("R"), QStringLiteral("f%1").arg(row),
                                         QStringLiteral("d%1").arg(row)};
                return cells[col];
            });
        } else {
            EXPECT_EQ(form.map->loadFile(QStringLiteral("evsege.DAT")), c.file != nullptr);
        }
        EXPECT_EQ(static_cast<int>(env.dialogs.shown.size()), c.messages);
        EXPECT_EQ(form.map->grid().grid().fixedCols(), c.fixedCols);

        // Seeding the clipboard with "old" shows that the Copy command did nothing while the
        // settings tab was current.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        EXPECT_FALSE(form.runTypeButton(gw::TypeButton::Copy)) << "the button belongs to the map's tab";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("old"));
        form.TabStrip1()->setCurrentIndex(1);
        QPushButton* copy = form.typeButton(gw::TypeButton::Copy);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->isHidden());
        EXPECT_EQ(copy->toolTip(), QStringLiteral("Clipboard"));
        copy->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.copied));
    }
}

TEST(MapTab, ReadOnlyWithTheColumnHelpInTheFormsHelpLine)
{
    test::TestEnv env;
    MapForm form(env.services());
    form.map->setColumns(kMapColumns);
    form.map->addRows(3, [](int row, int col) { return QStringLiteral("%1.%2").arg(row).arg(col); });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    core::GridWidget& grid = form.map->grid();
    grid.setFocus();

    grid.grid().setCurrent(2, 0);
    EXPECT_EQ(form.lblHelp()->text(), QStringLiteral("Modbus address")) << "column 0 takes the current cell";
    grid.grid().setCurrent(2, 1);
    EXPECT_EQ(form.lblHelp()->text(), env.services().Traduce(QStringLiteral("TipoSenyal")));

    // Typing, Return and a double-click must neither open the editor nor change a cell. The
    // callback's row r sits at grid row r+1 below the title row, so grid cell (2,1) holds "1.1".
    QTest::keyClicks(&grid, QStringLiteral("12 x"));
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 3)).center());
    EXPECT_FALSE(grid.txtEdit().isShown());
    EXPECT_EQ(grid.grid().text(2, 1), QStringLiteral("1.1"));
    EXPECT_EQ(grid.grid().text(1, 3), QStringLiteral("0.3"));
    EXPECT_FALSE(form.mHayCambiosConexion);
    // The double-click in column 3 left the current cell in that column, so moving down shows
    // column 3's help.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(form.lblHelp()->text(), QStringLiteral("What the register holds"));
}

} // namespace
