/*
 * Tests for the Esser gateway form, driven through its widgets. The FormFixture opens the form
 * over a project folder, is given the settings file name, records the message boxes it raises and
 * reads back what was saved through ini(). Before every test, SetUp writes a point table that has
 * only its header, so each test starts with the form's fixed rows. Each test then clicks, types,
 * focuses and right-clicks. It checks the help label, the change flags mHayCambiosConexion
 * (settings) and mHayCambiosGrid (table), the messages shown in order, and the bytes written to
 * the settings and data files.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "../common/formfixture.h"
#include "gateways/esser/esserform.h"
#include "gateways/common/modbuspanel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace orv;
using gw::esser::EsserForm;
using namespace orv::gw::esser;

namespace {

// The data file with its three header lines and a titles line and no point rows; dat() is compared
// with it to show that nothing was written.
constexpr const char* kEmptyTable = "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n";

class EsserFormTest : public test::FormFixture<EsserForm> {
protected:
    EsserFormTest() : FormFixture(QStringLiteral("Esser.ini")) { }
    // The base setup runs first so projectFile() points into the test's project folder before the
    // table is written there.
    void SetUp() override
    {
        FormFixture::SetUp();
        test::writeAll(projectFile(QStringLiteral("Esser.dat")), kEmptyTable);
    }
    QByteArray dat() const { return test::readAll(projectFile(QStringLiteral("Esser.dat"))); }
    // Action texts in menu order, so that a whole menu is checked with one list comparison.
    static QStringList captions(const QMenu* menu)
    {
        QStringList l;
        for (const QAction* a : menu->actions())
            l << a->text();
        return l;
    }
    // Which of Import, Up, Down, Insert and Delete are shown: '1' or '0' each.
    QString typeButtons() const
    {
        QString s;
        // The order here fixes the meaning of each character, e.g. "11111" means all five are
        // shown; isVisibleTo(form) judges visibility relative to the form, so the result holds
        // whether or not the window itself is on screen.
        for (const gw::TypeButton kind :
             {gw::TypeButton::Import, gw::TypeButton::Up, gw::TypeButton::Down, gw::TypeButton::Insert, gw::TypeButton::Delete})
            s += form->typeButton(kind)->isVisibleTo(form.get()) ? u'1' : u'0';
        return s;
    }
    // Every popup is hidden before the click so that one left open earlier is not taken for this
    // click's menu; the one still visible afterwards is returned and hidden again, and nullptr
    // means the click opened none.
    QMenu* rightClick(int row, int col)
    {
        const QList<QMenu*> menus{form->popmnuEdicion, form->popmnuEnum, form->popmnuDZC, form->popmnuSiNo};
        for (QMenu* m : menus)
            m->hide();
        form->grid().onMouseDown(Qt::RightButton, row, col, QPoint(4, 4));
        QMenu* shown = nullptr;
        for (QMenu* m : menus) {
            if (m->isVisible())
                shown = m;
            m->hide();
        }
        return shown;
    }
    // All kEsserColumns cells joined with '|', empty cells giving adjacent bars, e.g.
    // "7|0-Data|||0-D|||…"; whole rows compare as one string.
    QString row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < kEsserColumns; ++c)
            cells << form->grid().grid().text(r, c);
        return cells.join(u'|');
    }
};

TEST_F(EsserFormTest, ANewProjectOpensWithTheDefaultsAndOkSavesThenAsksToGenerate)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Esser"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Esser - Max.") + tr("Puntos") + QStringLiteral("3000"));
    EXPECT_EQ(form->cboBaud->currentText(), QStringLiteral("600"));
    EXPECT_EQ(form->cmbBits->currentText(), QStringLiteral("8"));
    EXPECT_EQ(form->cmbParidad->currentText(), QStringLiteral("none-1stop"));
    EXPECT_EQ(form->cboRS485->currentText(), QStringLiteral("RS232"));
    EXPECT_EQ(form->cmdAceptar()->text(), tr("&Grabar"));
    EXPECT_EQ(form->cmdCancelar()->text(), tr("&Salir"));
    EXPECT_EQ(form->typeButton(gw::TypeButton::Import)->text(), tr("Import") + QStringLiteral("..."));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Puntos2"));
    // -1 while the settings tab is current; switching to the points tab sets it to 0 and shows all
    // five type buttons.
    EXPECT_EQ(form->mGridActual(), -1);
    EXPECT_EQ(typeButtons(), QStringLiteral("00000"));
    // Seven rows: the header row plus the six status rows, with no point from the empty table.
    EXPECT_EQ(form->grid().grid().Rows(), 7);
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid[0]);
    EXPECT_EQ(captions(form->popmnuDZC), (QStringList{QStringLiteral("0-D"), QStringLiteral("1-Z"), QStringLiteral("2-C")}));
    EXPECT_EQ(captions(form->popmnuSiNo), (QStringList{tr("0-No"), tr("1-Si")}));
    EXPECT_EQ(captions(form->popmnuEnum), QStringList{tr("AutoEnumerar") + QStringLiteral("...")});
    EXPECT_EQ(captions(form->popmnuEdicion),
              (QStringList{QStringLiteral("&Cut"), QStringLiteral("&Copy"), QStringLiteral("&Paste")}));

    // The help of each panel list, and a choice marks the settings changed; a tab switch does not.
    const std::pair<QComboBox*, QString> helps[] = {
        {form->cboBaud, tr("Baudios")},
        {form->cmbBits, tr("BitsDatos")},
        {form->cmbParidad, tr("Paridad") + QStringLiteral("-Stop bits")},
        {form->cboRS485, QStringLiteral("If RS485 write commands to Panel not available.")},
    };
    // Focusing each list alone changes the help label, with no other input.
    for (const auto& [list, help] : helps) {
        list->setFocus();
        EXPECT_EQ(form->lblHelp()->text(), help);
    }
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_EQ(form->mGridActual(), 0);
    EXPECT_EQ(typeButtons(), QStringLiteral("11111"));
    EXPECT_EQ(form->lblHelp()->text(), tr("ConfPuntos"));
    form->TabStrip1()->setCurrentIndex(0);
    EXPECT_FALSE(form->mHayCambiosConexion);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted here; index 2 is what is later saved as Baudios=2 (2400).
    form->cboBaud->setCurrentIndex(2);
    emit form->cboBaud->activated(2);
    EXPECT_TRUE(form->mHayCambiosConexion);

    // OK: saved, then the generation declined; the form stays open with nothing pending.
    ok(1, 2);
    // Both boxes appear in this order: the notice after saving, then the question about
    // generating, which ok() answers so that nothing is generated.
    EXPECT_EQ(env.dialogs.texts(), (QStringList{tr("DespuesDeGrabarLosCambios"), tr("EstaSeguroGenerarFicheroQuenderlin")}));
    // Untouched values are saved with their defaults, and the MODBUS section of the shared panel
    // follows the Esser one.
    EXPECT_EQ(
        ini(),
        "[Esser]\r\nTimeoutError=20\r\nTimeoutStatus=8\r\nBaudios=2 (2400)\r\nParidad=0 (none-1stop)\r\n"
        "Bits=0 (8)\r\nRS485=0 (RS232)\r\nCOD_FIRE=1\r\nCOD_TAL=1\r\nCOD_ACTIV=1\r\nCOD_TEST=0\r\n"
        "COD_TROUBLE=0\r\nCOD_PREALARM=0\r\nCOD_DISCONNECT=0\r\n[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\n"
        "Port=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\n"
        "Paridad=0 (none-1stop)\r\nSlave=1\r\n");
    EXPECT_TRUE(dat().startsWith("PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\n"));
    // Ten line ends: three header lines, the titles line and one line for each of the six status
    // rows, so the status rows are written like points.
    EXPECT_EQ(dat().count("\r\n"), 3 + 1 + 6);
    // The project counts as modified after the save even though generation was declined.
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_TRUE(form->isVisible());
    // After a save nothing is pending, so closing raises no message.
    env.dialogs.shown.clear();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// The panel's time-outs and activation codes: loaded as stored, corrected on leaving a box,
// saved as shown.
TEST_F(EsserFormTest, TimeoutsAndActivationCodes)
{
    // "12s" loads as 12, only its leading digits being read; COD_TEST=2 loads ticked; codes
    // missing from the file take their defaults (TAL and ACTIV ticked, the rest not).
    open("[Esser]\r\nTimeoutError=200\r\nTimeoutStatus=12s\r\nCOD_FIRE=0\r\nCOD_TEST=2\r\n");
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("200"));
    EXPECT_EQ(form->txtTimeoutStatus->text(), QStringLiteral("12"));
    QStringList codes;
    // Each item becomes its caption with "+" when ticked or "-" when not, so the whole list
    // compares as one string.
    for (int i = 0; i < form->lstCodigos->count(); ++i)
        codes << form->lstCodigos->item(i)->text() + (form->lstCodigos->item(i)->checkState() == Qt::Checked ? "+" : "-");
    EXPECT_EQ(codes.join(u' '), QStringLiteral("FIRE (1)- TAL (2)+ ACTIV (3)+ TEST (4)+ TROUBLE (5)- PREALARM (6)- "
                                               "DISCONNECT (7)-"));
    EXPECT_FALSE(form->mHayCambiosConexion);

    // A stored 200, which the box takes to 120 when left, stays as stored while the box is not
    // visited: no message, and saved as it was; a code stored as 2 is saved as 1.
    env.dialogs.shown.clear();
    ok(1, 2);
    EXPECT_TRUE(env.dialogs.texts().filter(QStringLiteral("TimeoutError")).isEmpty());
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("200"));
    // Keys that were in the loaded file keep their place and order and the others follow;
    // TimeoutError stays 200 because only leaving the box corrects it.
    EXPECT_TRUE(ini().startsWith("[Esser]\r\nTimeoutError=200\r\nTimeoutStatus=12\r\nCOD_FIRE=0\r\nCOD_TEST=1\r\n"
                                 "Baudios=0 (600)\r\nParidad=0 (none-1stop)\r\nBits=0 (8)\r\nRS485=0 (RS232)\r\n"
                                 "COD_TAL=1\r\nCOD_ACTIV=1\r\nCOD_TROUBLE=0\r\nCOD_PREALARM=0\r\nCOD_DISCONNECT=0\r\n"))
        << ini().toStdString();

    form->txtTimeout->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), tr("TimeoutEsser") + QStringLiteral(" 8..120 s"));
    form->txtTimeoutStatus->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), tr("TimeoutStatusEsser") + QStringLiteral(" 8..120 s"));
    form->lstCodigos->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), tr("CodigosAct"));
    struct Case {
        const char* typed;
        const char* after;
    };
    // Below 8 rises to 8, above 120 drops to 120, empty or non-numeric text becomes 8, the bounds
    // stay, and "12s" is kept exactly as typed even though a load would read it as 12.
    const Case cases[] = {{"5", "8"}, {"500", "120"}, {"", "8"}, {"abc", "8"}, {"12s", "12s"}, {"120", "120"}, {"8", "8"}};
    // Both boxes share the 8..120 range, so one table serves both.
    for (QLineEdit* box : {form->txtTimeout, form->txtTimeoutStatus}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            typeAndLeave(box, QString::fromLatin1(c.typed));
            EXPECT_EQ(box->text(), QString::fromLatin1(c.after));
        }
    }
    EXPECT_TRUE(form->mHayCambiosConexion);

    // A tick marks the settings changed; what is shown is what OK saves.
    form->mHayCambiosConexion = false;
    // Item 4 is TROUBLE (5); the save writes it as COD_TROUBLE=1.
    form->lstCodigos->item(4)->setCheckState(Qt::Checked);
    EXPECT_TRUE(form->mHayCambiosConexion);
    typeAndLeave(form->txtTimeout, QStringLiteral("12s"));
    ok(1, 2);
    // TimeoutStatus=8 is what the last case of the table left in that box, and "12s" is written as
    // typed.
    EXPECT_TRUE(ini().startsWith("[Esser]\r\nTimeoutError=12s\r\nTimeoutStatus=8\r\nCOD_FIRE=0\r\nCOD_TEST=1\r\n"))
        << ini().toStdString();
    EXPECT_TRUE(ini().contains("COD_TROUBLE=1\r\n"));

    // The next load reads 12 from "12s".
    open();
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("12"));
    EXPECT_FALSE(form->mHayCambiosConexion);
}

// A check that fails stops OK before anything is written; a failed write stops it before the
// generation, with the edits still pending.
TEST_F(EsserFormTest, OkStopsAtAFailedCheckOrAFailedWrite)
{
    open();
    core::GridModel& g = form->grid().grid();
    // An active row without an address; the flag is set by hand so that OK checks the table.
    g.setText(3, kEsserColActive, tr("1-Si"));
    form->mHayCambiosGrid[0] = true;
    // The failed check shows one message, switches to the points tab and puts the cursor on the
    // empty address cell of that row.
    form->cmdAceptar()->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("CeldaVacia")});
    EXPECT_EQ(form->mGridActual(), 0);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), kEsserColAddMB);
    // Neither file is touched, the project is not marked modified and the edit stays pending.
    EXPECT_TRUE(ini().isEmpty());
    EXPECT_EQ(dat(), QByteArray(kEmptyTable));
    EXPECT_FALSE(env.services().project.ConfigModificada);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // The data file cannot be replaced: its failure is the last message, nothing is generated.
    g.setText(3, kEsserColAddMB, QStringLiteral("3"));
    // A folder takes the data file's name, so writing the table fails while the checks pass.
    QFile::remove(projectFile(QStringLiteral("Esser.dat")));
    QDir(env.path(QStringLiteral("proj"))).mkdir(QStringLiteral("Esser.dat"));
    env.dialogs.shown.clear();
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    // Exactly two boxes: the notice after saving, then the write failure; the generation question
    // is never reached.
    ASSERT_EQ(env.dialogs.shown.size(), 2U);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("DespuesDeGrabarLosCambios"));
    EXPECT_TRUE(env.dialogs.shown[1].text.startsWith(tr("NoSePuedeGrabar"))) << env.dialogs.shown[1].text.toStdString();
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    form->mHayCambiosGrid.clear();
}

// The point table's commands, menus and keys as the bar, the grid's right click and typing
// drive them.
TEST_F(EsserFormTest, PointTableCommandsMenusAndKeys)
{
    open();
    // On the points tab the bar's buttons and the keys act on the grid.
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget& view = form->grid();
    core::GridModel& g = view.grid();
    // Captions are taken from the form, so the expected cells follow its texts, e.g. c.es[2] and
    // c.siNo[0].
    const EsserCaptions& c = form->points().captions();

    // Insert after row 6: an inactive detector without an address, no editor.
    g.setCurrent(6, 3);
    // The new row goes after the current row 6 and takes the number 7; the cursor moves to its
    // type column.
    form->typeButton(gw::TypeButton::Insert)->click();
    ASSERT_EQ(g.Rows(), 8);
    EXPECT_EQ(row(7), QStringLiteral("7|0-Data|||0-D|||") + c.es[2] + QStringLiteral("|0-Ana|") + c.siNo[0]);
    EXPECT_EQ(g.Row(), 7);
    EXPECT_EQ(g.Col(), kEsserColType);
    EXPECT_FALSE(view.txtEdit().isShown());
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // Keys by column.
    struct Key {
        const char* name;
        int col;
        Qt::Key key;
        bool editorOpens;
        QString cellAfter;
        bool changed;
    };
    // Cases run in order on the same row: "5 in Activa" finds the 1 left by the case before it,
    // and "0" then clears it.
    const Key keys[] = {
        {"1 in Activa sets it", kEsserColActive, Qt::Key_1, false, c.siNo[1], true},
        {"5 in Activa changes nothing", kEsserColActive, Qt::Key_5, false, c.siNo[1], false},
        {"0 in Activa clears it", kEsserColActive, Qt::Key_0, false, c.siNo[0], true},
        {"a digit in AddMB opens the editor", kEsserColAddMB, Qt::Key_7, true, QString(), true},
        {"a letter in AddMB is dropped", kEsserColAddMB, Qt::Key_B, false, QString(), false},
        {"a letter in the zone opens the editor", kEsserColZone, Qt::Key_A, true, QString(), true},
        {"a letter in the detector is dropped", kEsserColDetector, Qt::Key_A, false, QString(), false},
        {"the DZC takes no key", kEsserColDzc, Qt::Key_1, false, c.dzc[0], false},
        {"E/S takes no key", kEsserColES, Qt::Key_1, false, c.es[2], false},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        g.setCurrent(7, k.col);
        view.setFocus();
        // The flags are cleared for each case, so "changed" reflects only that case's key.
        form->mHayCambiosGrid.clear();
        QTest::keyClick(&view, k.key);
        EXPECT_EQ(view.txtEdit().isShown(), k.editorOpens);
        if (k.editorOpens) {
            // QChar(Key_A) is the upper-case 'A', while the editor starts with the lower-case
            // character typed, hence toLower.
            EXPECT_EQ(view.txtEdit().text(), QString(QChar(k.key)).toLower());
            // Escape closes the editor without storing anything, so the cell stays empty.
            QTest::keyClick(&view.txtEdit(), Qt::Key_Escape);
        }
        EXPECT_EQ(g.text(7, k.col), k.cellAfter);
        EXPECT_EQ(form->mHayCambiosGrid[0], k.changed);
    }
    g.setCurrent(7, kEsserColAddMB);
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Address ModBus. (1..3000)"));

    // Right clicks: nothing on zone, detector and DZC of status row 1; the DZC menu on status row
    // 2, whose choice the row refresh clears again.
    g.setCurrent(1, kEsserColDzc);
    EXPECT_EQ(rightClick(1, kEsserColDzc), nullptr);
    g.setCurrent(1, kEsserColZone);
    EXPECT_EQ(rightClick(1, kEsserColZone), nullptr);
    g.setCurrent(1, kEsserColAddMB);
    EXPECT_EQ(rightClick(1, kEsserColAddMB), form->popmnuEnum);
    g.setCurrent(2, kEsserColDzc);
    EXPECT_EQ(rightClick(2, kEsserColDzc), form->popmnuDZC);
    // The choice is made, but the refresh of status row 2 empties the DZC cell again.
    form->mnuDZC[1]->trigger();
    EXPECT_EQ(g.text(2, kEsserColDzc), QString());
    g.setCurrent(2, kEsserColES);
    EXPECT_EQ(rightClick(2, kEsserColES), nullptr);
    g.setCurrent(2, kEsserColActive);
    // The current column is Activa, so a right click on the DZC column opens nothing; a right
    // click on Activa moves the single selection to row 3.
    EXPECT_EQ(rightClick(3, kEsserColDzc), nullptr); // not the current column
    EXPECT_EQ(rightClick(3, kEsserColActive), form->popmnuSiNo);
    EXPECT_EQ(g.Row(), 3); // a single selected row gives way to the clicked one

    // "1-Z" clears a detector; "0-D" keeps it.
    g.setText(7, kEsserColDetector, QStringLiteral("4"));
    g.setCurrent(7, kEsserColDzc);
    ASSERT_EQ(rightClick(7, kEsserColDzc), form->popmnuDZC);
    form->mnuDZC[0]->trigger();
    EXPECT_EQ(g.text(7, kEsserColDetector), QStringLiteral("4"));
    form->mnuDZC[1]->trigger();
    EXPECT_EQ(g.text(7, kEsserColDetector), QString());
    EXPECT_EQ(g.text(7, kEsserColDzc), QStringLiteral("1-Z"));

    // A menu choice over several selected rows: the selection stays and all of them change.
    g.setSelection(5, kEsserColActive, 7, kEsserColActive);
    ASSERT_EQ(rightClick(6, kEsserColActive), form->popmnuSiNo);
    EXPECT_EQ(g.selTop(), 5);
    EXPECT_EQ(g.selBottom(), 7);
    form->mnuSiNo[1]->trigger();
    for (int r = 5; r <= 7; ++r)
        EXPECT_EQ(g.text(r, kEsserColActive), c.siNo[1]) << r;

    // Copy a status row, paste it over the point: nine cells, nothing derived; Paste and Cut
    // count as changes, so closing asks.
    g.setCurrent(1, 1);
    // A right click on column 0 selects the whole of row 2, as ColSel shows, and opens the edit
    // menu, whose actions are Cut, Copy, Paste at indices 0, 1, 2.
    ASSERT_EQ(rightClick(2, 0), form->popmnuEdicion);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.ColSel(), kEsserColumns - 1);
    form->popmnuEdicion->actions()[1]->trigger();
    form->mHayCambiosGrid.clear();
    g.setCurrent(7, 1);
    form->popmnuEdicion->actions()[2]->trigger();
    // The pasted row takes row 2's nine cells exactly, while its number stays 7.
    EXPECT_EQ(row(7), QStringLiteral("7|") + row(2).section(u'|', 1));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    form->mHayCambiosGrid.clear();
    form->popmnuEdicion->actions()[0]->trigger();
    // Cut empties the nine cells and leaves the number.
    EXPECT_EQ(row(7), QStringLiteral("7|||||||||"));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    env.dialogs.shown.clear();
    // With answer 2 to the question about leaving without saving, the form stays open.
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("EstaSeguroDeSalirSinGrabar")});
    EXPECT_TRUE(form->isVisible());

    // Alt+Up on the first row moves nothing but marks the table changed; on row 7 it moves the
    // row, the numbers staying.
    form->mHayCambiosGrid.clear();
    g.setCurrent(1, 2);
    view.setFocus();
    const QString first = row(1);
    // On row 1 there is nothing above to swap with, yet the table is still flagged changed.
    QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(row(1), first);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    g.setCurrent(6, 2);
    const QString sixth = row(6).section(u'|', 1);
    QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
    // Row 6's cells move up into row 5 while the number column stays 5, so only the contents move.
    EXPECT_EQ(row(5), QStringLiteral("5|") + sixth);

    // Delete takes status rows like any other.
    g.setSelection(1, 1, 2, 1);
    // With eight rows after the insert, deleting status rows 1 and 2 leaves six; the former status
    // row 3 becomes row 1, renumbered 1 with its type still starting "3-".
    form->typeButton(gw::TypeButton::Delete)->click();
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.text(1, kEsserColType).left(2), QStringLiteral("3-"));
    EXPECT_EQ(g.text(1, kEsserColNo), QStringLiteral("1"));
    form->mHayCambiosGrid.clear();
}

} // namespace
