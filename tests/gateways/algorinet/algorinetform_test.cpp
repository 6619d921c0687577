/*
 * Tests the Algorinet configuration form by driving it through its widgets and a scripted dialog
 * service. Each test first writes or copies the project's files, then calls open(), so the form
 * reads that project. It then acts as a user would: switching tabs, typing, right clicking,
 * pressing the bar buttons, OK or Cancel. The tests check the visible state, the change flags, the
 * recorded dialog texts and the files written afterwards. Answers queued with env.dialogs.answer
 * are used by the questions the form asks, in the order queued.
 */
#include "../common/formfixture.h"
#include "core/gridmodel.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/algorinet/algorinetform.h"
#include "gateways/common/modbuspanel.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>

using namespace orv;
using gw::algorinet::AlgorinetForm;
using namespace gw::algorinet;

namespace {

class AlgorinetFormTest : public test::FormFixture<AlgorinetForm> {
protected:
    AlgorinetFormTest() : FormFixture(QStringLiteral("Algorinet.ini")) { }

    void SetUp() override
    {
        // The base set-up runs first. The template files are then copied in, and the side tables
        // are overwritten, so every test opens the same two event rows and one command row.
        FormFixture::SetUp();
        // A project made from the templates: the two side tables hold a few rows.
        for (const char* name : {"Algorinet.dat", "Algorinet.ini"})
            QFile::copy(test::resourcesDir() + QStringLiteral("/TemplatesMB/") + QString::fromLatin1(name),
                        projectFile(QString::fromLatin1(name)));
        // The first line of each side file is a placeholder. On open the form shows its own column
        // titles in row 0, and on save it writes them back as the header line.
        test::writeAll(projectFile(QStringLiteral("Algorinet.sts")), "titles\r\n1\t17\tFire\tZone\r\n2\t18\tFault\tZone\r\n");
        test::writeAll(projectFile(QStringLiteral("Algorinet.cmd")), "titles\r\n1\t82\tReset\tPanel\r\n");
    }
    core::GridModel& grid(int t) { return form->grid(t).grid(); }
    // Which of Insert and Delete are shown: '1' or '0' each.
    QString typeButtons() const
    {
        // The two characters follow the order Insert, Delete. For example, "10" would mean Insert
        // shown and Delete hidden. Visibility is taken relative to the form.
        QString s;
        for (const gw::TypeButton kind : {gw::TypeButton::Insert, gw::TypeButton::Delete})
            s += form->typeButton(kind)->isVisibleTo(form.get()) ? u'1' : u'0';
        return s;
    }
    // True when the connection fields or any table is marked changed. The tests use it to see
    // whether closing would ask before discarding.
    bool anyFlag() const { return form->mHayCambiosConexion || static_cast<bool>(form->mHayCambiosGrid); }
};

TEST_F(AlgorinetFormTest, OpensWithItsTablesAndClosesWithoutAQuestion)
{
    open();
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Algorinet"));
    // The title ends with the maximum point count, 5000.
    EXPECT_EQ(form->windowTitle(),
              tr("Configuracion") + QStringLiteral(" - Algorinet - Max.") + tr("Puntos") + QStringLiteral("5000"));
    ASSERT_EQ(form->TabStrip1()->count(), 4);
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Puntos2"));
    EXPECT_EQ(form->TabStrip1()->tabText(2), QStringLiteral("Events/Status"));
    EXPECT_EQ(form->TabStrip1()->tabText(3), QStringLiteral("Commands"));
    // The form opens on tab 1, the points tab, even though typeButtons() reports both buttons
    // hidden until a tab is chosen.
    EXPECT_EQ(form->mTabActual(), 1);
    // The stored size is given in twips. It is converted to pixels and never falls below the
    // form's minimum size.
    EXPECT_EQ(form->size(), QSize(core::twipsToPixels(12135), core::twipsToPixels(8265)).expandedTo(form->minimumSize()));
    // Six rows at open: these are the points table's fixed rows before any user point.
    EXPECT_EQ(grid(kPointTable).Rows(), 6);
    // Row 0 holds the titles, and rows 1 and 2 hold the two lines written in SetUp.
    EXPECT_EQ(grid(kEventTable).Rows(), 3);
    EXPECT_EQ(grid(kEventTable).text(0, 1), QStringLiteral("Event"));
    EXPECT_EQ(grid(kCommandTable).text(1, 1), QStringLiteral("82"));
    EXPECT_EQ(form->panel()->txtIp->text(), QStringLiteral("192.168.0.1"));
    // The form shows 0 here at open; leaving the field corrects it to 100, as FieldChecksOnLeaving
    // shows.
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("0"));
    EXPECT_FALSE(form->txtNPanel->isVisibleTo(form.get()));
    EXPECT_TRUE(form->txtNPanel->text().isEmpty());
    EXPECT_FALSE(form->cmdOrvanta()->isVisibleTo(form.get()));
    EXPECT_FALSE(anyFlag());

    // The type menu offers types 6 to 23, each with its panel code kept beside it.
    QStringList offered;
    // Only visible actions count. mnuType is indexed by type number, so the 18 visible entries are
    // types 6 to 23 inclusive.
    for (const QAction* a : form->popmnuType->actions()) {
        if (a->isVisible())
            offered << a->text();
    }
    ASSERT_EQ(offered.size(), 18);
    EXPECT_EQ(offered.front(), QStringLiteral("6-Panel reset"));
    EXPECT_EQ(offered.back(), QStringLiteral("23-Actuation Element"));
    // Type 9 keeps panel code 48, the event code the file generator writes for a panel-fault
    // point. Type 21 keeps none.
    EXPECT_EQ(form->mnuType[9]->data().toString(), QStringLiteral("48"));
    EXPECT_EQ(form->mnuType[21]->data().toString(), QString());
    EXPECT_EQ(form->mnuEnum->text(), tr("AutoEnumerar") + QStringLiteral("..."));
    EXPECT_FALSE(form->popmnuPegar->isEnabled());

    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(AlgorinetFormTest, InsertAndDeleteShowOnThePointsTabOnly)
{
    open();
    EXPECT_EQ(typeButtons(), QStringLiteral("00"));
    const char* const tooltips[] = {"", "", "Events/Status to receive", "Commands to send"};
    // The last visit goes to tab 0, so the help text checked after the loop is the connection
    // tab's.
    for (const int tab : {1, 2, 3, 1, 0}) {
        SCOPED_TRACE(tab);
        form->TabStrip1()->setCurrentIndex(tab);
        EXPECT_EQ(typeButtons(), tab == 1 ? QStringLiteral("11") : QStringLiteral("00"));
        // Grid index is the tab index minus one, so the connection tab gives -1 and the points tab
        // gives table 0.
        EXPECT_EQ(form->mGridActual(), tab - 1);
        if (tab >= 2) {
            EXPECT_EQ(form->lblHelp()->text(), QString::fromLatin1(tooltips[tab]));
        }
    }
    EXPECT_EQ(form->lblHelp()->text(), tr("ConfConexion"));
    EXPECT_FALSE(anyFlag());
}

TEST_F(AlgorinetFormTest, ATypedCharacterMakesTheCloseAsk)
{
    open();
    // One typed "5" is below the poll-rate floor. It is raised to 100 on leaving, and unlike a
    // pure correction it still marks the connection changed.
    typeAndLeave(form->txtPollRate, QStringLiteral("5"));
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_EQ(form->txtPollRate->text(), QStringLiteral("100"));
    // With this answer to the exit question the form stays open.
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("EstaSeguroDeSalirSinGrabar")});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AlgorinetFormTest, FieldChecksOnLeaving)
{
    open();
    // A correction is no edit: leaving a 0 time-out gives 100 and marks nothing.
    form->txtTimeout->setFocus();
    form->cmdCancelar()->setFocus();
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("100"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The cases run in order against one field. A value out of range restores the last accepted
    // value: 30 at first, then 13 once 12.6 has been rounded and accepted. It is not clamped.
    for (const Case c : {Case{"-5", "30"}, Case{"70000", "30"}, Case{"12.6", "13"}, Case{"70000", "13"}}) {
        SCOPED_TRACE(c.typed);
        typeAndLeave(form->panel()->txtTimeout, QString::fromLatin1(c.typed));
        EXPECT_EQ(form->panel()->txtTimeout->text(), QString::fromLatin1(c.shown));
    }
    // The poll rate behaves differently: 40000 is clamped to 30000, and text that is not a number
    // falls back to 100.
    for (const Case c : {Case{"40000", "30000"}, Case{"abc", "100"}, Case{"250", "250"}}) {
        SCOPED_TRACE(c.typed);
        typeAndLeave(form->txtPollRate, QString::fromLatin1(c.typed));
        EXPECT_EQ(form->txtPollRate->text(), QString::fromLatin1(c.shown));
    }
    ok(1, 2);
    const QByteArray saved = ini();
    // The saved keys show the corrected values. The inactivity time keeps 30, and debounce and
    // retries keep 1 and 5 as the template had them.
    EXPECT_TRUE(saved.contains("TimeoutResponse_ms=100\r\nPollRate_ms=250\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("tmoutKeepAlive_sec=13\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("tmoutInactivity_sec=30\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("debounceCmd=1\r\nmaxRetries=5\r\n")) << saved.toStdString();
}

// The tab shown stays; the table at fault takes the focus only when it is the one shown, so a
// key typed next never lands in a table the user cannot see. The message names the tab and the
// row, and comes before any file of the project is written.
TEST_F(AlgorinetFormTest, AFailedCheckWritesNothingAndSelectsTheCellInItsTable)
{
    struct Case {
        const char* name;
        int tab; // shown when OK is pressed
        bool tableFocused;
        int table; // the table at fault: a command typed 0, or a state value of 999 its file brought
        int row;
        const char* value;
    };
    const Case cases[] = {
        {"the points tab shown: the focus stays on the button", 1, false, kCommandTable, 1, "0"},
        {"the connection tab shown: the focus stays on the button", 0, false, kCommandTable, 1, "0"},
        {"the commands tab shown: its table takes the focus", 3, true, kCommandTable, 1, "0"},
        {"a state value out of range in its file, the points tab shown", 1, false, kEventTable, 2, "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        // Only the event case puts 999 in row 2, so each case has exactly one fault.
        test::writeAll(projectFile(QStringLiteral("Algorinet.sts")), "titles\r\n1\t17\tFire\tZone\r\n"
                                                                         + QByteArray(c.table == kEventTable ? "999" : "2")
                                                                         + "\t18\tFault\tZone\r\n");
        open();
        if (c.table == kCommandTable)
            grid(kCommandTable).setText(1, 0, QStringLiteral("0"));
        form->TabStrip1()->setCurrentIndex(c.tab);
        form->cmdCancelar()->setFocus();
        // Every file's contents are taken before OK is pressed, so the check below proves the
        // failed check wrote nothing.
        QDir folder(env.path(QStringLiteral("proj")));
        std::vector<QByteArray> before;
        const QStringList names = folder.entryList(QDir::Files, QDir::Name);
        for (const QString& name : names)
            before.push_back(test::readAll(folder.filePath(name)));
        env.dialogs.answer(1);
        form->cmdAceptar()->click();
        // A table's tab sits one past its table index, and the message names that tab.
        const QString tab = form->TabStrip1()->tabText(c.table + 1);
        EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("ModBus value:") + QString::fromLatin1(c.value) + u' '
                                                   + tr("A82") + u'\r' + tr("PestanyaCampo") + QStringLiteral(" \"") + tab
                                                   + QStringLiteral("\", ") + tr("FilaCampo") + u' ' + QString::number(c.row)});
        EXPECT_EQ(form->TabStrip1()->currentIndex(), c.tab);
        // Whichever tab is shown, the faulty cell becomes current in its own table: the given row,
        // column 0.
        EXPECT_EQ(grid(c.table).Row(), c.row);
        EXPECT_EQ(grid(c.table).Col(), 0);
        EXPECT_EQ(form->grid(c.table).hasFocus(), c.tableFocused);
        EXPECT_EQ(form->cmdCancelar()->hasFocus(), !c.tableFocused);
        EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), names);
        for (qsizetype i = 0; i < names.size(); ++i)
            EXPECT_EQ(test::readAll(folder.filePath(names[i])), before[static_cast<std::size_t>(i)]) << names[i].toStdString();
        EXPECT_FALSE(env.services().project.ConfigModificada);
        // The form is destroyed so the next case's open() builds a new one over the rewritten
        // file.
        form.reset();
    }
}

TEST_F(AlgorinetFormTest, SavingWithoutGeneratingClearsEveryFlag)
{
    open();
    // The padded " 7 " is saved trimmed, as the expected file contents show.
    grid(kEventTable).setText(2, 0, QStringLiteral(" 7 "));
    form->mHayCambiosGrid[kEventTable] = true;
    typeAndLeave(form->panel()->txtPortMB, QStringLiteral("503"));
    // The save question is answered first, then the generation question. No Orvn file results, so
    // generation did not run.
    ok(1, 2);
    EXPECT_EQ(env.dialogs.texts(), (QStringList{tr("DespuesDeGrabarLosCambios"), tr("EstaSeguroGenerarFicheroQuenderlin")}));
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_FALSE(anyFlag());
    EXPECT_TRUE(ini().contains("Port=503\r\n"));
    // The header line is the form's titles, not the placeholder from SetUp.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Algorinet.sts"))),
              "ModBus value\tEvent\tDescription\tTo applicate to\r\n1\t17\tFire\tZone\r\n7\t18\tFault\tZone\r\n");
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Algorinet.cmd"))),
              "ModBus value\tCmd\tDescription\tTo applicate to\r\n1\t82\tReset\tPanel\r\n");
    // The points file also keeps the fixed rows, for example row 5.
    EXPECT_TRUE(test::readAll(projectFile(QStringLiteral("Algorinet.dat"))).contains("5\t5-Command Update Statuses\t"));
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("Algorinet.Orvn"))));
    env.dialogs.shown.clear();
    form->close();
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// A table that cannot be written stops the save: nothing is generated and the edits stay marked.
TEST_F(AlgorinetFormTest, AFailedWriteStopsTheSaveAndKeepsTheFlags)
{
    open();
    QFile::remove(projectFile(QStringLiteral("Algorinet.cmd")));
    // A folder with the table's file name makes the write fail.
    QDir(env.path(QStringLiteral("proj"))).mkdir(QStringLiteral("Algorinet.cmd"));
    form->mHayCambiosGrid[kCommandTable] = true;
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    const QStringList texts = env.dialogs.texts();
    ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.front(), tr("DespuesDeGrabarLosCambios"));
    // The second dialog is the failure report, not the generation question, so the save stopped
    // before generating.
    EXPECT_NE(texts.back(), tr("EstaSeguroGenerarFicheroQuenderlin"));
    EXPECT_TRUE(form->mHayCambiosGrid[kCommandTable]);
}

} // namespace

namespace {

// The editing rules as the grids forward them: keys, right clicks and their menus, the bar's
// Insert and Delete.
class AlgorinetFormEditing : public AlgorinetFormTest {
protected:
    void SetUp() override
    {
        AlgorinetFormTest::SetUp();
        // Written after the base set-up and before open. Rows 6 and 7 are type-22 points on panel
        // 1, zone 12; row 8 is type 21 with no element.
        test::writeAll(projectFile(QStringLiteral("Algorinet.dat")),
                       "PROTOCOLO=33-ALGORINET\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\nt\t\r\n"
                       "6\t22-Element\t1\t12\t5\tSmoke\t6\t2-E/S\t0-Ana\t1-Si\t\r\n"
                       "7\t22-Element\t1\t12\t6\tHeat\t7\t2-E/S\t0-Ana\t1-Si\t\r\n"
                       "8\t21-Zone/Device\t2\t3\t-\tZone\t8\t2-E/S\t0-Ana\t1-Si\t\r\n");
        open();
        form->TabStrip1()->setCurrentIndex(1);
    }
    core::GridWidget& points() { return form->grid(kPointTable); }
    // A right click through the grid's mouse-press hook, the menus of an earlier one closed.
    void rightClick(int row, int col)
    {
        // Earlier menus are hidden so the visibility checks see only the menu this click opens.
        // Calling onMouseDown directly skips the mouse geometry.
        for (QMenu* m : {form->popmnuEdicion, form->popmnuType, form->popmnuEnum, form->popmnuSiNo})
            m->hide();
        points().onMouseDown(Qt::RightButton, row, col, QPoint(4, 4));
    }
};

TEST_F(AlgorinetFormEditing, TheTypeMenuSetsEverySelectedRow)
{
    core::GridModel& g = grid(kPointTable);
    // Rows 6 to 8 are selected in the type column. The real mouse click lands on row 7, inside the
    // selection.
    g.setSelection(6, kColType, 8, kColType);
    // This one with the mouse itself.
    const QRect cell = points().visualRect(points().model()->index(7, kColType));
    QTest::mouseClick(points().viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_TRUE(form->popmnuType->isVisible());
    form->mnuType[6]->trigger();
    form->popmnuType->hide();
    for (int r = 6; r <= 8; ++r) {
        SCOPED_TRACE(r);
        // Choosing type 6 also resets the zone to "-" and the kind to digital on each row.
        EXPECT_EQ(g.text(r, kColType), QStringLiteral("6-Panel reset"));
        EXPECT_EQ(g.text(r, kColZone), QStringLiteral("-"));
        EXPECT_EQ(g.text(r, kColAD), QStringLiteral("1-Dig"));
    }
    EXPECT_TRUE(form->mHayCambiosGrid[kPointTable]);

    // With one row selected the menu acts on the row under the pointer.
    g.setCurrent(6, kColType);
    // With only row 6 current, the click on row 8 changes row 8 alone.
    rightClick(8, kColType);
    form->mnuType[21]->trigger();
    form->popmnuType->hide();
    EXPECT_EQ(g.text(8, kColType), QStringLiteral("21-Zone/Device"));
    EXPECT_EQ(g.text(6, kColType), QStringLiteral("6-Panel reset"));
}

TEST_F(AlgorinetFormEditing, KeysOpenTheEditorWhereTheRowTakesThem)
{
    core::GridModel& g = grid(kPointTable);
    // The element column refuses a key on a type-21 row: no editor opens and nothing is marked.
    g.setCurrent(8, kColElement); // a type-21 row: no element
    points().setFocus();
    QTest::keyClick(&points(), Qt::Key_7);
    EXPECT_FALSE(points().txtEdit().isShown());
    EXPECT_FALSE(form->mHayCambiosGrid[kPointTable]);
    g.setCurrent(8, kColZone);
    QTest::keyClick(&points(), Qt::Key_7);
    EXPECT_TRUE(points().txtEdit().isShown());
    EXPECT_EQ(points().txtEdit().text(), QStringLiteral("7"));
    EXPECT_TRUE(form->mHayCambiosGrid[kPointTable]);

    // The side tables' editors stop typing at 37 characters.
    form->TabStrip1()->setCurrentIndex(3);
    core::GridWidget& commands = form->grid(kCommandTable);
    commands.grid().setCurrent(1, kColValue);
    commands.setFocus();
    QTest::keyClick(&commands, Qt::Key_Enter);
    ASSERT_TRUE(commands.txtEdit().isShown());
    QTest::keyClicks(&commands.txtEdit(), QString(40, u'9'));
    // Forty keys are typed, but only 37 characters are kept.
    EXPECT_EQ(commands.txtEdit().text().size(), 37);
    EXPECT_TRUE(form->mHayCambiosGrid[kCommandTable]);
}

// Paste changes the table: closing afterwards asks.
TEST_F(AlgorinetFormEditing, APasteMakesTheCloseAsk)
{
    core::GridModel& g = grid(kPointTable);
    g.setCurrent(6, kColCentral);
    // A right click in the number column opens the edit menu. Copying marks nothing.
    rightClick(6, kColNo);
    ASSERT_TRUE(form->popmnuEdicion->isVisible());
    form->popmnuCopiar->trigger();
    form->popmnuEdicion->hide();
    EXPECT_FALSE(form->mHayCambiosGrid[kPointTable]);
    rightClick(8, kColNo);
    form->popmnuPegar->trigger();
    form->popmnuEdicion->hide();
    // The paste onto row 8 brings more than the current cell: row 6's description arrives too.
    EXPECT_EQ(g.text(8, kColDescription), QStringLiteral("Smoke"));
    EXPECT_TRUE(form->mHayCambiosGrid[kPointTable]);
    env.dialogs.answer(2);
    form->close();
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("EstaSeguroDeSalirSinGrabar")});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AlgorinetFormEditing, InsertAndDeleteFromTheBar)
{
    core::GridModel& g = grid(kPointTable);
    g.setCurrent(3, kColType);
    form->typeButton(gw::TypeButton::Insert)->click();
    // Inserting at row 3, among the fixed rows, still adds one row.
    EXPECT_EQ(g.Rows(), 9);
    g.setCurrent(5, kColType);
    form->typeButton(gw::TypeButton::Insert)->click();
    ASSERT_EQ(g.Rows(), 10);
    // The row inserted below row 5 takes type 22, the same type as the user rows that follow it,
    // and becomes current without an editor open.
    EXPECT_EQ(g.text(6, kColType), QStringLiteral("22-Element"));
    EXPECT_EQ(g.Row(), 6);
    EXPECT_FALSE(points().txtEdit().isShown());
    g.setSelection(1, kColType, 9, kColType);
    form->typeButton(gw::TypeButton::Delete)->click();
    // Deleting rows 1 to 9 leaves only row 0.
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_TRUE(form->mHayCambiosGrid[kPointTable]);
}

} // namespace
