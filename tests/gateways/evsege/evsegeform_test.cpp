/*
 * Tests the form of the gateway type through a fixture that opens it over a project with a
 * two-point map file. The tests cover the title and tabs, the default listening port and what the
 * first save stores, the check of a typed port when focus leaves it, closing after an edit, and
 * the map tab, which cannot be edited and copies whole. saved() reads back what the form stored in
 * the project's INI file.
 */
#include "../common/formfixture.h"
#include "core/inifile.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/evsege/evsegeform.h"
#include "testenv.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::evsege::EvsegeForm;

namespace {

class EvsegeForms : public test::FormFixture<EvsegeForm> {
protected:
    EvsegeForms() : FormFixture(QStringLiteral("EVSEGE.ini")) { }

    void SetUp() override
    {
        FormFixture::SetUp();
        // The map file is a title line and two tab-separated points, so the map grid shows a
        // header and two rows.
        test::writeAll(projectFile(QStringLiteral("EVSEGE.dat")),
                       "Title\r\n1\tR\tCharger state\tUINT16\r\n2\tR/W\tCurrent limit\tUINT16\r\n");
    }
    QString saved(const QString& key)
    {
        // "?" is returned for a key that is absent, so a key the save did not write cannot pass
        // for a stored value.
        return core::IniFile(projectFile(QStringLiteral("EVSEGE.ini"))).read(QStringLiteral("EVSEGE"), key, QStringLiteral("?"));
    }
};

TEST_F(EvsegeForms, OpensOnPort9500AndItsFirstSaveStoresTheKeepAlive)
{
    open();
    EXPECT_EQ(form->windowTitle(),
              tr("Configuracion") + QStringLiteral(" EVSEGE - Electric Vehicle Supply Equipment Redoziv Erozaru"));
    ASSERT_EQ(form->TabStrip1()->count(), 2);
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(0), QStringLiteral("Connection configuration"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), QStringLiteral("Modbus map"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(1), tr("ConfPuntos"));
    EXPECT_EQ(form->txtPortEVSEGE->text(), QStringLiteral("9500"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    form->txtPortEVSEGE->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Listening Port TCP where the EVSE will send the messages, must "
                                                      "match with Host Port in EVSE config"));
    // Three answers are queued for the questions the OK click raises before the file is written.
    for (int i = 0; i < 3; ++i)
        env.dialogs.answer(1);
    QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    EXPECT_EQ(saved(QStringLiteral("Port")), QStringLiteral("9500"));
    EXPECT_EQ(saved(QStringLiteral("tmoutKeepAlive_sec")), QStringLiteral("2000"));
    // The save also generates the 230-byte configuration file and takes the default IP as the
    // project's new address.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("EVSEGE.Orvn"))).size(), 230);
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.1"));
}

TEST_F(EvsegeForms, ABadListeningPortIsToldAndTheLastGoodOneComesBack)
{
    open();
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        bool told;
    };
    // The cases run in order on the same field. A good port, 1..65535, becomes the last good
    // value. A bad one is told and replaced by it, so 0 restores 9500 at first and 65535 after
    // "65535 is taken". The leading number is kept: " 443" gives 443 and "80ab" gives 80.
    const Case cases[] = {
        {"0", "0", "9500", true},
        {"65536", "65536", "9500", true},
        {"empty", "", "9500", true},
        {"letters", "port", "9500", true},
        {"65535 is taken", "65535", "65535", false},
        {"then 0 brings 65535 back", "0", "65535", true},
        {"1 is taken", "1", "1", false},
        {"a blank before 443 goes", " 443", "443", false},
        {"letters after the number go", "80ab", "80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        form->txtPortEVSEGE->setFocus();
        form->txtPortEVSEGE->selectAll();
        QTest::keyClick(form->txtPortEVSEGE, Qt::Key_Delete);
        QTest::keyClicks(form->txtPortEVSEGE, QString::fromLatin1(c.typed));
        // Moving focus to the IP field is what makes the form check the port just typed.
        form->panel()->txtIp->setFocus();
        EXPECT_EQ(form->txtPortEVSEGE->text(), QString::fromLatin1(c.shown));
        if (c.told) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("Port TCP not valid"));
            EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        } else {
            EXPECT_TRUE(env.dialogs.shown.empty());
        }
    }
}

// Editing the listening port alone counts as a change: closing asks before dropping it.
TEST_F(EvsegeForms, EditingThePortAloneMakesClosingAsk)
{
    open();
    form->txtPortEVSEGE->setFocus();
    QTest::keyClick(form->txtPortEVSEGE, Qt::Key_Backspace);
    EXPECT_TRUE(form->mHayCambiosConexion);
    // With answer 2 to the question, the form stays open and the change is kept.
    env.dialogs.answer(2);
    form->reject();
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("EstaSeguroDeSalirSinGrabar")});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(EvsegeForms, TheMapCannotBeChangedAndCopiesWhole)
{
    open();
    core::GridWidget& grid = form->map()->grid();
    core::GridModel& g = grid.grid();
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.text(0, 2), tr("Senyal"));
    form->TabStrip1()->setCurrentIndex(1);
    grid.setFocus();
    g.setCurrent(1, 1);
    EXPECT_EQ(form->lblHelp()->text(), tr("A96"));
    QTest::keyClicks(&grid, QStringLiteral("W"));
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 2)).center());
    // Neither typing in a cell nor double-clicking the header opens the editor, and no change flag
    // is set.
    EXPECT_FALSE(grid.txtEdit().isShown());
    EXPECT_EQ(g.text(1, 1), QStringLiteral("R"));
    EXPECT_EQ(g.text(1, 2), QStringLiteral("Charger state"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);

    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    // The copy ignores the clipboard's old text and gives the header row with its translated title
    // and every data row, each cell followed by a tab and each line by CRLF.
    form->typeButton(gw::TypeButton::Copy)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Address\tR/W\t") + tr("Senyal")
                  + QStringLiteral("\tCoding of data\t\r\n1\tR\tCharger state\tUINT16\t\r\n2\tR/W\tCurrent limit\tUINT16\t\r\n"));
}

} // namespace
