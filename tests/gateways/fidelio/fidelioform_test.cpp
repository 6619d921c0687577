/*
 * Drives the Fidelio configuration form as a user would, through its fields, buttons, keys and
 * grid menus, and checks the captions, dialogs and files that result. openWith rebuilds the
 * project's Fidelio.dat before each opening, from the shipped template or from kHeader plus given
 * rows, so every test starts from a known table. Grid rows count from 1 below the title row. The
 * helpers read a column, click a cell or run a popup entry, and clearFlags resets the change flags
 * so a step is checked only for the marking it causes itself.
 */
#include "../common/formfixture.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/fidelio/fidelioform.h"
#include "gateways/fidelio/fideliotype.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace orv;
using namespace orv::gw::fidelio;
using gw::TypeButton;

namespace {

// Each data row given to openWith follows this header: tab-separated fields, each row ending in a
// tab and CRLF.
const QByteArray kHeader = "PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=8\r\ntitles\t\r\n";

class FidelioFormTest : public test::FormFixture<FidelioForm> {
protected:
    FidelioFormTest() : FormFixture(QStringLiteral("Fidelio.ini")) { }

    // Opens the form over `settings` and, when given, the data file's rows; otherwise a new
    // project holds the shipped data file.
    void openWith(const QByteArray& settings = {}, const QByteArray& rows = {})
    {
        // Any open form is dropped first, so each call builds a fresh form over the new files.
        form.reset();
        const QString dat = projectFile(QStringLiteral("Fidelio.dat"));
        // QFile::copy does not replace an existing file, so the old data file must go before the
        // template is copied in.
        QFile::remove(dat);
        if (rows.isEmpty())
            QFile::copy(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/Fidelio.dat")), dat);
        else
            test::writeAll(dat, kHeader + rows);
        open(settings);
    }
    core::GridModel& grid() { return form->grid()->grid(); }
    gw::ModbusPanel& panel() { return *form->panel(); }
    QByteArray dat() const { return test::readAll(projectFile(QStringLiteral("Fidelio.dat"))); }
    // The number in the caption is one less than the version's register limit: 1500 for 1501, 2000
    // for 2001.
    QString caption(int points)
    {
        return tr("Configuracion") + QStringLiteral(" Fidelio ") + tr("Puntos") + QString::number(points);
    }
    // A right click on a data cell through the grid's own mouse handling.
    void rightClick(int row, int col)
    {
        core::GridWidget* g = form->grid();
        // The view's model has no title row, so grid row r stands at model row r - 1.
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->visualRect(g->model()->index(row - 1, col)).center());
    }
    // Runs the entry of the menu the last right click opened.
    void choose(int entry)
    {
        QMenu* menu = form->lastPopup();
        ASSERT_NE(menu, nullptr);
        // The menu is closed first, and the chosen action is then run directly.
        menu->hide();
        menu->actions().at(entry)->trigger();
    }
    QStringList column(int col)
    {
        QStringList out;
        // Starts at row 1 to skip the titles, so at(0) is the communication-error row.
        for (int r = 1; r < grid().Rows(); ++r)
            out << grid().text(r, col);
        return out;
    }
    void clearFlags()
    {
        form->mHayCambiosConexion = false;
        form->mHayCambiosGrid.clear();
    }
};

// The error row is inactive and has no address, and rooms 101 to 103 sit at addresses 1 to 3.
// Activa is given as a bare "0" or "1".
const QByteArray kThreeRooms = "1\t0-E\tE\t\t1-16 bits unsigned\t\t0-R\t0\t\r\n"
                               "2\t1-CheckIn1Out0\tA\t101\t1-16 bits unsigned\t1\t0-R\t1\t\r\n"
                               "3\t1-CheckIn1Out0\tB\t102\t1-16 bits unsigned\t2\t0-R\t1\t\r\n"
                               "4\t1-CheckIn1Out0\tC\t103\t1-16 bits unsigned\t3\t0-R\t1\t\r\n";

TEST_F(FidelioFormTest, ANewProjectOpensWithTheDefaults)
{
    openWith();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Fidelio"));
    EXPECT_EQ(form->windowTitle(), caption(1500));
    EXPECT_EQ(form->mMaxRegistros(), 1501);
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("60"));
    EXPECT_EQ(form->txtMaquina[0]->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("5000"));
    EXPECT_EQ(form->cboVersion->currentText(), QStringLiteral("V-Udadi"));
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.2"));
    EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
    EXPECT_EQ(form->cmdAceptar()->text(), tr("&Aceptar"));
    EXPECT_EQ(form->TabStrip1()->currentIndex(), 0);
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Senyales"));
    EXPECT_EQ(grid().Rows(), 2);
    // A new project's table holds only the communication-error row.
    EXPECT_EQ(grid().text(1, kColName), tr("ErrorComunicacion"));
    // The row buttons stand on the points tab only.
    const TypeButton rowButtons[] = {TypeButton::Insert, TypeButton::Delete, TypeButton::Up, TypeButton::Down};
    // The four row buttons are hidden while the first tab is current and appear once the points
    // tab is chosen.
    for (const TypeButton b : rowButtons)
        EXPECT_FALSE(form->typeButton(b)->isVisible());
    form->TabStrip1()->setCurrentIndex(1);
    for (const TypeButton b : rowButtons)
        EXPECT_TRUE(form->typeButton(b)->isVisible());
    EXPECT_EQ(form->typeButton(TypeButton::Up)->toolTip(), QStringLiteral("ALT+arrow up"));
    // Opening does not count as an edit, so neither change flag is set.
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(static_cast<bool>(form->mHayCambiosGrid));
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
    // Closing without an edit asks nothing.
    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FidelioFormTest, LeavingThePmsFieldsChecksThem)
{
    openWith();
    struct Case {
        const char* name;
        int field; // 0 address, 1 port, 2 check interval
        const char* typed;
        const char* shown;
        QString message; // empty: none
    };
    const Case cases[] = {
        {"check interval 5 rises to 10", 2, "5", "10", {}},
        {"check interval 99999 falls to 3600", 2, "99999", "3600", {}},
        {"a check interval without digits is 10", 2, "abc", "10", {}},
        {"check interval 500 stays", 2, "500", "500", {}},
        {"an address field above 255", 0, "192.168.1.300", "192.168.0.1", QStringLiteral("IP: 192.168.1.300") + tr("incorrecta")},
        {"an address with blanks around it", 0, " 10.0.0.7 ", "10.0.0.7", {}},
        {"an emptied address", 0, "", "10.0.0.7", tr("NoPuedeDejarCampoVacio")},
        // No PMS listens on a port outside 1..65535: a text without digits would be port 0.
        {"a port without digits", 1, "abc", "5000",
         QStringLiteral("Port: abc") + tr("incorrecto") + QStringLiteral(" (1..65535)")},
        {"port 99999", 1, "99999", "5000", QStringLiteral("Port: 99999") + tr("incorrecto") + QStringLiteral(" (1..65535)")},
        {"port 5001", 1, "5001", "5001", {}},
        {"an emptied port", 1, "", "5001", tr("NoPuedeDejarCampoVacio")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Field 2 is the check interval; fields 0 and 1 index the PMS address and port edits.
        QLineEdit* edit = c.field == 2 ? form->txtTimeout : form->txtMaquina[static_cast<std::size_t>(c.field)];
        env.dialogs.shown.clear();
        clearFlags();
        typeAndLeave(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(env.dialogs.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        }
        // Leaving a field marks the connection changed even when its text was refused and
        // restored.
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
    // Saved as accepted, and read back.
    ok(1, 2);
    // The [Fidelio] section holds the interval, address and port in this order, with the last
    // accepted values.
    EXPECT_TRUE(ini().contains("[Fidelio]\r\nTmoutCheckActive_sec=500\r\nIP=10.0.0.7\r\nPort=5001\r\n")) << ini().constData();
    openWith();
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("5001"));
}

TEST_F(FidelioFormTest, EnterMovesBetweenThePmsFields)
{
    openWith();
    form->txtMaquina[0]->setFocus();
    QTest::keyClick(form->txtMaquina[0], Qt::Key_Return);
    // Enter in the port goes back to the address, so the two fields form a loop and Enter never
    // closes the form.
    EXPECT_EQ(QApplication::focusWidget(), form->txtMaquina[1]);
    QTest::keyClick(form->txtMaquina[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->txtMaquina[0]);
    EXPECT_TRUE(env.dialogs.shown.empty()) << "Enter never reaches OK";
    EXPECT_TRUE(form->mHayCambiosConexion);
}

TEST_F(FidelioFormTest, TheVersionSetsTheLimitsAndTheCaption)
{
    openWith();
    // Index 1 raises the register limit to 2001 and the caption's point count to 2000.
    form->cboVersion->setCurrentIndex(1);
    EXPECT_EQ(form->windowTitle(), caption(2000));
    EXPECT_EQ(form->mMaxRegistros(), 2001);
    EXPECT_TRUE(form->mHayCambiosConexion);
    ok(1, 2);
    // The version is saved after Slave as GatewayVersion.
    EXPECT_TRUE(ini().contains("Slave=1\r\nGatewayVersion=B-Extended\r\n")) << ini().constData();
    openWith();
    EXPECT_EQ(form->windowTitle(), caption(2000));
    EXPECT_EQ(form->mMaxRegistros(), 2001);
    // A version read from the settings file sets the same limits without marking the connection
    // changed.
    EXPECT_FALSE(form->mHayCambiosConexion);
}

TEST_F(FidelioFormTest, RowButtonsEditTheTable)
{
    openWith({}, kThreeRooms);
    form->TabStrip1()->setCurrentIndex(1);
    const QString no = tr("0-No");
    // Insert below the current row; no editor opens on the type column.
    grid().setCurrent(2, kColName);
    form->typeButton(TypeButton::Insert)->click();
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    EXPECT_EQ(column(kColNo), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(kColType).at(2), QStringLiteral("1-CheckIn1Out0"));
    EXPECT_EQ(column(kColActive).at(2), no);
    EXPECT_FALSE(form->grid()->txtEdit().isShown());
    // Delete renumbers.
    clearFlags();
    // Row 3 is the inserted row, so deleting it restores the E, A, B, C order.
    grid().setCurrent(3, kColName);
    form->typeButton(TypeButton::Delete)->click();
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    EXPECT_EQ(column(kColName), QStringList({"E", "A", "B", "C"}));
    EXPECT_EQ(column(kColNo), QStringList({"1", "2", "3", "4"}));
    // Up and Down move the rows; the numbers stay. Up at the top still marks the table changed.
    struct Move {
        const char* name;
        int row;
        int key;
        QStringList names;
    };
    // A key of 0 clicks Down, -1 clicks Up, and any other key is pressed with Alt in the grid.
    // From E, A, B, C: Down at row 2 gives E, B, A, C; Alt+Up at row 4 gives E, B, C, A; Alt+Down
    // at row 1 gives B, E, C, A. Up at row 1 changes nothing but still sets the flag.
    const Move moves[] = {
        {"Down with the button", 2, 0, {"E", "B", "A", "C"}},
        {"Alt+Up in the grid", 4, Qt::Key_Up, {"E", "B", "C", "A"}},
        {"Alt+Down in the grid", 1, Qt::Key_Down, {"B", "E", "C", "A"}},
        {"Up at the top", 1, -1, {"B", "E", "C", "A"}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        clearFlags();
        grid().setCurrent(m.row, kColName);
        if (m.key > 0) {
            form->grid()->setFocus();
            QTest::keyClick(form->grid(), static_cast<Qt::Key>(m.key), Qt::AltModifier);
        } else {
            form->typeButton(m.key == 0 ? TypeButton::Down : TypeButton::Up)->click();
        }
        EXPECT_EQ(column(kColName), m.names);
        // The No column follows position, so it reads 1 to 4 after every move.
        EXPECT_EQ(column(kColNo), QStringList({"1", "2", "3", "4"}));
        EXPECT_TRUE(form->mHayCambiosGrid[0]);
    }
}

TEST_F(FidelioFormTest, MenusOfTheGrid)
{
    openWith({}, kThreeRooms);
    form->TabStrip1()->setCurrentIndex(1);
    form->grid()->setFocus();
    // Activa of rows 2 and 3 through the menu of column 7.
    grid().setCurrent(2, kColActive);
    // The right click lands inside the selection of rows 2 and 3. The Si/No menu's first entry
    // sets both to 0-No, while row 4 keeps 1-Si. The error row's bare "0" shows as 0-No.
    grid().setSelection(2, kColActive, 3, kColActive);
    rightClick(3, kColActive);
    EXPECT_EQ(form->lastPopup(), form->popmnuSiNo);
    choose(0);
    EXPECT_EQ(column(kColActive), QStringList({tr("0-No"), tr("0-No"), tr("0-No"), tr("1-Si")}));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // The row numbers of the error row offer nothing; Copy marks nothing, Paste and Cut do.
    clearFlags();
    grid().setCurrent(1, kColName);
    // With the error row current, a right click on the No column opens no menu.
    rightClick(2, kColNo);
    EXPECT_EQ(form->lastPopup(), nullptr);
    grid().setCurrent(2, kColName);
    rightClick(2, kColNo);
    EXPECT_EQ(form->lastPopup(), form->popmnuEdicion);
    // Nothing has been copied yet, so Paste, the third entry, is disabled.
    EXPECT_FALSE(form->popmnuEdicion->actions().at(2)->isEnabled());
    choose(1); // Copy
    EXPECT_FALSE(static_cast<bool>(form->mHayCambiosGrid));
    rightClick(4, kColNo);
    choose(2); // Paste over row 4
    // The row copied from row 2 replaces row 4, so C becomes a second A.
    EXPECT_EQ(column(kColName), QStringList({"E", "A", "B", "A"}));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    clearFlags();
    rightClick(3, kColNo);
    choose(0); // Cut
    EXPECT_EQ(column(kColName), QStringList({"E", "A", "", "A"}));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    // Closing after a Cut asks before dropping it.
    env.dialogs.shown.clear();
    // With answer 2 queued for the exit question, the form stays open after the question.
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("EstaSeguroDeSalirSinGrabar")}));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FidelioFormTest, NumberingRoomsGoesPast32767AndAddressesStopAtTheVersion)
{
    openWith({}, kThreeRooms);
    form->TabStrip1()->setCurrentIndex(1);
    form->grid()->setFocus();
    grid().setCurrent(2, kColRoom);
    grid().setSelection(2, kColRoom, 4, kColRoom);
    rightClick(2, kColRoom);
    ASSERT_EQ(form->lastPopup(), form->popmnuEnum);
    // The first queued input is the start value and the second the step. Across rows 2 to 4 they
    // give 32766, 32767, 32768, with no 16-bit wrap.
    env.dialogs.answerInput(QStringLiteral("32766"));
    env.dialogs.answerInput(QStringLiteral("1"));
    choose(0);
    EXPECT_EQ(column(kColRoom), QStringList({"", "32766", "32767", "32768"}));
    // Addresses go back to 0 past the version's 1501.
    grid().setCurrent(2, kColAddMB);
    grid().setSelection(2, kColAddMB, 4, kColAddMB);
    rightClick(2, kColAddMB);
    ASSERT_EQ(form->lastPopup(), form->popmnuEnum);
    env.dialogs.answerInput(QStringLiteral("1500"));
    env.dialogs.answerInput(QStringLiteral("1"));
    choose(0);
    // With start 1500 and step 1, the third address would be 1502, which is past the limit 1501,
    // so it restarts at 0.
    EXPECT_EQ(column(kColAddMB), QStringList({"", "1500", "1501", "0"}));
}

TEST_F(FidelioFormTest, OkEndsTheEditChecksSavesAndGenerates)
{
    openWith({}, kThreeRooms);
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget* g = form->grid();
    g->setFocus();
    // An empty row and a repeated room: the check stops at the room.
    form->typeButton(TypeButton::Insert)->click();
    grid().setText(2, kColType, QString());
    grid().setText(2, kColFormat, QString());
    grid().setText(2, kColRW, QString());
    grid().setText(2, kColActive, QString());
    grid().setCurrent(5, kColRoom);
    // C now stands at row 5. Typing 1 opens the editor, and "02" makes it 102, which repeats B's
    // room.
    QTest::keyClick(g, Qt::Key_1);
    QTest::keyClicks(&g->txtEdit(), QStringLiteral("02"));
    ASSERT_TRUE(g->txtEdit().isShown());
    env.dialogs.shown.clear();
    form->cmdAceptar()->click();
    // OK first writes the running edit and removes the empty row, so C moves back to row 4. It
    // then stops at the repeated room and makes that cell current.
    EXPECT_EQ(grid().Rows(), 5) << "the empty row is gone";
    EXPECT_EQ(grid().text(4, kColRoom), QStringLiteral("102")) << "the running edit was written";
    EXPECT_EQ(env.dialogs.texts(), QStringList({QStringLiteral("Room 102 ") + tr("repetida")}));
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(grid().Col(), kColRoom);

    grid().setText(4, kColRoom, QStringLiteral("104"));
    env.dialogs.shown.clear();
    ok(1, 1);
    // The third dialog is the generation summary, naming 3 points and 3 Modbus registers.
    ASSERT_EQ(env.dialogs.texts().size(), 3) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(env.dialogs.texts().at(2).startsWith(tr("Puntos") + QStringLiteral("3 Regs.ModBus:3")));
    // Activa is written to the data file as the Latin-1 text "1-Sí", though it was read as a bare
    // "1".
    EXPECT_TRUE(dat().contains("4\t1-CheckIn1Out0\tC\t104\t1-16 bits unsigned\t3\t0-R\t1-S\xED\t\r\n")) << dat().constData();
    // 255 bytes before the rooms plus 6 per room: 255 + 3 × 6 = 273.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Fidelio.Orvn"))).size(), 255 + 18);
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(static_cast<bool>(form->mHayCambiosGrid));
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.2"));
}

// A room the gateway file cannot hold (beyond 32 bits), which the table's check lets through,
// is refused by OK in its cell: the box names the value, the rooms the file takes from 1 up, the
// tab, the row and the column, and sends nobody to the settings file; the cell becomes current
// on its tab and nothing is saved.
TEST_F(FidelioFormTest, ARoomTheFileCannotHoldIsRefusedInItsCell)
{
    // Room 99999999999 in row 3 is beyond 2147483647, the largest room the file takes.
    openWith({}, "1\t0-E\tE\t\t1-16 bits unsigned\t\t0-R\t0\t\r\n"
                 "2\t1-CheckIn1Out0\tA\t101\t1-16 bits unsigned\t1\t0-R\t1\t\r\n"
                 "3\t1-CheckIn1Out0\tB\t99999999999\t1-16 bits unsigned\t2\t0-R\t1\t\r\n"
                 "4\t1-CheckIn1Out0\tC\t5\t1-16 bits unsigned\t3\t0-R\t1\t\r\n");
    // The whole project folder is snapshotted, so the final comparison shows that no file was
    // written or changed.
    const QMap<QString, QByteArray> before = test::folderFiles(env.path(QStringLiteral("proj")));
    form->cmdAceptar()->setFocus();
    env.dialogs.shown.clear();
    env.dialogs.answer(1);
    // Two answers are queued, but only one dialog may appear.
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
    const QString box = env.dialogs.shown[0].text;
    // The '&' mnemonic marker is removed, since the box names the tab by its plain text.
    const QString tab = form->TabStrip1()->tabText(1).remove(QLatin1Char('&'));
    EXPECT_TRUE(box.contains(QStringLiteral("99999999999 (1..2147483647)"))) << box.toStdString();
    EXPECT_TRUE(box.contains(tr("PestanyaCampo") + QStringLiteral(" \"") + tab + QStringLiteral("\", ") + tr("FilaCampo")
                             + QStringLiteral(" 3, ") + tr("ColumnaCampo") + QStringLiteral(" \"Room\"")))
        << box.toStdString();
    // The box points at the cell only, naming neither a missing field nor the settings file.
    EXPECT_FALSE(box.contains(tr("ValorSinCampo"))) << box.toStdString();
    EXPECT_FALSE(box.contains(tr("FicheroDeAjustes"))) << box.toStdString();
    EXPECT_EQ(form->TabStrip1()->currentIndex(), 1);
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(grid().Col(), kColRoom);
    // The refused cell becomes current on the points tab, and the grid has focus.
    EXPECT_EQ(form->focusWidget(), form->grid());
    EXPECT_EQ(test::folderFiles(env.path(QStringLiteral("proj"))), before);
}

TEST_F(FidelioFormTest, KeysTypedOnTheGrid)
{
    openWith({}, kThreeRooms);
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget* g = form->grid();
    g->setFocus();
    struct Key {
        const char* name;
        int col;
        Qt::Key key;
        bool editor;
        const char* cell; // the cell afterwards
    };
    // Key 0 in Activa writes the translated 0-No text without an editor. A letter in the address
    // column is ignored. A digit in the room column opens the editor while the cell still holds
    // 101. The type and R/W columns take no keys.
    const Key keys[] = {
        {"1 in Activa writes its text", kColActive, Qt::Key_0, false, "0-No"},
        {"a letter in the address does nothing", kColAddMB, Qt::Key_A, false, "1"},
        {"a digit in the room opens the editor", kColRoom, Qt::Key_7, true, "101"},
        {"the type column takes no key", kColType, Qt::Key_5, false, "1-CheckIn1Out0"},
        {"the R/W column takes no key", kColRW, Qt::Key_2, false, "0-R"},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        // Each case starts with the editor closed, so a box opened by an earlier case cannot count
        // as opened by this one.
        g->txtEdit().hideBox();
        grid().setCurrent(2, k.col);
        QTest::keyClick(g, k.key);
        EXPECT_EQ(g->txtEdit().isShown(), k.editor);
        // Only the Activa text is translated; the other cells are compared as stored.
        const QString expected = k.col == kColActive ? tr(k.cell) : QString::fromLatin1(k.cell);
        EXPECT_EQ(grid().text(2, k.col), expected);
    }
}

} // namespace
