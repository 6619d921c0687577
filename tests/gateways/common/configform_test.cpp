/*
 * Exercises the common configuration form through HostForm built over the DEGD Modbus params. The
 * FormBase fixture opens it in a TestEnv whose dialog recorder hands out queued answers and
 * records each box. The tests cover several behaviours: where OK's caption and questions come
 * from, type buttons and lists that follow the tab, a long help text that must not move anything,
 * watchers that set change flags, the close question over every flag, an OK that saves nothing,
 * the order of load steps and OK hooks, and OK pressed again while generating. HostForm's log
 * records which hooks ran, and in what order.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "hostform.h"
#include "testenv.h"
#include "gateways/degd/degdsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace orv;
using gw::TypeButton;
using test::HostForm;

namespace {

// Each test gets its own environment. The form is held by a unique_ptr so that a test can reset it
// and open another within the same test.
class FormBase : public ::testing::Test {
protected:
    test::TestEnv env;
    std::unique_ptr<HostForm> form;

    // The project path points at the environment's folder before any form is opened, so saves land
    // there.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    // setUp is passed to HostForm's constructor, so what it sets is in place when the form is
    // built and loaded. The form is then shown and must become the active window before the test
    // goes on.
    void open(std::function<void(HostForm&)> setUp = {})
    {
        form = std::make_unique<HostForm>(env.services(), gw::degd::degdModbusParams(), std::move(setUp));
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
};

TEST_F(FormBase, QuestionsAndOkCaptionComeFromTheTypesKeys)
{
    // A null ok, generate or caption leaves HostForm's default key in place. The expected values
    // are keys, translated before they are compared.
    struct Case {
        const char* name;
        const char* ok; // nullptr: the default
        const char* generate;
        const char* caption;
        const char* expectedOk;
        const char* expectedGenerate;
        const char* expectedCaption;
    };
    const Case cases[] = {
        {"the defaults", nullptr, nullptr, nullptr, "DespuesDeGrabarLosCambios", "EstaSeguroGenerarFicheroQuenderlin", "&Grabar"},
        {"KNX, LON, Panasonic", "A23", "A24", nullptr, "A23", "A24", "&Grabar"},
        {"Fidelio", "DespuesDeGrabarLosCambios2", nullptr, "&Aceptar", "DespuesDeGrabarLosCambios2",
         "EstaSeguroGenerarFicheroQuenderlin", "&Aceptar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open([&c](HostForm& f) {
            if (c.ok)
                f.okQuestionKey = QString::fromLatin1(c.ok);
            if (c.generate)
                f.generateQuestionKey = QString::fromLatin1(c.generate);
            if (c.caption)
                f.okCaptionKey = QString::fromLatin1(c.caption);
        });
        env.dialogs.shown.clear();
        // Answer 1 to each question lets OK go on from the save question to the generate question,
        // so both are asked and recorded in that order.
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        EXPECT_EQ(form->cmdAceptar()->text(), tr(c.expectedCaption));
        QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
        EXPECT_EQ(env.dialogs.texts(), (QStringList{tr(c.expectedOk), tr(c.expectedGenerate)}));
        // Every question the types name is in the shipped language file.
        for (const char* key : {c.expectedOk, c.expectedGenerate})
            EXPECT_NE(tr(key), QString::fromLatin1(key)) << key;
        // The form is destroyed before the next case opens a new one with other keys.
        form.reset();
    }
}

TEST_F(FormBase, TypeButtonsFollowTheTabAndACopyGoesThroughTheBar)
{
    int copies = 0;
    int inserts = 0;
    int chosen = -1;
    QStringList helpAtHook;
    open([&](HostForm& f) {
        // Insert, Copy and the list are tied to tab 1. ExportOpc is given no tab and shows on
        // every tab.
        f.addTypeButton(TypeButton::Insert, {}, {1}, [&inserts] { ++inserts; });
        f.addTypeButton(TypeButton::Copy, {}, {1}, [&copies] { ++copies; });
        f.addTypeButton(TypeButton::ExportOpc, QStringLiteral("Export OPC..."), {}, {});
        f.addTypeList({QStringLiteral("a"), QStringLiteral("b")}, {1}, [&chosen](int i) { chosen = i; });
        QObject::connect(f.TabStrip1(), &QTabWidget::currentChanged, &f,
                         [&helpAtHook, &f] { helpAtHook << f.lblHelp()->text(); });
    });
    QPushButton* insert = form->typeButton(TypeButton::Insert);
    QPushButton* copy = form->typeButton(TypeButton::Copy);
    QPushButton* opc = form->typeButton(TypeButton::ExportOpc);
    ASSERT_TRUE(insert && copy && opc);
    // Report was never added, so no button exists for it.
    EXPECT_EQ(form->typeButton(TypeButton::Report), nullptr);
    EXPECT_EQ(insert->text(), tr("&Insertar"));
    EXPECT_EQ(copy->toolTip(), QStringLiteral("Clipboard")) << "untranslated, unlike the viewers' own";

    struct Step {
        int tab;
        bool shown; // Insert, Copy and the list
    };
    // Tab 0, then 1, then 0 again. runTypeButton(Copy) returns whether Copy could run, which is
    // only while it is shown, so copies ends at 1.
    for (const Step s : {Step{0, false}, Step{1, true}, Step{0, false}}) {
        SCOPED_TRACE(s.tab);
        form->TabStrip1()->setCurrentIndex(s.tab);
        EXPECT_EQ(insert->isVisible(), s.shown);
        EXPECT_EQ(copy->isVisible(), s.shown);
        EXPECT_TRUE(opc->isVisible());
        EXPECT_EQ(form->runTypeButton(TypeButton::Copy), s.shown);
    }
    EXPECT_EQ(copies, 1);
    // Only the moves to 1 and back to 0 are recorded. The first setCurrentIndex(0) changes
    // nothing, because QTabWidget emits currentChanged only when the index differs.
    EXPECT_EQ(form->tabsSeen, (QList<int>{1, 0}));
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("connection tip"));
    form->TabStrip1()->setCurrentIndex(1);
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(inserts, 1);
    // The type list is the last QComboBox child. Down moves it from index 0 to 1, and its callback
    // gets 1.
    auto* list = form->findChildren<QComboBox*>().constLast();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(chosen, 1);
}

TEST_F(FormBase, ALongHelpIsCutOnOneLineAndNeverMovesTheButtonsOrTheTabs)
{
    open();
    form->setHelp(QStringLiteral("short"));
    // Events are processed so the layout settles before any geometry is read.
    QCoreApplication::processEvents();
    const QRect ok = form->cmdAceptar()->geometry();
    // In the form's own co-ordinates: the strip lies in the pane that scrolls its pages.
    const auto tabsInForm = [&] { return QRect(form->TabStrip1()->mapTo(form.get(), QPoint(0, 0)), form->TabStrip1()->size()); };
    const QRect tabs = tabsInForm();
    const int height = form->lblHelp()->height();
    const QString longHelp = QStringLiteral("Time without any traffic after which the gateway closes the connection and "
                                            "waits for a new one, in seconds; 0 keeps an idle connection open for ever. "
                                            "Range 0..65535.");
    // After the long help, the OK button, the tab strip and the label's height must match the
    // values taken with the short help. The label still holds the whole text.
    form->setHelp(longHelp);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->cmdAceptar()->geometry(), ok);
    EXPECT_EQ(tabsInForm(), tabs);
    EXPECT_EQ(form->lblHelp()->height(), height);
    EXPECT_EQ(form->lblHelp()->text(), longHelp);
    EXPECT_EQ(form->lblHelp()->toolTip(), longHelp) << "the tooltip shows it whole";
}

// Each watcher by mouse and by keyboard: the flag it names is set, the others are not.
TEST_F(FormBase, WatchersMarkTheirFlagByMouseAndByKeyboard)
{
    QCheckBox* check = nullptr;
    QCheckBox* tristate = nullptr;
    QRadioButton* first = nullptr;
    QRadioButton* second = nullptr;
    // The check box, the tristate box and the two radios sit at separate heights on the points
    // page, and grid2 is moved clear of grid1. Column 0 of both grids gets checked, user-checkable
    // items. Ticks made here, during loading, must set no flag.
    open([&](HostForm& f) {
        auto* page = f.points;
        check = new QCheckBox(QStringLiteral("check"), page);
        tristate = new QCheckBox(QStringLiteral("tri"), page);
        tristate->setTristate(true);
        first = new QRadioButton(QStringLiteral("one"), page);
        second = new QRadioButton(QStringLiteral("two"), page);
        check->move(0, 100);
        tristate->move(0, 130);
        first->move(0, 160);
        second->move(0, 190);
        f.grid2->move(200, 0);
        for (QTableWidget* g : {f.grid1, f.grid2}) {
            for (int r = 0; r < g->rowCount(); ++r) {
                auto* item = new QTableWidgetItem(QStringLiteral("x"));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Checked);
                g->setItem(r, 0, item);
            }
        }
        f.watchCheck(check, QStringLiteral("check help"));
        // With a third argument the watcher marks that grid's flag instead of the connection flag,
        // so the tristate box marks flag 1, grid1 flag 0 and grid2 flag 1.
        f.watchCheck(tristate, QStringLiteral("tri help"), 1);
        f.watchCheck(first, QStringLiteral("one help"));
        f.watchCheck(second, QStringLiteral("two help"));
        f.watchChecks(f.grid1, QStringLiteral("grid help"), 0);
        f.watchChecks(f.grid2, QStringLiteral("grid help"), 1);
        first->setChecked(true);
        f.grid1->item(0, 0)->setCheckState(Qt::Unchecked); // the program's own ticks while loading
    });
    // Tab 1 is made current so the controls of the points page can be clicked.
    form->TabStrip1()->setCurrentIndex(1);
    // x = 6 lands on the indicator at the box's left edge.
    const auto clickBox = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); };
    // The tick's rectangle for row 1, column 0 comes from the style, so the click toggles the
    // check state rather than only selecting the cell.
    const auto clickTick = [](QTableWidget* g) {
        QStyleOptionViewItem opt;
        opt.initFrom(g->viewport());
        opt.rect = g->visualRect(g->model()->index(1, 0));
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect r = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, g);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    };
    const auto spaceOn = [](QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        bool connection;
        bool grid0;
        bool grid1;
        const char* help;
    };
    const Case cases[] = {
        {"check box by mouse", [&] { clickBox(check); }, true, false, false, "check help"},
        {"check box by the space bar", [&] { spaceOn(check); }, true, false, false, "check help"},
        {"tristate box by mouse, on its grid's flag", [&] { clickBox(tristate); }, false, false, true, "tri help"},
        {"option by an arrow key",
         [&] {
             // Down moves from the first radio to the second, so the help shown is the second
             // one's.
             first->setFocus();
             QTest::keyClick(first, Qt::Key_Down);
         },
         true, false, false, "two help"},
        {"tick by mouse", [&] { clickTick(form->grid1); }, false, true, false, "grid help"},
        {"tick by the space bar",
         [&] {
             // Space on cell (0,0) of grid2 turns its tick from Checked to Unchecked, as checked
             // after the loop.
             form->grid2->setCurrentCell(0, 0);
             spaceOn(form->grid2);
         },
         false, false, true, "grid help"},
        {"the program setting a box is no change", [&] { check->setChecked(!check->isChecked()); }, false, false, false, nullptr},
    };
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags cleared, focus on Cancel and help emptied, so each case's flags and help come from
        // its action alone.
        form->mHayCambiosConexion = false;
        form->mHayCambiosGrid.clear();
        form->cmdCancelar()->setFocus();
        form->setHelp({});
        c.act();
        EXPECT_EQ(form->mHayCambiosConexion, c.connection);
        EXPECT_EQ(form->mHayCambiosGrid[0], c.grid0);
        EXPECT_EQ(form->mHayCambiosGrid[1], c.grid1);
        if (c.help) {
            EXPECT_EQ(form->lblHelp()->text(), QString::fromLatin1(c.help));
        }
    }
    EXPECT_EQ(form->grid2->item(0, 0)->checkState(), Qt::Unchecked);
    // A single click on a tristate box takes it from Unchecked to PartiallyChecked.
    EXPECT_EQ(tristate->checkState(), Qt::PartiallyChecked);
}

// The close question looks at every flag, also when the type lets pending changes generate.
TEST_F(FormBase, CloseAsksWhileAnyFlagIsSetWhateverHayCambiosSays)
{
    struct Case {
        const char* name;
        std::function<void(HostForm&)> change;
        bool asks;
    };
    // A GridWidget bound to the form's flag through setModified writes that flag when modified()
    // is set, which is how a grid marks its change.
    const Case cases[] = {
        {"nothing changed", [](HostForm&) {}, false},
        {"the settings", [](HostForm& f) { f.mHayCambiosConexion = true; }, true},
        {"the first grid through its widget",
         [](HostForm& f) {
             core::GridWidget g;
             g.setModified(f.mHayCambiosGrid.flag(0));
             g.modified() = true;
         },
         true},
        {"the second grid through its widget",
         [](HostForm& f) {
             core::GridWidget g;
             g.setModified(f.mHayCambiosGrid.flag(1));
             g.modified() = true;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // overrideChanges is set, so the question must still follow the flags.
        open([](HostForm& f) { f.overrideChanges = true; });
        c.change(*form);
        env.dialogs.shown.clear();
        // No keeps the form open, so it stays visible exactly when the question was asked.
        env.dialogs.answer(2); // No: stay
        form->reject();
        EXPECT_EQ(env.dialogs.texts(), c.asks ? QStringList{tr("EstaSeguroDeSalirSinGrabar")} : QStringList{});
        EXPECT_EQ(form->isVisible(), c.asks);
        form.reset();
    }
}

// OK that saves nothing, refused or answered No, leaves the flags as the user left them: what it
// did to the form before its check (a table's rows put right by their rule) is not the user's
// change, so closing asks only when the user changed something.
TEST_F(FormBase, AnOkThatSavesNothingLeavesTheUsersFlags)
{
    struct Case {
        const char* name;
        std::function<void(HostForm&)> change; // what the user changed before OK
        bool refused;                          // false: the save question answered No
        bool asks;
    };
    const Case cases[] = {
        {"nothing changed, the check refuses", [](HostForm&) {}, true, false},
        {"nothing changed, No to the question", [](HostForm&) {}, false, false},
        {"the settings changed, the check refuses", [](HostForm& f) { f.mHayCambiosConexion = true; }, true, true},
        {"a table changed, No to the question", [](HostForm& f) { f.mHayCambiosGrid[1] = true; }, false, true},
        {"the table the rule puts right changed", [](HostForm& f) { f.mHayCambiosGrid[0] = true; }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // preparing sets grid flag 0 as the rule's own correction before the check. A refusal text
        // makes the check refuse with that text.
        open([&c](HostForm& f) {
            f.preparing = [&f] { f.mHayCambiosGrid[0] = true; };
            if (c.refused)
                f.refusal = QStringLiteral("refused");
        });
        c.change(*form);
        // Unanswered, the questions take their default button: No.
        env.dialogs.shown.clear();
        QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
        // Exactly one box: either the refusal, or the save question taking its default No. Either
        // way GrabaConfig never runs.
        EXPECT_EQ(env.dialogs.texts(), QStringList{c.refused ? QStringLiteral("refused") : tr("DespuesDeGrabarLosCambios")});
        EXPECT_EQ(form->log.count(QStringLiteral("GrabaConfig")), 0);
        env.dialogs.shown.clear();
        // Cancel must ask only when the user changed something, so the flag that preparing set
        // must not stay set.
        QTest::mouseClick(form->cmdCancelar(), Qt::LeftButton);
        EXPECT_EQ(env.dialogs.texts(), c.asks ? QStringList{tr("EstaSeguroDeSalirSinGrabar")} : QStringList{});
        EXPECT_EQ(form->isVisible(), c.asks);
        form.reset();
    }
}

TEST_F(FormBase, LoadStepsRunInTheTypesOrderAndOkRunsTheHooksInOrder)
{
    // The steps stand in for the default load. They call CargaConfig among their own log entries
    // and set flags, and the form clears the flags once loading is done.
    open([](HostForm& f) {
        f.loadSteps = [&f] {
            f.log << QStringLiteral("tables");
            f.CargaConfig();
            f.log << QStringLiteral("ConfigGrid") << QStringLiteral("CargaDat");
            f.setWindowTitle(QStringLiteral("Composed by a step"));
            f.mHayCambiosGrid[2] = true;
            f.mHayCambiosConexion = true;
        };
    });
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Composed by a step"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);
    form->mHayCambiosGrid[1] = true;
    // Two yes answers take OK through every hook. The log then shows the load order followed by
    // AntesDeValidar, ValidaDatos, GrabaConfig and GeneraFichero.
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    EXPECT_EQ(form->log, (QStringList{QStringLiteral("tables"), QStringLiteral("CargaConfig"), QStringLiteral("ConfigGrid"),
                                      QStringLiteral("CargaDat"), QStringLiteral("AntesDeValidar"), QStringLiteral("ValidaDatos"),
                                      QStringLiteral("GrabaConfig"), QStringLiteral("GeneraFichero")}));
    EXPECT_FALSE(form->mHayCambiosGrid); // the save cleared every flag
    form.reset();

    // Without steps, the load logs only CargaConfig, and the title is the translated
    // "Configuracion" followed by " Host".
    open();
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Host"));
    EXPECT_EQ(form->log, QStringList{QStringLiteral("CargaConfig")});
}

TEST_F(FormBase, OkPressedAgainWhileGeneratingIsNotRunTwice)
{
    // During generation the hook clicks OK again and processes events, which is enough for a
    // second run to start.
    open([](HostForm& f) {
        f.onGenerate = [&f] {
            f.cmdAceptar()->click();
            QCoreApplication::processEvents();
        };
    });
    form->mHayCambiosConexion = true;
    // Eight queued answers would let a second run go all the way through, so single counts of
    // GrabaConfig and GeneraFichero show that the second press was not run.
    for (int i = 0; i < 8; ++i)
        env.dialogs.answer(1); // a second run would find its answers
    QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    EXPECT_EQ(form->log.count(QStringLiteral("GrabaConfig")), 1);
    EXPECT_EQ(form->log.count(QStringLiteral("GeneraFichero")), 1);
    // Once done, OK works again.
    form->onGenerate = {};
    // With the hook cleared, OK runs again and GrabaConfig is logged a second time.
    QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    EXPECT_EQ(form->log.count(QStringLiteral("GrabaConfig")), 2);
}

} // namespace
