/*
 * Drives the MHI gateway form as a user would, through a fixture that opens it on the project's
 * MHI.ini, and checks what it shows, which dialogs it raises and what it writes. Units are named
 * by 0-based address in the helpers but by 1-based row in the form, so each helper adds one before
 * clicking. Each test opens the form, acts on its controls, then checks env.dialogs, the keys read
 * back through MhiSettings::load, and whether MHI.Orvn exists. As these tests use it, ok(0, 0)
 * expects a refusal, ok(1, 2) saves without generating and ok(1, 1) saves and then generates the
 * gateway file.
 */
#include "../common/acformfixture.h"
#include "../common/resizecheck.h"
#include "core/gridmodel.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/mhi/mhiform.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace orv;
using gw::mhi::MhiForm;
using gw::mhi::MhiSettings;

namespace {

// Compared verbatim with the dialog text, so it must match the form's message character for
// character.
const QString kNoUnit = QStringLiteral("Any Indoor Unit selected, almost one is need");
// Shown when the ticked units outnumber the chosen version's limit, which is 0 when no version is
// chosen.
const QString kTooMany =
    QStringLiteral("Too much Indoor Unit's selecteds for this Gateway version, unselect Indoor Units or select another version");

class MhiFormTest : public test::AcFormFixture<MhiForm> {
protected:
    MhiFormTest() : AcFormFixture(QStringLiteral("MHI.ini")) { }

    // Reads the keys back from disk rather than from the form, so checks see only what OK actually
    // wrote.
    MhiSettings saved() { return MhiSettings::load(env.services().settings); }
    // The limit is 48 for 48AC, 128 for 128AC and 0 when the version list has no choice.
    QString caption(int limit)
    {
        return tr("Configuracion") + QStringLiteral(" MHI - Mitsubishi Heavy Industries - Max.Indoor Units ")
               + QString::number(limit);
    }
    // Ticks the units (0-based addresses) as the user does, on their check boxes.
    void tick(std::initializer_list<int> addresses)
    {
        for (const int a : addresses)
            tickUnit(a);
    }
    // Clicks the unit's row, then toggles its tick with the space bar.
    void tickUnit(int address)
    {
        // Address 0 is row 1, so the row clicked is address + 1.
        clickUnit(address + 1);
        // Space on the focused list toggles the check box of the current row, the row just
        // clicked.
        QTest::keyClick(form->lwMaq(), Qt::Key_Space);
    }
    void chooseVersion(const QString& text)
    {
        form->cboVersion()->setFocus();
        // The entry is found by its text, so the tests name versions exactly as the list shows
        // them.
        form->cboVersion()->setCurrentIndex(form->cboVersion()->findText(text));
    }
    // A message of OK's refusals: one box, icon 3, the text as it stands.
    void expectRefused(const QString& text)
    {
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_EQ(env.dialogs.shown[0].text, text);
        EXPECT_EQ(env.dialogs.shown[0].icon, 3);
        // No MHI.ini proves the refusal came before anything was saved.
        EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("MHI.ini"))));
        // Cleared so the next refusal's check counts only its own box.
        env.dialogs.shown.clear();
    }
};

TEST_F(MhiFormTest, ANewProjectOpensWithTheDefaultsAndClosesUnasked)
{
    open();
    // Opening the form makes MHI the project's configuration file.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("MHI"));
    // With no stored version the list falls back to 48AC, so the title carries 48.
    EXPECT_EQ(form->windowTitle(), caption(48));
    EXPECT_EQ(form->mMaxUnidades(), 48);
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(0), QStringLiteral("Connection configuration"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), QStringLiteral("Modbus map"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(1), tr("ConfPuntos"));
    // The minimum size is given in twips and converted to pixels, so only a lower bound is
    // checked.
    EXPECT_GE(form->minimumWidth(), core::twipsToPixels(5400));
    EXPECT_GE(form->minimumHeight(), core::twipsToPixels(4510));
    // One row per address 0..127: row 8, for example, shows "Indoor Unit 007" and address "007".
    ASSERT_EQ(form->lwMaq()->topLevelItemCount(), 128);
    for (const int n : {1, 8, 128}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(form->unitItem(n)->text(MhiForm::kColName),
                  QStringLiteral("Indoor Unit %1").arg(n - 1, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(form->unitItem(n)->text(MhiForm::kColAddress), QStringLiteral("%1").arg(n - 1, 3, 10, QLatin1Char('0')));
        EXPECT_FALSE(form->unitChecked(n));
    }
    EXPECT_EQ(form->selectedUnit(), 1);
    EXPECT_EQ(form->cboVersion()->currentText(), QStringLiteral("48AC"));
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("2000"));
    EXPECT_EQ(form->txtTimeoutInterframe->text(), QStringLiteral("500"));
    EXPECT_EQ(form->txtTimeoutMonitoring->text(), QStringLiteral("60"));
    const MhiSettings hidden = form->values();
    // These line settings have no control; 0, 4, 0, 0 are RS232, 19200 baud, 8 bits and
    // none-1stop.
    EXPECT_EQ(std::vector<int>({hidden.rs485, hidden.baudios, hidden.bits, hidden.parityIndex}), std::vector<int>({0, 4, 0, 0}));
    gw::ModbusPanel* p = form->panel();
    EXPECT_EQ(p->txtIp->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(p->rtu[0].cboBaud->count(), 6);
    EXPECT_EQ(p->rtu[0].cboBaud->currentIndex(), 0);
    EXPECT_EQ(form->lblHelp()->text(), QString());

    // Focusing each control puts its help in lblHelp; the timing helps state the ranges that
    // leaving the edits enforces.
    const std::pair<QWidget*, QString> helps[] = {
        {form->cboVersion(), tr("A30")},
        {form->lwMaq(), QStringLiteral("Select the devices to use according the Indoor Unit address, you can change the name.")},
        {form->txtTimeout, tr("A144") + QStringLiteral(" 2000..10000 ms")},
        {form->txtTimeoutInterframe, QStringLiteral("Time between EOT and new frame 500..3000 ms")},
        {form->txtTimeoutMonitoring, QStringLiteral("Cadence of monitoring and suscription 60..600 s")},
    };
    for (const auto& [widget, help] : helps) {
        widget->setFocus();
        EXPECT_EQ(form->lblHelp()->text(), help);
    }
    // Opening marks no change, so the close below asks nothing and leaves no dialog.
    EXPECT_FALSE(form->mHayCambiosConexion);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// OK counts the ticked units against the chosen version before anything is asked or saved.
TEST_F(MhiFormTest, OkRefusesNoUnitAndMoreThanTheVersionServes)
{
    open();
    // With no unit ticked OK stops at the first check.
    ok(0, 0);
    expectRefused(kNoUnit);

    // Addresses 80..126 are ticked directly, 47 units, so only the last ones go through the user
    // path.
    for (int a = 80; a < 127; ++a)
        form->setUnitChecked(a + 1, true);
    tickUnit(127); // 48 units, the last address among them
    ASSERT_EQ(form->checkedUnits(), 48);
    // Address 0 makes 49, one above the 48AC limit.
    tickUnit(0); // 49
    ok(0, 0);
    expectRefused(kTooMany);

    tickUnit(0); // back to 48
    // Back at the limit OK saves; the second answer declines the generation.
    ok(1, 2);
    const MhiSettings s = saved();
    EXPECT_EQ(s.activeUnits().size(), 48u);
    EXPECT_TRUE(s.units[127].active);
    EXPECT_FALSE(s.units[0].active);
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("MHI.Orvn")))) << "No to the generation";
}

TEST_F(MhiFormTest, PlusIsRefusedAt48AcAndSavesEveryUnitAt128Ac)
{
    open();
    // Select all ticks all 128 units and counts as a change.
    QTest::mouseClick(form->cmdSelectAll(), Qt::LeftButton);
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_EQ(form->checkedUnits(), 128);
    ok(0, 0);
    expectRefused(kTooMany);

    // Choosing 128AC raises the limit and the title at once, before any OK.
    chooseVersion(QStringLiteral("128AC"));
    EXPECT_EQ(form->windowTitle(), caption(128));
    ok(1, 1);
    EXPECT_EQ(saved().activeUnits().size(), 128u);
    EXPECT_EQ(saved().gatewayVersion, QStringLiteral("128AC"));
    // One unit gives 227 bytes and each further unit adds one byte, so 128 units give 227 + 127 =
    // 354.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("MHI.Orvn"))).size(), 354);
    // A save with generation clears the change flag.
    EXPECT_FALSE(form->mHayCambiosConexion);

    QTest::mouseClick(form->cmdSelectNone(), Qt::LeftButton);
    EXPECT_EQ(form->checkedUnits(), 0);
    EXPECT_TRUE(form->mHayCambiosConexion);
}

// A stored version that is no entry leaves the list without a choice: limit 0, every OK refused
// until a version is chosen.
TEST_F(MhiFormTest, AVersionWithoutAChoiceRefusesEveryOk)
{
    // 64AC is no entry of the list, so it loads with index -1 and limit 0, and loading marks no
    // change.
    open("[MHI]\r\nD3-Active=1\r\n[MODBUS]\r\nGatewayVersion=64AC\r\n");
    EXPECT_EQ(form->cboVersion()->currentIndex(), -1);
    EXPECT_EQ(form->windowTitle(), caption(0));
    EXPECT_FALSE(form->mHayCambiosConexion);
    // One ticked unit already exceeds limit 0, so the message is the too-many one, not the no-unit
    // one.
    ok(0, 0);
    ASSERT_EQ(env.dialogs.texts(), QStringList{kTooMany});
    env.dialogs.shown.clear();
    chooseVersion(QStringLiteral("48AC"));
    ok(1, 2);
    // The version chosen after the refusal is the one saved.
    EXPECT_TRUE(test::readAll(projectFile(QStringLiteral("MHI.ini"))).contains("GatewayVersion=48AC\r\n"));
}

TEST_F(MhiFormTest, TimingsTakeTheirBoundsWhenLeft)
{
    // The stored 5 lies below the monitoring minimum of 60 but is shown as stored.
    open("[MHI]\r\nTimeoutMonitoring=5\r\n");
    EXPECT_EQ(form->txtTimeoutMonitoring->text(), QStringLiteral("5")) << "loading checks no range";
    struct Case {
        const char* name;
        // A pointer to member lets one table drive all three edits.
        QLineEdit* MhiForm::*edit;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {"an empty response is 2000", &MhiForm::txtTimeout, "", "2000"},
        {"letters only are 2000", &MhiForm::txtTimeout, "abc", "2000"},
        {"above the maximum is 10000", &MhiForm::txtTimeout, "12000", "10000"},
        {"2500 with letters stays as typed", &MhiForm::txtTimeout, "2500x", "2500x"},
        {"interframe 100 is 500", &MhiForm::txtTimeoutInterframe, "100", "500"},
        {"interframe 3001 is 3000", &MhiForm::txtTimeoutInterframe, "3001", "3000"},
        {"monitoring 59 is 60", &MhiForm::txtTimeoutMonitoring, "59", "60"},
        {"monitoring 99999 is 600", &MhiForm::txtTimeoutMonitoring, "99999", "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case so each one proves that leaving the edit marks a change.
        form->mHayCambiosConexion = false;
        // Empty or letters give the minimum and too large a value the maximum; "2500x" stays
        // because its leading number 2500 is in range.
        EXPECT_EQ(leave(form.get()->*c.edit, QString::fromLatin1(c.typed)), QString::fromLatin1(c.after));
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
    // Out-of-range timings are corrected silently, with no dialog.
    EXPECT_TRUE(env.dialogs.shown.empty());
    // A ticked unit lets OK pass its unit checks.
    tickUnit(0);
    ok(1, 2);
    // The saved key keeps only the leading number, so "2500x" is written as 2500.
    EXPECT_EQ(saved().timeoutPolling, QStringLiteral("2500"));
    // The last monitoring case clamped 99999 to 600, and that is what OK saves.
    EXPECT_EQ(saved().timeoutMonitoring, QStringLiteral("600"));

    // Never entered, a stored 5 stays as stored at OK and is saved so: the gateway file carries it.
    open("[MHI]\r\nTimeoutMonitoring=5\r\nD0-Active=1\r\n");
    ok(1, 2);
    // OK checks no timing range, so no dialog names the field.
    EXPECT_TRUE(env.dialogs.texts().filter(QStringLiteral("TimeoutMonitoring")).isEmpty());
    EXPECT_EQ(form->txtTimeoutMonitoring->text(), QStringLiteral("5"));
    EXPECT_TRUE(test::readAll(projectFile(QStringLiteral("MHI.ini"))).contains("\r\nTimeoutMonitoring=5\r\n"));
}

// Ticking unit 0 of a new project and saving writes every key of both sections in order; the
// generation then writes the 227-byte file and says so.
TEST_F(MhiFormTest, SavingUnitZeroWritesTheKeysAndTheFile)
{
    open();
    tickUnit(0);
    EXPECT_TRUE(form->mHayCambiosConexion);
    ok(1, 1);
    // Three boxes in order: the note after saving, the generation question, and the byte count
    // with its checksum.
    ASSERT_EQ(env.dialogs.shown.size(), 3u) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(env.dialogs.shown[0].text, tr("DespuesDeGrabarLosCambios"));
    EXPECT_EQ(env.dialogs.shown[1].text, tr("EstaSeguroGenerarFicheroQuenderlin"));
    // 227 bytes is the file for unit 0 with every other key at its default.
    EXPECT_TRUE(env.dialogs.shown[2].text.startsWith(tr("BytesFichero2") + QStringLiteral("227. Checksum:")));
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("MHI.Orvn"))).size(), 227);

    QByteArray mhi = "[MHI]\r\nRS485=0 (RS232)\r\nBaudios=4 (19200)\r\nBits=0 (8)\r\nParidad=0 (none-1stop)\r\n"
                     "TimeoutPolling=2000\r\nTimeoutInterframe=500\r\nTimeoutMonitoring=60\r\nNDevs=128\r\n";
    // Each unit writes its Active key and then its Name key, and only address 0 is active.
    for (int u = 0; u < 128; ++u) {
        const QByteArray n = QByteArray::number(u);
        mhi +=
            "D" + n + "-Active=" + (u == 0 ? "1" : "0") + "\r\nD" + n + "-Name=Indoor Unit " + n.rightJustified(3, '0') + "\r\n";
    }
    const QByteArray file = test::readAll(projectFile(QStringLiteral("MHI.ini")));
    EXPECT_TRUE(file.startsWith(mhi + "[MODBUS]\r\n"));
    EXPECT_TRUE(file.endsWith("\r\nGatewayVersion=48AC\r\n"));
    // Saving hands the panel's IP to the project.
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.1"));

    // Saved, the form closes without a question; a change makes it ask, and No keeps it open.
    form->close();
    EXPECT_FALSE(form->isVisible());
    // No question was added on closing a saved form: the count is still three.
    EXPECT_EQ(env.dialogs.shown.size(), 3u);
    open();
    // Reopened from the saved file, row 1 (address 0) is ticked again.
    EXPECT_TRUE(form->unitChecked(1));
    leave(form->txtTimeout, QStringLiteral("3000"));
    env.dialogs.shown.clear();
    // Answer 2 is No to leaving without saving, so the form stays open.
    env.dialogs.answer(2);
    form->close();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("EstaSeguroDeSalirSinGrabar"));
}

// Names: a present empty key shows empty, a missing one the default; "Edit name" renames in
// place; a name pasted with a line break is saved on one line.
TEST_F(MhiFormTest, UnitNames)
{
    // D1 is present and empty and shows empty in row 2, D2 shows in row 3, and the missing D3
    // takes the default in row 4.
    open("[MHI]\r\nD1-Name=\r\nD2-Name=Hall\r\nD2-Active=1\r\n");
    EXPECT_EQ(form->unitItem(2)->text(MhiForm::kColName), QString());
    EXPECT_EQ(form->unitItem(3)->text(MhiForm::kColName), QStringLiteral("Hall"));
    EXPECT_EQ(form->unitItem(4)->text(MhiForm::kColName), QStringLiteral("Indoor Unit 003"));
    EXPECT_TRUE(form->unitChecked(3));

    QTreeWidget* list = form->lwMaq();
    const QRect r = list->visualItemRect(form->unitItem(5));
    // A right click both selects the row under it and opens the name menu.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, r.center());
    EXPECT_EQ(form->selectedUnit(), 5);
    ASSERT_TRUE(form->popmnuType->isVisible());
    ASSERT_EQ(form->popmnuType->actions().size(), 1);
    EXPECT_EQ(form->popmnuType->actions().front()->text(), QStringLiteral("Edit name"));
    form->popmnuType->close();
    // Reset so the check below proves that starting the edit marks a change.
    form->mHayCambiosConexion = false;
    form->popmnuType->actions().front()->trigger();
    EXPECT_TRUE(form->mHayCambiosConexion);
    // The in-place editor is a line edit opened on the list's viewport.
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Office"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->unitItem(5)->text(MhiForm::kColName), QStringLiteral("Office"));

    // Set directly, bypassing the editor, so the name can carry CR LF.
    form->unitItem(6)->setText(MhiForm::kColName, QStringLiteral("Roof\r\nnorth"));
    ok(1, 2);
    const QByteArray ini = test::readAll(projectFile(QStringLiteral("MHI.ini")));
    EXPECT_TRUE(ini.contains("\r\nD4-Name=Office\r\n"));
    // CR and LF each become a blank, giving two blanks between the words, and the name stays on
    // one line.
    EXPECT_TRUE(ini.contains("\r\nD5-Name=Roof  north\r\nD6-Active")) << ini.constData();
    // A name left empty is saved as an empty key, not as the default.
    EXPECT_TRUE(ini.contains("\r\nD1-Name=\r\n"));
}

// The map tab: 21 rows read only, the help by column from column 0 on, Copy only there.
TEST_F(MhiFormTest, TheMapTabIsReadOnlyAndCopiesWhole)
{
    open();
    core::GridWidget& grid = form->map()->grid();
    core::GridModel& g = grid.grid();
    // A title row plus the 14 per-unit rows and the 6 general rows gives 21.
    ASSERT_EQ(g.Rows(), 21);
    ASSERT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.text(0, 0), tr("Address/Formula"));
    EXPECT_EQ(g.text(0, 1), QStringLiteral("R/W"));
    EXPECT_EQ(g.text(0, 2), tr("Senyal"));
    EXPECT_EQ(g.text(0, 3), tr("A98"));
    EXPECT_EQ(g.text(1, 0), QStringLiteral("( IndoorUnit[0..127]  * 20 ) + 1"));
    // Row 15 is the first general entry, after the 14 unit rows.
    EXPECT_EQ(g.text(15, 0), QStringLiteral("2995"));
    EXPECT_EQ(g.text(20, 2), QStringLiteral("Remocon Lock_All"));
    // The current cell starts at row 1, column 1.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);

    // Copy exists from the start but is hidden while the connection tab is shown.
    QPushButton* copy = form->typeButton(gw::TypeButton::Copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isHidden());
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_FALSE(copy->isHidden());
    EXPECT_EQ(form->lblHelp()->text(), tr("ConfPuntos"));
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    copy->click();
    // Each of the 21 rows ends in CR LF, so splitting gives 22 parts and the last is empty.
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 22); // 21 rows, each ended by CR LF
    // Each cell, the last included, is followed by a tab.
    EXPECT_EQ(lines[0], tr("Address/Formula") + QStringLiteral("\tR/W\t") + tr("Senyal") + u'\t' + tr("A98") + u'\t');
    EXPECT_EQ(lines[4], QStringLiteral("( IndoorUnit[0..127]  * 20 ) + 4\tRW\tSetPoint\t16..30\u00BAC\t"));
    EXPECT_EQ(lines[21], QString());

    // Column 0's help gets a period appended; the others are shown as translated.
    const std::pair<int, QString> helps[] = {{0, tr("A95") + u'.'}, {1, tr("A96")}, {2, tr("A97")}, {3, tr("A99")}};
    for (const auto& [col, help] : helps) {
        SCOPED_TRACE(col);
        // View row 3 is grid row 4, since the view starts after the title row.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(3, col)).center());
        EXPECT_EQ(g.Row(), 4);
        EXPECT_EQ(g.Col(), col);
        EXPECT_EQ(form->lblHelp()->text(), help);
    }

    // Keys, a double click and the numbering menu change no cell.
    grid.setFocus();
    // Typing, Return and a double click open no editor, so the grid is read only.
    QTest::keyClicks(&grid, QStringLiteral("9x"));
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 2)).center());
    EXPECT_FALSE(grid.txtEdit().isShown());
    g.setCurrent(2, 0);
    // The view's rows follow the title row.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.visualRect(grid.model()->index(4, 0)).center());
    ASSERT_TRUE(form->popmnuEnum->isVisible());
    EXPECT_EQ(g.Row(), 5);
    ASSERT_EQ(form->popmnuEnum->actions().size(), 1);
    EXPECT_EQ(form->popmnuEnum->actions().front()->text(), QStringLiteral("Enumerar..."));
    form->popmnuEnum->close();
    // Triggering the numbering changes no cell, as the next two checks show.
    form->popmnuEnum->actions().front()->trigger();
    EXPECT_EQ(g.text(2, 2), QStringLiteral("On/Off"));
    EXPECT_EQ(g.text(5, 0), QStringLiteral("( IndoorUnit[0..127]  * 20 ) + 5"));
    // Elsewhere a right click opens nothing.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.visualRect(grid.model()->index(5, 2)).center());
    EXPECT_FALSE(form->popmnuEnum->isVisible());
    // Nothing on the map tab counts as a change to either part of the form.
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);
    form->TabStrip1()->setCurrentIndex(0);
    // Back on the connection tab, Copy is hidden again.
    EXPECT_TRUE(copy->isHidden());
}

TEST_F(MhiFormTest, TheWindowKeepsItsMinimumAndItsControlsFollowIt)
{
    open();
    // The same minimum in twips as checked at open, here checked while resizing.
    test::expectResizeRules(*form, QSize(5400, 4510));
}

} // namespace
