#include "../common/formfixture.h"
#include "../common/resizecheck.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/g50/g50form.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::g50::G50Form;

namespace {

class G50FormTest : public test::FormFixture<G50Form> {
protected:
    G50FormTest() : FormFixture(QStringLiteral("MitsubishiG50.ini")) { }

    void open(const QByteArray& keys = {}) { FormFixture::open(keys.isEmpty() ? keys : "[MitsubishiG50]\r\n" + keys); }
    // Types into a field and moves the focus on, as a user leaving it does.
    void typeAndLeave(QLineEdit* edit, const char* text)
    {
        FormFixture::typeAndLeave(edit, QString::fromLatin1(text),
                                  form->txtTimeoutG50 == edit ? form->txtTimeoutPoll : form->txtTimeoutG50);
    }
    void tick(int row, bool on) { form->lstMaquina->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
    void okAnswering(std::initializer_list<int> answers)
    {
        for (const int a : answers)
            env.dialogs.answer(a);
        form->cmdAceptar()->click();
    }
};

TEST_F(G50FormTest, ANewProjectOpensWithTheDefaults)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("MitsubishiG50"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Mitsubishi Electric G50 - Max.G50: 1..1"));
    ASSERT_EQ(form->lstMaquina->count(), 1);
    EXPECT_EQ(form->lstMaquina->item(0)->text(), QStringLiteral("Gateway 1"));
    EXPECT_EQ(form->lstMaquina->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->txtMaquina[0]->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("80"));
    EXPECT_EQ(form->txtMaquina[2]->text(), QString());
    EXPECT_EQ(form->cboTipoG50->currentIndex(), 0);
    EXPECT_EQ(form->cboDualSetp->currentIndex(), 0);
    EXPECT_EQ(form->txtTimeoutPoll->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtTimeoutLocked->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtCiclosAlarmCode->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtTimeoutG50->text(), QStringLiteral("30"));
    EXPECT_TRUE(form->chkDesacPollAuto->isChecked());
    EXPECT_FALSE(form->chkHalfDegreeSP->isChecked());
    EXPECT_EQ(form->panel()->txtIp->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(form->lblHelp()->text(), QString()) << "no help of the hidden points tab";
    EXPECT_FALSE(form->mHayCambiosConexion);
    const core::GridModel& g = form->grid().grid().grid();
    EXPECT_EQ(g.Rows(), 25);
    EXPECT_EQ(g.text(4, 4), tr("A106"));

    // Half-degree renames the set point at once and counts as a change.
    form->chkHalfDegreeSP->click();
    EXPECT_EQ(g.text(4, 4), tr("A106") + QStringLiteral(" (\u00BAC x10)"));
    EXPECT_TRUE(form->mHayCambiosConexion);
    // Closing asks; No keeps the form.
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("EstaSeguroDeSalirSinGrabar")});
    form->mHayCambiosConexion = false;
}

// The points table is for reading: keys and clicks change no cell and no flag; the automatic
// polling box is a change like any other.
TEST_F(G50FormTest, ThePointsTableOnlyShowsItsHelp)
{
    open();
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget& view = form->grid().grid();
    core::GridModel& g = view.grid();
    const QString before = g.text(5, 4);
    view.setFocus();
    g.setCurrent(5, 4);
    QTest::keyClick(&view, Qt::Key_A);
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {},
                       view.visualRect(view.model()->index(5 - core::GridModel::FixedRows, 4)).center());
    EXPECT_FALSE(view.txtEdit().isShown());
    EXPECT_EQ(g.text(5, 4), before);
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid[0]);
    g.setCurrent(5, 5);
    EXPECT_EQ(form->lblHelp()->text(), tr("A99"));

    form->TabStrip1()->setCurrentIndex(0);
    form->chkDesacPollAuto->click();
    EXPECT_TRUE(form->mHayCambiosConexion);
    form->mHayCambiosConexion = false;
}

TEST_F(G50FormTest, DevicesAreClamped)
{
    for (const auto& [stored, listed] : {std::pair{"7", 4}, std::pair{"0", 1}, std::pair{"-1", 1}}) {
        SCOPED_TRACE(stored);
        open(QByteArray("Devices=") + stored + "\r\n");
        EXPECT_EQ(form->lstMaquina->count(), listed);
        okAnswering({1, 2});
        EXPECT_TRUE(ini().contains("Devices=" + QByteArray::number(listed) + "\r\n"));
        form.reset();
    }
}

// The ticked controllers must be 1..k.
TEST_F(G50FormTest, TickedControllersFollowOneAnother)
{
    struct Case {
        const char* name;
        std::vector<bool> ticks;
        bool refused;
    };
    const Case cases[] = {
        {"1 and 3", {true, false, true}, true},
        {"2 alone", {false, true, false}, true},
        {"none", {false, false, false}, false},
        {"1 and 2", {true, true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("Devices=3\r\n");
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            tick(static_cast<int>(i), c.ticks[i]);
        env.dialogs.shown.clear();
        okAnswering({1, 2});
        ASSERT_FALSE(env.dialogs.shown.empty());
        EXPECT_EQ(env.dialogs.shown[0].text == tr("A102"), c.refused);
        if (c.refused) {
            EXPECT_TRUE(form->lstMaquina->hasFocus());
        }
        form->mHayCambiosConexion = false;
        form.reset();
    }
}

// The controller fields and the number fields, typed and left; OK from the keyboard keeps a
// controller edit.
TEST_F(G50FormTest, FieldsAreCheckedOnLeaving)
{
    open("Devices=2\r\nD1-Type=2\r\nD3-IP=10.0.0.3\r\nD4-Name=Four\r\n");
    EXPECT_EQ(form->cboTipoG50->currentText(), QStringLiteral("Expansion controller 2 (AG150)"));
    typeAndLeave(form->txtMaquina[0], "192.168.0.01");
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("IP: 192.168.0.01") + tr("incorrecta"));
    EXPECT_EQ(form->txtMaquina[0]->text(), QStringLiteral("192.168.0.1"));
    typeAndLeave(form->txtMaquina[1], "");
    EXPECT_EQ(env.dialogs.shown.back().text, tr("NoPuedeDejarCampoVacio"));
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("80"));
    // A number no TCP port can be, or a text without one (which would go in as port 0), is
    // refused with the range; the port keeps what it held.
    typeAndLeave(form->txtMaquina[1], "abc");
    EXPECT_EQ(env.dialogs.shown.size(), 3u);
    EXPECT_EQ(env.dialogs.shown.back().text, QStringLiteral("Port: abc") + tr("incorrecto") + QStringLiteral(" (1..65535)"));
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("80"));
    typeAndLeave(form->txtMaquina[1], "999999");
    EXPECT_EQ(env.dialogs.shown.back().text, QStringLiteral("Port: 999999") + tr("incorrecto") + QStringLiteral(" (1..65535)"));
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("80"));
    struct Number {
        QLineEdit* edit;
        const char* typed;
        const char* left;
    };
    for (const Number& n : {Number{form->txtTimeoutPoll, "0", "1"}, Number{form->txtTimeoutPoll, "700", "600"},
                            Number{form->txtTimeoutPoll, "", "1"}, Number{form->txtTimeoutPoll, "12ab", "12ab"},
                            Number{form->txtTimeoutLocked, "0", "0"}, Number{form->txtTimeoutG50, "5", "20"},
                            Number{form->txtCiclosAlarmCode, "150", "100"}}) {
        SCOPED_TRACE(n.typed);
        typeAndLeave(n.edit, n.typed);
        EXPECT_EQ(n.edit->text(), QString::fromLatin1(n.left));
    }
    // Enter moves from the address to the port, the name and the type list.
    form->txtMaquina[0]->setFocus();
    QTest::keyClick(form->txtMaquina[0], Qt::Key_Return);
    EXPECT_TRUE(form->txtMaquina[1]->hasFocus());
    form->txtMaquina[2]->setFocus();
    QTest::keyClick(form->txtMaquina[2], Qt::Key_Return);
    EXPECT_TRUE(form->cboTipoG50->hasFocus());

    // A name typed and saved without leaving the field.
    tick(0, true);
    form->txtMaquina[2]->setFocus();
    QTest::keyClicks(form->txtMaquina[2], QStringLiteral("Roof"));
    env.dialogs.shown.clear();
    okAnswering({1, 2});
    const QByteArray text = ini();
    EXPECT_TRUE(text.contains("D1-Name=Roof\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("D1-Port=80\r\n"));
    EXPECT_TRUE(text.contains("D1-Type=2-Expansion controller 2 (AG150)\r\n"));
    EXPECT_TRUE(text.contains("TmPolling_s=12ab\r\n"));
    EXPECT_TRUE(text.contains("D3-IP=10.0.0.3\r\n"));
    EXPECT_TRUE(text.contains("D4-Name=Four\r\n"));
    EXPECT_FALSE(text.contains("D3-Active"));
    EXPECT_TRUE(QFile::exists(env.path(QStringLiteral("proj/MitsubishiG50.dat"))));
    EXPECT_FALSE(form->mHayCambiosConexion);
}

// Six characters can be typed into the port, but a longer stored port of a controller not
// polled is neither cut when it is shown nor when it is saved again.
TEST_F(G50FormTest, ALongerStoredPortStaysAsLoaded)
{
    open("Devices=2\r\nD1-Port=123456789\r\n");
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("123456789"));
    // Typing does not make it longer.
    form->txtMaquina[1]->setFocus();
    form->txtMaquina[1]->end(false);
    QTest::keyClick(form->txtMaquina[1], Qt::Key_0);
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("123456789"));
    form->lstMaquina->setCurrentRow(1);
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("80"));
    typeAndLeave(form->txtMaquina[1], "00000801");
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("000008"));
    form->lstMaquina->setCurrentRow(0);
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("123456789"));
    okAnswering({1, 2});
    const QByteArray text = ini();
    EXPECT_TRUE(text.contains("D1-Port=123456789\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("D2-Port=000008\r\n"));
}

// A long stored port that comes back into the field, after a refused empty entry or through
// Ctrl+Z, keeps the typing limit: typing does not lengthen it, and it is saved as stored.
TEST_F(G50FormTest, AStoredPortThatComesBackKeepsTheTypingLimit)
{
    struct Case {
        const char* name;
        std::function<void(QLineEdit*)> bringBack;
        QStringList messages;
    };
    const Case cases[] = {
        {"an empty entry refused",
         [](QLineEdit* port) {
             port->selectAll();
             QTest::keyClick(port, Qt::Key_Delete);
             QTest::keyClick(port, Qt::Key_Return); // Enter moves on to the name, leaving the port
         },
         {tr("NoPuedeDejarCampoVacio")}},
        {"Ctrl+Z after shortening",
         [](QLineEdit* port) {
             QTest::keyClick(port, Qt::Key_Backspace);
             QTest::keyClick(port, Qt::Key_Z, Qt::ControlModifier);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniPath());
        open("Devices=1\r\nD1-Port=123456789\r\n");
        env.dialogs.shown.clear();
        QLineEdit* port = form->txtMaquina[1];
        port->setFocus();
        port->end(false);
        c.bringBack(port);
        EXPECT_EQ(env.dialogs.texts(), c.messages);
        EXPECT_EQ(port->text(), QStringLiteral("123456789"));
        port->setFocus();
        port->end(false);
        QTest::keyClicks(port, QStringLiteral("012"));
        EXPECT_EQ(port->text(), QStringLiteral("123456789"));
        form->txtMaquina[2]->setFocus();
        env.dialogs.shown.clear();
        okAnswering({1, 2});
        EXPECT_TRUE(ini().contains("D1-Port=123456789\r\n")) << ini().toStdString();
        form.reset();
    }
}

// The window is never smaller than 10400 x 4510 twips; the tab strip and the button row follow it.
TEST_F(G50FormTest, TheWindowKeepsItsMinimumAndItsControlsFollowIt)
{
    open();
    test::expectResizeRules(*form, QSize(10400, 4510));
}

// A stored list number outside its list shows no entry, not the entry the list showed for the
// controller before, and the controller keeps its stored text until the user chooses an entry: OK
// refuses a number no entry holds (one its byte holds too), naming it as the file holds it, with
// the file as it was, and saves the entries the user then chooses.
TEST_F(G50FormTest, AListNumberOutsideItsListShowsNoEntry)
{
    open("Devices=3\r\nD1-Type=1\r\nD2-Type=7-Other\r\nD2-DualSetpCfg=5\r\nD3-Type=3\r\n");
    EXPECT_EQ(form->cboTipoG50->currentIndex(), 1);
    form->lstMaquina->setCurrentRow(1);
    EXPECT_EQ(form->mMaquinaActual(), 2);
    EXPECT_EQ(form->cboTipoG50->currentIndex(), -1) << "not the first controller's entry";
    EXPECT_EQ(form->cboDualSetp->currentIndex(), -1);
    EXPECT_EQ(form->values().d[1].type, QStringLiteral("7-Other"));
    EXPECT_EQ(form->values().d[1].dualSetp, QStringLiteral("5"));
    form->lstMaquina->setCurrentRow(2);
    EXPECT_EQ(form->cboTipoG50->currentIndex(), 3);
    EXPECT_EQ(form->cboDualSetp->currentIndex(), 0);

    // OK refuses a choice no entry holds, naming it as the file holds it, the file as it was; the
    // user's choices replace them and OK saves.
    const QByteArray before = ini();
    env.dialogs.shown.clear();
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(tr("ValorFueraDeLista") + QStringLiteral("5\r")))
        << env.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(ini(), before);
    form->lstMaquina->setCurrentRow(1);
    for (QComboBox* list : {form->cboTipoG50, form->cboDualSetp}) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
    }
    EXPECT_EQ(form->values().d[1].type, QStringLiteral("0-G50/GB50/AG150"));
    env.dialogs.shown.clear();
    okAnswering({1, 2});
    ASSERT_FALSE(env.dialogs.shown.empty());
    EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(form->okQuestionKey));
    const QByteArray text = ini();
    EXPECT_TRUE(text.contains("D2-Type=0-G50/GB50/AG150\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("D2-DualSetpCfg=0-Single setp (AG-150A, GB-50ADA)\r\n")) << text.toStdString();
    form->mHayCambiosConexion = false;
}

} // namespace
