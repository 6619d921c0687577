/*
 * Drives EdpForm through FormFixture in an environment where dialogs are answered from a queue
 * filled before each click, then reads back EDP.ini, EDP.dat and the form's controls and grids.
 * Each test writes the project files it needs before open(), so the form loads them as it opens.
 * Answers pair with questions in order: answer(1) replies Si and answer(2) No to the next question
 * shown, and answerInput fills the next input prompt. The change flags mHayCambiosConexion and
 * mHayCambiosGrid decide whether Salir asks before closing, so tests clear them before dropping a
 * form.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "core/twips.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/edp/edpform.h"
#include "../common/formfixture.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::edp::EdpForm;

namespace {

// Fixture that opens EdpForm on a project whose settings file is EDP.ini and whose point table
// starts with only its status rows.
class EdpFormTest : public test::FormFixture<EdpForm> {
protected:
    EdpFormTest() : FormFixture(QStringLiteral("EDP.ini")) { }

    // The base set-up runs first, then the table is written, so every test's open() finds EDP.dat
    // already there.
    void SetUp() override
    {
        FormFixture::SetUp();
        // A point table without rows: the status rows alone, no message about a missing file.
        test::writeAll(projectFile(QStringLiteral("EDP.dat")), kEmptyTable);
    }
    // Header lines and a title line with no data rows; ARefusedTableLeavesEveryFileAsItWas writes
    // the same header before its own rows.
    static constexpr const char* kEmptyTable = "PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n";
    // Leaving goes to the Modbus panel's IP field, so the edited field's leave handling runs; the
    // result is the text that handling left in the field.
    QString typeAndLeave(QLineEdit* edit, const char* text)
    {
        return FormFixture::typeAndLeave(edit, QString::fromLatin1(text), form->panel()->txtIp);
    }
    // setCurrentIndex alone never emits activated in Qt, so the signal is emitted by hand to reach
    // the form's handler as a user's choice would.
    void chooseVersion(const char* text)
    {
        const int index = form->cboVersion->findText(QString::fromLatin1(text));
        form->cboVersion->setCurrentIndex(index);
        emit form->cboVersion->activated(index);
    }
    // Expected window title for a point limit; caption(6000) ends in " Puntos 6000" with the
    // translated word.
    QString caption(int points)
    {
        return tr("Configuracion") + QStringLiteral(" EDP - Max. Panels: 32 - Max. ") + tr("Puntos") + QStringLiteral(" ")
               + QString::number(points);
    }
    // The model behind the coding tab's grid, read through the form's bit-table widget.
    const core::GridModel& coding() const { return form->gridBit().grid().grid(); }
    // Reads every column of one row, so a row compares as a single list of cells.
    QStringList codingRow(int row) const
    {
        QStringList cells;
        for (int col = 0; col < coding().Cols(); ++col)
            cells << coding().text(row, col);
        return cells;
    }
    // Action texts in menu order, as the point table writes them into cells.
    static QStringList captions(const QMenu* menu)
    {
        QStringList l;
        for (const QAction* a : menu->actions())
            l << a->text();
        return l;
    }
    // Which of Import, Up, Down, Insert, Delete and Copy are shown: '1' or '0' each.
    QString typeButtons() const
    {
        QString s;
        // isVisibleTo(form) asks whether the button would show once the form is shown, so the
        // answer does not depend on the form being on screen.
        for (const gw::TypeButton kind : {gw::TypeButton::Import, gw::TypeButton::Up, gw::TypeButton::Down,
                                          gw::TypeButton::Insert, gw::TypeButton::Delete, gw::TypeButton::Copy})
            s += form->typeButton(kind)->isVisibleTo(form.get()) ? u'1' : u'0';
        return s;
    }
};

TEST_F(EdpFormTest, ANewProjectOpensWithTheDefaultsAndOkWritesTheShownKeys)
{
    open();
    // Opening sets the project's configuration file name to EDP.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("EDP"));
    // 6000 points go with the 6K version that a new project opens with.
    EXPECT_EQ(form->windowTitle(), caption(6000));
    EXPECT_EQ(form->mMaxPuntos(), 6000);
    EXPECT_EQ(form->cboBaud->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(form->cboRS485->currentText(), QStringLiteral("RS232"));
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("30"));
    EXPECT_EQ(form->txtTxDelay->text(), QStringLiteral("5"));
    EXPECT_EQ(form->txtResynchTime->text(), QStringLiteral("60"));
    EXPECT_TRUE(form->chkBitmap->isChecked());
    EXPECT_EQ(form->cboVersion->currentText(), QStringLiteral("6K"));
    EXPECT_EQ(form->values().maxRepsEdp, 5);
    EXPECT_EQ(form->panel()->txtIp->text(), QStringLiteral("192.168.0.246"));
    EXPECT_EQ(form->cmdAceptar()->text(), tr("&Grabar"));
    EXPECT_EQ(form->cmdCancelar()->text(), tr("&Salir"));
    EXPECT_EQ(form->typeButton(gw::TypeButton::Import)->text(), tr("Import") + QStringLiteral("..."));
    // expandedTo keeps the larger of each dimension, so equality holds only when the minimum size
    // is at least 5400 by 4510 twips in pixels.
    EXPECT_EQ(form->minimumSize().expandedTo(QSize(core::twipsToPixels(5400), core::twipsToPixels(4510))), form->minimumSize());
    // mTabActual counts tabs from 1, so 1 is the connection tab, which shows none of the type
    // buttons.
    EXPECT_EQ(form->mTabActual(), 1);
    EXPECT_EQ(typeButtons(), QStringLiteral("000000"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid[0]);
    EXPECT_EQ(form->mFilaCopiada, QString());

    // The menus' captions, which the point table and the importer write into cells.
    EXPECT_EQ(captions(form->popmnuType), QStringList{QStringLiteral("0-Data")});
    EXPECT_EQ(captions(form->popmnuDZC), (QStringList{QStringLiteral("1-P"), QStringLiteral("2-L"), QStringLiteral("3-C"),
                                                      QStringLiteral("4-Z"), QStringLiteral("5-D")}));
    // Ten signals, numbered 0 to 9 in their captions.
    const QStringList signalsList = captions(form->popmnuPSIG);
    ASSERT_EQ(signalsList.size(), 10);
    EXPECT_EQ(signalsList.front(), QStringLiteral("0-Power Supply Fault"));
    EXPECT_EQ(signalsList[6], QStringLiteral("6-Buzzer Silence"));
    EXPECT_EQ(signalsList.back(), QStringLiteral("9-Panel Reset"));
    EXPECT_EQ(captions(form->popmnuSiNo), (QStringList{tr("0-No"), tr("1-Si")}));
    EXPECT_EQ(captions(form->popmnuES), (QStringList{tr("0-Ent"), tr("1-Sal"), tr("2-E/S")}));
    EXPECT_EQ(captions(form->popmnuEnum), QStringList{tr("AutoEnumerar") + QStringLiteral("...")});
    EXPECT_EQ(captions(form->popmnuEdicion),
              (QStringList{QStringLiteral("&Cut"), QStringLiteral("&Copy"), QStringLiteral("&Paste")}));
    // Paste stays disabled until a row has been copied or cut.
    EXPECT_FALSE(form->popmnuPegar->isEnabled());

    // 1 is Si to saving, 2 is No to generating, so OK writes EDP.ini and no EDP.Orvn.
    env.dialogs.answer(1);
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    EXPECT_EQ(env.dialogs.texts(), (QStringList{tr("DespuesDeGrabarLosCambios"), tr("EstaSeguroGenerarFicheroQuenderlin")}));
    // List keys are stored as their index with the caption in brackets, e.g. Baudios=2 (19200);
    // the Gateway key is written empty.
    EXPECT_EQ(ini(), "[EDP]\r\nTimeoutError=30\r\nTxDelay=5\r\nBaudios=2 (19200)\r\nRS485=0 (RS232)\r\nBitmap=1\r\n"
                     "ResynchTime=60\r\n[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.246\r\nNetMask=255.255.255.0\r\n"
                     "Gateway=\r\nPort=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nBaudios=3 (9600)\r\n"
                     "Paridad=0 (none-1stop)\r\nSlave=1\r\nGatewayVersion=6K\r\n");
    // The IP shown in the Modbus panel becomes the project's new IP.
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.246"));
    EXPECT_TRUE(env.services().project.ConfigModificada);
    // OK keeps the form open after saving.
    EXPECT_TRUE(form->isVisible());
    // The save cleared the pending change, so closing asks nothing.
    env.dialogs.shown.clear();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(EdpFormTest, TheGatewayVersionSetsTheLimitAndTheCaption)
{
    // 12K stands beside keys that no control shows, so the test can check both how the version
    // opens and how those keys survive a save.
    test::writeAll(iniPath(), "[EDP]\r\nMaxRepsEDP=3\r\nP_Fire=4\r\nCoil_Test=1\r\n[MODBUS]\r\nGatewayVersion=12K\r\n");
    open();
    // A stored 12K opens as 6K with the 6000 limit, and opening counts as no change.
    EXPECT_EQ(form->cboVersion->currentText(), QStringLiteral("6K"));
    EXPECT_EQ(form->mMaxPuntos(), 6000);
    EXPECT_EQ(form->windowTitle(), caption(6000));
    EXPECT_FALSE(form->mHayCambiosConexion);
    // Focusing a control puts its help text in the help line.
    form->cboVersion->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Select the Gateway Model. Modifies maximum number of available Points."));
    // Choosing 3K lowers the limit to 3000, retitles the form and marks a connection change.
    chooseVersion("3K");
    EXPECT_EQ(form->mMaxPuntos(), 3000);
    EXPECT_EQ(form->windowTitle(), caption(3000));
    EXPECT_TRUE(form->mHayCambiosConexion);
    chooseVersion("9K");
    EXPECT_EQ(form->windowTitle(), caption(9000));

    // OK writes the version last and leaves the keys no control shows as they were.
    env.dialogs.answer(1);
    // Si to saving, No to generating.
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    const QByteArray saved = ini();
    // MaxRepsEDP, P_Fire and Coil_Test keep their places at the head of [EDP], and the keys the
    // form shows follow them.
    EXPECT_TRUE(saved.startsWith("[EDP]\r\nMaxRepsEDP=3\r\nP_Fire=4\r\nCoil_Test=1\r\nTimeoutError=30\r\n"))
        << saved.toStdString();
    // GatewayVersion was already in the stored [MODBUS], so it keeps its place at the head of that
    // section; in a new file it comes last, as in the first test.
    EXPECT_TRUE(saved.endsWith("[MODBUS]\r\nGatewayVersion=9K\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.246\r\n"
                               "NetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\n"
                               "RS485=0 (RS232)\r\nBaudios=3 (9600)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"))
        << saved.toStdString();
    // values() reads the hidden keys too: MaxRepsEDP=3 as stored, and Coil_Test=1 alone gives coil
    // mask 16, bit 4.
    EXPECT_EQ(form->values().maxRepsEdp, 3);
    EXPECT_EQ(form->values().coilMask, 16);
}

TEST_F(EdpFormTest, EdpFieldsTakeTheNearestBoundOnLeaving)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* after;
    };
    // Numbers outside a range go to its nearest bound. Unparsable text takes Timeout's lower bound
    // 5 but stays as typed in Resynch and TxDelay, and 7.5 stays as typed.
    const Case cases[] = {
        {"Timeout", "3", "5"},     {"Timeout", "500", "120"}, {"Timeout", "abc", "5"},       {"Timeout", "120", "120"},
        {"Timeout", "7.5", "7.5"}, {"Resynch", "-4", "0"},    {"Resynch", "86401", "86400"}, {"Resynch", "abc", "abc"},
        {"Resynch", "0", "0"},     {"TxDelay", "0", "1"},     {"TxDelay", "101", "100"},     {"TxDelay", "1x", "1x"},
    };
    open();
    const QString helps[] = {
        QStringLiteral("Timeout for communication error 5..120 s"),
        QStringLiteral("Time for triggering resynchronization on next reception of Sum Counter frame (0-Disabled, "
                       "1..86400 s)"),
        QStringLiteral("Delay between Rx and Tx 1..100 ms"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const std::string f = c.field;
        // Picks the field and its help text from the case's name.
        const int which = f == "Timeout" ? 0 : f == "Resynch" ? 1 : 2;
        QLineEdit* edit = which == 0 ? form->txtTimeout : which == 1 ? form->txtResynchTime : form->txtTxDelay;
        // Cleared before each case, so the check below shows that this edit alone set it, even
        // where the value typed equals the bound.
        form->mHayCambiosConexion = false;
        edit->setFocus();
        EXPECT_EQ(form->lblHelp()->text(), helps[which]);
        EXPECT_EQ(typeAndLeave(edit, c.typed), QString::fromLatin1(c.after));
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
    // Bringing a value to its bound shows no message.
    EXPECT_TRUE(env.dialogs.shown.empty());

    // A value as typed is saved as typed and opens by its leading digits.
    env.dialogs.answer(1);
    // Only the save question has an answer queued.
    form->cmdAceptar()->click();
    // The reopened form reads the saved text by its leading digits: 7.5 opens as 7, abc as 0 and
    // 1x as 1.
    form.reset();
    open();
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("7"));
    EXPECT_EQ(form->txtResynchTime->text(), QStringLiteral("0"));
    EXPECT_EQ(form->txtTxDelay->text(), QStringLiteral("1"));
}

// The questions of OK and of closing, answered from a script.
TEST_F(EdpFormTest, OkAndCloseAskAsTheyShould)
{
    enum Action { Close, Ok };
    // change presses 7 in TxDelay first; answers are queued replies; asked lists the expected
    // question keys; visible, saved, modified and flag give the form, EDP.ini, ConfigModificada
    // and mHayCambiosConexion afterwards.
    struct Case {
        const char* name;
        bool change;
        std::vector<int> answers;
        Action action;
        std::vector<const char*> asked;
        bool visible;
        bool saved;
        bool modified;
        bool flag;
    };
    const Case cases[] = {
        {"open and close asks nothing", false, {}, Close, {}, false, false, false, false},
        {"a key then Salir, No keeps it open", true, {2}, Close, {"EstaSeguroDeSalirSinGrabar"}, true, false, false, true},
        {"a key then Salir, Si closes unsaved", true, {1}, Close, {"EstaSeguroDeSalirSinGrabar"}, false, false, false, true},
        {"OK, No writes nothing", true, {2}, Ok, {"DespuesDeGrabarLosCambios"}, true, false, false, true},
        {"OK, Si then No saves without generating",
         true,
         {1, 2},
         Ok,
         {"DespuesDeGrabarLosCambios", "EstaSeguroGenerarFicheroQuenderlin"},
         true,
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with no EDP.ini and ConfigModificada false, so saved and modified
        // reflect this case alone.
        QFile::remove(iniPath());
        env.dialogs.shown.clear();
        env.services().project.ConfigModificada = false;
        open();
        if (c.change) {
            // A single key in TxDelay is enough to mark a connection change.
            form->txtTxDelay->setFocus();
            QTest::keyClick(form->txtTxDelay, Qt::Key_7);
        }
        for (const int a : c.answers)
            env.dialogs.answer(a);
        if (c.action == Close)
            form->cmdCancelar()->click();
        else
            form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), c.asked.size()) << env.dialogs.texts().join(u'|').toStdString();
        for (std::size_t i = 0; i < c.asked.size(); ++i)
            EXPECT_EQ(env.dialogs.shown[i].text, tr(c.asked[i]));
        EXPECT_EQ(form->isVisible(), c.visible);
        EXPECT_EQ(QFile::exists(iniPath()), c.saved);
        EXPECT_EQ(env.services().project.ConfigModificada, c.modified);
        EXPECT_EQ(form->mHayCambiosConexion, c.flag);
        // Not one case generates the output file, since none answers Si to generating.
        EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("EDP.Orvn"))));
        // A form left open with nothing pending must then close without any question.
        if (c.visible && !c.flag) {
            const std::size_t before = env.dialogs.shown.size();
            form->close();
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(env.dialogs.shown.size(), before);
        }
        form->mHayCambiosConexion = false;
        form.reset();
    }
}

// The settings file cannot be written: the failure is reported, nothing is generated and the
// change stays pending.
TEST_F(EdpFormTest, AFailedSettingsWriteStopsBeforeGenerating)
{
    // A folder named EDP.ini makes the settings write fail.
    QDir(env.path(QStringLiteral("proj"))).mkdir(QStringLiteral("EDP.ini"));
    open();
    typeAndLeave(form->txtTxDelay, "9");
    // Si to saving; the failed write shows its error in place of the generation question, giving
    // two dialogs.
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 2u);
    EXPECT_TRUE(env.dialogs.shown[1].text.startsWith(tr("ErrorAlEscribirEn")));
    // The change stays pending, and ConfigModificada is set even though the write failed.
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_TRUE(env.services().project.ConfigModificada);
    form->mHayCambiosConexion = false;
}

TEST_F(EdpFormTest, TabsShowTheirButtonsAndHelp)
{
    open();
    struct Step {
        int tab;
        const char* buttons; // Import, Up, Down, Insert, Delete, Copy
    };
    // Tab indexes count from 0. mTabActual is index + 1 and mGridActual is index − 1, so the
    // points tab is grid 0, the coding tab grid 1 and the connection tab −1.
    const Step steps[] = {{2, "000001"}, {1, "111110"}, {0, "000000"}, {2, "000001"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tab);
        form->TabStrip1()->setCurrentIndex(s.tab);
        EXPECT_EQ(form->mTabActual(), s.tab + 1);
        EXPECT_EQ(form->mGridActual(), s.tab - 1);
        EXPECT_EQ(typeButtons(), QString::fromLatin1(s.buttons));
        // Changing tabs puts the new tab's tooltip in the help line.
        EXPECT_EQ(form->lblHelp()->text(), form->TabStrip1()->tabToolTip(s.tab));
    }
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(0), tr("ConfConexion"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Puntos2"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(1), tr("ConfPuntos"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(2), QStringLiteral("Relation between Modbus register values and status"));
    // Choosing the tab shown changes nothing, the help line included.
    form->setHelp(QStringLiteral("kept"));
    // Tab 2 is already current from the last step, and QTabWidget emits no currentChanged for the
    // current index.
    form->TabStrip1()->setCurrentIndex(2);
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("kept"));
    EXPECT_FALSE(form->mHayCambiosConexion);

    // Copy puts the coding table on the clipboard, a line per row.
    form->typeButton(gw::TypeButton::Copy)->click();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 29);
    EXPECT_EQ(lines[1], QStringLiteral("Detectors\t0\tFire\t \t0\tEnable detector\t"));
}

// The coding table in both codings, from the file and from the check box.
TEST_F(EdpFormTest, TheCodingTabFollowsTheCheckBox)
{
    struct Case {
        const char* name;
        QByteArray stored;
        bool bitmap;
        const char* caption;
        // Rows 1, 10, 25 and 26 are samples taken from the row groups the separator rows 9, 15 and
        // 24 divide.
        QStringList titles, row1, row10, row25, row26;
    };
    const auto l = [](std::initializer_list<const char*> cells) {
        QStringList s;
        for (const char* c : cells)
            s << QString::fromLatin1(c);
        return s;
    };
    const Case cases[] = {
        {"bitmap",
         {},
         true,
         "Modbus register bitmap",
         l({"Element", "Bit", "Bit coded Status in Modbus register", "", "Value",
            "Value to write in Modbus register to execute Command"}),
         l({"Detectors", "0", "Fire", " ", "0", "Enable detector"}),
         l({"Modules", "2", "Trouble", "  ", "0", "Enable module"}),
         l({"Loops", "0", "Fire", " ", "0", "Enable loops"}),
         l({"Loops", "2", "Trouble", " ", "1", "Disable loops"})},
        {"value", "[EDP]\r\nBitmap=0\r\n", false, "Modbus register values",
         l({"Element", "Value", "Value coded Status in Modbus register", "", "Value",
            "Value to write in Modbus register to execute Command"}),
         l({"Detectors", "1", "Fire", " ", "0", "Enable detector"}), l({"Modules", "3", "Active", "  ", "0", "Enable module"}),
         l({"Loops", "1", "Fire", " ", "0", "Enable loops"}), l({"Loops", "5", "Trouble", " ", "1", "Disable loops"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(iniPath(), c.stored);
        open();
        // Checked on opening and again after two clicks, which must bring back the same table.
        const auto expectCoding = [&] {
            EXPECT_EQ(form->chkBitmap->isChecked(), c.bitmap);
            EXPECT_EQ(form->TabStrip1()->tabText(2), QString::fromLatin1(c.caption));
            EXPECT_EQ(codingRow(0), c.titles);
            EXPECT_EQ(codingRow(1), c.row1);
            EXPECT_EQ(codingRow(10), c.row10);
            EXPECT_EQ(codingRow(25), c.row25);
            EXPECT_EQ(codingRow(26), c.row26);
        };
        expectCoding();
        EXPECT_FALSE(form->mHayCambiosConexion);
        // A click switches the caption and columns 1 and 2 at once, and counts as a change.
        form->chkBitmap->click();
        // The click switches the tab caption and column 1 but leaves the command column 5 alone.
        EXPECT_NE(form->TabStrip1()->tabText(2), QString::fromLatin1(c.caption));
        EXPECT_NE(codingRow(1)[1], c.row1[1]);
        EXPECT_EQ(codingRow(1)[5], c.row1[5]);
        EXPECT_TRUE(form->mHayCambiosConexion);
        form->chkBitmap->click();
        expectCoding();
        EXPECT_EQ(coding().Rows(), 29);
        EXPECT_EQ(coding().Cols(), 6);
        // Separator rows are 80 high, shaded as button face in column 2 and empty in every column.
        for (const int separator : {9, 15, 24}) {
            EXPECT_EQ(coding().rowHeight(separator), 80);
            EXPECT_EQ(coding().background(separator, 2), core::GridModel::kButtonFace);
            EXPECT_EQ(codingRow(separator), QStringList(6, QString()));
        }
        EXPECT_EQ(coding().background(5, 3), core::GridModel::kButtonFace);
        EXPECT_EQ(coding().background(5, 2), core::GridModel::kNoBackground);
        EXPECT_EQ(coding().mergeRuns(0).front(), std::make_pair(1, 8));
        EXPECT_TRUE(coding().isMergeCol(3));
        // Nobody edits the table.
        const bool before = form->mHayCambiosGrid[0];
        form->TabStrip1()->setCurrentIndex(2);
        form->gridBit().grid().setFocus();
        QTest::keyClick(&form->gridBit().grid(), Qt::Key_5);
        EXPECT_EQ(codingRow(1), c.row1);
        EXPECT_EQ(form->mHayCambiosGrid[0], before);
        form->mHayCambiosConexion = false;
        form.reset();
    }
}

// Value coding needs priorities that tell the states apart; bitmap coding does not.
TEST_F(EdpFormTest, ARepeatedPriorityRefusesOkInValueCodingOnly)
{
    for (const bool bitmap : {false, true}) {
        SCOPED_TRACE(bitmap);
        QFile::remove(iniPath());
        // Fire's default priority is 0, so P_TAL=0 repeats it.
        test::writeAll(iniPath(), QByteArray("[EDP]\r\nP_TAL=0\r\nBitmap=") + (bitmap ? "1" : "0") + "\r\n");
        const QByteArray before = ini();
        env.dialogs.shown.clear();
        open();
        // In bitmap coding OK goes on to both questions, so both answers are queued.
        if (bitmap) {
            env.dialogs.answer(1);
            env.dialogs.answer(2);
        }
        form->cmdAceptar()->click();
        if (bitmap) {
            EXPECT_EQ(env.dialogs.texts().front(), tr("DespuesDeGrabarLosCambios"));
            // Saving adds the shown keys, so the file differs from the two stored lines.
            EXPECT_NE(ini(), before);
        } else {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            // Value coding refuses before any question: the repeated value is named, shown with
            // icon 3, nothing is written and ConfigModificada stays false.
            EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("Priority duplicated: 0"));
            EXPECT_EQ(env.dialogs.shown[0].icon, 3);
            EXPECT_EQ(ini(), before);
            EXPECT_FALSE(env.services().project.ConfigModificada);
        }
        form.reset();
    }
}

// OK refuses a table that breaks a rule: the message, the cell at fault, nothing written. The
// table takes the focus only when its tab is shown: behind another tab the focus stays where it
// was, so the next key does not act on a table the user cannot see.
TEST_F(EdpFormTest, ARefusedTableLeavesEveryFileAsItWas)
{
    struct Case {
        const char* name;
        int tab; // shown when OK is pressed; it stays shown
        bool tableFocused;
    };
    const Case cases[] = {
        {"the points tab shown: the table takes the focus", 1, true},
        {"the connection tab shown: the focus stays on the button", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        test::writeAll(iniPath(), "[EDP]\r\nTxDelay=9\r\n");
        // The first line goes to status row 1, active with no address; the zone line comes out as
        // grid row 3.
        test::writeAll(projectFile(QStringLiteral("EDP.dat")), "PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
                                                               "1\t1-x\t\t\t\t\t\tcomm\t\t0\t1\t\r\n"
                                                               "2\t0-Data\t1\t7\t\t4-Z\t\tzone\t5\t2\t1\t\r\n");
        const QByteArray settings = ini();
        const QByteArray table = test::readAll(projectFile(QStringLiteral("EDP.dat")));
        open();
        const core::GridModel& g = form->grid().grid();
        ASSERT_EQ(g.Rows(), 4);
        EXPECT_EQ(g.text(3, 5), QStringLiteral("4-Z"));
        // The stored 1 in the activity column opens as the translated 1-Si caption.
        EXPECT_EQ(g.text(1, 10), tr("1-Si"));
        EXPECT_FALSE(form->mHayCambiosGrid[0]);
        form->TabStrip1()->setCurrentIndex(c.tab);
        form->cmdCancelar()->setFocus();
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        // The refusal names an empty cell and moves to row 1, column 8, the missing address of the
        // active status row.
        EXPECT_EQ(env.dialogs.shown[0].text, tr("CeldaVacia"));
        EXPECT_EQ(env.dialogs.shown[0].icon, 3);
        EXPECT_EQ(form->TabStrip1()->currentIndex(), c.tab);
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 8);
        EXPECT_EQ(form->grid().hasFocus(), c.tableFocused);
        EXPECT_EQ(form->cmdCancelar()->hasFocus(), !c.tableFocused);
        EXPECT_EQ(ini(), settings);
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("EDP.dat"))), table);
        EXPECT_FALSE(env.services().project.ConfigModificada);
        // OK put the active rows right by their rule before it refused: no change of the user's,
        // so Salir closes without a question.
        EXPECT_FALSE(form->mHayCambiosGrid[0]);
        EXPECT_FALSE(form->mHayCambiosConexion);
        form->cmdCancelar()->click();
        // Salir closes with no second question.
        EXPECT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_FALSE(form->isVisible());
        form.reset();
    }
}

// The point table's commands and menus, driven as the grid's right-click and the bar do.
TEST_F(EdpFormTest, PointTableCommandsAndMenus)
{
    open();
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget& view = form->grid();
    core::GridModel& g = view.grid();
    const gw::edp::EdpCaptions& c = form->points().captions();
    // Hides every menu first, so the one visible afterwards is the one this click opened; returns
    // null when none opens.
    const auto rightClick = [&](int row, int col) {
        for (QMenu* m : {form->popmnuEdicion, form->popmnuEnum, form->popmnuDZC, form->popmnuPSIG, form->popmnuSiNo})
            m->hide();
        view.onMouseDown(Qt::RightButton, row, col, QPoint(4, 4));
        for (QMenu* m : {form->popmnuEdicion, form->popmnuEnum, form->popmnuDZC, form->popmnuPSIG, form->popmnuSiNo}) {
            if (m->isVisible())
                return m;
        }
        return static_cast<QMenu*>(nullptr);
    };

    // Insert on row 2: an inactive detector point as row 3.
    g.setCurrent(2, 1);
    // Insert adds the row under the current one, numbered 3, as an inactive detector point with
    // the both-ways direction, and marks the grid changed.
    form->typeButton(gw::TypeButton::Insert)->click();
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.text(3, 0), QStringLiteral("3"));
    EXPECT_EQ(g.text(3, 1), c.type0);
    EXPECT_EQ(g.text(3, 5), c.dzc[4]);
    EXPECT_EQ(g.text(3, 9), c.es[2]);
    EXPECT_EQ(g.text(3, 10), c.siNo[0]);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // The value menus go by the current column.
    g.setText(3, 3, QStringLiteral("5"));
    // Choosing 1-P clears the zone and detector columns 3 and 4 and sets the direction to input,
    // es[0].
    g.setText(3, 4, QStringLiteral("3"));
    g.setCurrent(3, 5);
    ASSERT_EQ(rightClick(3, 5), form->popmnuDZC);
    form->mnuDZC[0]->trigger();
    EXPECT_EQ(g.text(3, 5), QStringLiteral("1-P"));
    EXPECT_EQ(g.text(3, 3), QString());
    EXPECT_EQ(g.text(3, 4), QString());
    EXPECT_EQ(g.text(3, 9), c.es[0]);
    g.setCurrent(3, 6);
    // Signal 6 sets the direction to output, es[1]; signal 8 sets it to both ways, es[2].
    ASSERT_EQ(rightClick(3, 6), form->popmnuPSIG);
    form->mnuPSIG[6]->trigger();
    EXPECT_EQ(g.text(3, 9), c.es[1]);
    form->mnuPSIG[8]->trigger();
    EXPECT_EQ(g.text(3, 9), c.es[2]);
    // The menus open only on the current cell.
    EXPECT_EQ(rightClick(3, 5), nullptr); // another column than the current one
    g.setCurrent(1, 5);
    EXPECT_EQ(rightClick(1, 5), nullptr); // a status row has no EDP type
    g.setCurrent(1, 10);
    EXPECT_EQ(rightClick(1, 10), form->popmnuSiNo);
    g.setCurrent(1, 8);
    EXPECT_EQ(rightClick(1, 8), form->popmnuEnum);
    // Right-clicking the number column opens the edit menu and selects the whole row, from column
    // 1 to column 10.
    EXPECT_EQ(rightClick(2, 0), form->popmnuEdicion);
    EXPECT_EQ(g.RowSel(), 2);
    EXPECT_EQ(g.ColSel(), 10);
    EXPECT_FALSE(form->popmnuPegar->isEnabled());
    form->popmnuEdicion->hide();

    // Enumerating the Panel column from 31 over four rows: 31, 32, 0, 1.
    for (int i = 0; i < 3; ++i)
        form->typeButton(gw::TypeButton::Insert)->click();
    // Three more inserts give four point rows, 3 to 6, for the enumeration.
    ASSERT_EQ(g.Rows(), 7);
    g.setCurrent(3, 2);
    ASSERT_EQ(rightClick(3, 2), form->popmnuEnum);
    form->popmnuEnum->hide();
    g.setSelection(3, 2, 6, 2);
    // The inputs answer in order, 31 as the first value and 1 as the step; after 32 the panel
    // count starts again at 0.
    env.dialogs.answerInput(QStringLiteral("31"));
    env.dialogs.answerInput(QStringLiteral("1"));
    form->mnuEnum->trigger();
    QStringList panels;
    for (int r = 3; r <= 6; ++r)
        panels << g.text(r, 2);
    EXPECT_EQ(panels, (QStringList{QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("0"), QStringLiteral("1")}));

    // Alt+Up moves the row up, the numbers staying.
    g.setCurrent(6, 2);
    // Alt+Up moves the row's cells up one row while the number column keeps its order, so row 5
    // now shows panel 1 and number 5.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(g.text(5, 2), QStringLiteral("1"));
    EXPECT_EQ(g.text(5, 0), QStringLiteral("5"));

    // Cut counts as a change at once: closing asks.
    form->mHayCambiosGrid.clear();
    // Both flags are cleared, so the Cut below is the only change.
    form->mHayCambiosConexion = false;
    ASSERT_EQ(rightClick(4, 0), form->popmnuEdicion);
    // Cut empties the row's cells at once and enables Paste.
    form->popmnuCortar->trigger();
    form->popmnuEdicion->hide();
    EXPECT_TRUE(form->popmnuPegar->isEnabled());
    EXPECT_EQ(g.text(4, 1), QString());
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    env.dialogs.shown.clear();
    // No to the closing question keeps the form open.
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("EstaSeguroDeSalirSinGrabar"));

    // Deleting every row leaves one emptied row numbered 1.
    g.setSelection(1, 1, g.Rows() - 1, 1);
    // Deleting all rows leaves a single emptied row, numbered 1.
    form->typeButton(gw::TypeButton::Delete)->click();
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.text(1, 1), QString());
    form->mHayCambiosGrid.clear();
}

// Keys typed on the grid: by column, what opens the editor and what changes nothing.
TEST_F(EdpFormTest, KeysOnThePointTable)
{
    open();
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget& view = form->grid();
    core::GridModel& g = view.grid();
    // The inserted row becomes row 3, which every case types on.
    form->typeButton(gw::TypeButton::Insert)->click();
    struct Case {
        const char* name;
        int col;
        Qt::Key key;
        bool editorOpens;
        const char* editorText;
    };
    // Panel takes letters, Detector and the address take digits only, and the activity and EDP
    // type columns take no typed key.
    const Case cases[] = {
        {"a letter in Panel opens the editor with it", 2, Qt::Key_A, true, "a"},
        {"a letter in Detector is dropped", 4, Qt::Key_A, false, ""},
        {"a digit in Detector opens the editor", 4, Qt::Key_3, true, "3"},
        {"a digit in the activity column changes nothing", 10, Qt::Key_1, false, ""},
        {"a digit in the address opens the editor", 8, Qt::Key_7, true, "7"},
        {"a letter in the address is dropped", 8, Qt::Key_B, false, ""},
        {"the EDP type takes no key", 5, Qt::Key_1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.setCurrent(3, c.col);
        view.setFocus();
        const QString before = g.text(3, c.col);
        QTest::keyClick(&view, c.key);
        EXPECT_EQ(view.txtEdit().isShown(), c.editorOpens);
        if (c.editorOpens) {
            EXPECT_EQ(view.txtEdit().text(), QString::fromLatin1(c.editorText));
            // Esc closes the editor without committing, so the cell keeps its text.
            QTest::keyClick(&view.txtEdit(), Qt::Key_Escape);
        }
        EXPECT_EQ(g.text(3, c.col), before);
    }
    // Entering a cell shows its column's help.
    g.setCurrent(3, 8);
    // The address column's help gives its range, 1 to 30000.
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Address ModBus. (1..30000)"));
    form->mHayCambiosGrid.clear();
}

// The cell editor opened by a double click and closed by its keys, a value menu over a
// selection that spans the status rows, the address enumeration and Copy then Paste.
TEST_F(EdpFormTest, TheEditorAndTheSelectionMenus)
{
    open();
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget& view = form->grid();
    core::GridModel& g = view.grid();
    const gw::edp::EdpCaptions& c = form->points().captions();
    // Two inserts from row 2 add point rows 3 and 4, giving five rows.
    g.setCurrent(2, 1);
    for (int i = 0; i < 2; ++i)
        form->typeButton(gw::TypeButton::Insert)->click();
    ASSERT_EQ(g.Rows(), 5);
    // The view's model has no fixed rows, so grid row r is model row r − FixedRows.
    const auto doubleClick = [&](int row, int col) {
        const QRect cell = view.visualRect(view.model()->index(row - core::GridModel::FixedRows, col));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    };

    // A double click opens the editor on a free-entry cell only, its text selected.
    g.setText(3, 7, QStringLiteral("old"));
    // The direction column 9 opens no editor on a double click.
    doubleClick(3, 9);
    EXPECT_FALSE(view.txtEdit().isShown());
    doubleClick(3, 7);
    ASSERT_TRUE(view.txtEdit().isShown());
    // The text opens selected, so typing replaces it.
    EXPECT_EQ(view.txtEdit().selectedText(), QStringLiteral("old"));
    // Esc drops the text; Enter commits it; Tab commits and moves to the next cell.
    QTest::keyClicks(&view.txtEdit(), QStringLiteral("dropped"));
    // Esc drops the typed text and the cell keeps its old text.
    QTest::keyClick(&view.txtEdit(), Qt::Key_Escape);
    EXPECT_FALSE(view.txtEdit().isShown());
    EXPECT_EQ(g.text(3, 7), QStringLiteral("old"));
    doubleClick(3, 7);
    QTest::keyClicks(&view.txtEdit(), QStringLiteral("Hall "));
    QTest::keyClick(&view.txtEdit(), Qt::Key_Return);
    // The trailing space of "Hall " is trimmed on commit.
    EXPECT_EQ(g.text(3, 7), QStringLiteral("Hall"));
    doubleClick(3, 7);
    QTest::keyClicks(&view.txtEdit(), QStringLiteral("Stairs"));
    QTest::keyClick(&view.txtEdit(), Qt::Key_Tab);
    EXPECT_EQ(g.text(3, 7), QStringLiteral("Stairs"));
    // Tab commits and moves to column 8.
    EXPECT_EQ(g.Col(), 8);

    // "4-Z" over rows 1..4 from a point row's EDP type: the status rows keep none.
    g.setText(3, 4, QStringLiteral("3"));
    // Row 4 becomes a panel point with signal 9, so the zone type replaces a signal as well as a
    // detector.
    g.setText(4, 5, c.dzc[0]);
    g.setText(4, 6, c.psig[9]);
    g.setCurrent(3, 5);
    view.onMouseDown(Qt::RightButton, 3, 5, QPoint(4, 4));
    ASSERT_TRUE(form->popmnuDZC->isVisible());
    form->popmnuDZC->hide();
    g.setSelection(1, 5, 4, 5);
    // The menu acts on the whole selection: status rows 1 and 2 end with no type and direction
    // es[0], point rows get 4-Z and es[2], and every row loses its detector and signal.
    form->mnuDZC[3]->trigger();
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.text(r, 5), r <= 2 ? QString() : c.dzc[3]);
        EXPECT_EQ(g.text(r, 9), r <= 2 ? c.es[0] : c.es[2]);
        EXPECT_EQ(g.text(r, 4), QString());
        EXPECT_EQ(g.text(r, 6), QString());
    }

    // Addresses from 29999 over four rows: 29999, 30000, 0, 1.
    g.setCurrent(1, 8);
    // Right-clicking an address cell offers enumeration.
    view.onMouseDown(Qt::RightButton, 1, 8, QPoint(4, 4));
    ASSERT_TRUE(form->popmnuEnum->isVisible());
    form->popmnuEnum->hide();
    g.setSelection(1, 8, 4, 8);
    env.dialogs.answerInput(QStringLiteral("29999"));
    env.dialogs.answerInput(QStringLiteral("1"));
    form->mnuEnum->trigger();
    QStringList addresses;
    for (int r = 1; r <= 4; ++r)
        addresses << g.text(r, 8);
    // After 30000 the address count starts again at 0.
    EXPECT_EQ(addresses,
              (QStringList{QStringLiteral("29999"), QStringLiteral("30000"), QStringLiteral("0"), QStringLiteral("1")}));

    // Copy a row, paste it over another: every cell but the number.
    view.onMouseDown(Qt::RightButton, 3, 0, QPoint(4, 4));
    // Copy takes the whole row and enables Paste.
    form->popmnuCopiar->trigger();
    form->popmnuEdicion->hide();
    EXPECT_TRUE(form->popmnuPegar->isEnabled());
    g.setCurrent(4, 1);
    form->popmnuPegar->trigger();
    for (int col = 1; col < g.Cols(); ++col)
        EXPECT_EQ(g.text(4, col), g.text(3, col)) << col;
    // Paste fills every column but the number, so row 4 stays numbered 4.
    EXPECT_EQ(g.text(4, 0), QStringLiteral("4"));
    form->mHayCambiosGrid.clear();
}

} // namespace
