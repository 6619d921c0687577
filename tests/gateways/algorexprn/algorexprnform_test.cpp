/*
 * Drives the gateway configuration form end to end. Each test writes the project's data and
 * identifier files, opens the form with optional ini text, works its widgets through QTest or
 * direct calls, and then checks the grids, the dialogs shown and the files a save leaves behind.
 * SetUp seeds an empty project before every test. The helpers read those files back, report which
 * type buttons are shown, choose a character set, and find which popup a right click opened. ok(a,
 * b) answers the save question and then the generate question, with 1 for yes and 2 for no.
 */
#include "core/charset.h"
#include "core/widgets/gridwidget.h"
#include "gateways/algorexprn/algorexprnform.h"
#include "../common/formfixture.h"
#include "gateways/common/modbuspanel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace orv;
using gw::algorexprn::AlgorexPrnForm;

namespace {

// The data file's fixed header lines; writeDat always writes them first and appends the rows after
// them.
constexpr const char* kDatHeader = "PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n";
// An identifiers file holding only this title line means no identifiers; idsTitle() changes only
// its first word to build what a save is expected to write.
constexpr const char* kIdsTitle = "Type\tCat.File\tId.File\tReference Text Id\tText Id to use\tStatus\r\n";

class AlgorexFormTest : public test::FormFixture<AlgorexPrnForm> {
protected:
    // The fixture reads and writes this ini name; ini() returns its contents, which stay empty
    // until a save.
    AlgorexFormTest() : FormFixture(QStringLiteral("AlgorexPrn.ini")) { }

    void SetUp() override
    {
        FormFixture::SetUp();
        // A new project's files: the fixed rows alone, no identifiers, no message on opening.
        writeDat({});
        test::writeAll(projectFile(QStringLiteral("AlgorexPrn.ids")), kIdsTitle);
    }
    // Each line uses '|' between fields, and each field becomes tab-ended before CR LF, so
    // "1|2-Dialer" is written as "1\t2-Dialer\t\r\n".
    void writeDat(const std::vector<QByteArray>& lines)
    {
        QByteArray bytes(kDatHeader);
        for (const QByteArray& line : lines)
            bytes += QByteArray(line).replace('|', '\t') + "\t\r\n";
        test::writeAll(projectFile(QStringLiteral("AlgorexPrn.dat")), bytes);
    }
    QByteArray dat() const { return test::readAll(projectFile(QStringLiteral("AlgorexPrn.dat"))); }
    QByteArray ids() const { return test::readAll(projectFile(QStringLiteral("AlgorexPrn.ids"))); }
    // Grid 0 is the point table and grid 1 the identifiers table, as mGridActual shows when tabs 2
    // and 3 are selected.
    core::GridModel& g(int i) { return form->grid(i).grid(); }
    // The identifiers' title line as a save writes it: the type's title in the language in use.
    QByteArray idsTitle() { return QByteArray(kIdsTitle).replace("Type", tr("Tipo").toLatin1()); }
    // Which of Import, Insert and Delete are shown: '1' or '0' each.
    QString typeButtons() const
    {
        QString s;
        // The characters come in this order: Import, Insert, Delete. isVisibleTo(form) judges each
        // button against the form, so the result does not hang on whether the form window itself
        // is shown.
        for (const gw::TypeButton kind : {gw::TypeButton::Import, gw::TypeButton::Insert, gw::TypeButton::Delete})
            s += form->typeButton(kind)->isVisibleTo(form.get()) ? u'1' : u'0';
        return s;
    }
    void chooseCharSet(const char* caption)
    {
        const int index = form->cboCharSet->findText(QString::fromLatin1(caption));
        // A caption the combo does not list fails the test here, and the helper returns before
        // touching the combo.
        ASSERT_GE(index, 0);
        form->cboCharSet->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
        // signal is emitted by hand.
        emit form->cboCharSet->activated(index);
    }
    QMenu* rightClick(int grid, int row, int col)
    {
        // All four popups are hidden first, so one left open by an earlier click cannot be taken
        // for the one this click opens.
        const QList<QMenu*> menus{form->popmnuEdicion, form->popmnuEnum, form->popmnuSiNo, form->popmnuSts};
        for (QMenu* m : menus)
            m->hide();
        form->grid(grid).onMouseDown(Qt::RightButton, row, col, QPoint(4, 4));
        // Returns the first popup that the click made visible, hidden again, or nullptr when the
        // click opened none.
        for (QMenu* m : menus) {
            if (m->isVisible()) {
                m->hide();
                return m;
            }
        }
        return nullptr;
    }
};

TEST_F(AlgorexFormTest, ANewProjectOpensWithTheDefaultsAndClosesWithoutAQuestion)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("AlgorexPrn"));
    EXPECT_EQ(form->windowTitle(),
              tr("Configuracion") + QStringLiteral(" - AlgorexPrn - Max.") + tr("Puntos") + QStringLiteral("4000"));
    EXPECT_EQ(form->TabStrip1()->tabText(2), QStringLiteral("Identifiers"));
    EXPECT_EQ(form->typeButton(gw::TypeButton::Import)->text(), QStringLiteral("Import EP7&&5..."));
    EXPECT_EQ(form->panel()->txtIp->text(), QStringLiteral("192.168.0.1"));
    EXPECT_TRUE(form->panel()->optRS_TCP[1]->isChecked());
    EXPECT_FALSE(form->panel()->rtu[0].txtSlave->isEnabled());
    EXPECT_EQ(form->panel()->txtTimeout->text(), QStringLiteral("30"));
    EXPECT_EQ(form->cboBaud->currentText(), QStringLiteral("300"));
    EXPECT_EQ(form->cmbBits->currentText(), QStringLiteral("8"));
    EXPECT_FALSE(form->cmbBits->isEnabled());
    EXPECT_FALSE(form->cmbParidad->isEnabled());
    EXPECT_FALSE(form->txtTimeout->isVisibleTo(form.get()));
    EXPECT_EQ(form->cboCharSet->currentText(), QStringLiteral("Western European"));
    // The category list has 34 rows, and the last one, Error, starts with an empty value.
    EXPECT_EQ(form->lvwCatSts->topLevelItemCount(), 34);
    EXPECT_EQ(form->lvwCatSts->topLevelItem(33)->text(0), QStringLiteral("Error"));
    EXPECT_EQ(form->lvwCatSts->topLevelItem(33)->text(1), QString());
    EXPECT_EQ(form->lvwSts->topLevelItemCount(), 3);
    // The title row plus the three fixed rows that the form adds to an empty data file.
    EXPECT_EQ(g(0).Rows(), 4);
    // Only the title row, because SetUp's identifiers file has no entries.
    EXPECT_EQ(g(1).Rows(), 1);
    EXPECT_EQ(typeButtons(), QStringLiteral("000"));
    EXPECT_FALSE(form->cmdOrvanta()->isVisibleTo(form.get()));
    // A fresh open marks nothing as changed, which is why Cancel below closes without a question.
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(static_cast<bool>(form->mHayCambiosGrid));

    // Tab 2 shows Insert, Delete and Import, tab 3 none of them.
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_EQ(typeButtons(), QStringLiteral("111"));
    EXPECT_EQ(form->lblHelp()->text(), tr("ConfPuntos"));
    // mGridActual follows the tab, so commands go to the table that is shown.
    EXPECT_EQ(form->mGridActual(), 0);
    form->TabStrip1()->setCurrentIndex(2);
    EXPECT_EQ(typeButtons(), QStringLiteral("000"));
    EXPECT_EQ(form->mGridActual(), 1);

    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(AlgorexFormTest, OkAsksThenSavesAndGeneratesOnlyWhenAnswered)
{
    open();
    // The fixed rows need addresses before anything is saved.
    g(0).setText(1, 7, QStringLiteral("1"));
    g(0).setText(2, 7, QStringLiteral("2"));
    g(0).setText(3, 7, QStringLiteral("3"));
    // The flag is set by hand, so Ok has a change to save.
    form->mHayCambiosGrid[0] = true;
    const QByteArray datBefore = dat();

    // Answering No leaves everything as it was: the project is not marked modified, the flag stays
    // set, the data file is unchanged and no ini is written.
    ok(2, 0); // "No" at the first question
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("DespuesDeGrabarLosCambios")});
    EXPECT_FALSE(env.services().project.ConfigModificada);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    EXPECT_EQ(dat(), datBefore);
    EXPECT_TRUE(ini().isEmpty());

    // The recorded dialogs are cleared, so texts() lists only this round's questions.
    env.dialogs.shown.clear();
    ok(1, 2); // "Si", then "No" at the generate question
    EXPECT_EQ(env.dialogs.texts(), (QStringList{tr("DespuesDeGrabarLosCambios"), tr("EstaSeguroGenerarFicheroQuenderlin")}));
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.1"));
    // The baud rate is saved as its index with its text, 0 (300), matching the combo's default.
    EXPECT_TRUE(ini().startsWith("[AlgorexPrn]\r\nBaudios=0 (300)\r\n"));
    // The Dialer row is saved with the address 1 that was typed into its AddMB cell.
    EXPECT_TRUE(dat().contains("\r\n1\t2-Dialer\t-\t-\t-\t-\tDialer\t1\t"));
    EXPECT_TRUE(ids().startsWith(idsTitle()));
    // Because the generate question was answered No, no gateway file is written.
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("AlgorexPrn.Orvn"))));
    // A successful save clears the point table's change flag.
    EXPECT_FALSE(form->mHayCambiosGrid[0]);

    env.dialogs.shown.clear();
    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
}

TEST_F(AlgorexFormTest, OkThenGenerateWritesTheGatewayFileOfWhatTheFormHolds)
{
    writeDat({"1|2-Dialer|-|-|-|-|Dialer|1|0|0|0", "2|3-Pwr.Supply|-|-|-|-|PSU|2|0|0|0", "3|4-Battery|-|-|-|-|Bat|3|0|0|0",
              "4|1-Element|5|0|1|2|Hall|10|0|0|1"});
    open();
    ok(1, 1);
    const QStringList texts = env.dialogs.texts();
    // The save question, the generate question and the generation report.
    ASSERT_EQ(texts.size(), 3);
    // The report ends with the file's byte count, which the size check below confirms on disk.
    EXPECT_TRUE(texts[2].startsWith(tr("Puntos") + QStringLiteral("1. \r") + tr("BytesFichero2") + QStringLiteral("322")));
    const QByteArray file = test::readAll(projectFile(QStringLiteral("AlgorexPrn.Orvn")));
    ASSERT_EQ(file.size(), 322);
    EXPECT_EQ(file.mid(4 + 224, 6).toHex(' '), QByteArray("66 00 00 00 09 00")); // key 102, register 9
    // cmdOrvanta is left disabled after the file is generated.
    EXPECT_FALSE(form->cmdOrvanta()->isEnabled());
}

TEST_F(AlgorexFormTest, AFailedWriteStopsBeforeTheGenerateStepAndKeepsTheChanges)
{
    open();
    // With Activa set to the No entry, the fixed rows can be saved without the addresses the
    // earlier test had to give them.
    for (int r = 1; r <= 3; ++r)
        g(0).setText(r, 10, form->points().siNo(0));
    form->mHayCambiosGrid[0] = true;
    // The data file cannot be replaced: a folder stands in its place.
    QFile::remove(projectFile(QStringLiteral("AlgorexPrn.dat")));
    // projectFile(QString()) gives the project folder itself, inside which the folder is created.
    ASSERT_TRUE(QDir(projectFile(QString())).mkdir(QStringLiteral("AlgorexPrn.dat")));
    ok(1, 0);
    const QStringList texts = env.dialogs.texts();
    // The save question and then the write error; the generate question never comes.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith(tr("NoSePuedeGrabar")));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    // The identifiers were written all the same.
    EXPECT_EQ(ids(), idsTitle());
    // The flags are cleared so that closing the form asks nothing.
    form->mHayCambiosGrid.clear();
}

TEST_F(AlgorexFormTest, TheCharacterSetSelectsItsEntryAndAlignsTheTextColumns)
{
    // An unknown CharSet value falls back to Western European with set 0 and counts as no change.
    open("[AlgorexPrn]\r\nCharSet=999\r\n");
    EXPECT_EQ(form->cboCharSet->currentText(), QStringLiteral("Western European"));
    EXPECT_EQ(form->mCharSet, 0);
    EXPECT_FALSE(form->mHayCambiosConexion);

    chooseCharSet("Arabic");
    // Choosing Arabic sets 178, marks the connection as changed, right-aligns the text columns (6
    // in the points, 4 in the identifiers) and passes the set to both grids.
    EXPECT_EQ(form->mCharSet, 178);
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_EQ(g(0).colAlignment(6), core::GridModel::RightCenter);
    EXPECT_EQ(g(1).colAlignment(4), core::GridModel::RightCenter);
    EXPECT_EQ(form->grid(0).charSet(), 178);
    // Greek, set 161, puts both text columns back to left alignment.
    chooseCharSet("Greek");
    EXPECT_EQ(g(0).colAlignment(6), core::GridModel::LeftCenter);
    EXPECT_EQ(g(1).colAlignment(4), core::GridModel::LeftCenter);
    EXPECT_EQ(form->grid(1).charSet(), 161);
    // The flag is cleared so that closing the form asks nothing.
    form->mHayCambiosConexion = false;
}

// Enter takes the value box into the selected row: its leading number when it fits 16 bits.
TEST_F(AlgorexFormTest, CategoryStatusValuesAndStatusCharacters)
{
    // C1S2 fills the value of category row 1, and STS2txt fills the character of status row 1.
    open("[AlgorexPrn]\r\nC1S2=7\r\nSTS2txt=#\r\n");
    QTreeWidgetItem* row = form->lvwCatSts->topLevelItem(1);
    form->lvwCatSts->setCurrentItem(row);
    EXPECT_EQ(form->txtEstado->text(), QStringLiteral("7"));
    struct Case {
        const char* typed;
        const char* value;
    };
    // The box takes four characters: typing 40000 gives 4000.
    const Case cases[] = {{"-1", "-1"}, {"abc", "0"}, {"12x", "12"}, {"2.5", "2"}, {"40000", "4000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->txtEstado->setFocus();
        // Selecting all first makes each case replace the box's text instead of adding to it.
        form->txtEstado->selectAll();
        QTest::keyClicks(form->txtEstado, QString::fromLatin1(c.typed));
        QTest::keyClick(form->txtEstado, Qt::Key_Return);
        EXPECT_EQ(row->text(2), QString::fromLatin1(c.value));
        EXPECT_EQ(form->txtEstado->text(), QString::fromLatin1(c.value));
    }
    EXPECT_TRUE(form->mHayCambiosConexion);
    // Typed without Enter: the row keeps its value.
    form->txtEstado->selectAll();
    QTest::keyClicks(form->txtEstado, QStringLiteral("5"));
    EXPECT_EQ(row->text(2), QStringLiteral("4000"));
    // A click on the row already selected shows its value again.
    form->lvwCatSts->scrollToItem(row);
    // The list is narrower than its columns: the click goes to the row's first cell.
    QTest::mouseClick(form->lvwCatSts->viewport(), Qt::LeftButton, {},
                      QPoint(8, form->lvwCatSts->visualItemRect(row).center().y()));
    EXPECT_EQ(form->txtEstado->text(), QStringLiteral("4000"));

    // The status characters: the row's character comes into the box; a blank is stored empty.
    form->lvwSts->setCurrentItem(form->lvwSts->topLevelItem(1));
    EXPECT_EQ(form->txtSts->text(), QStringLiteral("#"));
    form->txtSts->setFocus();
    form->txtSts->selectAll();
    QTest::keyClicks(form->txtSts, QStringLiteral(" "));
    QTest::keyClick(form->txtSts, Qt::Key_Return);
    EXPECT_EQ(form->lvwSts->topLevelItem(1)->text(1), QString());
    EXPECT_TRUE(form->isVisible()); // Enter went no further than the box

    // Activa is set to No on the fixed rows, so the save below can go ahead.
    for (int r = 1; r <= 3; ++r)
        g(0).setText(r, 10, form->points().siNo(0));
    ok(1, 2);
    // Category values, status characters and the category names (as CAT entries) are all written
    // to the ini.
    EXPECT_TRUE(ini().contains("\r\nC1S2=4000\r\n"));
    EXPECT_TRUE(ini().contains("\r\nSTS2txt=\r\n"));
    EXPECT_TRUE(ini().contains("\r\nCAT12=Error\r\n"));
}

TEST_F(AlgorexFormTest, PointTableKeysMenusAndRowCommands)
{
    open();
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget& view = form->grid(0);
    core::GridModel& t = g(0);

    // Insert below row 2: an element row at row 3, the old rows 3 renumbered.
    t.setCurrent(2, 1);
    form->typeButton(gw::TypeButton::Insert)->click();
    ASSERT_EQ(t.Rows(), 5);
    EXPECT_EQ(t.text(3, 0), QStringLiteral("3"));
    EXPECT_EQ(t.text(3, 1), QStringLiteral("1-Element"));
    // A new element row's defaults are the first entry of column 8, 0-Ana in column 9 and Yes in
    // column 10.
    EXPECT_EQ(t.text(3, 8), form->points().es(0));
    EXPECT_EQ(t.text(3, 9), QStringLiteral("0-Ana"));
    EXPECT_EQ(t.text(3, 10), form->points().siNo(1));
    EXPECT_EQ(t.text(4, 0), QStringLiteral("4"));
    EXPECT_EQ(t.text(4, 1), QStringLiteral("4-Battery"));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    // The flags are cleared, so the checks below see only what each key does.
    form->mHayCambiosGrid.clear();

    struct KeyCase {
        const char* name;
        int col;
        Qt::Key key;
        bool editorOpens;
        const char* after; // the cell afterwards
    };
    const QString si = form->points().siNo(1);
    const KeyCase keys[] = {
        {"a digit in AddMB opens the editor", 7, Qt::Key_7, true, ""},
        {"a letter in AddMB does nothing", 7, Qt::Key_B, false, ""},
        {"a digit in the type does nothing", 1, Qt::Key_1, false, "1-Element"},
        {"a letter in Area does nothing", 2, Qt::Key_A, false, ""},
        {"a digit in Area opens the editor", 2, Qt::Key_4, true, ""},
        {"a letter in the description opens the editor", 6, Qt::Key_H, true, ""},
        {"5 in Activa does nothing", 10, Qt::Key_5, false, nullptr},
        {"0 in Activa sets 0-No at once", 10, Qt::Key_0, false, nullptr},
    };
    for (const KeyCase& c : keys) {
        SCOPED_TRACE(c.name);
        t.setCurrent(3, c.col);
        view.setFocus();
        QTest::keyClick(&view, c.key);
        EXPECT_EQ(view.txtEdit().isShown(), c.editorOpens);
        if (c.editorOpens)
            QTest::keyClick(&view.txtEdit(), Qt::Key_Escape);
        if (c.after) {
            EXPECT_EQ(t.text(3, c.col), QString::fromLatin1(c.after));
        }
    }
    // Only the 0 key changed Activa; the earlier 5 left it as it was.
    EXPECT_EQ(t.text(3, 10), form->points().siNo(0));
    form->mHayCambiosGrid.clear();
    t.setCurrent(3, 10);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_1);
    EXPECT_EQ(t.text(3, 10), si);
    // Typing 1 in Activa gives Yes and marks the table changed.
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // Right clicks go by the current column.
    t.setCurrent(3, 3);
    t.setSelection(1, 3, 3, 3);
    // The point table has seven columns: the row number, the type, four address fields and a
    // description.
    EXPECT_EQ(rightClick(0, 4, 3), form->popmnuEnum);
    EXPECT_EQ(t.selTop(), 1); // several rows stay selected
    EXPECT_EQ(t.selBottom(), 3);
    EXPECT_EQ(rightClick(0, 4, 5), nullptr);
    t.setCurrent(1, 10);
    // The Yes/No popup is for the Activa column.
    EXPECT_EQ(rightClick(0, 2, 10), form->popmnuSiNo);
    EXPECT_EQ(t.Row(), 2); // a single row follows the pointer
    // The first Yes/No entry writes No into the row under the pointer.
    form->mnuSiNo[0]->trigger();
    EXPECT_EQ(t.text(2, 10), form->points().siNo(0));
    t.setCurrent(1, 6);
    // Column 8 opens no popup, even though the click moves the current cell there.
    EXPECT_EQ(rightClick(0, 3, 8), nullptr);
    EXPECT_EQ(t.Row(), 3); // the cell under the pointer becomes current
    EXPECT_EQ(t.Col(), 8);
    EXPECT_EQ(rightClick(0, 2, 0), form->popmnuEdicion);
    EXPECT_EQ(t.Row(), 2);
    // The popup on column 0 selects the row out to column 10, the last column.
    EXPECT_EQ(t.ColSel(), 10);

    // Enumerating AddMB from 3999 over three rows: 3999, 4000, 0.
    t.setCurrent(1, 7);
    ASSERT_EQ(rightClick(0, 1, 7), form->popmnuEnum);
    t.setSelection(1, 7, 3, 7);
    // The queued answers are taken in order, first the start value and then the step.
    env.dialogs.answerInput(QStringLiteral("3999"));
    env.dialogs.answerInput(QStringLiteral("1"));
    form->mnuEnum->trigger();
    EXPECT_EQ(t.text(1, 7), QStringLiteral("3999"));
    EXPECT_EQ(t.text(2, 7), QStringLiteral("4000"));
    EXPECT_EQ(t.text(3, 7), QStringLiteral("0"));

    // Cut marks the table changed, so a close asks before dropping it.
    form->mHayCambiosGrid.clear();
    t.setCurrent(3, 1);
    // The first entry of the edit popup is Cut.
    form->popmnuEdicion->actions()[0]->trigger();
    EXPECT_EQ(t.text(3, 1), QString());
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // Deleting every row leaves the title row; Insert then makes row 1 an element row.
    t.setSelection(1, 1, t.Rows() - 1, 10);
    // The selection runs from row 1 to the last row across columns 1 to 10.
    form->typeButton(gw::TypeButton::Delete)->click();
    EXPECT_EQ(t.Rows(), 1);
    form->typeButton(gw::TypeButton::Insert)->click();
    ASSERT_EQ(t.Rows(), 2);
    EXPECT_EQ(t.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(t.text(1, 1), QStringLiteral("1-Element"));
    form->mHayCambiosGrid.clear();
}

TEST_F(AlgorexFormTest, TheIdentifiersTableLoadsEditsAndSavesItsFile)
{
    // The first line is a title that the save replaces. The short row "2\t3" loads with empty
    // cells, and the fields past the sixth are dropped.
    test::writeAll(projectFile(QStringLiteral("AlgorexPrn.ids")), QByteArray("old title\r\n")
                                                                      + "1\t1\t10\tFire\t Fuego \t1-Alarm\r\n" + "2\t3\r\n"
                                                                      + "7\t1\t2\t3\t4\t5-Drift\textra\tmore\r\n");
    open();
    form->TabStrip1()->setCurrentIndex(2);
    core::GridWidget& view = form->grid(1);
    core::GridModel& t = g(1);
    ASSERT_EQ(t.Rows(), 4);
    // Blanks around a text are kept on load; the save trims them, as the last check shows.
    EXPECT_EQ(t.text(1, 4), QStringLiteral(" Fuego "));
    EXPECT_EQ(t.text(2, 1), QStringLiteral("3"));
    EXPECT_EQ(t.text(2, 5), QString());
    EXPECT_EQ(t.text(3, 5), QStringLiteral("5-Drift"));

    // Only column 4 takes typing.
    t.setCurrent(2, 3);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_X);
    EXPECT_FALSE(view.txtEdit().isShown());
    t.setCurrent(2, 4);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_A);
    ASSERT_TRUE(view.txtEdit().isShown());
    QTest::keyClicks(&view.txtEdit(), QStringLiteral("la"));
    QTest::keyClick(&view.txtEdit(), Qt::Key_Return);
    EXPECT_EQ(t.text(2, 4), QStringLiteral("ala"));
    EXPECT_TRUE(form->mHayCambiosGrid[1]);

    // The category menu opens on the Status column only once it is current.
    t.setCurrent(1, 4);
    // The first right click only moves the current cell to the Status column.
    EXPECT_EQ(rightClick(1, 2, 5), nullptr);
    EXPECT_EQ(t.Row(), 2);
    EXPECT_EQ(t.Col(), 5);
    t.setSelection(1, 5, 3, 5);
    EXPECT_EQ(rightClick(1, 2, 5), form->popmnuSts);
    // The third status entry writes 3-Fault into every selected row.
    form->mnuSts[2]->trigger();
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(t.text(r, 5), QStringLiteral("3-Fault"));

    for (int r = 1; r <= 3; ++r)
        g(0).setText(r, 10, form->points().siNo(0));
    ok(1, 2);
    // The title is rewritten in the language in use, " Fuego " is saved trimmed, and the typed
    // text appears in row 2.
    EXPECT_EQ(ids(), idsTitle() + "1\t1\t10\tFire\tFuego\t3-Fault\r\n2\t3\t\t\tala\t3-Fault\r\n7\t1\t2\t3\t4\t3-Fault\r\n");
}

TEST_F(AlgorexFormTest, AMissingIdentifiersFileWarnsAndTheSaveWritesTheTitleLine)
{
    QFile::remove(projectFile(QStringLiteral("AlgorexPrn.ids")));
    open();
    // The missing file produces one warning, and the form still opens with only the title row.
    ASSERT_EQ(env.dialogs.texts().size(), 1);
    EXPECT_TRUE(env.dialogs.texts().front().startsWith(tr("NoSeEncuentraFicheroConf")));
    EXPECT_EQ(g(1).Rows(), 1);
    for (int r = 1; r <= 3; ++r)
        g(0).setText(r, 10, form->points().siNo(0));
    ok(1, 2);
    EXPECT_EQ(ids(), idsTitle());
}

// Cells keep the file's bytes; the grids show them through the chosen set, and a save writes back
// the bytes it did not edit whatever set was chosen meanwhile.
TEST_F(AlgorexFormTest, PanelTextsAreShownThroughTheSetAndSavedByteForByte)
{
    const QByteArray hebrew("\xF9\xEC\xE5\xED");      // shalom in Windows-1255
    const QByteArray japanese("\x93\xFA\x96\x7B");    // nihon in Shift_JIS
    const QByteArray undecodable("\xFD\xFE\xA0\x80"); // no characters of Shift_JIS
    writeDat({"1|2-Dialer|-|-|-|-|Dialer|1|0|0|1", "2|3-Pwr.Supply|-|-|-|-|PSU|2|0|0|1", "3|4-Battery|-|-|-|-|Bat|3|0|0|1",
              "4|1-Element|1|0|1|1|" + hebrew + "|4|0|0|1", "5|1-Element|1|0|1|2|" + japanese + "|5|0|0|1",
              "6|1-Element|1|0|1|3|" + undecodable + "|6|0|0|1"});
    test::writeAll(projectFile(QStringLiteral("AlgorexPrn.ids")),
                   QByteArray(kIdsTitle) + "1\t1\t1\tx\t" + hebrew + "\t1-Alarm\r\n");
    // CharSet 177 selects the Hebrew entry.
    open("[AlgorexPrn]\r\nCharSet=177\r\n");
    EXPECT_EQ(form->cboCharSet->currentText(), QStringLiteral("Hebrew"));
    EXPECT_EQ(form->grid(0).shownText(4, 6), QStringLiteral("\u05E9\u05DC\u05D5\u05DD"));
    EXPECT_EQ(form->grid(1).shownText(1, 4), QStringLiteral("\u05E9\u05DC\u05D5\u05DD"));
    chooseCharSet("Japanese");
    EXPECT_EQ(form->grid(0).shownText(5, 6), QStringLiteral("\u65E5\u672C"));
    // Switching back and forth must not re-encode the cells, which still hold the file's bytes.
    chooseCharSet("Hebrew");
    chooseCharSet("Japanese");
    ok(1, 2);
    const QByteArray saved = dat();
    for (const QByteArray& bytes : {hebrew, japanese, undecodable}) {
        SCOPED_TRACE(bytes.toHex().constData());
        EXPECT_TRUE(saved.contains("\t" + bytes + "\t"));
    }
    EXPECT_TRUE(ids().contains("\t" + hebrew + "\t"));
    // Japanese, the last set chosen, is saved as 128.
    EXPECT_TRUE(ini().contains("\r\nCharSet=128\r\n"));
}

} // namespace
