/*
 * Drives both layouts of the gateway's configuration dialog through a shared form fixture,
 * checking what they show, what they change and what they write. Each test writes a points data
 * file into the project, opens a form of one variant over it, and works it with simulated clicks,
 * keys and menu actions. It then checks the grid, the pending-change flags, the dialogs shown and
 * the files on disk. Answers to the form's questions are queued on env.dialogs before the action
 * that asks them, in the order they come: 1 is the yes button, 2 is no, and 0 is a box closed
 * without a button. Tests call clearChanges before they end so that closing a form raises no
 * question.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/cerberus/cerberusconnectiontab.h"
#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberusform.h"
#include "gateways/cerberus/cerberustype.h"
#include "testenv.h"

#include "core/twips.h"
#include "gateways/cerberus/cerberuscodes.h"
#include "tests/gateways/cerberus/cerberusgolden.h"
#include "tests/gateways/common/formfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::cerberus::CerberusForm;
using gw::cerberus::Variant;

namespace {

// W data version: a header of protocol, version and field count, a tab-separated title row, then
// four records, each ending with a tab before CRLF. The first record is a fixed row. The first
// test expects the W form to show this file as one title row, two fixed rows and three points.
const QByteArray kDataW = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\n"
                          "N\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                          "1\t1 Comunication error with Cerberus\t-\t-\t-\tComms\t8\t0-Ent\t0-Ana\t1-Si\t\r\n"
                          "2\t1501\tA\t12\t0010\tp1\t20\t0-Ent\t1-Dig\t1-Si\t\r\n"
                          "3\t1502\tA\t12\t0002\tp2\t21\t1-Sal\t1-Dig\t1-Si\t\r\n"
                          "4\t1601\tB\t3\t0001\tz\t30\t0-Ent\t1-Dig\t1-Si\t\r\n";

// Both fixed rows and six points of one station, rows 3..8.
const QByteArray kDataGrid = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\n"
                             "N\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                             "1\t1 x\t-\t-\t-\tComms\t8\t0-Ent\t0-Ana\t1-Si\t\r\n"
                             "2\t2 x\t-\t-\t-\tSync\t9\t1-Sal\t0-Ana\t1-Si\t\r\n"
                             "3\t1501\tA\t12\t0010\tp1\t20\t0-Ent\t1-Dig\t1-Si\t\r\n"
                             "4\t1502\tA\t12\t0002\tp2\t21\t1-Sal\t1-Dig\t1-Si\t\r\n"
                             "5\t1601\tB\t3\t0001\tp3\t30\t0-Ent\t1-Dig\t1-Si\t\r\n"
                             "6\t1501\tA\t13\t0011\tp4\t22\t0-Ent\t1-Dig\t0-No\t\r\n"
                             "7\t1501\tA\t14\t0012\tp5\t23\t0-Ent\t1-Dig\t0-No\t\r\n"
                             "8\t1501\tA\t15\t0013\tp6\t24\t0-Ent\t1-Dig\t0-No\t\r\n";

// Returns data with the W version string replaced by `version`. Because `data` is taken by value,
// replace works on the local copy and the caller's array is left as it was.
QByteArray withVersion(QByteArray data, const char* version)
{
    return data.replace("RUZ.2.0", version);
}

// Fixture for one form at a time. `form` is replaced on each open, and the helpers below reach
// into its grid and its change flags.
class CerberusForms : public test::FormFixture<CerberusForm> {
protected:
    // The fixture is given the layout's settings file name; the tests check for this same file to
    // see whether OK saved anything.
    CerberusForms() : FormFixture(QStringLiteral("CerberusMK7022.ini")) { }

    // Protocols are loaded and the current one is set to 16, the same number the data headers
    // carry, before any form is built.
    void SetUp() override
    {
        FormFixture::SetUp();
        env.services().protocols.CargaProtocolos();
        env.services().project.ProtocoloActual = 16;
    }

    // A new form of the layout over `data` (kept when empty), shown and active.
    void open(Variant variant, const QByteArray& data = kDataGrid)
    {
        // The old form is destroyed first, so it is gone before its data file is rewritten and a
        // new form reads it.
        form.reset();
        // The plain variant gets the version rewritten to RUZ.1.0, so the same grid data reaches
        // it under the plain version rather than the W one.
        if (!data.isEmpty())
            test::writeAll(projectFile(QStringLiteral("CerberusMK7022.dat")),
                           variant == Variant::W ? data : withVersion(data, "RUZ.1.0"));
        // The lambda captures by reference, which holds only because openMade calls it before open
        // returns.
        openMade([&] { return new CerberusForm(env.services(), variant); });
    }
    core::GridWidget& view() { return *form->grid(); }
    core::GridModel& g() { return form->grid()->grid(); }
    // Grid rows count the fixed rows and the view's model does not, so FixedRows is subtracted.
    // For example, if FixedRows is 1, grid row 3 is model row 2.
    QRect cellRect(int row, int col) { return view().visualRect(view().model()->index(row - core::GridModel::FixedRows, col)); }
    // A right click as the mouse gives it: on a cell, or on the title row for row 0. Returns
    // the menu it opened (hidden again), nullptr for none.
    QMenu* rightClick(int row, int col)
    {
        // Row 0 is the title row, so the click goes to the header: 5 pixels into the column's
        // section, halfway down its height.
        if (row == 0) {
            QHeaderView* h = view().horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::RightButton, {}, QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
        } else {
            QTest::mouseClick(view().viewport(), Qt::RightButton, {}, cellRect(row, col).center());
        }
        // The form records the last menu it popped up. The menu is checked to be visible and then
        // hidden, so the form is left without an open menu.
        QMenu* shown = form->lastPopup();
        if (shown) {
            EXPECT_TRUE(shown->isVisible());
            shown->hide();
        }
        return shown;
    }
    void doubleClick(int row, int col) { QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, cellRect(row, col).center()); }
    // The current cell and the focus are set before the key, so the key reaches the grid's
    // handling for that cell.
    void typeOnGrid(int row, int col, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        g().setCurrent(row, col);
        view().setFocus();
        QTest::keyClick(&view(), key, modifiers);
    }
    // Texts of column `col` from row `first` to row `last`, both included.
    QStringList column(int col, int first, int last)
    {
        QStringList l;
        for (int r = first; r <= last; ++r)
            l << g().text(r, col);
        return l;
    }
    // Column 0, the row number, is skipped, so a pasted row can be compared with the copied one
    // wherever each stands.
    QStringList rowCells(int row)
    {
        QStringList l;
        for (int c = 1; c < g().Cols(); ++c)
            l << g().text(row, c);
        return l;
    }
    // True while either connection settings or grid edits are pending.
    bool changed() const { return form->mHayCambiosConexion || form->mHayCambiosGrid; }
    // Drops every pending change, so the form closes without asking about unsaved work.
    void clearChanges()
    {
        form->mHayCambiosConexion = false;
        form->mHayCambiosGrid.clear();
    }
};

// The type's row opens the plain form by default and the W form for the W data version; each
// loads its settings and points and names itself by its capacity.
TEST_F(CerberusForms, TheRowOpensEachLayoutWithItsCaption)
{
    test::writeAll(projectFile(QStringLiteral("CerberusMK7022.dat")), kDataW);
    // The registered type row supplies both factories; altDataVersion is the data version that
    // selects the W form.
    const shell::GatewayType row = gw::cerberus::cerberusType();
    ASSERT_TRUE(row.createForm && row.createAltForm);
    EXPECT_EQ(row.altDataVersion, QStringLiteral("RUZ.2.0"));
    // Each form is built from a context over the same services and owned by a unique_ptr, so it is
    // destroyed at the end of the test.
    const std::unique_ptr<QDialog> w(row.createAltForm(shell::GatewayContext(env.services())));
    auto* wForm = qobject_cast<CerberusForm*>(w.get());
    ASSERT_NE(wForm, nullptr);
    EXPECT_EQ(wForm->variant(), Variant::W);
    EXPECT_EQ(wForm->windowTitle(),
              env.services().Traduce(QStringLiteral("ConfCerbMK7022")) + QStringLiteral(" - Max.Puntos 6000 - Writes enabled"));
    // The two fixed rows and the three points of the data file.
    EXPECT_EQ(wForm->grid()->grid().Rows(), 1 + 2 + 3);
    // A form that has only loaded its file has nothing pending.
    EXPECT_FALSE(wForm->mHayCambiosConexion || wForm->mHayCambiosGrid);

    const std::unique_ptr<QDialog> plain(row.createForm(shell::GatewayContext(env.services())));
    auto* plainForm = qobject_cast<CerberusForm*>(plain.get());
    ASSERT_NE(plainForm, nullptr);
    EXPECT_EQ(plainForm->variant(), Variant::Plain);
    // The plain caption names a capacity of 5000 points and no writes suffix.
    EXPECT_TRUE(plainForm->windowTitle().endsWith(QStringLiteral(" - Max.Puntos 5000")));
}

// OK saves the settings and the points and writes the file the writer makes of what was saved;
// answered No it writes nothing and keeps the changes pending.
TEST_F(CerberusForms, OkSavesThenGeneratesTheLayoutsFile)
{
    test::writeAll(projectFile(QStringLiteral("CerberusMK7022.dat")), kDataW);
    CerberusForm w(env.services(), Variant::W);
    // A pending connection change gives OK something to save.
    w.mHayCambiosConexion = true;

    // With No queued for the save question, OK must leave both the settings file and the pending
    // flag as they were.
    env.dialogs.answer(2); // No to saving
    w.cmdAceptar()->click();
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("CerberusMK7022.ini"))));
    EXPECT_TRUE(w.mHayCambiosConexion);

    // An empty row is dropped before the check; the others are saved and generated.
    core::GridModel& grid = w.grid()->grid();
    // One row is appended with every cell empty. The check drops it, so the count is back to 1 + 2
    // + 3 at the end.
    grid.setRows(grid.Rows() + 1);
    env.dialogs.shown.clear();
    // Yes to saving, then Yes to generating. The third dialog shown is the summary that OK reports
    // afterwards.
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    w.cmdAceptar()->click();
    EXPECT_FALSE(w.mHayCambiosConexion || w.mHayCambiosGrid);
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_EQ(grid.Rows(), 1 + 2 + 3);
    // On failure the message lists every dialog text, joined by '|'.
    ASSERT_EQ(env.dialogs.shown.size(), 3u) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(env.dialogs.shown[2].text.startsWith(QStringLiteral("Puntos 15. \r"))) // 7 + 1 + 3 records, 1, 4
        << env.dialogs.shown[2].text.toStdString();

    // The expected image is recomputed from the settings as saved and from the grid as left after
    // the drop, so the file must match the writer's own output.
    const auto saved = gw::cerberus::CerberusSettings::load(env.services().settings, Variant::W);
    const auto expected = gw::cerberus::cerberusFile(saved, grid, 0, env.clock.now());
    ASSERT_EQ(expected.outcome, gw::cerberus::CerberusImage::Ready);
    const QByteArray file = test::readAll(projectFile(QStringLiteral("CerberusMK7022.Orvn")));
    // The first four bytes of the written file are left out of the comparison; the rest must equal
    // the writer's content.
    EXPECT_EQ(file.mid(4), expected.content.bytes());
}

// The list shows the stored set; one it lacks is shown as Western European, with nothing to
// save. Every choice is a change; Hebrew and Arabic put the descriptions to the right.
TEST_F(CerberusForms, TheCharacterSetListFollowsTheStoredSet)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* shown;
        int number;
    };
    // Each case gives the stored CharSet value (none for the last), the caption the list should
    // show, and the number mCharSet should report.
    const Case kCases[] = {
        {"a stored set is selected", "204", "Russian", 204},
        {"a set the list lacks shows Western European", "999", "Western European", 0},
        {"no stored set is Western European", nullptr, "Western European", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The settings file is removed, so a case writes its own CharSet or leaves none stored.
        QFile::remove(projectFile(QStringLiteral("CerberusMK7022.ini")));
        if (c.stored)
            test::writeAll(projectFile(QStringLiteral("CerberusMK7022.ini")),
                           QByteArray("[CerberusMK7022]\r\nCharSet=") + c.stored + "\r\n");
        open(Variant::W);
        EXPECT_EQ(form->cboCharSet->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(form->mCharSet(), c.number);
        // Falling back to Western European when the set is missing or unknown is not counted as a
        // change.
        EXPECT_FALSE(changed());
        env.dialogs.shown.clear();
        // With nothing pending, Cancel closes at once without a question.
        form->cmdCancelar()->click();
        EXPECT_TRUE(env.dialogs.shown.empty());
        EXPECT_FALSE(form->isVisible());
    }

    // The points tab is brought up so that the grid and its editor can be clicked.
    form->TabStrip1()->setCurrentIndex(1);
    // Where the editor puts its text on screen: a right-to-left editor turns logical sides round.
    const auto shownAlignment = [this] {
        return QStyle::visualAlignment(view().txtEdit().layoutDirection(), view().txtEdit().alignment());
    };
    const auto choose = [this](const char* caption) {
        clearChanges();
        const int index = form->cboCharSet->findText(QString::fromLatin1(caption));
        form->cboCharSet->setCurrentIndex(index);
        // Setting the index alone does not emit activated in Qt, so the signal is emitted by hand
        // to act as the user's choice.
        emit form->cboCharSet->activated(index);
        EXPECT_TRUE(form->mHayCambiosConexion) << caption;
    };
    // For both sets, the description column is right-aligned and the cell editor shows its text at
    // the right.
    for (const char* set : {"Hebrew", "Arabic"}) {
        SCOPED_TRACE(set);
        choose(set);
        EXPECT_EQ(g().colAlignment(gw::cerberus::kColDescription), core::GridModel::RightCenter);
        doubleClick(3, gw::cerberus::kColDescription);
        ASSERT_TRUE(view().txtEdit().isShown());
        EXPECT_TRUE(shownAlignment() & Qt::AlignRight);
        // Escape closes the editor before the next set is chosen.
        QTest::keyClick(&view().txtEdit(), Qt::Key_Escape);
    }
    // Choosing Greek puts the column back to the left and sets the number to 161.
    choose("Greek");
    EXPECT_EQ(g().colAlignment(gw::cerberus::kColDescription), core::GridModel::LeftCenter);
    EXPECT_EQ(form->mCharSet(), 161);
    doubleClick(3, gw::cerberus::kColDescription);
    EXPECT_TRUE(shownAlignment() & Qt::AlignLeft);
    QTest::keyClick(&view().txtEdit(), Qt::Key_Escape);
    // Choosing a set and Escape in the editor are both changes, so they are dropped before the
    // form is closed.
    clearChanges();
}

// Descriptions typed on a Russian panel are its bytes: they show as Cyrillic and are saved as
// they were read.
TEST_F(CerberusForms, CyrillicDescriptionsKeepTheirBytes)
{
    QByteArray data = kDataGrid;
    data.replace("\tp1\t", "\t\xcf\xf0\xe8\xe2\xe5\xf2\t"); // "Привет" in windows-1251
    // The stored set is 204, which the list shows as Russian, so the description bytes are read in
    // that set.
    test::writeAll(projectFile(QStringLiteral("CerberusMK7022.ini")), "[CerberusMK7022]\r\nCharSet=204\r\n");
    open(Variant::W, data);
    EXPECT_EQ(form->cboCharSet->currentText(), QStringLiteral("Russian"));
    EXPECT_EQ(view().shownText(3, gw::cerberus::kColDescription), QStringLiteral("Привет"));
    // A grid change is marked so that OK saves the data file.
    form->mHayCambiosGrid[0] = true;
    // Yes to saving and No to generating, so the data file is rewritten and no gateway file is
    // made.
    env.dialogs.answer(1);
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    EXPECT_FALSE(changed());
    // The description's bytes come back into the file exactly as they were read.
    EXPECT_TRUE(test::readAll(projectFile(QStringLiteral("CerberusMK7022.dat"))).contains("\t\xcf\xf0\xe8\xe2\xe5\xf2\t"));
}

// The bar and the note of each layout; the points tab's controls are shown there alone, and a
// click on the tab already shown changes nothing.
TEST_F(CerberusForms, TabsShowTheirControls)
{
    using gw::TypeButton;
    struct Case {
        const char* name;
        Variant variant;
        // Buttons the layout has on its bar, followed by buttons it must not create at all.
        std::vector<TypeButton> buttons;
        std::vector<TypeButton> absent;
    };
    const Case kCases[] = {
        {"W",
         Variant::W,
         {TypeButton::Import, TypeButton::Up, TypeButton::Down, TypeButton::Insert, TypeButton::Delete},
         {TypeButton::Report}},
        {"plain",
         Variant::Plain,
         {TypeButton::Report, TypeButton::Insert, TypeButton::Delete},
         {TypeButton::Import, TypeButton::Up, TypeButton::Down}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        open(c.variant);
        // The time label and the character set list exist only in the W layout.
        EXPECT_EQ(form->lblTime != nullptr, c.variant == Variant::W);
        EXPECT_EQ(form->cboCharSet != nullptr, c.variant == Variant::W);
        for (const TypeButton b : c.absent)
            EXPECT_EQ(form->typeButton(b), nullptr);
        // Checks whether every listed button, and the set list where it exists, is visible within
        // the form.
        const auto shown = [&](bool expected) {
            for (const TypeButton b : c.buttons)
                EXPECT_EQ(form->typeButton(b)->isVisibleTo(form.get()), expected);
            if (form->cboCharSet) {
                EXPECT_EQ(form->cboCharSet->isVisibleTo(form.get()), expected);
            }
        };
        // A form opens on its first tab, where the points controls are hidden.
        shown(false);
        QTabBar* bar = form->TabStrip1()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        shown(true);
        EXPECT_EQ(form->lblHelp()->text(), tr("ConfPuntos"));
        // The note is set by hand and a second click on the already shown tab must leave it in
        // place.
        form->setHelp(QStringLiteral("kept"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("kept"));
        shown(true);
        EXPECT_FALSE(changed());
    }
    // The plain report asks to save first while something is pending, and is silent otherwise.
    env.dialogs.shown.clear();
    // After the loop the form is the plain one, the last case. With nothing pending, its report
    // opens no question.
    form->typeButton(TypeButton::Report)->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    form->mHayCambiosGrid[0] = true;
    form->typeButton(TypeButton::Report)->click();
    // A pending grid change makes the report ask for the changes to be saved first.
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("PrimeroDebeGrabarLosCambios")});
    clearChanges();
}

// OK's questions: No, or a box closed without a button, stops where it was asked.
TEST_F(CerberusForms, OkStopsAtEachQuestionAnsweredNo)
{
    const QString ini = projectFile(QStringLiteral("CerberusMK7022.ini"));
    const QString dat = projectFile(QStringLiteral("CerberusMK7022.dat"));
    const QString orvn = projectFile(QStringLiteral("CerberusMK7022.Orvn"));
    struct Case {
        const char* name;
        int save;
        int generate; // -1: not asked
        bool saved;
    };
    // The save and generate answers of each case, and whether the settings file should exist
    // afterwards.
    const Case kCases[] = {
        {"No to saving writes nothing", 2, -1, false},
        {"saving closed without a button writes nothing", 0, -1, false},
        {"No to generating saves the files alone", 1, 2, true},
        {"generating closed without a button saves the files alone", 1, 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini);
        open(Variant::W);
        // The data file as written by open, so a case that saves nothing can check it is
        // untouched.
        const QByteArray before = test::readAll(dat);
        form->mHayCambiosConexion = true;
        env.dialogs.shown.clear();
        env.dialogs.answer(c.save);
        // The generate answer is queued only when the save answer lets OK go on to ask it.
        if (c.generate >= 0)
            env.dialogs.answer(c.generate);
        form->cmdAceptar()->click();
        EXPECT_EQ(env.dialogs.shown.size(), c.generate >= 0 ? 2u : 1u);
        EXPECT_EQ(QFile::exists(ini), c.saved);
        // No case answers Yes to generating, so the gateway file is never written.
        EXPECT_FALSE(QFile::exists(orvn));
        // A saved form has nothing pending; a refused save keeps the connection change.
        EXPECT_EQ(changed(), !c.saved);
        if (!c.saved) {
            EXPECT_EQ(test::readAll(dat), before);
            clearChanges();
        }
        // Saved or not, nothing is pending now: Salir closes without a question.
        env.dialogs.shown.clear();
        form->cmdCancelar()->click();
        EXPECT_TRUE(env.dialogs.shown.empty());
        EXPECT_FALSE(form->isVisible());
    }
}

// Before the check, rows without any text are dropped and the others numbered again; a row
// the check refuses is shown with its message.
TEST_F(CerberusForms, OkDropsEmptyRowsThenChecks)
{
    open(Variant::W);
    // Two empty rows are inserted at row 4, making rows 1..10, with the original rows 4..8 moving
    // to 6..10.
    g().insertRows(4, 2); // two empty rows after row 3
    // Row 5, the second inserted row, gets text, so only row 4 is empty and dropped, leaving 9
    // rows; the kept row becomes row 4.
    g().setText(5, gw::cerberus::kColDescription, QStringLiteral("kept"));
    // Row 9 is the original row 7. After the drop it is row 8, the row where the refused sector
    // leaves the cursor.
    g().setText(9, gw::cerberus::kColSector, QStringLiteral("X")); // row 7 after the drop, active
    g().setText(9, gw::cerberus::kColActive, tr("1-Si"));
    env.dialogs.shown.clear();
    form->cmdAceptar()->click();
    // One title row and the nine remaining rows, numbered 1 to 9 again.
    EXPECT_EQ(g().Rows(), 1 + 9);
    EXPECT_EQ(column(0, 1, 9), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(g().text(4, gw::cerberus::kColDescription), QStringLiteral("kept"));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(tr("ElSectorDebeSerCaracterEntre")));
    // The refusal switches to the points tab and puts the cursor on the offending cell.
    EXPECT_EQ(form->TabStrip1()->currentIndex(), 1);
    EXPECT_EQ(g().Row(), 8);
    EXPECT_EQ(g().Col(), gw::cerberus::kColSector);
    // A refused check stops OK before anything is saved.
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("CerberusMK7022.ini"))));
    clearChanges();
}

// Closing with changes asks: No keeps the form and its changes, Si closes writing nothing.
TEST_F(CerberusForms, ClosingWithChangesAsks)
{
    // The first pass answers No and the form stays open; the second answers Si and the form
    // closes.
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        open(Variant::Plain);
        form->mHayCambiosGrid[0] = true;
        env.dialogs.shown.clear();
        env.dialogs.answer(answer);
        // Closing raises the question exactly as the Salir button would.
        form->close();
        EXPECT_EQ(env.dialogs.texts(), QStringList{tr("EstaSeguroDeSalirSinGrabar")});
        EXPECT_EQ(form->isVisible(), answer == 2);
        // The grid flag stays set after either answer, and no settings file is written.
        EXPECT_EQ(form->mHayCambiosGrid[0], true);
        EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("CerberusMK7022.ini"))));
        clearChanges();
    }
    // The form is never made smaller than its design size.
    open(Variant::W);
    // A resize far below the design size is held at its minimum, the design size in twips
    // converted to pixels.
    form->resize(50, 50);
    EXPECT_GE(form->width(), core::twipsToPixels(5400));
    EXPECT_GE(form->height(), core::twipsToPixels(4510));
}

// The menus of the structure codes as each layout offers them.
TEST_F(CerberusForms, TypeMenusOfBothLayouts)
{
    using gw::cerberus::DameCSX;
    open(Variant::W);
    QStringList top;
    // Captions of the top-level items of the structure code menu, in the order they are offered.
    for (const QAction* a : form->mnuType)
        top << a->text();
    EXPECT_EQ(top, (QStringList{DameCSX(Variant::W, 1), DameCSX(Variant::W, 2), "Area", "Section", "Zone", "Element", "DBD",
                                "IBD", "CBD", "CS10"}));
    // The first item is shown but disabled.
    EXPECT_FALSE(form->mnuType[0]->isEnabled());
    EXPECT_EQ(form->mnuGroups[5].size(), 20); // Element
    EXPECT_EQ(form->mnuGroups[9].size(), 16); // CS10, 9000..9015
    // An ampersand in a caption is doubled, so Qt shows it as text instead of taking it as a
    // shortcut mark.
    EXPECT_EQ(form->mnuGroups[9][6]->text(), QString(DameCSX(Variant::W, 9006)).replace(u'&', QStringLiteral("&&")));
    EXPECT_EQ(form->mnuGroups[8][4]->text(), DameCSX(Variant::W, 1210, {}, u"0D"));

    open(Variant::Plain);
    top.clear();
    for (const QAction* a : form->mnuType)
        top << a->text();
    // The plain layout offers seven top-level items, with a single fixed code.
    EXPECT_EQ(top, (QStringList{DameCSX(Variant::Plain, 1), "Area", "Section", "Zone", "Element", "IBD", "CBD"}));
    EXPECT_EQ(form->mnuGroups[3][2]->text(), DameCSX(Variant::Plain, 1602, u"B"));
    EXPECT_EQ(form->mnuGroups[4].size(), 17);
}

// The grid's editing, one case per behaviour, each on a freshly opened form (rows 3..8 are
// points of station 12..15, rows 1 and 2 the gateway's own).
TEST_F(CerberusForms, GridEditing)
{
    using namespace gw::cerberus;
    struct Case {
        const char* name;
        Variant variant;
        std::function<void()> run;
    };
    // Each case runs on a freshly opened form of its variant, and its lambda reaches the fixture's
    // helpers through the reference capture.
    const std::vector<Case> kCases = {
        {"a right click on the title row does nothing", Variant::W,
         [&] {
             // A right click on the title row opens no menu and leaves the current row as it was.
             g().setCurrent(3, kColDMS);
             EXPECT_EQ(rightClick(0, kColDMS), nullptr);
             EXPECT_EQ(g().Row(), 3);
         }},
        {"the row-number cell selects its row and offers Paste after a copy", Variant::W,
         [&] {
             // A right click on the row number selects the whole row, from column 1 to the last
             // column.
             EXPECT_EQ(rightClick(5, 0), form->popmnuEdicion);
             EXPECT_EQ(g().Row(), 5);
             EXPECT_EQ(g().Col(), 1);
             EXPECT_EQ(g().RowSel(), 5);
             EXPECT_EQ(g().ColSel(), kColumnCount - 1);
             // The edit menu's items are cut, copy and paste, at indexes 0, 1 and 2.
             QAction* copy = form->popmnuEdicion->actions()[1];
             QAction* paste = form->popmnuEdicion->actions()[2];
             EXPECT_FALSE(paste->isEnabled());
             copy->trigger();
             EXPECT_TRUE(paste->isEnabled());
             // Copying enables paste but is not a change.
             EXPECT_FALSE(changed());
             const QStringList copied = rowCells(5);
             EXPECT_EQ(rightClick(3, 0), form->popmnuEdicion);
             paste->trigger();
             EXPECT_EQ(rowCells(3), copied);
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
         }},
        {"cut empties the row, keeps its number and is a change", Variant::W,
         [&] {
             rightClick(4, 0);
             form->popmnuEdicion->actions()[0]->trigger();
             // Cut keeps the row number and empties every other cell.
             EXPECT_EQ(g().text(4, 0), QStringLiteral("4"));
             EXPECT_EQ(rowCells(4), QStringList(kColumnCount - 1, QString()));
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
         }},
        {"W: the CSX of a fixed row or an empty cell opens no menu", Variant::W,
         [&] {
             // In W, rows 1 and 2 are fixed rows, so their CSX cells open no menu.
             for (const int row : {1, 2}) {
                 g().setCurrent(row, kColCSX);
                 EXPECT_EQ(rightClick(row, kColCSX), nullptr);
             }
             g().setText(4, kColCSX, QString());
             g().setCurrent(4, kColCSX);
             EXPECT_EQ(rightClick(4, kColCSX), nullptr);
             // With the current cell on another row of the same column, a right click on row 5
             // moves the cursor there and opens the code menu.
             g().setCurrent(3, kColCSX);
             EXPECT_EQ(rightClick(5, kColCSX), form->popmnuType);
             EXPECT_EQ(g().Row(), 5);
         }},
        {"plain: the fixed row has no menu, an empty CSX cell has", Variant::Plain,
         [&] {
             // The plain layout has only row 1 fixed, and there an empty CSX cell still opens the
             // code menu.
             g().setCurrent(1, kColCSX);
             EXPECT_EQ(rightClick(1, kColCSX), nullptr);
             g().setText(3, kColCSX, QString());
             g().setCurrent(3, kColCSX);
             EXPECT_EQ(rightClick(3, kColCSX), form->popmnuType);
         }},
        {"another column than the current one", Variant::W,
         [&] {
             // From the DMS column, a right click on a description cell leaves the cursor where it
             // was. From the Sector column, the cursor follows the click. Neither opens a menu.
             g().setCurrent(3, kColDMS);
             EXPECT_EQ(rightClick(4, kColDescription), nullptr);
             EXPECT_EQ(g().Row(), 3);
             EXPECT_EQ(g().Col(), kColDMS);
             g().setCurrent(3, kColSector);
             EXPECT_EQ(rightClick(4, kColDescription), nullptr);
             EXPECT_EQ(g().Row(), 4);
             EXPECT_EQ(g().Col(), kColDescription);
         }},
        {"1-Si over a block of rows, then over one row", Variant::W,
         [&] {
             // A right click inside a selected block keeps the whole block selected.
             g().setSelection(3, kColActive, 6, kColActive);
             EXPECT_EQ(rightClick(4, kColActive), form->popmnuSiNo);
             EXPECT_EQ(g().selTop(), 3);
             EXPECT_EQ(g().selBottom(), 6);
             // mnuSiNo[0] writes 0-No over rows 3..6. Rows 7 and 8 already held 0-No, so all six
             // read 0-No.
             form->mnuSiNo[0]->trigger();
             EXPECT_EQ(column(kColActive, 3, 8),
                       (QStringList{tr("0-No"), tr("0-No"), tr("0-No"), tr("0-No"), tr("0-No"), tr("0-No")}));
             g().setCurrent(3, kColActive);
             // With a single current cell elsewhere, the click moves to row 7, and mnuSiNo[1]
             // writes 1-Si there alone.
             EXPECT_EQ(rightClick(7, kColActive), form->popmnuSiNo);
             form->mnuSiNo[1]->trigger();
             EXPECT_EQ(column(kColActive, 3, 8),
                       (QStringList{tr("0-No"), tr("0-No"), tr("0-No"), tr("0-No"), tr("1-Si"), tr("0-No")}));
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
         }},
        {"E/S menu of a point, none on a fixed row; 2-E/S written", Variant::W,
         [&] {
             g().setCurrent(2, kColES);
             EXPECT_EQ(rightClick(2, kColES), nullptr);
             g().setCurrent(3, kColES);
             EXPECT_EQ(rightClick(3, kColES), form->popmnuES);
             // The third E/S item writes 2-E/S.
             form->mnuES[2]->trigger();
             EXPECT_EQ(g().text(3, kColES), tr("2-E/S"));
         }},
        {"sector keys: b gives B; g and Backspace nothing", Variant::W,
         [&] {
             // In the sector column, g and Backspace change nothing and open no editor.
             typeOnGrid(3, kColSector, Qt::Key_G);
             typeOnGrid(3, kColSector, Qt::Key_Backspace);
             EXPECT_EQ(g().text(3, kColSector), QStringLiteral("A"));
             EXPECT_FALSE(changed());
             EXPECT_FALSE(view().txtEdit().isShown());
             // b is written as B straight into the cell, without opening the editor.
             typeOnGrid(3, kColSector, Qt::Key_B);
             EXPECT_EQ(g().text(3, kColSector), QStringLiteral("B"));
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
             EXPECT_FALSE(view().txtEdit().isShown());
         }},
        {"element keys: a opens the editor with A; there f is F and x dropped", Variant::W,
         [&] {
             // In the element column, g is ignored. a opens the editor already holding A.
             typeOnGrid(3, kColADF, Qt::Key_G);
             EXPECT_FALSE(view().txtEdit().isShown());
             typeOnGrid(3, kColADF, Qt::Key_A);
             ASSERT_TRUE(view().txtEdit().isShown());
             EXPECT_EQ(view().txtEdit().text(), QStringLiteral("A"));
             // Inside the editor, f is turned into F, x is dropped and digits are kept, so "fx1"
             // after A gives AF1.
             QTest::keyClicks(&view().txtEdit(), QStringLiteral("fx1"));
             EXPECT_EQ(view().txtEdit().text(), QStringLiteral("AF1"));
             // Return commits the editor's text to the cell.
             QTest::keyClick(&view().txtEdit(), Qt::Key_Return);
             EXPECT_EQ(g().text(3, kColADF), QStringLiteral("AF1"));
         }},
        {"plain: Enter on an element opens nothing", Variant::Plain,
         [&] {
             typeOnGrid(3, kColADF, Qt::Key_Return);
             EXPECT_FALSE(view().txtEdit().isShown());
         }},
        {"E/S 2 and Activa 1 write their items; 5 nothing", Variant::W,
         [&] {
             // 5 matches no item in either column, so both cells keep their text and nothing is
             // pending.
             typeOnGrid(3, kColES, Qt::Key_5);
             typeOnGrid(3, kColActive, Qt::Key_5);
             EXPECT_EQ(g().text(3, kColES), QStringLiteral("0-Ent"));
             EXPECT_EQ(g().text(3, kColActive), tr("1-Si"));
             EXPECT_FALSE(changed());
             // In the E/S column 2 writes 2-E/S, and in the Activa column 1 writes 1-Si, both
             // without the editor.
             typeOnGrid(3, kColES, Qt::Key_2);
             typeOnGrid(6, kColActive, Qt::Key_1);
             EXPECT_EQ(g().text(3, kColES), tr("2-E/S"));
             EXPECT_EQ(g().text(6, kColActive), tr("1-Si"));
             EXPECT_FALSE(view().txtEdit().isShown());
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
         }},
        {"plain: E/S takes no key and has no menu", Variant::Plain,
         [&] {
             typeOnGrid(3, kColES, Qt::Key_2);
             EXPECT_EQ(g().text(3, kColES), QStringLiteral("0-Ent"));
             g().setCurrent(3, kColES);
             EXPECT_EQ(rightClick(3, kColES), nullptr);
         }},
        {"numbering 998 by 1 wraps after 999; a cancelled increment writes nothing", Variant::W,
         [&] {
             // Numbering asks twice, first for the start and then for the step. An empty step
             // cancels and leaves 12, 12, 3 untouched.
             g().setCurrent(3, kColDMS);
             EXPECT_EQ(rightClick(3, kColDMS), form->popmnuMFA);
             g().setSelection(3, kColDMS, 5, kColDMS);
             env.dialogs.answerInput(QStringLiteral("998"));
             env.dialogs.answerInput(QString());
             form->mnuMFA->trigger();
             EXPECT_EQ(column(kColDMS, 3, 5), (QStringList{"12", "12", "3"}));
             EXPECT_FALSE(changed());
             env.dialogs.answerInput(QStringLiteral("998"));
             env.dialogs.answerInput(QStringLiteral("1"));
             form->mnuMFA->trigger();
             // Start 998 with step 1 over three rows gives 998 and 999, then wraps to 0.
             EXPECT_EQ(column(kColDMS, 3, 5), (QStringList{"998", "999", "0"}));
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
         }},
        {"addresses number up to 6000", Variant::W,
         [&] {
             g().setCurrent(3, kColAddMB);
             EXPECT_EQ(rightClick(3, kColAddMB), form->popmnuMFA);
             g().setSelection(3, kColAddMB, 4, kColAddMB);
             // For addresses, 6000 is accepted as a start and the next value wraps to 0.
             env.dialogs.answerInput(QStringLiteral("6000"));
             env.dialogs.answerInput(QStringLiteral("1"));
             form->mnuMFA->trigger();
             EXPECT_EQ(column(kColAddMB, 3, 4), (QStringList{"6000", "0"}));
         }},
        {"insert after the last row", Variant::W,
         [&] {
             // Insert on the last row appends row 9 with W defaults: code 1508, empty fields,
             // 2-E/S, 0-Ana and 0-No. The cursor moves to its first column.
             g().setCurrent(8, kColDMS);
             form->TabStrip1()->setCurrentIndex(1);
             form->typeButton(gw::TypeButton::Insert)->click();
             ASSERT_EQ(g().Rows(), 10);
             EXPECT_EQ(g().text(9, 0), QStringLiteral("9"));
             EXPECT_EQ(rowCells(9),
                       (QStringList{DameCSX(Variant::W, 1508), "", "", "", "", "", tr("2-E/S"), "0-Ana", tr("0-No")}));
             EXPECT_EQ(g().Row(), 9);
             EXPECT_EQ(g().Col(), 1);
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
         }},
        {"plain: an inserted row is an input point", Variant::Plain,
         [&] {
             // In plain, insert after row 2 puts the new row at 3 with 0-Ent, and the row below is
             // renumbered 4.
             g().setCurrent(2, kColDMS);
             form->TabStrip1()->setCurrentIndex(1);
             form->typeButton(gw::TypeButton::Insert)->click();
             EXPECT_EQ(g().text(3, 0), QStringLiteral("3"));
             EXPECT_EQ(g().text(4, 0), QStringLiteral("4"));
             EXPECT_EQ(rowCells(3),
                       (QStringList{DameCSX(Variant::Plain, 1508), "", "", "", "", "", tr("0-Ent"), "0-Ana", tr("0-No")}));
         }},
        {"deleting every row leaves one empty row 1", Variant::W,
         [&] {
             form->TabStrip1()->setCurrentIndex(1);
             // Deleting every row leaves a single empty row, numbered 1.
             g().setSelection(1, 1, 8, 1);
             form->typeButton(gw::TypeButton::Delete)->click();
             ASSERT_EQ(g().Rows(), 2);
             EXPECT_EQ(g().text(1, 0), QStringLiteral("1"));
             EXPECT_EQ(rowCells(1), QStringList(kColumnCount - 1, QString()));
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
         }},
        {"moves at the ends move nothing but are changes; Alt+Up moves", Variant::W,
         [&] {
             // Up on the first row and Down on the last move nothing, as the unchanged description
             // order shows, yet each sets the change flag.
             form->TabStrip1()->setCurrentIndex(1);
             g().setCurrent(1, 1);
             form->typeButton(gw::TypeButton::Up)->click();
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
             clearChanges();
             g().setCurrent(8, 1);
             form->typeButton(gw::TypeButton::Down)->click();
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
             EXPECT_EQ(column(kColDescription, 1, 8), (QStringList{"Comms", "Sync", "p1", "p2", "p3", "p4", "p5", "p6"}));
             // Alt+Up on row 5 swaps it with row 4. The row numbers stay with their positions.
             typeOnGrid(5, kColDMS, Qt::Key_Up, Qt::AltModifier);
             EXPECT_EQ(column(kColDescription, 4, 5), (QStringList{"p3", "p2"}));
             EXPECT_EQ(column(0, 4, 5), (QStringList{"4", "5"}));
         }},
        {"Element 15010 sets the basic sector; code 2 makes a gateway row", Variant::W,
         [&] {
             g().setCurrent(3, kColCSX);
             EXPECT_EQ(rightClick(3, kColCSX), form->popmnuType);
             // The second Element item writes code 15010 and sets the sector to 0.
             form->mnuGroups[5][1]->trigger();
             EXPECT_EQ(g().text(3, kColCSX), DameCSX(Variant::W, 15010));
             EXPECT_EQ(g().text(3, kColSector), QStringLiteral("0"));
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
             // Code 2 turns the point into a gateway row. Sector, DMS and ADF12 become "-", E/S
             // becomes 1-Sal and A/D becomes 0-Ana, while the description, address and Activa
             // value are kept.
             form->mnuType[1]->trigger();
             EXPECT_EQ(rowCells(3),
                       (QStringList{DameCSX(Variant::W, 2), "-", "-", "-", "p1", "20", tr("1-Sal"), "0-Ana", tr("1-Si")}));
         }},
        {"plain: the element items write their caption alone", Variant::Plain,
         [&] {
             g().setCurrent(3, kColCSX);
             EXPECT_EQ(rightClick(3, kColCSX), form->popmnuType);
             // In plain, an element item writes its code but leaves the sector A.
             form->mnuGroups[4][3]->trigger();
             EXPECT_EQ(g().text(3, kColCSX), DameCSX(Variant::Plain, 1508));
             EXPECT_EQ(g().text(3, kColSector), QStringLiteral("A"));
         }},
        {"double clicks edit the typed columns only", Variant::W,
         [&] {
             // No editor opens on these columns, and none opens on the title row. The DMS column
             // does open one.
             for (const int col : {int(kColNo), int(kColCSX), int(kColSector), int(kColES), int(kColAD), int(kColActive)}) {
                 doubleClick(3, col);
                 EXPECT_FALSE(view().txtEdit().isShown()) << col;
             }
             QHeaderView* h = view().horizontalHeader();
             QTest::mouseDClick(h->viewport(), Qt::LeftButton, {},
                                QPoint(h->sectionViewportPosition(kColDMS) + 5, h->height() / 2));
             EXPECT_FALSE(view().txtEdit().isShown());
             EXPECT_FALSE(changed());
             doubleClick(3, kColDMS);
             EXPECT_TRUE(view().txtEdit().isShown());
         }},
        {"Esc keeps the cell and counts as a change", Variant::W,
         [&] {
             // Escape closes the editor and keeps the cell's old text, but the edit still counts
             // as a change.
             doubleClick(4, kColDescription);
             ASSERT_TRUE(view().txtEdit().isShown());
             clearChanges();
             QTest::keyClicks(&view().txtEdit(), QStringLiteral("zz"));
             QTest::keyClick(&view().txtEdit(), Qt::Key_Escape);
             EXPECT_FALSE(view().txtEdit().isShown());
             EXPECT_EQ(g().text(4, kColDescription), QStringLiteral("p2"));
             EXPECT_TRUE(form->mHayCambiosGrid[0]);
         }},
    };
    // Pending edits are cleared after each case so that the next open's form.reset raises no
    // question.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        open(c.variant);
        c.run();
        clearChanges();
    }
}

// An insert on the first row puts the point right after it, between the two fixed rows; saved
// so and opened again, the fixed rows stand first and the rows are numbered 1, 2, 3, ... as they
// stand, whatever line of the file each came from.
TEST_F(CerberusForms, RowNumbersFollowTheRowsOnOpening)
{
    open(Variant::W);
    form->TabStrip1()->setCurrentIndex(1);
    // Insert on fixed row 1 places the new point at row 2, between the two fixed rows.
    g().setCurrent(1, gw::cerberus::kColDMS);
    form->typeButton(gw::TypeButton::Insert)->click();
    ASSERT_EQ(g().Row(), 2);
    g().setText(2, gw::cerberus::kColDescription, QStringLiteral("new"));
    // GrabaDat writes the grid to the data file directly, with no question asked.
    ASSERT_TRUE(form->points().GrabaDat(g()));
    clearChanges();
    const QByteArray saved = test::readAll(projectFile(QStringLiteral("CerberusMK7022.dat")));

    // The saved file is reopened in both layouts, and the plain one reads it under the rewritten
    // version.
    for (const Variant variant : {Variant::W, Variant::Plain}) {
        SCOPED_TRACE(variant == Variant::W ? "W" : "plain");
        open(variant, saved);
        QStringList numbers;
        for (int r = 1; r < g().Rows(); ++r)
            numbers << QString::number(r);
        // Whatever order the file's lines come in, the rows are numbered 1, 2, 3, ... from the
        // top.
        EXPECT_EQ(column(0, 1, g().Rows() - 1), numbers);
        // Opening shows no dialog.
        EXPECT_EQ(env.dialogs.texts(), QStringList());
        // The plain form has one fixed row: the W form's second one is a point there.
        const QStringList firstRows =
            variant == Variant::W ? QStringList{"Comms", "Sync", "new"} : QStringList{"Comms", "new", "Sync"};
        EXPECT_EQ(column(gw::cerberus::kColDescription, 1, 3), firstRows);
        // The last point of the original file is still last.
        EXPECT_EQ(g().text(g().Rows() - 1, gw::cerberus::kColDescription), QStringLiteral("p6"));
    }
}

// OK on the hand-worked W configuration, kept in its data file with every setting at its
// default, writes the gateway file worked out for it.
TEST_F(CerberusForms, OkWritesTheHandWorkedWFile)
{
    const core::GridModel golden = test::cerberusgolden::goldenGridW();
    QByteArray data = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\n"
                      "N\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n";
    // Every non-title row of the golden grid becomes one tab-terminated, CRLF-ended record, with
    // its cells taken as Latin-1.
    for (int r = 1; r < golden.Rows(); ++r) {
        for (int c = 0; c < golden.Cols(); ++c)
            data += golden.text(r, c).toLatin1() + '\t';
        data += "\r\n";
    }
    open(Variant::W, data);
    // A grid change is marked so that OK saves and then generates.
    form->mHayCambiosGrid[0] = true;
    // Yes to saving and Yes to generating.
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    EXPECT_FALSE(changed());
    const QByteArray file = test::readAll(projectFile(QStringLiteral("CerberusMK7022.Orvn")));
    // Both sides are compared as space-separated hex, so a mismatch shows byte by byte.
    EXPECT_EQ(file.toHex(' '), test::cerberusgolden::finished(test::cerberusgolden::goldenContentW()).toHex(' '));
}

} // namespace
