/*
 * Drives the Atersa configuration form through its widgets with Qt's test tools, using a temporary
 * project, and checks the defaults, saving, the bounds on the time-out fields, the device menu,
 * the read-only map tab and what happens when the map file is missing. Each test opens the form
 * with the fixture's open(), acts on widgets or queues answers in env.dialogs, then inspects the
 * widgets and the change flags mHayCambiosConexion and mHayCambiosGrid. It also reads back what
 * was written to Atersa.ini or Atersa.Orvn. Answers are queued before the click that raises the
 * questions they reply to.
 */
#include "../common/formfixture.h"
#include "core/inifile.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/atersa/atersaform.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "testenv.h"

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
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::atersa::AtersaForm;

namespace {

// Fixture for a project whose settings file is Atersa.ini. Every test starts with the template's
// sample map copied in, so the map tab has content unless a test overwrites or removes that file.
class AtersaForms : public test::FormFixture<AtersaForm> {
protected:
    AtersaForms() : FormFixture(QStringLiteral("Atersa.ini")) { }

    void SetUp() override
    {
        FormFixture::SetUp();
        // The template's sample map, as a new project receives it.
        QFile::copy(test::resourcesDir() + QStringLiteral("/TemplatesMB/Atersa.dat"), projectFile(QStringLiteral("Atersa.dat")));
    }
    // Devices are numbered from 1, as in the ini keys D1, D2 and so on, so device n is top-level
    // row n-1: device(1) is row 0.
    QTreeWidgetItem* device(int n) { return form->lwMaq->topLevelItem(n - 1); }
    // OK answered "Si" twice: saved, then generated.
    void ok()
    {
        // Three answers of 1 are queued before the click, and the questions that OK raises take
        // them in order.
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    }
    QString saved(const QString& key)
    {
        // Reads the file itself on each call, so the result shows what was written and not what
        // the form holds; "?" marks a key that is missing.
        return core::IniFile(projectFile(QStringLiteral("Atersa.ini"))).read(QStringLiteral("Atersa"), key, QStringLiteral("?"));
    }
    QAction* menuEntry(QMenu* menu, const QString& text)
    {
        // Returns the first action whose text matches exactly, or null when none does.
        for (QAction* a : menu->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }
    void rightClickDevice(int n)
    {
        // Scrolling first keeps the item's rectangle inside the viewport in the 99-row list, so
        // the click lands on the row.
        form->lwMaq->scrollToItem(device(n));
        QTest::mouseClick(form->lwMaq->viewport(), Qt::RightButton, {}, form->lwMaq->visualItemRect(device(n)).center());
    }
};

TEST_F(AtersaForms, OpensOnTheDefaultsAndClosesWithoutAQuestion)
{
    // Set to another value first, so the check after open() proves that opening switches the
    // project's configuration name to Atersa.
    env.services().project.FicheroConfProyecto = QStringLiteral("other");
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Atersa"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Atersa"));
    QTabWidget* tabs = form->TabStrip1();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), tr("Conexion"));
    EXPECT_EQ(tabs->tabToolTip(0), QStringLiteral("Connection configuration"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Modbus map"));
    EXPECT_EQ(tabs->tabToolTip(1), tr("ConfPuntos"));
    EXPECT_EQ(form->cmdAceptar()->text(), tr("&Grabar"));
    EXPECT_EQ(form->cmdCancelar()->text(), tr("&Salir"));
    EXPECT_EQ(form->lblHelp()->text(), tr("IPQuenderlin"));

    // Renders a combo box as its items joined by commas, then " @" and the current text, so one
    // comparison checks both the list and the selection; for example "RS232,RS485 @RS232".
    const auto items = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l.join(u',') + QStringLiteral(" @") + c->currentText();
    };
    EXPECT_EQ(items(form->cboRS485), QStringLiteral("RS232,RS485 @RS232"));
    EXPECT_EQ(items(form->cboBaud), QStringLiteral("1200,2400,4800,9600,19200,38400 @1200"));
    EXPECT_EQ(items(form->cmbBits), QStringLiteral("8 @8"));
    EXPECT_EQ(items(form->cmbParidad), QStringLiteral("none-1stop,even-1stop,odd-1stop,2stop @none-1stop"));
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->txtTimeoutInterframe->text(), QStringLiteral("500"));
    // Looks among the parent's child labels for the one whose buddy is the field; an empty string
    // means that no label points at it.
    const auto label = [](QWidget* field) {
        const QList<QLabel*> labels = field->parentWidget()->findChildren<QLabel*>();
        for (QLabel* l : labels) {
            if (l->buddy() == field)
                return l->text();
        }
        return QString();
    };
    EXPECT_EQ(label(form->cboRS485), tr("Conexion"));
    EXPECT_EQ(label(form->cmbParidad), tr("Paridad") + QStringLiteral("-Stop"));
    EXPECT_EQ(label(form->txtTimeout), QStringLiteral("Timeout response"));

    // With no ini the list still holds 99 rows, one per device number. Each row is an unticked
    // CICLO named "Device n", with n in column 1.
    ASSERT_EQ(form->lwMaq->topLevelItemCount(), 99);
    EXPECT_EQ(form->lwMaq->headerItem()->text(2), QStringLiteral("Type"));
    for (int n = 1; n <= 99; ++n) {
        EXPECT_EQ(device(n)->text(0), QStringLiteral("Device %1").arg(n));
        EXPECT_EQ(device(n)->text(1), QString::number(n));
        EXPECT_EQ(device(n)->text(2), QStringLiteral("CICLO"));
        EXPECT_EQ(device(n)->checkState(0), Qt::Unchecked);
    }
    EXPECT_EQ(form->lwMaq->currentItem(), device(1));
    // Filling the fields while the form opens must not count as an edit by the user.
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);

    // Help of the bus fields on focus.
    form->cmbParidad->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), tr("Paridad") + QStringLiteral("-Stop bits"));
    form->txtTimeout->setFocus();
    // The response time-out's own help with the form's range, not the FC330A's poll rate.
    EXPECT_EQ(form->lblHelp()->text(), tr("A144") + QStringLiteral(" 100..10000 ms"));
    form->lwMaq->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Select the devices to use, change the name and the type"));

    // Closing an unchanged form asks nothing. Compare the keyboard-tick test, where reject() asks
    // before leaving.
    EXPECT_TRUE(env.dialogs.shown.empty());
    form->reject();
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(AtersaForms, PlusSavesEveryDeviceTickedAndMinusIsRefused)
{
    open();
    // Ticking every row through the button marks the form changed, before anything is saved.
    QTest::mouseClick(form->cmdSelectAll, Qt::LeftButton);
    EXPECT_TRUE(form->mHayCambiosConexion);
    ok();
    EXPECT_FALSE(form->mHayCambiosConexion);
    // NDevs is written as 99, and each ticked row gets D<n>-Active=1.
    EXPECT_EQ(saved(QStringLiteral("NDevs")), QStringLiteral("99"));
    for (int n = 1; n <= 99; ++n)
        EXPECT_EQ(saved(QStringLiteral("D%1-Active").arg(n)), QStringLiteral("1"));
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Atersa.Orvn"))).size(), 321);

    // Snapshot used to prove that a refused OK writes nothing.
    const QByteArray before = test::readAll(projectFile(QStringLiteral("Atersa.ini")));
    QTest::mouseClick(form->cmdSelectNone, Qt::LeftButton);
    for (int n = 1; n <= 99; ++n)
        EXPECT_EQ(device(n)->checkState(0), Qt::Unchecked);
    env.dialogs.shown.clear();
    // Cleared so that any write by the refused OK would show up as true.
    env.services().project.ConfigModificada = false;
    QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("Any device selected, please select almost one."));
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Atersa.ini"))), before);
    EXPECT_FALSE(env.services().project.ConfigModificada);
    // The flag stays set because nothing was saved, so leaving would still ask.
    EXPECT_TRUE(form->mHayCambiosConexion);
}

TEST_F(AtersaForms, TimeOutsTakeTheNearestBoundWhenLeft)
{
    open();
    // typed is entered into the emptied field; shown is the text expected once focus has moved
    // away.
    struct Case {
        const char* name;
        bool interframe;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"50 is 100", false, "50", "100"},
        {"20000 is 10000", false, "20000", "10000"},
        {"empty is 100", false, "", "100"},
        {"no leading digits is 100", false, "ms", "100"},
        {"250ms stays as typed", false, "250ms", "250ms"},
        {"interframe 0 is 1", true, "0", "1"},
        {"interframe 6000 is 5000", true, "6000", "5000"},
        {"interframe 4999 stays", true, "4999", "4999"},
    };
    // Each case empties the field, types, then moves focus to cboBaud, which applies the bound.
    // The response time-out keeps 100..10000 and the interframe one 1..5000. A value outside the
    // range takes the nearer bound, text with no leading digits takes the lower one, and "250ms"
    // stays because its leading 250 is within range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* field = c.interframe ? form->txtTimeoutInterframe : form->txtTimeout;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_TRUE(form->mHayCambiosConexion);
        form->cboBaud->setFocus();
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
    }
    // Saving keeps only the leading digits, so "250ms" is stored as 250. The interframe field
    // still holds 4999 from the last case.
    form->txtTimeout->setText(QStringLiteral("250ms"));
    device(1)->setCheckState(0, Qt::Checked);
    ok();
    EXPECT_EQ(saved(QStringLiteral("TimeoutPolling")), QStringLiteral("250"));
    EXPECT_EQ(saved(QStringLiteral("TimeoutInterframe")), QStringLiteral("4999"));
}

TEST_F(AtersaForms, TheDeviceMenuSetsTheTypeOfTheRowUnderThePointerOnly)
{
    // Only device 7 is active and named in the ini, so the menu's effect can be told apart from
    // the other rows.
    test::writeAll(projectFile(QStringLiteral("Atersa.ini")), "[Atersa]\r\nD7-Active=1\r\nD7-Name=Pump\r\n");
    open();
    // A right click also makes the row under the pointer current, and that is the row the menu
    // acts on.
    rightClickDevice(7);
    EXPECT_EQ(form->lwMaq->currentItem(), device(7));
    ASSERT_TRUE(form->popmnuType->isVisible());
    const QStringList entries{
        QStringLiteral("CICLO"),    QStringLiteral("MET"), QStringLiteral("SIEL"), QStringLiteral("CSP"), QString(),
        QStringLiteral("Edit name")};
    QStringList shown;
    for (QAction* a : form->popmnuType->actions())
        shown << a->text();
    EXPECT_EQ(shown, entries);
    EXPECT_FALSE(form->mHayCambiosConexion) << "opening the menu changes nothing";
    // The menu is closed first, then the action is triggered directly, as picking it would do.
    form->popmnuType->close();
    menuEntry(form->popmnuType, QStringLiteral("MET"))->trigger();
    EXPECT_TRUE(form->mHayCambiosConexion);
    // Only row 7's type column changes; its stored name and tick are kept.
    for (int n = 1; n <= 99; ++n)
        EXPECT_EQ(device(n)->text(2), n == 7 ? QStringLiteral("MET") : QStringLiteral("CICLO"));
    EXPECT_EQ(device(7)->text(0), QStringLiteral("Pump"));
    EXPECT_EQ(device(7)->checkState(0), Qt::Checked);

    // "Edit name" edits the row's name in place, up to 254 characters.
    rightClickDevice(2);
    form->popmnuType->close();
    menuEntry(form->popmnuType, QStringLiteral("Edit name"))->trigger();
    auto* editor = form->lwMaq->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // 256 characters are typed, but the name keeps 254 of them.
    QTest::keyClicks(editor, QString(256, QLatin1Char('n')));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands its text over after the key
    EXPECT_EQ(device(2)->text(0), QString(254, QLatin1Char('n')));
    ok();
    // The type picked from the menu and the name edited in place both reach the ini under the
    // device's number.
    EXPECT_EQ(saved(QStringLiteral("D7-Type")), QStringLiteral("MET"));
    EXPECT_EQ(saved(QStringLiteral("D2-Name")), QString(254, QLatin1Char('n')));
}

// A tick set or cleared from the keyboard counts as an edit, as a click does.
TEST_F(AtersaForms, ATickFromTheKeyboardMarksTheFormChanged)
{
    open();
    form->lwMaq->setFocus();
    form->lwMaq->setCurrentItem(device(3));
    EXPECT_FALSE(form->mHayCambiosConexion);
    // Space toggles the tick of the current row, and that must set the change flag just as a mouse
    // click does.
    QTest::keyClick(form->lwMaq, Qt::Key_Space);
    EXPECT_EQ(device(3)->checkState(0), Qt::Checked);
    EXPECT_TRUE(form->mHayCambiosConexion);
    // An answer of 2 to the question asked on leaving keeps the form open.
    env.dialogs.answer(2);
    form->reject();
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("EstaSeguroDeSalirSinGrabar")});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AtersaForms, StoredSettingsComeBackAsTheyWereRead)
{
    // Shared by both writes below. Baudios=3 selects the fourth speed, 9600, and Paridad=2 the
    // third choice, odd-1stop.
    const QByteArray panel = "[Atersa]\r\nNDevs=12\r\nRS485=1\r\nBaudios=3\r\nParidad=2\r\n";
    // D3 carries an unknown type. D99 has Active=5, which still shows as ticked.
    const QByteArray devices = "D3-Type=XYZ\r\nD3-Active=1\r\nD3-Name=Boiler\r\nD99-Active=5\r\nD99-Type=CSP\r\n";
    // Values the fields refuse when typed are shown as stored, and OK refuses them.
    test::writeAll(projectFile(QStringLiteral("Atersa.ini")), "[MODBUS]\r\nSlave=7\r\nGateway=192.168.001.010\r\nRS_TCP=2\r\n"
                                                                  + panel + "TimeoutPolling=20000\r\nTimeoutInterframe=0\r\n"
                                                                  + devices);
    const QByteArray handEdited = ini();
    open();
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("20000"));
    EXPECT_EQ(form->txtTimeoutInterframe->text(), QStringLiteral("0"));
    EXPECT_EQ(form->panel()->txtGateway->text(), QStringLiteral("192.168.001.010"));
    env.dialogs.shown.clear();
    form->cmdAceptar()->click();
    // OK raises a single message that names the gateway among the refused values, and the file is
    // left byte for byte as it was.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("[MODBUS] Gateway, \"Gateway\"")))
        << env.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(ini(), handEdited);

    // What no field refuses comes back as it was read.
    test::writeAll(projectFile(QStringLiteral("Atersa.ini")), "[MODBUS]\r\nSlave=7\r\nGateway=192.168.1.10\r\nRS_TCP=2\r\n"
                                                                  + panel + "TimeoutPolling=2000\r\nTimeoutInterframe=5\r\n"
                                                                  + devices);
    // Loaded before the form opens, so the entries read can be compared with what OK writes back.
    const gw::atersa::AtersaSettings stored = gw::atersa::AtersaSettings::load(env.services().settings);
    open();
    EXPECT_EQ(form->cboBaud->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(form->cmbParidad->currentText(), QStringLiteral("odd-1stop"));
    EXPECT_EQ(device(3)->text(2), QStringLiteral("XYZ"));
    EXPECT_EQ(device(99)->checkState(0), Qt::Checked);
    EXPECT_FALSE(form->mHayCambiosConexion);
    ok();
    const gw::atersa::AtersaSettings back = gw::atersa::AtersaSettings::load(env.services().settings);
    EXPECT_EQ(back.entries(), stored.entries());
    // NDevs is rewritten: 12 was stored and 99 is saved. The [MODBUS] section keeps its Slave
    // value.
    EXPECT_EQ(saved(QStringLiteral("NDevs")), QStringLiteral("99"));
    EXPECT_EQ(
        core::IniFile(projectFile(QStringLiteral("Atersa.ini"))).read(QStringLiteral("MODBUS"), QStringLiteral("Slave"), {}),
        QStringLiteral("7"));
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Atersa.Orvn"))).size(), 224);
}

TEST_F(AtersaForms, TheMapTabShowsTheMapFileReadOnlyAndCopiesIt)
{
    // A title line, one marker row and one register row. The grid shows a header row in place of
    // the title, the marker as row 1 and the register as row 2.
    test::writeAll(projectFile(QStringLiteral("Atersa.dat")), "Sample\r\n\t\t<<< CICLO\r\n1\tUINT16\tState (reg. 1)\t0/1\r\n");
    open();
    core::GridWidget& grid = form->map()->grid();
    core::GridModel& g = grid.grid();
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.text(0, 2), tr("Descripcion"));
    EXPECT_EQ(g.text(2, 2), QStringLiteral("State (reg. 1)"));

    QPushButton* copy = form->typeButton(gw::TypeButton::Copy);
    ASSERT_NE(copy, nullptr);
    // The copy button is shown only while the map tab is current.
    EXPECT_TRUE(copy->isHidden());
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_EQ(form->lblHelp()->text(), tr("ConfPuntos"));
    EXPECT_FALSE(copy->isHidden());
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    copy->click();
    // The clipboard holds the header first, then each row as its four cells, each followed by a
    // tab, with CR LF ending the row.
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("ModBus Address\tCoding of data\t") + tr("Descripcion")
            + QStringLiteral("\tValues in modbus registers\t\r\n\t\t<<< CICLO\t\t\r\n1\tUINT16\tState (reg. 1)\t0/1\t\r\n"));

    // Keys, a double click and the numbering menu change no cell.
    grid.setFocus();
    g.setCurrent(2, 2);
    EXPECT_EQ(form->lblHelp()->text(),
              tr("Descripcion") + QStringLiteral(". Between () the units and the original Atersa register's number related."));
    // Typing, Return and a double click must open no editor, because the grid is read-only on this
    // form.
    QTest::keyClicks(&grid, QStringLiteral("9x"));
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 1)).center());
    EXPECT_FALSE(grid.txtEdit().isShown());
    g.setCurrent(1, 0);
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.visualRect(grid.model()->index(1, 0)).center());
    EXPECT_EQ(g.Row(), 2);
    ASSERT_TRUE(form->popmnuEnum->isVisible());
    ASSERT_EQ(form->popmnuEnum->actions().size(), 1);
    form->popmnuEnum->close();
    form->popmnuEnum->actions().front()->trigger();
    // Numbering changes no cell: the marker row's address stays empty, and the register row keeps
    // 1 and UINT16.
    EXPECT_EQ(g.text(1, 0), QString());
    EXPECT_EQ(g.text(2, 0), QStringLiteral("1"));
    EXPECT_EQ(g.text(2, 1), QStringLiteral("UINT16"));
    // Nothing here counts as an edit, and no dialog appears.
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(AtersaForms, AMissingMapFileIsToldAndTheFormOpens)
{
    QFile::remove(projectFile(QStringLiteral("Atersa.dat")));
    open();
    // The missing map is reported once, with the file named in the message, yet the form still
    // opens and its grid holds a single row.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("Atersa.dat")));
    EXPECT_EQ(form->map()->grid().grid().Rows(), 1);
    EXPECT_FALSE(form->mHayCambiosConexion);
}

} // namespace
