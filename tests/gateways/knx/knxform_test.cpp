/*
 * Tests of the KNX form, each of which writes settings and point files into the project folder,
 * opens the form over them, and drives it with simulated clicks, keys and menu choices. Answers to
 * the dialogs the form will raise are queued in env.dialogs before the action that raises them.
 * Results are read back from the widgets, the grid model, the change flags (mHayCambiosConexion,
 * mHayCambiosGrid) and the files left in the folder. Several tests loop over case tables; each
 * case reopens the form, so no state carries from one case to the next.
 */
#include "../common/formfixture.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/knx/knxcatalog.h"
#include "gateways/knx/knxform.h"
#include "gateways/knx/knxtable.h"
#include "knxfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>

using namespace orv;
using gw::knx::KnxForm;
namespace knx = gw::knx;

namespace {

// The hand-written project of the firmware-2 gateway file: the settings and rows it is built
// from, as the files of a project folder hold them.
const QByteArray kFirmware2Ini =
    "[KNX]\r\nPhyAdd=1.2.3\r\nUpdateOnResetoErrEIB=1\r\ntS_DelayUpdateBus=12\r\ntS_ChekEIB=2\r\ntMS_WaitUpdate=10\r\n"
    "tMS_WaitInConect=500\r\n[MODBUS]\r\nRS_TCP=2\r\nIP=10.1.2.3\r\nNetMask=255.255.0.0\r\nGateway=10.1.2.254\r\n"
    "Port=5020\r\nNagle=3\r\ntmoutInactivity_sec=70000\r\ntmoutKeepAlive_sec=45\r\nRS485=1\r\nBaudios=4\r\nParidad=2\r\n"
    "Slave=17\r\nByteOrder32=2\r\nDetecChangeWriteMB=0\r\nBitAccessMB=1\r\nGatewayVersion=B-Extended\r\n"
    "FwVersion=V.41.2.x\r\n";
// The same eight rows that fillFirmware2 builds in the fixture, as the point file stores them: a
// row number, the cells of columns 1 to 14 and a trailing tab. That makes up the 15 columns the
// insert test reads back.
const QByteArray kFirmware2Dat =
    "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=15\r\ntitles\t\r\n"
    "1\t0-Error com. KNX\tError com. KNX\t\t\t\t\t\t\t\t1-16 bits unsigned\t50\t\t0-R\t1-Si\t\r\n"
    "2\t1-Data\tno group A\t5 - Float (16 bit)\t\t2/0/5\t\tW\t\t\t2-16 bits signed\t10\t\t0-R\t1-Si\t\r\n"
    "3\t1-Data\tno group B\t9 - Float IEEE (32 bit)\t\t2/0/5\t\tW\t\t\t5-32 bits unsigned\t20\t\t0-R\t1-Si\t\r\n"
    "4\t1-Data\thigh\t1 - Switching (1 bit)\t16/0/0\t\tR\tW\tT\t\t1-16 bits unsigned\t30\t\t1-RW\t1-Si\t\r\n"
    "5\t1-Data\tbit 0\t1 - Switching (1 bit)\t1/0/1\t\t\tW\t\tU\t4-16 bits digitals\t100\t0\t0-R\t1-Si\t\r\n"
    "6\t1-Data\tbit 1\t1 - Switching (1 bit)\t1/0/2\t3/0/1\t\tW\t\tU2\t4-16 bits digitals\t100\t1\t0-R\t1-Si\t\r\n"
    "7\t1-Data\tbit 7\t1 - Switching (1 bit)\t1/0/3\t\t\tW\t\t\t4-16 bits digitals\t100\t7\t0-R\t1-Si\t\r\n"
    "8\t1-Data\tinactive\t1 - Switching (1 bit)\t1/0/1\t\t\tW\t\t\t1-16 bits unsigned\t30\t\t0-R\t0-No\t\r\n";

// Three data rows after the fixed one.
const QByteArray kSmallDat = "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=15\r\ntitles\t\r\n"
                             "1\t0-Error com. KNX\tError\t\t\t\t\t\t\t\t1-16 bits unsigned\t1\t\t\t0-No\t\r\n"
                             "2\t1-Data\ta\t1 - Switching (1 bit)\t1/0/1\t\t\tW\t\t\t1-16 bits unsigned\t10\t\t0-R\t0-No\t\r\n"
                             "3\t1-Data\tb\t1 - Switching (1 bit)\t1/0/2\t\t\tW\t\t\t1-16 bits unsigned\t11\t\t0-R\t0-No\t\r\n"
                             "4\t1-Data\tc\t1 - Switching (1 bit)\t1/0/3\t\t\tW\t\t\t1-16 bits unsigned\t12\t\t0-R\t0-No\t\r\n";

// Adds the form-specific helpers: paths of the point and gateway files, shortcuts to the panel and
// grid, and mouse helpers that address cells by grid row.
class KnxFormTest : public test::FormFixture<KnxForm> {
public:
    // The base fixture is given the name of the settings file the form reads.
    KnxFormTest() : FormFixture(QStringLiteral("KNX.ini")) { }
    // The case tables reach the form through the fixture.
    using FormFixture::env;
    using FormFixture::form;

    QString dat() const { return projectFile(QStringLiteral("KNX.dat")); }
    QString orvn() const { return projectFile(QStringLiteral("KNX.Orvn")); }
    // Dereferences the form's panel, so it is only usable after open().
    gw::ModbusPanel& panel() { return *form->panel(); }
    core::GridWidget& g() { return *form->grid(); }
    // The model under the grid widget, where cell texts are read and set directly, bypassing the
    // editing rules.
    core::GridModel& model() { return form->grid()->grid(); }

    // Opens over the given files; the data file of a new project when none is given.
    void openWith(const QByteArray& settings, const QByteArray& data = {})
    {
        // An empty data argument copies the template point file. QFile::copy leaves an existing
        // destination in place, so the template only lands where no point file exists yet.
        if (data.isEmpty())
            QFile::copy(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/KNX.dat")), dat());
        else
            test::writeAll(dat(), data);
        // Both files are in place before open() reads them.
        test::writeAll(projectFile(QStringLiteral("KNX.ini")), settings);
        open();
    }
    void signalsTab()
    {
        // The second tab holds the point grid. Processing events lets the tab change take effect
        // before any grid click; the insert test shows the Insert button only appearing after this
        // call.
        form->TabStrip1()->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    // Grid row 1 is view row 0, so row - 1 maps a grid row to the view. For example, cell(2, col)
    // is the centre of view row 1.
    QPoint cell(int row, int col) { return g().visualRect(g().model()->index(row - 1, col)).center(); }
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        // Clicks go to the viewport, because that is the widget an item view takes mouse events
        // on.
        QTest::mouseClick(g().viewport(), button, mods, cell(row, col));
    }
    QStringList column(int col) const
    {
        QStringList out;
        // Starts at row 1, so grid row 0 is never returned. The first entry is the fixed error
        // row.
        for (int r = 1; r < form->grid()->grid().Rows(); ++r)
            out << form->grid()->grid().text(r, col);
        return out;
    }
    // Numbers rows 1..4 of a column from the menu, starting at `start`.
    void enumerate(int col, const char* start)
    {
        // Click, then shift-click, selects rows 1 to 4 of the column. The right click on row 4
        // then opens the menu for that selection.
        click(1, col);
        click(4, col, Qt::LeftButton, Qt::ShiftModifier);
        click(4, col, Qt::RightButton);
        // An ASSERT inside a void helper only leaves the helper; the calling test goes on.
        ASSERT_EQ(form->lastPopup(), form->popmnuEnum);
        // Both inputs are queued before the menu entry runs, because the entry asks for them when
        // triggered. The start value comes first, then 1.
        env.dialogs.answerInput(QString::fromLatin1(start));
        env.dialogs.answerInput(QStringLiteral("1"));
        choose(form->popmnuEnum->actions().first());
    }
    // Chooses the entry of the menu the last right click opened.
    void choose(QAction* action)
    {
        // The menu is closed first and the action then triggered directly, as choosing the entry
        // would do.
        ASSERT_NE(form->lastPopup(), nullptr);
        form->lastPopup()->close();
        action->trigger();
    }
};

// Opening with the settings file the fixture provides, and no point file, shows the built-in
// defaults.
TEST_F(KnxFormTest, AnEmptySettingsFileOpensWithTheDefaultsAndTheTemplatesWithoutAMessage)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("KNX"));
    EXPECT_EQ(form->txtPhyAdd->text(), QStringLiteral("15.15.255"));
    EXPECT_FALSE(form->chkUpdateOnResetoErrEIB->isChecked());
    EXPECT_EQ(form->txtDelayUpdateBus->text(), QStringLiteral("4"));
    EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
    EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("30"));
    EXPECT_EQ(form->cboVersion->currentText(), QStringLiteral("V-Udadi"));
    EXPECT_EQ(form->cboFirmVersion->currentText(), QStringLiteral("V.41.0.x"));
    EXPECT_TRUE(form->chkDetecChangeWriteMB->isChecked());
    EXPECT_TRUE(form->chkBitAccessMB->isHidden());
    EXPECT_EQ(form->lblInfo1->text(), QString::fromLatin1(knx::kFirmwares[0].info));
    EXPECT_EQ(model().colWidth(knx::kColBit), 0);
    EXPECT_FALSE(form->mHayCambiosConexion);
    // The missing data file is reported, as every missing file is.
    EXPECT_FALSE(env.dialogs.shown.empty());

    // A new project holds the templates: no message at all.
    QFile::remove(projectFile(QStringLiteral("KNX.ini")));
    // The settings file was removed just before, because QFile::copy does not replace an existing
    // file.
    QFile::copy(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/KNX.ini")),
                projectFile(QStringLiteral("KNX.ini")));
    // Clearing the dialogs means only messages from the second open are counted.
    env.dialogs.shown.clear();
    openWith({});
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
    // Row 0 plus the fixed error row: the template holds no data points.
    EXPECT_EQ(model().Rows(), 2);
    EXPECT_EQ(model().text(1, knx::kColType), QStringLiteral("0-Error com. KNX"));
}

TEST_F(KnxFormTest, TheVersionsSetTheCaptionTheBitColumnAndTheFormats)
{
    openWith("[MODBUS]\r\nGatewayVersion=100-Tiny\r\nFwVersion=V.41.1.x\r\nByteOrder32=7\r\nRS485=4\r\n");
    const QString head = tr("Configuracion") + QStringLiteral(" KNX - Max.Points:");
    // The caption shows the point and group maxima of the 100-Tiny version.
    EXPECT_EQ(form->windowTitle(), head + QStringLiteral("110 ") + tr("Grupos") + QStringLiteral("KNX:500 ") + tr("EIB43")
                                       + QStringLiteral("KNX:1000"));
    EXPECT_EQ(model().colWidth(knx::kColBit), 400);
    EXPECT_TRUE(form->mnuFmt[4]->isVisible());
    EXPECT_FALSE(form->chkBitAccessMB->isHidden());
    // A stored list index outside its list is shown without a choice.
    EXPECT_EQ(form->cboMsbLsb->currentIndex(), -1);
    EXPECT_EQ(panel().rtu[0].cboRS485->currentIndex(), -1);
    EXPECT_FALSE(form->mHayCambiosConexion);

    // Changing the version changes only the maxima in the caption; the last part stays the same.
    form->cboVersion->setCurrentIndex(1);
    EXPECT_EQ(form->windowTitle(), head + QStringLiteral("3000 ") + tr("Grupos") + QStringLiteral("KNX:3000 ") + tr("EIB43")
                                       + QStringLiteral("KNX:1000"));
    // Returning to the first firmware hides again what firmware 1 showed: the Bit column, the
    // fifth format entry and the bit-access box.
    form->cboFirmVersion->setCurrentIndex(0);
    EXPECT_EQ(model().colWidth(knx::kColBit), 0);
    EXPECT_FALSE(form->mnuFmt[4]->isVisible());
    EXPECT_TRUE(form->chkBitAccessMB->isHidden());
    // Unlike loading, a change made by the user raises the connection flag.
    EXPECT_TRUE(form->mHayCambiosConexion);
}

TEST_F(KnxFormTest, TheModeOptionsEnableTheirFields)
{
    // The radio index of the mode and whether the TCP fields and the RTU fields are expected to be
    // enabled.
    struct Case {
        const char* name;
        int option;
        bool tcp;
        bool rtu;
    };
    const Case cases[] = {{"ModBus TCP", 1, true, false}, {"ModBus RTU", 0, false, true}, {"both", 2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading applies the stored mode as a click does.
        openWith("[MODBUS]\r\nRS_TCP=" + QByteArray::number(c.option == 2 ? 7 : c.option) + "\r\n");
        // Pass 0 checks the state right after loading. Pass 1 checks it after a click away and
        // back, so loading and clicking must agree.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_TRUE(panel().optRS_TCP[static_cast<std::size_t>(c.option)]->isChecked());
            EXPECT_EQ(panel().txtPortMB->isEnabled(), c.tcp);
            EXPECT_EQ(panel().txtTimeout->isEnabled(), c.tcp);
            EXPECT_EQ(panel().rtu[0].txtSlave->isEnabled(), c.rtu);
            EXPECT_EQ(panel().rtu[0].cboBaud->isEnabled(), c.rtu);
            EXPECT_EQ(panel().rtu[0].cboRS485->isEnabled(), c.rtu);
            EXPECT_EQ(panel().rtu[0].cboParidad->isEnabled(), c.rtu);
            // The IP field stays enabled in every mode.
            EXPECT_TRUE(panel().txtIp->isEnabled());
            // Picking the other option first makes the next click a real change. Option 0 switches
            // to 1, the others switch to 0.
            panel().optRS_TCP[c.option == 0 ? 1 : 0]->click();
            panel().optRS_TCP[static_cast<std::size_t>(c.option)]->click();
        }
        // The two clicks raise the connection flag, whatever the mode.
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
}

TEST_F(KnxFormTest, LeavingAFieldChecksIt)
{
    struct Case {
        const char* name;
        // Widgets are found through a function of the running fixture, because each case reopens
        // the form and replaces its widgets.
        std::function<QLineEdit*(KnxFormTest&)> field;
        const char* typed;
        const char* after;
        QString message;
    };
    const auto keepAlive = [](KnxFormTest& t) { return t.panel().txtTimeout; };
    const auto port = [](KnxFormTest& t) { return t.panel().txtPortMB; };
    const auto slave = [](KnxFormTest& t) { return t.panel().rtu[0].txtSlave; };
    const auto router = [](KnxFormTest& t) { return t.panel().txtGateway; };
    const auto delay = [](KnxFormTest& t) { return t.form->txtDelayUpdateBus; };
    const auto phy = [](KnxFormTest& t) { return t.form->txtPhyAdd; };
    // Each case types a value, leaves the field, and expects the resulting text and either silence
    // or exactly one message.
    const Case cases[] = {
        {"keep-alive 70000 shows the last accepted value", keepAlive, "70000", "45", {}},
        {"keep-alive 120 is kept", keepAlive, "120", "120", {}},
        {"port 0 brings back the loaded port silently", port, "0", "5020", {}},
        {"slave 0 becomes 1", slave, "0", "1", {}},
        {"the delay takes one character", delay, "12", "1", {}},
        {"a letter in the delay stays", delay, "x", "x", {}},
        {"an empty router is accepted", router, "", "", {}},
        {"router 10.0.0 is refused", router, "10.0.0", "10.1.2.254", QStringLiteral("Gateway: 10.0.0") + tr("incorrecta")},
        {"a physical address out of range brings back the loaded one", phy, "16.1.1", "1.2.3", tr("EIB31")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWith(kFirmware2Ini);
        env.dialogs.shown.clear();
        QLineEdit* edit = c.field(*this);
        typeAndLeave(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        // Leaving a field raises the connection flag even when its text reverts.
        EXPECT_TRUE(form->mHayCambiosConexion);
        if (c.message.isEmpty())
            EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
        else
            EXPECT_EQ(env.dialogs.texts(), QStringList({c.message}));
    }
    // What is kept is what the next save stores.
    openWith(kFirmware2Ini);
    // 70000 is refused, which restores 45; 120 is then accepted. The save must store 120.
    typeAndLeave(panel().txtTimeout, QStringLiteral("70000"));
    typeAndLeave(panel().txtTimeout, QStringLiteral("120"));
    typeAndLeave(form->txtDelayUpdateBus, QStringLiteral("x"));
    // Answers the two OK questions: 1 saves, 2 declines generation.
    ok(1, 2);
    EXPECT_TRUE(ini().contains("tmoutKeepAlive_sec=120\r\n"));
    EXPECT_TRUE(ini().contains("tS_DelayUpdateBus=x\r\n"));
    // This key is the inactivity time-out read from the file, which no field edited here. It comes
    // back unchanged.
    EXPECT_TRUE(ini().contains("tmoutInactivity_sec=70000\r\n"));
}

TEST_F(KnxFormTest, OkEndsTheEditDropsEmptyRowsAndAsksTwice)
{
    struct Case {
        const char* name;
        int save;     // answer to "A23": 1 Si, 2 No, 0 closed without a button
        int generate; // answer to "A24"
        bool saved;
        bool generated;
    };
    const Case cases[] = {
        {"No to the save question", 2, 0, false, false},
        {"save question closed without a button", 0, 0, false, false},
        {"generate question closed without a button", 1, 0, true, false},
        {"Si twice", 1, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(orvn());
        openWith(kFirmware2Ini, kSmallDat);
        // Snapshots of both files, to prove a declined save writes nothing.
        const QByteArray iniBefore = ini();
        const QByteArray datBefore = test::readAll(dat());
        signalsTab();
        // An empty row, then an open edit of a description.
        for (int col = 1; col < knx::kColumnCount; ++col)
            model().setText(3, col, QString());
        model().setText(2, knx::kColActive, QStringLiteral("1-Si"));
        model().setText(4, knx::kColActive, QStringLiteral("1-Si"));
        // The first Z on the grid opens the cell editor with that letter; the second goes into the
        // editor. The edit is still open when OK is clicked.
        click(2, knx::kColDescription);
        QTest::keyClick(&g(), Qt::Key_Z);
        ASSERT_TRUE(g().txtEdit().isShown());
        QTest::keyClick(&g().txtEdit(), Qt::Key_Z);
        env.dialogs.shown.clear();
        env.dialogs.answer(c.save);
        if (c.save == 1)
            env.dialogs.answer(c.generate);
        form->cmdAceptar()->click();
        EXPECT_FALSE(g().txtEdit().isShown());
        // Row 2 now reads zz, row 3 (b) is gone, and c moves up. This holds whether or not the
        // save happened.
        EXPECT_EQ(column(knx::kColDescription),
                  QStringList({QStringLiteral("Error"), QStringLiteral("zz"), QStringLiteral("c")}));
        EXPECT_EQ(env.dialogs.texts().first(), tr("A23"));
        if (!c.saved) {
            EXPECT_EQ(env.dialogs.texts().size(), 1);
            EXPECT_EQ(ini(), iniBefore);
            EXPECT_EQ(test::readAll(dat()), datBefore);
            // A declined save leaves the grid flag raised, so the edits still count as pending.
            EXPECT_TRUE(form->mHayCambiosGrid[0]);
        } else {
            EXPECT_EQ(env.dialogs.texts().at(1), tr("A24"));
            EXPECT_TRUE(test::readAll(dat()).contains("\tzz\t"));
            EXPECT_FALSE(form->mHayCambiosGrid[0]);
            EXPECT_TRUE(env.services().project.ConfigModificada);
            // A save records the project's new IP, taken from the settings file.
            EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("10.1.2.3"));
        }
        EXPECT_EQ(QFile::exists(orvn()), c.generated);
    }
}

// The form over hand-written files writes the same bytes as the writer's own golden test, and
// every further OK generates again.
TEST_F(KnxFormTest, OkWritesTheGatewayFileOfTheProjectEveryTime)
{
    // A fixed clock makes the time stamp in the file header match the expected content.
    env.clock.set(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    openWith(kFirmware2Ini, kFirmware2Dat);
    const QByteArray content = test::firmware2Content();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        QFile::remove(orvn());
        // Answers 1 to both questions, so the file is saved and generated on each pass.
        ok(1, 1);
        const QByteArray file = test::readAll(orvn());
        // The written file is four bytes longer than the expected content. Only the bytes after
        // those four are compared.
        ASSERT_EQ(file.size(), content.size() + 4) << env.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(file.mid(4), content);
    }
    // Saving nothing changed still saves: the settings come back as they were read.
    EXPECT_TRUE(ini().contains("PhyAdd=1.2.3\r\n"));
    EXPECT_TRUE(ini().contains("tS_DelayUpdateBus=12\r\n"));
}

// The point table is still saved: a settings file that cannot be written does not cost the
// edits of the table, but nothing is generated.
TEST_F(KnxFormTest, AReadOnlySettingsFileStopsOkWithTheEditsPending)
{
    openWith(kFirmware2Ini, kSmallDat);
    // A settings file that cannot be replaced.
    const QString path = projectFile(QStringLiteral("KNX.ini"));
    // Replacing the settings file with a directory of the same name makes the settings save fail.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));
    // A connection edit and a table edit are both pending before OK.
    typeAndLeave(form->txtPhyAdd, QStringLiteral("1.1.1"));
    signalsTab();
    click(2, knx::kColDescription);
    QTest::keyClick(&g(), Qt::Key_Z);
    QTest::keyClick(&g().txtEdit(), Qt::Key_Z);
    env.dialogs.shown.clear();
    ok(1, 1);
    // At least two messages appear, and the generate question is never reached.
    EXPECT_GE(env.dialogs.texts().size(), 2);
    EXPECT_FALSE(env.dialogs.texts().contains(tr("A24")));
    EXPECT_FALSE(QFile::exists(orvn()));
    EXPECT_TRUE(test::readAll(dat()).contains("\tzz\t"));
    // The failed settings save leaves the connection flag raised.
    EXPECT_TRUE(form->mHayCambiosConexion);
    env.dialogs.shown.clear();
    // Answering 2 to the exit question keeps the form open.
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("EstaSeguroDeSalirSinGrabar")}));
    EXPECT_TRUE(form->isVisible());
    // The form is destroyed before the directory is removed. QDir::rmdir only removes an empty
    // directory, which this one is.
    form.reset();
    QDir().rmdir(path);
}

TEST_F(KnxFormTest, MerelyLeavingACellMarksTheTableChanged)
{
    openWith(kFirmware2Ini, kSmallDat);
    signalsTab();
    // Clicking one cell alone raises nothing, so Cancel closes without asking.
    click(2, knx::kColDescription);
    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    // Moving from one cell to another raises the grid flag with no text changed.
    click(3, knx::kColDescription);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    // The pending flag makes Cancel ask the exit question, answered here with 2.
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("EstaSeguroDeSalirSinGrabar")}));
}

// Grid edits through the mouse and the keys: what a command does to the cells and the flag.
TEST_F(KnxFormTest, GridEditing)
{
    // Each case reopens the form over kSmallDat with its own settings, acts on the grid, then
    // compares one column over rows 1 to 4 and the grid flag.
    struct Case {
        const char* name;
        QByteArray ini;
        std::function<void(KnxFormTest&)> act;
        int col;           // the column compared
        QStringList after; // rows 1..4
        bool changed;
    };
    // Selects the second firmware, which shows the Bit column and lifts the AddMB limit.
    const QByteArray fw1 = "[MODBUS]\r\nFwVersion=V.41.1.x\r\n";
    // The fixed error row has no access text, and the three data rows read 0-R.
    const QStringList rw = {{}, QStringLiteral("0-R"), QStringLiteral("0-R"), QStringLiteral("0-R")};
    const Case cases[] = {
        {"a right click on the error row's R/W opens nothing",
         {},
         [](KnxFormTest& t) {
             t.click(1, knx::kColRW);
             t.click(1, knx::kColRW, Qt::RightButton);
             // No menu was opened, and the grid flag stays down.
             EXPECT_EQ(t.form->lastPopup(), nullptr);
         },
         knx::kColRW,
         rw,
         false},
        {"1-Si over two selected rows",
         {},
         [](KnxFormTest& t) {
             t.click(2, knx::kColActive);
             t.click(3, knx::kColActive, Qt::LeftButton, Qt::ShiftModifier);
             // The flag is cleared after the selection, so only the menu entry can raise it.
             t.form->mHayCambiosGrid[0] = false;
             t.click(3, knx::kColActive, Qt::RightButton);
             ASSERT_EQ(t.form->lastPopup(), t.form->popmnuSiNo);
             // The second entry writes 1-Sí. The stored text uses an accented í, unlike the 1-Si
             // in the file.
             t.choose(t.form->popmnuSiNo->actions().at(1));
         },
         knx::kColActive,
         {QStringLiteral("0-No"), QStringLiteral("1-S\u00ed"), QStringLiteral("1-S\u00ed"), QStringLiteral("0-No")},
         true},
        {"numbering the Bit column from 14 wraps after 15",
         fw1,
         [](KnxFormTest& t) {
             // Every row is set to the digital format first, so the Bit column takes the numbers.
             for (int r = 1; r <= 4; ++r)
                 t.model().setText(r, knx::kColFormat, QStringLiteral("4-16 bits digitals"));
             // Starting at 14 with a step of 1 gives 14, 15, 0, 1: the count wraps to 0 after 15.
             t.enumerate(knx::kColBit, "14");
         },
         knx::kColBit,
         {QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("0"), QStringLiteral("1")},
         true},
        {"numbering AddMB at firmware 0 wraps after 500",
         {},
         [](KnxFormTest& t) { t.enumerate(knx::kColAddMB, "499"); },
         knx::kColAddMB,
         {QStringLiteral("499"), QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("1")},
         true},
        {"numbering AddMB at firmware 1 goes on past 500",
         fw1,
         [](KnxFormTest& t) { t.enumerate(knx::kColAddMB, "499"); },
         knx::kColAddMB,
         {QStringLiteral("499"), QStringLiteral("500"), QStringLiteral("501"), QStringLiteral("502")},
         true},
        {"1-RW over a selection leaves the error row without access",
         {},
         [](KnxFormTest& t) {
             t.click(1, knx::kColRW);
             t.click(3, knx::kColRW, Qt::LeftButton, Qt::ShiftModifier);
             t.click(2, knx::kColRW, Qt::RightButton);
             ASSERT_EQ(t.form->lastPopup(), t.form->popmnuES);
             // The second entry writes 1-RW on the data rows of the selection, while the error row
             // keeps its empty cell.
             t.choose(t.form->popmnuES->actions().at(1));
         },
         knx::kColRW,
         {{}, QStringLiteral("1-RW"), QStringLiteral("1-RW"), QStringLiteral("0-R")},
         true},
        {"a format over a selection leaves the error row's",
         {},
         [](KnxFormTest& t) {
             t.click(1, knx::kColFormat);
             t.click(3, knx::kColFormat, Qt::LeftButton, Qt::ShiftModifier);
             t.click(2, knx::kColFormat, Qt::RightButton);
             ASSERT_EQ(t.form->lastPopup(), t.form->popmnuFmt);
             // mnuFmt[2] is the 2-16 bits signed entry. Rows 2 and 3 take it, and the error row
             // keeps its own format.
             t.choose(t.form->mnuFmt[2]);
         },
         knx::kColFormat,
         {QStringLiteral("1-16 bits unsigned"), QStringLiteral("2-16 bits signed"), QStringLiteral("2-16 bits signed"),
          QStringLiteral("1-16 bits unsigned")},
         true},
        {"a letter in R/W writes 0-R",
         {},
         [](KnxFormTest& t) {
             // Row 2 starts at 2-W, so the 0-R written by the letter is a real change.
             t.model().setText(2, knx::kColRW, QStringLiteral("2-W"));
             t.click(2, knx::kColRW);
             t.form->mHayCambiosGrid[0] = false;
             QTest::keyClick(&t.g(), Qt::Key_A);
         },
         knx::kColRW,
         rw,
         true},
        {"5 in R/W changes nothing",
         {},
         [](KnxFormTest& t) {
             t.click(2, knx::kColRW);
             t.form->mHayCambiosGrid[0] = false;
             // A digit with no access choice leaves the cell as it is, and the flag stays down.
             QTest::keyClick(&t.g(), Qt::Key_5);
         },
         knx::kColRW,
         rw,
         false},
        {"2 in R/W writes 2-W",
         {},
         [](KnxFormTest& t) {
             t.click(2, knx::kColRW);
             QTest::keyClick(&t.g(), Qt::Key_2);
         },
         knx::kColRW,
         {{}, QStringLiteral("2-W"), QStringLiteral("0-R"), QStringLiteral("0-R")},
         true},
        {"a key in the EIS column is ignored",
         {},
         [](KnxFormTest& t) {
             t.click(2, knx::kColEIS);
             t.form->mHayCambiosGrid[0] = false;
             // The EIS column takes its value only from its menu, so typing changes nothing.
             QTest::keyClick(&t.g(), Qt::Key_5);
         },
         knx::kColEIS,
         {{},
          QStringLiteral("1 - Switching (1 bit)"),
          QStringLiteral("1 - Switching (1 bit)"),
          QStringLiteral("1 - Switching (1 bit)")},
         false},
        {"EIS 5 from the menu",
         {},
         [](KnxFormTest& t) {
             t.click(3, knx::kColEIS);
             t.form->mHayCambiosGrid[0] = false;
             // The current cell is on the EIS column, so the right click on the description still
             // opens the EIS menu.
             t.click(3, knx::kColDescription, Qt::RightButton); // the current column decides the menu
             ASSERT_EQ(t.form->lastPopup(), t.form->popmnuEIS);
             EXPECT_FALSE(t.form->mnuEIS[3]->isEnabled());
             EXPECT_FALSE(t.form->mnuEIS[15]->isEnabled());
             // The choice lands on the current row 3.
             t.choose(t.form->mnuEIS[5]);
         },
         knx::kColEIS,
         {{},
          QStringLiteral("1 - Switching (1 bit)"),
          QStringLiteral("5 - Float (16 bit)"),
          QStringLiteral("1 - Switching (1 bit)")},
         true},
        {"2-W from the menu clears W and sets T",
         {},
         [](KnxFormTest& t) {
             t.click(2, knx::kColRW);
             t.click(2, knx::kColRW, Qt::RightButton);
             ASSERT_EQ(t.form->lastPopup(), t.form->popmnuES);
             // Choosing 2-W on row 2 clears W and sets T there, so the T column is the one
             // compared.
             t.choose(t.form->popmnuES->actions().at(2));
         },
         knx::kColT,
         {{}, QStringLiteral("T"), {}, {}},
         true},
        {"U2 only in the U column's flag menu",
         {},
         [](KnxFormTest& t) {
             t.click(2, knx::kColT);
             t.click(2, knx::kColT, Qt::RightButton);
             // From the T column the flag menu hides its U2 entry, and its second entry reads T.
             EXPECT_FALSE(t.form->mnuRWTU[2]->isVisible());
             EXPECT_EQ(t.form->mnuRWTU[1]->text(), QStringLiteral("T"));
             t.form->lastPopup()->close();
             t.click(2, knx::kColU);
             t.click(2, knx::kColU, Qt::RightButton);
             ASSERT_EQ(t.form->lastPopup(), t.form->popmnuRWTU);
             EXPECT_TRUE(t.form->mnuRWTU[2]->isVisible());
             t.choose(t.form->mnuRWTU[2]);
         },
         knx::kColU,
         {{}, QStringLiteral("U2"), {}, {}},
         true},
        {"double clicks toggle R",
         {},
         [](KnxFormTest& t) {
             t.click(3, knx::kColR);
             // The click before the double click makes row 3's R cell current, so the double click
             // toggles it.
             QTest::mouseDClick(t.g().viewport(), Qt::LeftButton, {}, t.cell(3, knx::kColR));
         },
         // R set on a 0-R row is cleared again by the row rules; the W flag stays.
         knx::kColR,
         {{}, {}, {}, {}},
         true},
        {"a double click toggles Activa",
         {},
         [](KnxFormTest& t) {
             t.click(4, knx::kColActive);
             // Row 4's Activa changes from 0-No to 1-Sí.
             QTest::mouseDClick(t.g().viewport(), Qt::LeftButton, {}, t.cell(4, knx::kColActive));
         },
         knx::kColActive,
         {QStringLiteral("0-No"), QStringLiteral("0-No"), QStringLiteral("0-No"), QStringLiteral("1-S\u00ed")},
         true},
        {"Alt+Up moves the row and keeps the numbers",
         {},
         [](KnxFormTest& t) {
             t.click(4, knx::kColDescription);
             t.form->mHayCambiosGrid[0] = false;
             // Row c moves above b, while the numbers in column 0 stay in place.
             QTest::keyClick(&t.g(), Qt::Key_Up, Qt::AltModifier);
         },
         knx::kColDescription,
         {QStringLiteral("Error"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")},
         true},
        {"Cut empties the row and marks the table changed",
         {},
         [](KnxFormTest& t) {
             t.click(2, knx::kColDescription);
             t.form->mHayCambiosGrid[0] = false;
             // Paste is disabled until something has been cut or copied.
             EXPECT_FALSE(t.form->popmnuPegar->isEnabled());
             // A right click on the number column opens the edit menu. Entry 0 cuts and entry 1
             // copies.
             t.click(2, knx::kColNumber, Qt::RightButton);
             ASSERT_EQ(t.form->lastPopup(), t.form->popmnuEdicion);
             t.choose(t.form->popmnuEdicion->actions().at(0));
             EXPECT_TRUE(t.form->popmnuPegar->isEnabled());
         },
         knx::kColDescription,
         {QStringLiteral("Error"), {}, QStringLiteral("b"), QStringLiteral("c")},
         true},
        {"Copy then Paste onto another row marks the table changed",
         {},
         [](KnxFormTest& t) {
             t.click(2, knx::kColNumber, Qt::RightButton);
             t.choose(t.form->popmnuEdicion->actions().at(1));
             t.form->mHayCambiosGrid[0] = false;
             // Pasting the copy of row 2 onto row 4 replaces c with a.
             t.click(4, knx::kColNumber, Qt::RightButton);
             t.choose(t.form->popmnuPegar);
         },
         knx::kColDescription,
         {QStringLiteral("Error"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWith(c.ini, kSmallDat);
        signalsTab();
        c.act(*this);
        QStringList got = column(c.col);
        // Only the first four entries are compared, matching the four expected rows.
        got = got.mid(0, 4);
        EXPECT_EQ(got, c.after);
        EXPECT_EQ(form->mHayCambiosGrid[0], c.changed);
    }
}

TEST_F(KnxFormTest, InsertGivesADataRowWithItsDerivedCells)
{
    openWith({}, kSmallDat);
    // The Insert button is hidden until the grid tab is shown.
    EXPECT_TRUE(form->typeButton(gw::TypeButton::Insert)->isHidden());
    signalsTab();
    ASSERT_FALSE(form->typeButton(gw::TypeButton::Insert)->isHidden());
    click(2, knx::kColDescription);
    form->typeButton(gw::TypeButton::Insert)->click();
    // Row 0, the fixed row, three data rows and the new row.
    ASSERT_EQ(model().Rows(), 6);
    // The new row goes after current row 2 and becomes the current row.
    EXPECT_EQ(model().Row(), 3);
    QStringList row;
    for (int col = 0; col < knx::kColumnCount; ++col)
        row << model().text(3, col);
    // The inserted row carries its number and the default cells: data type, 1-bit switching EIS,
    // the W flag, 16 bits unsigned and inactive.
    EXPECT_EQ(row, QStringList({QStringLiteral("3"),
                                QStringLiteral("1-Data"),
                                {},
                                QStringLiteral("1 - Switching (1 bit)"),
                                {},
                                {},
                                {},
                                QStringLiteral("W"),
                                {},
                                {},
                                QStringLiteral("1-16 bits unsigned"),
                                {},
                                {},
                                {},
                                QStringLiteral("0-No")}));
    EXPECT_EQ(model().text(4, knx::kColDescription), QStringLiteral("b"));
    // The row that was at 3 moves down and is renumbered 4.
    EXPECT_EQ(model().text(4, knx::kColNumber), QStringLiteral("4"));
    // Inserting opens no cell editor, but raises the grid flag.
    EXPECT_FALSE(g().txtEdit().isShown());
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
}

} // namespace
