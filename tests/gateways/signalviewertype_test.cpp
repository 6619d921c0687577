#include "core/twips.h"
#include "core/widgets/gridtablemodel.h"
#include "core/widgets/gridwidget.h"
#include "gateways/registry.h"
#include "shell/link/faketransport.h"
#include "shell/link/link.h"
#include "shell/mainwindow.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/layouts.h"
#include "shell/signalviewer/signalviewer.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::shell;

namespace {

constexpr int kModbus = 5;
constexpr int kBacnet = 38;
constexpr int kKnx = 47;
constexpr int kIec = 80;
constexpr int kDali = 83;

// The main window over a project on a fake serial link, with the registry's rows; each type's
// signal list is four registers with long names, listed the other way round at every rebuild,
// so that a rebuild puts another signal on each row.
class ViewerRig {
public:
    ViewerRig()
    {
        QFile::copy(QDir(test::resourcesDir()).filePath(QStringLiteral("Orvanta.LNG")), env.path(QStringLiteral("Orvanta.LNG")));
        QDir(env.dir()).mkdir(QStringLiteral("TemplatesMB"));
        w = std::make_unique<MainWindow>(env.services(), &serial);
        loaded = w->MDIForm_Load();
        w->linkState().setAutoTick(false);
        w->showNormal();
        w->resize(1400, 900);
        QApplication::processEvents();
        for (int type : {kModbus, kBacnet, kKnx, kIec, kDali}) {
            types.find(type)->buildSignals = [this](const GatewayContext&, SignalTable& table, int) {
                ++builds;
                for (int i = 1; i <= 4; ++i) {
                    RegSenyal s;
                    s.AddMB = builds % 2 ? i : 5 - i;
                    s.Nombre = QStringLiteral("Supply air temperature of the first floor, zone %1").arg(s.AddMB);
                    table.addWithKey(s);
                }
            };
        }
        w->setGatewayTypes(types);
        auto& project = env.services().project;
        project.NombreProyecto = QStringLiteral("P1");
        project.PathProyecto = env.path(QStringLiteral("P1"));
        QDir().mkpath(project.PathProyecto);
        w->button(QStringLiteral("Signals"))->setEnabled(true); // as opening a project does
    }

    void setType(int type) { env.services().project.ProtocoloActual = type; }
    const SignalLayout& layout() { return layoutOf(types.find(env.services().project.ProtocoloActual)); }
    QMdiSubWindow* openViewer()
    {
        w->button(QStringLiteral("Signals"))->trigger();
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        return w->signalViewer() ? qobject_cast<QMdiSubWindow*>(w->signalViewer()->parentWidget()) : nullptr;
    }
    void closeViewer()
    {
        w->button(QStringLiteral("Signals"))->trigger();
        QApplication::processEvents();
    }
    QByteArray typeAnswer()
    {
        return "Protocol:" + env.services().protocols.NombreProtocolo(env.services().project.ProtocoloActual).toUpper().toLatin1()
               + ".01.2\r";
    }
    // Connects over the fake serial port; the gateway confirms the type and the table is rebuilt.
    bool goOnline()
    {
        w->link().ConexionUDP = false;
        w->link().comPort = 1;
        w->button(QStringLiteral("Connect"))->setEnabled(true); // as opening a project does
        w->button(QStringLiteral("Connect"))->trigger();
        w->linkState().tick();
        const int before = builds;
        serial.feed(typeAnswer());
        QApplication::processEvents();
        return w->EstadoEnlace() == EnlaceOnline && builds == before + 1;
    }
    // The gateway answers a status query: the type confirmed again rebuilds the table and the
    // viewer refills, as the answer's own work queued after the parser.
    void confirmTypeAgain()
    {
        w->linkState().statusQuery();
        serial.feed(typeAnswer());
        QApplication::processEvents();
    }

    test::TestEnv env{false};
    GatewayTypeTable types = gw::gatewayTypes();
    FakeTransport serial{Transport::Kind::Serial};
    std::unique_ptr<MainWindow> w;
    bool loaded = false;
    int builds = 0;
};

// The grid's cell of data row `row` and grid column `col`, in the grid's viewport.
QPoint cellAt(const core::GridWidget& g, int row, int col)
{
    return g.visualRect(g.model()->index(core::GridTableModel::viewRow(row), col)).center();
}

// A right click on a data row's cell of the current column, which asks for the main window's
// popup; the popup shown, or null.
QMenu* rightClick(MainWindow& w, core::GridWidget& g, int row)
{
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellAt(g, row, 1));
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, cellAt(g, row, 1));
    QMenu* menu = w.popmnuRefresh();
    return menu->isVisible() ? menu : nullptr;
}

void clickEdit(QMenu& menu)
{
    auto* edit = menu.findChild<QAction*>(QStringLiteral("mnuEdit"));
    ASSERT_NE(edit, nullptr);
    const QSignalSpy triggered(edit, &QAction::triggered);
    const QPoint at = menu.actionGeometry(edit).center();
    QTest::mouseMove(&menu, at);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(triggered.count(), 1) << "the click reached the item";
    EXPECT_FALSE(menu.isVisible());
}

// The signal viewer opened after a viewer of another type or size was closed: it shows every
// column of its own type whatever size the last one left, keeps a remembered size that is wide
// enough, and lies whole in the main window's area. Its popup's "Edit..." writes the signal the
// user right-clicked, and nothing when the table was rebuilt while the popup was open.
TEST(SignalViewerOfEachType, OpensWithEveryColumnInSightAndEditsOnlyTheClickedSignal)
{
    struct Case {
        const char* name;
        int before;     // the type of the viewer closed before
        QRect closedAt; // that viewer's place when it closed, in the area
        int type;       // the type the viewer opens for now
        bool kept;      // the remembered place is kept as it is
    };
    const QRect narrow(0, 0, 300, 300); // as narrow as the viewer goes
    const QRect modbusDefault(0, 0, 533, 533);
    const QRect knxWide(20, 10, 842, 533);
    const Case cases[] = {
        {"Modbus after a Modbus viewer closed narrow", kModbus, narrow, kModbus, false},
        {"BACnet after a Modbus viewer", kModbus, modbusDefault, kBacnet, false},
        {"DALI after a Modbus viewer", kModbus, modbusDefault, kDali, false},
        {"IEC after a Modbus viewer", kModbus, modbusDefault, kIec, false},
        {"IEC after a KNX viewer", kKnx, knxWide, kIec, false},
        {"KNX after a Modbus viewer closed narrow", kModbus, narrow, kKnx, false},
        {"BACnet after a KNX viewer", kKnx, knxWide, kBacnet, false},
        {"a remembered size wider than needed is kept", kKnx, QRect(40, 30, 1250, 600), kModbus, true},
        {"a place beyond the area's far corner is brought onto it", kModbus, QRect(2500, 1600, 533, 533), kModbus, false},
        {"a place over the area's right edge is brought onto it", kModbus, QRect(1200, 100, 533, 533), kBacnet, false},
        {"a place above and left of the area is brought onto it", kModbus, QRect(-900, -700, 533, 533), kKnx, false},
        {"a size larger than the area is cut to it", kKnx, QRect(0, 0, 3000, 2000), kIec, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRig rig;
        ASSERT_TRUE(rig.loaded);
        const QRect area = rig.w->mdiArea()->viewport()->rect();
        ASSERT_GE(area.width(), 1300);

        // The viewer before: shown, sized by the user, closed.
        rig.setType(c.before);
        QMdiSubWindow* before = rig.openViewer();
        ASSERT_NE(before, nullptr);
        before->setGeometry(c.closedAt);
        const QRect closedAt = before->geometry();
        rig.closeViewer();
        ASSERT_EQ(rig.w->signalViewer(), nullptr);

        rig.setType(c.type);
        ASSERT_TRUE(rig.goOnline());
        QMdiSubWindow* sub = rig.openViewer();
        ASSERT_NE(sub, nullptr);
        SignalViewer& viewer = *rig.w->signalViewer();
        core::GridWidget& g = viewer.grid();
        EXPECT_TRUE(area.contains(sub->geometry())) << "the viewer lies whole in the area";
        if (c.kept) {
            EXPECT_EQ(sub->geometry(), closedAt);
        }
        ASSERT_EQ(g.model()->columnCount(), rig.layout().gridColumns);
        for (int col = 0; col < g.model()->columnCount(); ++col) {
            if (g.isColumnHidden(col))
                continue;
            const int left = g.horizontalHeader()->sectionViewportPosition(col);
            EXPECT_GE(left, 0) << "column " << col;
            EXPECT_LE(left + g.columnWidth(col), g.viewport()->width()) << "column " << col << " cut";
            EXPECT_GE(g.columnWidth(col), 20) << "column " << col;
        }

        // "Edit..." on a row whose table was rebuilt while the popup was open: another signal
        // lies on that row now, and nothing is asked or written.
        const int colAddMB = rig.layout().colAddMB;
        const QString clicked = g.grid().text(1, colAddMB);
        QMenu* menu = rightClick(*rig.w, g, 1);
        ASSERT_NE(menu, nullptr);
        const int builds = rig.builds;
        rig.confirmTypeAgain();
        ASSERT_EQ(rig.builds, builds + 1);
        ASSERT_NE(g.grid().text(1, colAddMB), clicked) << "the rebuild put another signal on the row";
        ASSERT_TRUE(menu->isVisible());
        rig.serial.written.clear();
        rig.env.dialogs.shown.clear();
        clickEdit(*menu);
        EXPECT_TRUE(rig.serial.written.isEmpty()) << rig.serial.written.join('|').toStdString();
        EXPECT_TRUE(rig.env.dialogs.shown.empty());

        // Without a rebuild, "Edit..." writes the signal clicked (on another row this time).
        const QString now = g.grid().text(2, colAddMB);
        menu = rightClick(*rig.w, g, 2);
        ASSERT_NE(menu, nullptr);
        rig.env.dialogs.answerInput(QStringLiteral("9"));
        clickEdit(*menu);
        EXPECT_EQ(rig.serial.written, QList<QByteArray>{"MVA" + now.rightJustified(5, u'0').toLatin1() + "=9.00\r"});
    }
}

} // namespace
