/*
 * Drives the Kilsen configuration form through a fixture that opens it over a test project,
 * answers its dialogs from a queued script and records each dialog's text. The tests cover the
 * defaults of a new project, how the stored firmware sizes the signal map and captions the points
 * tab, how the panel fields are bounded when focus leaves them, and which questions OK and closing
 * ask before Kilsen.ini is saved and Kilsen.Orvn is generated. Loops that reopen the form destroy
 * the previous one first. The close-and-OK loop also deletes both files, clears the recorded
 * dialogs and resets the project's modified flag, so each case is checked on its own.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/kilsen/kilsenform.h"
#include "../common/formfixture.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::kilsen::KilsenForm;

namespace {

// The helpers name the form's widgets once, so each test reads as a script of focus changes, key
// presses and button clicks.
class KilsenFormTest : public test::FormFixture<KilsenForm> {
protected:
    KilsenFormTest() : FormFixture(QStringLiteral("Kilsen.ini")) { }

    // Types into a field, then moves focus to the Modbus panel's IP field so that the field's
    // leave handling runs, and returns what the field holds afterwards. For example, typing 300
    // into txtNPC returns 255.
    QString typeAndLeave(QLineEdit* edit, const char* text)
    {
        return FormFixture::typeAndLeave(edit, QString::fromLatin1(text), form->panel()->txtIp);
    }
    void chooseFirmware(int index)
    {
        // The combo needs focus for the key press to reach it. Any index other than 0 presses
        // Down, so this gives index 1 only when starting from index 0.
        form->cboFirmVersion->setFocus();
        QTest::keyClick(form->cboFirmVersion, index == 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // Tab 1 is the points tab, whose caption names the panel count, e.g. "Points (3 Panels)".
    QString points() const { return form->TabStrip1()->tabText(1); }
    // The model behind the map tab's grid widget; its row 0 holds the column titles.
    const core::GridModel& map() const { return form->map()->grid().grid(); }
    // Data rows of the map (the title row aside).
    std::size_t mapRows() const { return static_cast<std::size_t>(map().Rows() - 1); }
};

// A project with no Kilsen.ini: the form takes Kilsen as the project's configuration name and
// shows the 3-panel defaults with 9 data rows.
TEST_F(KilsenFormTest, ANewProjectOpensWithTheDefaultsUnchanged)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Kilsen"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Kilsen"));
    EXPECT_EQ(form->cmdAceptar()->text(), tr("&Aceptar"));
    EXPECT_EQ(form->cmdCancelar()->text(), tr("&Salir"));
    EXPECT_EQ(form->minimumSize(), QSize(360, 301));
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(1), tr("ConfPuntos"));
    EXPECT_EQ(form->txtNPC->text(), QStringLiteral("2"));
    EXPECT_EQ(form->txtNCentral->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("2000"));
    EXPECT_EQ(form->cboFirmVersion->currentText(), QStringLiteral("V.42.0.x"));
    EXPECT_EQ(points(), QStringLiteral("Points (3 Panels)"));
    EXPECT_EQ(mapRows(), 9u);
    const QStringList titles{QStringLiteral("#"), tr("Address/Formula"), QStringLiteral("R/W"), tr("Senyal"), tr("A98")};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(map().text(0, col), titles[col]);
    EXPECT_EQ(map().text(1, 0), QString());
    EXPECT_EQ(map().text(1, 2), QStringLiteral("R"));
    // The grid's cursor starts on the first data row, in the address column.
    EXPECT_EQ(map().Row(), 1);
    EXPECT_EQ(map().Col(), 1);
    // Opening alone leaves the connection-change flag clear, which is why the close below asks
    // nothing.
    EXPECT_FALSE(form->mHayCambiosConexion);
    form->txtNPC->setFocus();
    // Giving a field focus sets the help label to that field's own text.
    EXPECT_EQ(form->lblHelp()->text(), tr("A75"));
    // The communication-error time-out's own help, not the FC330A's poll rate.
    form->txtTimeout->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), tr("A143"));
    EXPECT_NE(form->lblHelp()->text(), tr("A77"));
    form->cboFirmVersion->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Select the firmware version of the gateway. V.42.1.x since 25/07/2013."));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(env.dialogs.shown.empty());
    // Closing without a change leaves the project unmodified.
    EXPECT_FALSE(env.services().project.ConfigModificada);
}

// A stored FwVersion selects its combo entry only on an exact match. A different spelling or an
// empty value shows the first entry, V.42.0.x, with 3 panels and 9 data rows; V.42.1.x gives 7
// panels and 12 data rows.
TEST_F(KilsenFormTest, TheFirmwareSizesTheMapAndCaptionsThePointsTab)
{
    struct Case {
        const char* name;
        QByteArray stored;
        const char* shown;
        const char* caption;
        std::size_t rows;
    };
    const Case cases[] = {
        {"V.42.1.x", "[MODBUS]\r\nFwVersion=V.42.1.x\r\n", "V.42.1.x", "Points (7 Panels)", 12},
        {"another spelling shows the first entry", "[MODBUS]\r\nFwVersion=v.42.1.x\r\n", "V.42.0.x", "Points (3 Panels)", 9},
        {"an empty value shows the first entry", "[MODBUS]\r\nFwVersion=\r\n", "V.42.0.x", "Points (3 Panels)", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(projectFile(QStringLiteral("Kilsen.ini")), c.stored);
        open();
        EXPECT_EQ(form->cboFirmVersion->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(points(), QString::fromLatin1(c.caption));
        EXPECT_EQ(mapRows(), c.rows);
        EXPECT_FALSE(form->mHayCambiosConexion);
        // Dropping the form lets the next open() read the newly written settings file.
        form.reset();
    }

    // Switching in the form: the flag, the caption and the map follow each choice.
    QFile::remove(projectFile(QStringLiteral("Kilsen.ini")));
    open();
    // A choice made in the form marks the connection as changed and rebuilds the map for 7 panels.
    // Grid row 8 becomes the first panel row, with the formula for register 8.
    chooseFirmware(1);
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_EQ(form->mFirmVersion(), 1);
    EXPECT_EQ(points(), QStringLiteral("Points (7 Panels)"));
    EXPECT_EQ(mapRows(), 12u);
    EXPECT_EQ(map().text(8, 1), QStringLiteral("(Panel# x 3) + 5"));
    // The zone row keeps the translated text from its fifth character on and puts 10000 in front
    // of it. With the shipped texts, "4352 + NºZona" becomes "10000 + NºZona".
    EXPECT_EQ(map().text(12, 1), QStringLiteral("10000") + tr("A92").mid(4));
    // Going back to the first entry returns to 9 data rows and the 3-panel caption.
    chooseFirmware(0);
    EXPECT_EQ(points(), QStringLiteral("Points (3 Panels)"));
    EXPECT_EQ(mapRows(), 9u);
    // Rows 8 and 9 rewritten with the loop and zone rows.
    EXPECT_EQ(map().text(8, 1), tr("A89"));
    EXPECT_EQ(map().text(9, 1), tr("A92"));
    EXPECT_EQ(map().text(9, 4), tr("A94"));
    chooseFirmware(1);
    // Answer 1 accepts saving and answer 2 declines generating, so this OK writes only Kilsen.ini.
    // In it, FwVersion directly follows Slave as the last Modbus key.
    env.dialogs.answer(1);
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    EXPECT_TRUE(QString::fromLatin1(test::readAll(projectFile(QStringLiteral("Kilsen.ini"))))
                    .contains(QStringLiteral("Slave=1\r\nFwVersion=V.42.1.x\r\n")));
}

// On leaving, NPC and NCentral are held to 1..255 and Timeout to 100..30000. Text with no leading
// number becomes the lower bound. Text whose leading number is already in range, such as 12x or
// 999.5, is left as typed.
TEST_F(KilsenFormTest, PanelFieldsTakeTheNearestBoundOnLeaving)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {"NPC", "0", "1"},           {"NPC", "300", "255"},         {"NPC", "abc", "1"},
        {"NPC", "12x", "12x"},       {"NCentral", "0", "1"},        {"NCentral", "300", "255"},
        {"NCentral", "7.5", "7.5"},  {"Timeout", "50", "100"},      {"Timeout", "99999", "30000"},
        {"Timeout", "2500", "2500"}, {"Timeout", "999.5", "999.5"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const std::string f = c.field;
        QLineEdit* edit = f == "NPC" ? form->txtNPC : f == "NCentral" ? form->txtNCentral : form->txtTimeout;
        // The flag is cleared before each entry, so the check below proves that this leave set it,
        // even when bounding changed nothing.
        form->mHayCambiosConexion = false;
        EXPECT_EQ(typeAndLeave(edit, c.typed), QString::fromLatin1(c.after));
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
    // A stored value out of range shows as stored until the field is left.
    form.reset();
    test::writeAll(projectFile(QStringLiteral("Kilsen.ini")), "[Kilsen]\r\nNPerifer=300\r\n");
    open();
    EXPECT_EQ(form->txtNPC->text(), QStringLiteral("300"));
    form->txtNPC->setFocus();
    form->panel()->txtIp->setFocus();
    EXPECT_EQ(form->txtNPC->text(), QStringLiteral("255"));
    // Bounding a loaded value on leave does not count as a change, since nothing was typed.
    EXPECT_FALSE(form->mHayCambiosConexion);
}

// The questions of OK and of closing, answered from a script.
TEST_F(KilsenFormTest, OkAndCloseAskAsTheyShould)
{
    // Close clicks Salir, Ok clicks Aceptar once, and OkTwice clicks it twice on the same open
    // form.
    enum Action { Close, Ok, OkTwice };
    struct Case {
        const char* name;
        bool change;
        std::vector<int> answers; // the written file's message takes one too
        Action action;
        std::vector<const char*> asked; // keys of the questions, "summary" for the written file's message
        bool visible;
        bool saved;
        bool generated;
        bool modified;
        bool flag;
    };
    // In this table, answer 1 stands for Si and 2 for No, taken in the order the dialogs appear.
    // The "OK twice" case makes no change and is still asked both questions each time.
    const Case cases[] = {
        {"open and close asks nothing", false, {}, Close, {}, false, false, false, false, false},
        {"a change then Salir, No keeps it open",
         true,
         {2},
         Close,
         {"EstaSeguroDeSalirSinGrabar"},
         true,
         false,
         false,
         false,
         true},
        {"a change then Salir, Si closes unsaved",
         true,
         {1},
         Close,
         {"EstaSeguroDeSalirSinGrabar"},
         false,
         false,
         false,
         false,
         true},
        {"OK, No saves nothing", true, {2}, Ok, {"DespuesDeGrabarLosCambios"}, true, false, false, false, true},
        {"OK, Si then No saves without generating",
         true,
         {1, 2},
         Ok,
         {"DespuesDeGrabarLosCambios", "EstaSeguroGenerarFicheroQuenderlin"},
         true,
         true,
         false,
         true,
         false},
        {"OK twice asks both questions each time",
         false,
         {1, 1, 1, 1, 1},
         OkTwice,
         {"DespuesDeGrabarLosCambios", "EstaSeguroGenerarFicheroQuenderlin", "summary", "DespuesDeGrabarLosCambios",
          "EstaSeguroGenerarFicheroQuenderlin", "summary"},
         true,
         true,
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without Kilsen.ini or Kilsen.Orvn and with no recorded dialogs, so the
        // existence checks below reflect only this case.
        QFile::remove(projectFile(QStringLiteral("Kilsen.ini")));
        QFile::remove(projectFile(QStringLiteral("Kilsen.Orvn")));
        env.dialogs.shown.clear();
        env.services().project.ConfigModificada = false;
        open();
        if (c.change)
            typeAndLeave(form->txtNCentral, "5");
        for (const int a : c.answers)
            env.dialogs.answer(a);
        if (c.action == Close) {
            form->cmdCancelar()->click();
        } else {
            form->cmdAceptar()->click();
            if (c.action == OkTwice)
                form->cmdAceptar()->click();
        }
        ASSERT_EQ(env.dialogs.shown.size(), c.asked.size()) << env.dialogs.texts().join(u'|').toStdString();
        for (std::size_t i = 0; i < c.asked.size(); ++i) {
            const std::string asked = c.asked[i];
            if (asked == "summary") {
                // The summary reports the 178-byte file and goes on with a checksum whose value is
                // not checked.
                EXPECT_TRUE(env.dialogs.shown[i].text.startsWith(tr("BytesFichero2") + QStringLiteral("178. Checksum:")));
            } else {
                EXPECT_EQ(env.dialogs.shown[i].text, tr(c.asked[i]));
            }
        }
        EXPECT_EQ(form->isVisible(), c.visible);
        EXPECT_EQ(QFile::exists(projectFile(QStringLiteral("Kilsen.ini"))), c.saved);
        EXPECT_EQ(QFile::exists(projectFile(QStringLiteral("Kilsen.Orvn"))), c.generated);
        // In this table, the project is marked modified exactly in the cases that saved
        // Kilsen.ini.
        EXPECT_EQ(env.services().project.ConfigModificada, c.modified);
        EXPECT_EQ(form->mHayCambiosConexion, c.flag);
        if (c.generated) {
            EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Kilsen.Orvn"))).size(), 178);
        }
        // The "OK, No" case also stays open but keeps its flag set, so it is not closed here.
        if (c.visible && !c.flag) {
            // Saved: closing asks nothing more.
            const std::size_t before = env.dialogs.shown.size();
            form->close();
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(env.dialogs.shown.size(), before);
        }
        form.reset();
    }
}

// The gateway file cannot be created (a folder stands where it goes): the failure names the
// path, no summary follows, and the saved settings stay saved.
TEST_F(KilsenFormTest, AFileThatCannotBeCreatedIsReported)
{
    // env.path("proj") and projectFile() point at the same folder, as the isDir check at the end
    // confirms.
    QDir(env.path(QStringLiteral("proj"))).mkdir(QStringLiteral("Kilsen.Orvn"));
    open();
    // Both answers are yes, so the settings are saved and generation is attempted. The third
    // dialog is therefore the generation error, shown with icon code 3.
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 3u);
    EXPECT_EQ(env.dialogs.shown[2].icon, 3);
    // The message names the path with the platform's separators, as QDir::toNativeSeparators
    // returns it.
    EXPECT_TRUE(env.dialogs.shown[2].text.startsWith(tr("ErrorAlGenerarFichero")
                                                     + QDir::toNativeSeparators(projectFile(QStringLiteral("Kilsen.Orvn")))));
    EXPECT_TRUE(QFile::exists(projectFile(QStringLiteral("Kilsen.ini"))));
    // The failed write leaves the folder in place.
    EXPECT_TRUE(QFileInfo(projectFile(QStringLiteral("Kilsen.Orvn"))).isDir());
}

} // namespace
