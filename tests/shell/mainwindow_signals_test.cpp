/*
 * Tests the main window's signal viewer against an injected type table. The table's only type, 5,
 * has a buildSignals callback that counts its calls and adds `count` registers numbered from 1.
 * Opening the viewer rebuilds the table. Reloading the data refills an open viewer. The popup
 * menu's items act on the viewer. Closing the main window stores the viewer's geometry.
 */
#include "core/widgets/gridwidget.h"
#include "shell/mainwindow.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/signalviewer.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::shell;

namespace {

// The main window with a project of a type whose builder lists `count` registers.
class MainWindowSignals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language file and templates folder let MDIForm_Load succeed without a start-up
        // dialog. The Edit test relies on the dialog list being empty.
        QFile::copy(QDir(test::resourcesDir()).filePath(QStringLiteral("Orvanta.LNG")), env.path(QStringLiteral("Orvanta.LNG")));
        QDir(env.dir()).mkdir(QStringLiteral("TemplatesMB"));
        window = std::make_unique<MainWindow>(env.services());
        ASSERT_TRUE(window->MDIForm_Load());
        GatewayType row;
        row.number = 5;
        // Each call bumps `builds` and adds registers with AddMB 1 to `count`. With the default
        // count of 3 the grid shows 4 rows.
        row.buildSignals = [this](const GatewayContext&, SignalTable& table, int) {
            ++builds;
            for (int i = 1; i <= count; ++i) {
                RegSenyal s;
                s.AddMB = i;
                table.addWithKey(s);
            }
        };
        window->setGatewayTypes(GatewayTypeTable({row}));
        auto& project = env.services().project;
        project.ProtocoloActual = 5;
        project.NombreProyecto = QStringLiteral("P1");
        project.PathProyecto = env.path(QStringLiteral("P1"));
        QDir().mkpath(project.PathProyecto);
        window->button(QStringLiteral("Signals"))->setEnabled(true); // as opening the project does
    }

    QAction* signalsButton() const { return window->button(QStringLiteral("Signals")); }

    test::TestEnv env{false};
    std::unique_ptr<MainWindow> window;
    // Registers the next build adds. The first test raises it to 5 to check that a rebuild refills
    // the grid.
    int count = 3;
    int builds = 0;
};

// The button builds the table once, opens the viewer in an MDI sub-window and checks the button.
// With 3 registers the grid has 4 rows.
TEST_F(MainWindowSignals, TheButtonOpensTheViewerOverARebuiltTableAndClosesIt)
{
    signalsButton()->trigger();
    SignalViewer* viewer = window->signalViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(signalsButton()->isChecked());
    auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(window->mdiArea()->subWindowList().contains(sub));
    EXPECT_EQ(viewer->grid().grid().Rows(), 4);

    // A rebuilt table refills the open viewer.
    count = 5;
    window->Carga_DatosMFAOrvanta(0);
    emit window->loadDataRequested();
    EXPECT_EQ(viewer->grid().grid().Rows(), 6);

    // The popup's items act on the viewer: "Edit..." asks for the current row's value.
    viewer->grid().grid().setCurrent(2, 1);
    const QList<QAction*> items = window->popmnuRefresh()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Refresh");
    EXPECT_EQ(items[1]->text(), "Edit...");
    // Edit... on the current row opens exactly one input dialog.
    items[1]->trigger();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].kind, core::ScriptedDialogs::Shown::Input);

    signalsButton()->trigger();
    // Events are processed so the closed viewer is gone before the checks. Only the console
    // sub-window remains.
    QApplication::processEvents();
    EXPECT_EQ(window->signalViewer(), nullptr);
    EXPECT_FALSE(signalsButton()->isChecked());
    EXPECT_TRUE(window->mdiArea()->subWindowList().size() == 1); // the console alone
}

// Closing the main window with the viewer open writes the viewer's geometry, here its width under
// GUI/wSignals.width.
TEST_F(MainWindowSignals, ClosingTheMainWindowStoresTheViewersPlace)
{
    signalsButton()->trigger();
    ASSERT_NE(window->signalViewer(), nullptr);
    window->close();
    EXPECT_FALSE(env.services().settings.LeeIniApp(QStringLiteral("GUI"), QStringLiteral("wSignals.width"), QString()).isEmpty());
}

} // namespace
