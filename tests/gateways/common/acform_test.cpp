/*
 * Tests AcForm, the shared air-conditioning form, through SmallAcForm. SmallAcForm supplies a
 * frame of six unit slots and versions 2AC and 4AC, a one-row points map, and overridden hooks
 * that record each call in log. The fixture builds a fresh form for each case, sets its ticks,
 * clears the change flag and waits until the window is active so key clicks reach it. Dialogs are
 * captured by env.dialogs, given answers queued beforehand, and compared by their texts. The tests
 * cover the order of OK's checks, the unit limit and caption set by the version, ticks marking
 * changes, and copying the points map.
 */
#include "core/services.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/acform.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/samnasa/samnasa.h"
#include "gateways/samsung/samsung.h"
#include "testenv.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// Both columns are locked. Their help texts reach lblHelp when a cell of that column is current.
constexpr core::ColumnDef kColumns[] = {
    {"Address", 1500, -1, core::kLocked, 0, 0, "address help", {}},
    {"Name", 1500, -1, core::kLocked, 0, 0, "name help", {}},
};

// A small air-conditioning form: six slots, two versions, a one-row map; each hook logged.
class SmallAcForm final : public gw::AcForm {
public:
    // With panasonicKeys, the questions asked after saving and before generating become A23 and
    // A24.
    SmallAcForm(core::Services& services, bool panasonicKeys) : AcForm(services, frame(), gw::samsung::samsungParams(), nullptr)
    {
        if (panasonicKeys) {
            okQuestionKey = QStringLiteral("A23");
            generateQuestionKey = QStringLiteral("A24");
        }
        // One map row: column 0 holds "1" and the others "Alarm", which Copy later yields as
        // "1\tAlarm".
        ConfigGrid(kColumns, 1, [](int, int c) { return c == 0 ? QStringLiteral("1") : QStringLiteral("Alarm"); });
        // The suffix is appended to the translated caption, giving "Configuracion Small" in the
        // title.
        Form_Load(QStringLiteral(" Small"));
    }

    static gw::AcFrame frame()
    {
        gw::AcFrame f;
        f.protocol = 81;
        f.minimumTwips = QSize(6000, 4500);
        f.units = 6;
        f.noUnitText = QStringLiteral("none ticked");
        f.tooManyText = QStringLiteral("too many ticked");
        f.unitColumns = {QStringLiteral("Unit"), QStringLiteral("Name")};
        // The tests show 2AC allowing two units and 4AC four.
        f.versions = {QStringLiteral("2AC"), QStringLiteral("4AC")};
        return f;
    }

    QStringList log;
    // Returned by the hooks, so a case can stop OK at the address rule or at the type check.
    bool addressesOk = true;
    bool typeOk = true;

private:
    void CargaConfig() override
    {
        // Names each unit U-n with an empty second column and leaves all units unticked; 4AC then
        // sets the starting limit to 4.
        fillUnits([](int n) { return QStringList{QStringLiteral("U-%1").arg(n), QString()}; }, [](int) { return false; });
        panel()->load(gw::loadModbusSide(services().settings, panel()->params()));
        loadVersion(QStringLiteral("4AC"));
    }
    bool ValidaDirDispositivos() override
    {
        log << QStringLiteral("addresses");
        return addressesOk;
    }
    bool ValidaDatosTipo() override
    {
        log << QStringLiteral("type");
        return typeOk;
    }
    bool GrabaConfig() override
    {
        log << QStringLiteral("save");
        return true;
    }
    void GeneraFichero() override { log << QStringLiteral("generate"); }
};

class AcFormTest : public ::testing::Test {
protected:
    test::TestEnv env;
    std::unique_ptr<SmallAcForm> form;

    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    void open(QList<int> ticked = {}, bool panasonicKeys = false)
    {
        // The old form is destroyed before a new one is built.
        form.reset();
        form = std::make_unique<SmallAcForm>(env.services(), panasonicKeys);
        for (int n = 1; n <= 6; ++n)
            form->setUnitChecked(n, ticked.contains(n));
        // Cleared after the setup ticks, so only changes made by the test count.
        form->mHayCambiosConexion = false;
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// OK runs the address rule, then the unit count against the version, then the type's check,
// then asks the form's own question keys.
TEST_F(AcFormTest, OkChecksUnitsBeforeTheTypeAndAsksItsKeys)
{
    struct Case {
        const char* name;
        QList<int> ticked;
        const char* version;
        bool addressesOk;
        bool typeOk;
        bool panasonic;
        std::vector<int> answers;
        QStringList log;
        QStringList asked; // message texts, in order
    };
    const QString tooMany = QStringLiteral("too many ticked");
    // Worked cases: four ticks under 4AC pass, while three under 2AC show too many. In the
    // Panasonic case the second answer, 2, declines A24, so generate never runs.
    const Case cases[] = {
        {"none ticked", {}, "4AC", true, true, false, {1}, {"addresses"}, {QStringLiteral("none ticked")}},
        {"exactly the limit goes on",
         {1, 2, 3, 6},
         "4AC",
         true,
         true,
         false,
         {1, 1},
         {"addresses", "type", "save", "generate"},
         {tr("DespuesDeGrabarLosCambios"), tr("EstaSeguroGenerarFicheroQuenderlin")}},
        {"one more than the limit", {1, 2, 3}, "2AC", true, true, false, {1}, {"addresses"}, {tooMany}},
        {"the address rule comes first", {}, "4AC", false, true, false, {}, {"addresses"}, {}},
        {"the type's check follows the count", {1}, "4AC", true, false, false, {}, {"addresses", "type"}, {}},
        {"the Panasonic keys", {1}, "4AC", true, true, true, {1, 2}, {"addresses", "type", "save"}, {tr("A23"), tr("A24")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        open(c.ticked, c.panasonic);
        form->cboVersion()->setCurrentText(QString::fromLatin1(c.version));
        form->addressesOk = c.addressesOk;
        form->typeOk = c.typeOk;
        // Answers are queued before the click because the dialogs appear during it.
        for (const int a : c.answers)
            env.dialogs.answer(a);
        form->cmdAceptar()->click();
        EXPECT_EQ(form->log, c.log);
        EXPECT_EQ(env.dialogs.texts(), c.asked);
        for (const auto& shown : env.dialogs.shown) {
            if (shown.text == tooMany || shown.text == QStringLiteral("none ticked")) {
                EXPECT_EQ(shown.icon, 3);
                EXPECT_EQ(shown.buttons, 1);
            }
        }
    }
}

TEST_F(AcFormTest, TheVersionSetsTheLimitAndTheCaption)
{
    open();
    EXPECT_EQ(form->mMaxUnidades(), 4);
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Small"));
    // 6000 twips converted to pixels is the lower bound on the width.
    EXPECT_GE(form->minimumWidth(), core::twipsToPixels(6000));
    form->cboVersion()->setCurrentIndex(0);
    EXPECT_EQ(form->mMaxUnidades(), 2);
    // Choosing index 0 (2AC) sets a limit of 2 and a caption from the Samsung params, and marks
    // the connection changed.
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Samsung - Max.Indoor Units 2"));
    EXPECT_TRUE(form->mHayCambiosConexion);
}

// "+" and "-", and ticks set with the keyboard, mark the form changed.
TEST_F(AcFormTest, TicksMarkTheFormChanged)
{
    open({2});
    form->cmdSelectAll()->click();
    EXPECT_EQ(form->checkedUnits(), 6);
    EXPECT_TRUE(form->mHayCambiosConexion);
    form->mHayCambiosConexion = false;
    form->cmdSelectNone()->click();
    EXPECT_EQ(form->checkedUnits(), 0);
    EXPECT_TRUE(form->mHayCambiosConexion);
    form->mHayCambiosConexion = false;
    form->lwMaq()->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), tr("MarcarDispoAUtilizar"));
    // Space on the focused list ticks the current unit, the first one.
    QTest::keyClick(form->lwMaq(), Qt::Key_Space);
    EXPECT_TRUE(form->unitChecked(1));
    EXPECT_TRUE(form->mHayCambiosConexion);
    // Unsaved, closing asks.
    env.dialogs.answer(2);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("EstaSeguroDeSalirSinGrabar")});
}

// The points tab: its tooltip reaches the help line, Copy shows only there, a cell shows its
// column's help, and the map goes to the clipboard title row first, each line ending TAB CR LF.
TEST_F(AcFormTest, ThePointsTabCopiesItsMap)
{
    open();
    QPushButton* copy = form->typeButton(gw::TypeButton::Copy);
    ASSERT_NE(copy, nullptr);
    // Copy stays hidden until the points tab is current.
    EXPECT_TRUE(copy->isHidden());
    EXPECT_EQ(copy->toolTip(), QStringLiteral("Clipboard"));
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_EQ(form->lblHelp()->text(), tr("ConfPuntos"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Puntos2"));
    EXPECT_FALSE(copy->isHidden());
    core::GridWidget& grid = form->map()->grid();
    EXPECT_EQ(grid.grid().Row(), 1);
    EXPECT_EQ(grid.grid().Col(), 1);
    grid.setFocus();
    // The grid starts on column 1; Left moves to column 0, whose help is "address help".
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("address help"));
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    copy->click();
    // The old clipboard text is replaced by the title row and then the data row, each line ending
    // TAB CR LF.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Address\tName\t\r\n1\tAlarm\t\r\n"));
    form->TabStrip1()->setCurrentIndex(0);
    EXPECT_TRUE(copy->isHidden());
    // Switching tabs and copying do not mark the form changed.
    EXPECT_FALSE(form->mHayCambiosConexion);
}

} // namespace
