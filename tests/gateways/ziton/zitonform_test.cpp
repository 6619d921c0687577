/*
 * Drives the ZitonZP3 configuration form through its widgets: the defaults of a new project, the
 * bounds a field takes when it is left, state-code editing, the groups table's editor, Insert and
 * Delete, and OK's refusal of a bad group row. The fixture writes the project's ZitonZP3.ini and
 * ZitonZP3.grp before open() and reads back what OK writes. Answers to the dialogs OK raises are
 * queued with env.dialogs.answer before the click. Each test starts with a groups file that holds
 * only the title row unless it stores its own.
 */
#include "../common/formfixture.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/ziton/zitonform.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::ziton::ZitonZp3Form;

namespace {

// Title row of the groups file; it becomes row 0 of the table, so data rows start at 1.
const QByteArray kTitle = "Grupo\tLazo\tPunto\tDescripcion\r\n";

// Binds the generic form fixture to ZitonZp3Form, with ZitonZP3.ini as the settings file it reads
// back.
class ZitonFormTest : public test::FormFixture<ZitonZp3Form> {
protected:
    ZitonFormTest() : FormFixture(QStringLiteral("ZitonZP3.ini")) { }

    void SetUp() override
    {
        FormFixture::SetUp();
        // Without this, open() would find no groups table; with it the table holds only the title
        // row, so Rows() is 1.
        storeGroups(kTitle);
    }
    void storeSettings(const QByteArray& ini) { test::writeAll(projectFile(QStringLiteral("ZitonZP3.ini")), ini); }
    void storeGroups(const QByteArray& grp) { test::writeAll(projectFile(QStringLiteral("ZitonZP3.grp")), grp); }
    QByteArray savedGroups() const { return test::readAll(projectFile(QStringLiteral("ZitonZP3.grp"))); }
    // Read as Latin-1, so the settings compare byte for byte with the expected CRLF text.
    QString savedSettings() const { return QString::fromLatin1(ini()); }
    // Types into a field and leaves it: what the field holds then.
    QString leave(QLineEdit* edit, const char* text)
    {
        typeAndLeave(edit, QString::fromLatin1(text));
        return edit->text();
    }
    // Saves through the fixture's ok(1, 2); ANewProjectOpensWithTheDefaults reads the settings it
    // writes.
    void saveOnly() { ok(1, 2); }
    core::GridModel& groups() { return form->groups()->grid(); }
    // The grid's one cell editor; whether it is visible tells whether a cell is being edited.
    QWidget* editor() { return &form->groups()->txtEdit(); }
    void showGroups()
    {
        // Index 2 is the groups tab, whose caption ANewProjectOpensWithTheDefaults checks.
        form->TabStrip1()->setCurrentIndex(2);
        form->groups()->setFocus();
    }
    // A key on the grid opens the editor with it; the rest goes into the editor.
    void type(const char* text)
    {
        // For "640", '6' goes to the grid as a key and opens the editor, then "40" is typed into
        // the editor.
        QTest::keyClick(form->groups(), text[0]);
        QTest::keyClicks(editor(), QString::fromLatin1(text + 1));
    }
    QStringList groupIds()
    {
        QStringList ids;
        // Starts at 1 to skip the title row; column 0 holds the group id.
        for (int r = 1; r < groups().Rows(); ++r)
            ids << groups().text(r, 0);
        return ids;
    }
};

TEST_F(ZitonFormTest, ANewProjectOpensWithTheDefaults)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("ZitonZP3"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" ZitonZP3 - Protocol ZCP2-2"));
    EXPECT_EQ(form->TabStrip1()->tabText(2), tr("Grupos"));
    EXPECT_EQ(form->panel()->txtIp->text(), QStringLiteral("192.168.100.246"));
    EXPECT_EQ(form->cboBaud->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(form->cmbBits->currentText(), QStringLiteral("8"));
    EXPECT_EQ(form->cmbParidad->currentText(), QStringLiteral("none-1stop"));
    EXPECT_EQ(form->txtNPanel->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtNCentral->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("120"));
    EXPECT_EQ(form->lstEstados->count(), 0);
    // The map tab lists six rows; its last row carries the A125 text in column 1.
    EXPECT_EQ(form->map()->grid().grid().Rows(), 6);
    EXPECT_EQ(form->map()->grid().grid().text(5, 1), tr("A125"));
    EXPECT_EQ(groups().Rows(), 1);
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid[ZitonZp3Form::kGroupsGrid]);
    // Insert and Delete belong to the groups tab.
    QPushButton* insert = form->typeButton(gw::TypeButton::Insert);
    ASSERT_NE(insert, nullptr);
    EXPECT_FALSE(insert->isVisible());
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_FALSE(insert->isVisible());
    form->TabStrip1()->setCurrentIndex(2);
    EXPECT_TRUE(insert->isVisible());
    EXPECT_TRUE(form->typeButton(gw::TypeButton::Delete)->isVisible());
    EXPECT_TRUE(env.dialogs.shown.empty());
    saveOnly();
    // Each choice is saved as its index followed by its text in brackets, and the settings section
    // comes before [MODBUS].
    EXPECT_TRUE(savedSettings().startsWith(QStringLiteral(
        "[ZitonZP3]\r\nTimeoutErrCom_s=120\r\nNCentral=1\r\nNPanel=1\r\nBaudios=0 (9600)\r\nParidad=0 (none-1stop)\r\n"
        "Bits=0 (8)\r\n[MODBUS]\r\n")))
        << savedSettings().toStdString();
    // With an empty state list no [DeviceStatus] section is written.
    EXPECT_FALSE(savedSettings().contains(QStringLiteral("DeviceStatus")));
}

TEST_F(ZitonFormTest, FieldsTakeTheNearestBoundAndTheTimeOutKeepsItsFraction)
{
    open();
    struct Case {
        QLineEdit* edit;
        const char* typed;
        const char* after;
    };
    // Out of range, 0 becomes 1 and 601 becomes 600 for the time-out, and 1000 becomes 100 for the
    // panel; "abc" in the panel field becomes 1, while the central field keeps "12x" as typed and
    // the time-out keeps "7.5".
    const Case cases[] = {
        {form->txtTimeout, "0", "1"},     {form->txtTimeout, "601", "600"},  {form->txtNPanel, "abc", "1"},
        {form->txtNPanel, "1000", "100"}, {form->txtNCentral, "12x", "12x"}, {form->txtTimeout, "7.5", "7.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(leave(c.edit, c.typed), QString::fromLatin1(c.after));
    }
    // One queued answer for each dialog OK raises before it saves.
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    // The settings keep the fraction as it was typed.
    EXPECT_TRUE(savedSettings().contains(QStringLiteral("TimeoutErrCom_s=7.5\r\n")));
    // 7.5 goes into the file as 8, at content offset 179 (after the checksum, 183).
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("ZitonZP3.Orvn"))).mid(183, 4).toHex(' '), QByteArray("08 00 00 00"));
    // Destroyed and opened again, the form reads the saved files.
    form.reset();
    open();
    // Reloaded, the box shows only the whole part of the 7.5 stored in the settings.
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("7"));
}

TEST_F(ZitonFormTest, EnterInTheCodeBoxSetsTheSelectedStateCode)
{
    // Two states, each stored as code, dash and description.
    storeSettings("[DeviceStatus]\r\nNum=2\r\nT1=12-Alarm\r\nT2=7-Fault\r\n");
    open();
    ASSERT_EQ(form->lstEstados->count(), 2);
    // Opening selects no entry, so the code box starts untouched.
    EXPECT_EQ(form->lstEstados->currentRow(), -1);
    form->lstEstados->setFocus();
    QTest::mouseClick(form->lstEstados->viewport(), Qt::LeftButton, {},
                      form->lstEstados->visualItemRect(form->lstEstados->item(1)).center());
    // Clicking the second entry shows its code 7 padded to three digits.
    EXPECT_EQ(form->txtEstado->text(), QStringLiteral("007"));
    // Selecting an entry alone does not count as a connection change.
    EXPECT_FALSE(form->mHayCambiosConexion);
    // Typed over without Enter, a click on the entry already selected shows its code again.
    QTest::keyClicks(form->txtEstado, QStringLiteral("5"));
    QTest::mouseClick(form->lstEstados->viewport(), Qt::LeftButton, {},
                      form->lstEstados->visualItemRect(form->lstEstados->item(1)).center());
    EXPECT_EQ(form->txtEstado->text(), QStringLiteral("007"));
    // Cleared so that each case's check of the flag depends only on its own Enter.
    form->mHayCambiosConexion = false;
    struct Case {
        const char* typed;
        const char* box;
        const char* entry;
    };
    // 255 is kept; 256 and -1 both end as 255; 9 stays 9 in the box while the entry shows it
    // padded as 009 in front of the kept description.
    const Case cases[] = {
        {"255", "255", "255-Fault"},
        {"256", "255", "255-Fault"},
        {"-1", "255", "255-Fault"},
        {"9", "9", "009-Fault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->txtEstado->setFocus();
        // Selecting all makes the typed text replace the previous code instead of adding to it.
        form->txtEstado->selectAll();
        QTest::keyClicks(form->txtEstado, QString::fromLatin1(c.typed));
        QTest::keyClick(form->txtEstado, Qt::Key_Return);
        EXPECT_EQ(form->txtEstado->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(form->lstEstados->item(1)->text(), QString::fromLatin1(c.entry));
        EXPECT_TRUE(form->mHayCambiosConexion);
        EXPECT_TRUE(form->isVisible()); // Enter stays in the box
    }
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    // "12-..." loads as 12 and is saved unchanged; Num is never written.
    EXPECT_TRUE(savedSettings().contains(QStringLiteral("[DeviceStatus]\r\nNum=2\r\nT1=12-Alarm\r\nT2=009-Fault\r\n")))
        << savedSettings().toStdString();
    // The state list follows the four time-out bytes read at offset 183 in the previous test: the
    // count 2, then the codes 12 and 9.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("ZitonZP3.Orvn"))).mid(4 + 183, 3).toHex(' '), QByteArray("02 0c 09"));
}

TEST_F(ZitonFormTest, InsertDeleteAndTheEditor)
{
    open();
    showGroups();
    // Insert into an empty table: the editor opens on the new row's loop cell.
    form->typeButton(gw::TypeButton::Insert)->click();
    // The new row is added after the title row, so the table grows from 1 to 2 rows.
    EXPECT_EQ(groups().Rows(), 2);
    EXPECT_EQ(groups().Row(), 1);
    EXPECT_EQ(groups().Col(), 1);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_TRUE(form->mHayCambiosGrid[ZitonZp3Form::kGroupsGrid]);
    // The loop takes one character; Enter writes it.
    QTest::keyClicks(editor(), QStringLiteral("23"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(groups().text(1, 1), QStringLiteral("2"));
    // Esc drops what was typed.
    groups().setCurrent(1, 2);
    // The key on the grid opens the editor with "5" in it, which Esc then discards.
    QTest::keyClicks(form->groups(), QStringLiteral("5"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_EQ(groups().text(1, 2), QString());
    // A letter in the group-id column opens nothing.
    groups().setCurrent(1, 0);
    QTest::keyClicks(form->groups(), QStringLiteral("a"));
    EXPECT_FALSE(editor()->isVisible());
    // Leaving a cell writes its edit; an edit still open when OK is pressed is saved too.
    type("640");
    groups().setCurrent(1, 2);
    type("10");
    EXPECT_TRUE(editor()->isVisible());
    // Answers for the two dialogs OK raises, in the order they come.
    env.dialogs.answer(1);
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    // Everything after the title line: group 640, loop 2, point 10 and an empty description.
    EXPECT_EQ(savedGroups().mid(savedGroups().indexOf('\n') + 1), QByteArray("640\t2\t10\t\r\n"));

    struct Case {
        const char* name;
        int first;
        int last;
        QStringList left;
    };
    // Selection runs from first to last in column 0; the last case gives the rows in reverse, 3
    // then 2, and both rows still go.
    const Case cases[] = {
        {"the first row", 1, 1, {QStringLiteral("641"), QStringLiteral("642")}},
        {"the middle row", 2, 2, {QStringLiteral("640"), QStringLiteral("642")}},
        {"the last two", 3, 2, {QStringLiteral("640")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reopens the form on a fresh three-row table, so earlier deletions do not carry
        // over.
        storeGroups(kTitle + "640\t1\t1\t\r\n641\t1\t2\t\r\n642\t1\t3\t\r\n");
        open();
        showGroups();
        groups().setSelection(c.first, 0, c.last, 0);
        form->typeButton(gw::TypeButton::Delete)->click();
        EXPECT_EQ(groupIds(), c.left);
        EXPECT_TRUE(form->mHayCambiosGrid[ZitonZp3Form::kGroupsGrid]);
    }
    // The only row: the title row alone.
    storeGroups(kTitle + "640\t1\t1\t\r\n");
    open();
    showGroups();
    groups().setCurrent(1, 0);
    form->typeButton(gw::TypeButton::Delete)->click();
    // Deleting the only data row leaves the title row, which Delete never removes.
    EXPECT_EQ(groups().Rows(), 1);
}

// A double click on a data cell opens the editor there, the group id of column 0 included.
TEST_F(ZitonFormTest, ADoubleClickEditsEveryColumn)
{
    // Two data rows, so model row 1 below is the second data row.
    storeGroups(kTitle + "640\t1\t2\tHall\r\n641\t1\t3\tStairs\r\n");
    open();
    showGroups();
    for (int col = 0; col < 4; ++col) {
        SCOPED_TRACE(col);
        core::GridWidget& g = *form->groups();
        // The model's row 1 is the grid's row 2, as Row() confirms below.
        const QPoint point = g.visualRect(g.model()->index(1, col)).center();
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, point);
        EXPECT_TRUE(editor()->isVisible());
        EXPECT_EQ(groups().Row(), 2);
        EXPECT_EQ(groups().Col(), col);
        // Esc closes the editor without writing, and the refocus lets the next double click start
        // from the grid.
        QTest::keyClick(editor(), Qt::Key_Escape);
        g.setFocus();
    }
    // No cell changed, so the ids read back as stored.
    EXPECT_EQ(groupIds(), QStringList({QStringLiteral("640"), QStringLiteral("641")}));
}

TEST_F(ZitonFormTest, OkRefusesABadGroupRowAndSelectsIt)
{
    struct Case {
        const char* name;
        QByteArray rows;
        int row;
        int col;
        bool groupsShown = false; // OK pressed on the groups tab: the table takes the focus
    };
    // Group 639 is refused in column 0, point 0 in column 2, loop 5 in column 1, and a loop and
    // point pair already used by an earlier row in the loop column of the later row.
    const Case cases[] = {
        {"group 639 after a good row", "640\t1\t1\t\r\n639\t1\t2\t\r\n", 2, 0},
        {"group 639 on the groups tab", "640\t1\t1\t\r\n639\t1\t2\t\r\n", 2, 0, true},
        {"point 0", "700\t2\t0\t\r\n", 1, 2},
        {"loop 5", "700\t5\t3\t\r\n", 1, 1},
        {"a repeated pair", "640\t1\t10\t\r\n700\t1\t10\t\r\n", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeGroups(kTitle + c.rows);
        // Cleared so that only the message of this OK is counted.
        env.dialogs.shown.clear();
        open();
        if (c.groupsShown)
            form->TabStrip1()->setCurrentIndex(2);
        // Focus is put on Cancel first so the check after OK can tell whether it moved.
        form->cmdCancelar()->setFocus();
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_EQ(env.dialogs.shown[0].icon, 3);
        // The tab shown stays as it is: the message says on which tab and row the fault stands.
        const QString where = u'\r' + tr("PestanyaCampo") + QStringLiteral(" \"") + form->TabStrip1()->tabText(2)
                              + QStringLiteral("\", ") + tr("FilaCampo") + u' ' + QString::number(c.row);
        EXPECT_TRUE(env.dialogs.shown[0].text.endsWith(where)) << env.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(groups().Row(), c.row);
        EXPECT_EQ(groups().Col(), c.col);
        // Behind another tab the table is not focused: the next key goes where it went.
        EXPECT_EQ(form->groups()->hasFocus(), c.groupsShown);
        EXPECT_EQ(form->cmdCancelar()->hasFocus(), !c.groupsShown);
        // A refused OK writes no settings file.
        EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("ZitonZP3.ini"))));
        // Dropping the form lets the next case open a fresh one on its own table.
        form.reset();
    }
}

} // namespace
