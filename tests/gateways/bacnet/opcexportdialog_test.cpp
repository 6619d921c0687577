/*
 * Drives the BACnet form's OPC export dialog with Qt Test key and mouse events. The fixture writes
 * a Bacnet.dat with a communication-error row and one analogue value into a "proj" subfolder.
 * open() writes the ini, creates the form through bacnetType() with a context whose open-file
 * callback records each path, and waits until the window is active so events reach it. The tests
 * cover refusal while the form has unsaved changes, the files an export writes for the chosen QN
 * number and shown folder, and the number and folder kept in the ini's [OPC] section once the
 * dialog closes.
 */
#include "core/inifile.h"
#include "core/services.h"
#include "gateways/bacnet/bacnetform.h"
#include "gateways/bacnet/bacnettype.h"
#include "gateways/bacnet/bacnetopcexportdialog.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/common/modbuspanel.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::bacnet::BacnetForm;
using gw::bacnet::OpcExportDialog;

namespace {

// Device 1 in use with its communication-error row and one analogue value.
const QByteArray kIni = "[Bacnet]\r\nMaquinas=1\r\nM1-Activada=1\r\nM1-IP=192.168.0.10\r\n"
                        "[MODBUS]\r\nIP=192.168.0.2\r\nPort=502\r\n";
// Non-ASCII bytes in the titles and texts are written as hex escapes; the expected QN5.opc output
// repeats them unchanged.
const QByteArray kDat =
    "PROTOCOLO=38-BACNET\r\nVERSION=1.0\r\nCAMPOS=10\r\n"
    "N\xBA\tDisp\tObject Type\tProperty\tSe\xF1"
    "al\tObject instance\tFormato\tAddMB\tR/W\tActiva\t\r\n"
    "1\t1\t999-Error de comunicaci\xF3n\t-\tError de comunicaci\xF3n\t-\t1-16 bits unsigned\t7\t0-R\t1-S\xED\t\r\n"
    "2\t1\t2-Analog Value\t85-Present Value\tSetpoint\t12\t7-32 bits float\t10\t2-RW\t1-S\xED\t\r\n";

class OpcExportDialogTest : public ::testing::Test {
protected:
    test::TestEnv env;
    std::unique_ptr<BacnetForm> form;
    QStringList opened; // what a double click asked to open

    void SetUp() override
    {
        QDir(env.dir()).mkdir(QStringLiteral("proj"));
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
        test::writeAll(projectFile(QStringLiteral("Bacnet.dat")), kDat);
    }
    QString projectFile(const QString& name) const { return QDir(env.path(QStringLiteral("proj"))).filePath(name); }
    // The "?" fallback tells a missing [OPC] key apart from an empty one.
    QString opc(const QString& key)
    {
        return core::IniFile(projectFile(QStringLiteral("Bacnet.ini"))).read(QStringLiteral("OPC"), key, QStringLiteral("?"));
    }

    void open(const QByteArray& ini)
    {
        // The previous form is destroyed before its ini is overwritten, so the new form reads only
        // the new file.
        form.reset();
        test::writeAll(projectFile(QStringLiteral("Bacnet.ini")), ini);
        // The two nullptr arguments leave those context members unset. Only the callback matters
        // here: it records each path a double click asks to open.
        shell::GatewayContext context(env.services(), nullptr, nullptr, [this](const QString& path) { opened << path; });
        // createForm returns a QDialog; the static_cast reaches the BacnetForm members the tests
        // use.
        form.reset(static_cast<BacnetForm*>(gw::bacnet::bacnetType().createForm(context)));
        form->show();
        form->activateWindow();
        // Key clicks go to the focused widget of the active window, so the events below need the
        // form active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The export button of the form; the dialog it opened, or nullptr.
    OpcExportDialog* exportDialog()
    {
        // The dialog is made as a child of the form, so findChild finds it. When the export is
        // refused, none exists and nullptr comes back.
        form->typeButton(gw::TypeButton::ExportOpc)->click();
        return form->findChild<OpcExportDialog*>();
    }
    void close(OpcExportDialog* dialog)
    {
        QTest::mouseClick(dialog->cmdSalir, Qt::LeftButton);
        // Flushing deferred deletes destroys the closed dialog. A later exportDialog() then finds
        // only the new one, and the [OPC] values it kept on closing can be read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// One Backspace in the Modbus port field marks the connection as changed. Asking to export then
// shows one message with the translated text and icon 2, and opens no dialog.
TEST_F(OpcExportDialogTest, RefusedWhileTheFormHasUnsavedChanges)
{
    open(kIni);
    QLineEdit* port = form->panel()->txtPortMB;
    port->setFocus();
    QTest::keyClick(port, Qt::Key_Backspace);
    ASSERT_TRUE(form->mHayCambiosConexion);
    EXPECT_EQ(exportDialog(), nullptr);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(QStringLiteral("PrimeroDebeGrabarLosCambios")));
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
}

TEST_F(OpcExportDialogTest, ExportsIntoTheFolderShownAndKeepsTheNumberChosen)
{
    open(kIni);
    OpcExportDialog* dialog = exportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export OPC files"));
    // Nothing kept yet: the project folder and QN1.
    EXPECT_EQ(dialog->chooser()->folder(), QDir(env.services().project.PathProyecto).absolutePath());
    EXPECT_EQ(dialog->cboQN->currentText(), QStringLiteral("QN1"));
    EXPECT_EQ(dialog->cboQN->count(), 16);

    dialog->cboQN->setFocus();
    // Four Down presses move from QN1, index 0, to QN5, index 4.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(dialog->cboQN, Qt::Key_Down);
    ASSERT_EQ(dialog->cboQN->currentText(), QStringLiteral("QN5"));
    QTest::mouseClick(dialog->cmdExportar, Qt::LeftButton);
    // The form's address and port as they were when the export started.
    EXPECT_TRUE(
        test::readAll(projectFile(QStringLiteral("QN5.ini"))).startsWith("[ModBusTCP]\r\nIP=192.168.0.2\r\nPort=502\r\n"));
    // One item per data row: the error row becomes an R bool ErrCom item, and the analogue value
    // an RW f32 AV item with its instance padded to five digits. Each row keeps its AddMB and
    // format text, and the file ends with a blank line.
    EXPECT_EQ(
        test::readAll(projectFile(QStringLiteral("QN5.opc"))),
        QByteArray("OPCsvrID\tOPCitemID\tOPCitemDesc\tOPCrw\tOPCdataType\tMBslv\tMBfnc\tMBadd\tMBfmt\tMBfct\r\n"
                   "VELMORA.QNDRMB.1\tQN5.D1.ErrCom.00000\tError de comunicaci\xF3n\tR\tbool\t1\t3\t7\t1-16 bits unsigned\t1\r\n"
                   "VELMORA.QNDRMB.1\tQN5.D1.AV.00012\tSetpoint\tRW\tf32\t1\t3\t10\t7-32 bits float\t1\r\n\r\n"));
    // One poll record per row: the 16-bit row reads 1 register and the 32-bit float row reads 2.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("QN5.poll"))),
              QByteArray("Slv\tFnc\tAdd\tNRegs\tType\r\n1\t3\t7\t1\t0\r\n1\t3\t10\t2\t0\r\n\r\n"));
    ASSERT_FALSE(env.dialogs.shown.empty());
    EXPECT_EQ(env.dialogs.shown.back().text,
              QStringLiteral("Items OPC exported: 2\rPoll records: 2\rFiles: QN5.ini, QN5.opc, QN5.poll"));

    // The new files are listed; a double click opens one.
    QListWidget* files = dialog->chooser()->fileList();
    const QList<QListWidgetItem*> found = files->findItems(QStringLiteral("QN5.opc"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QRect cell = files->visualItemRect(found.front());
    // The single click selects the cell before the double click, which hands the full file path to
    // the context callback.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(opened, QStringList{projectFile(QStringLiteral("QN5.opc"))});

    close(dialog);
    // Closing stores QN as the bare number 5 and Path as the folder shown, so the next dialog
    // opens on QN5.
    EXPECT_EQ(opc(QStringLiteral("QN")), QStringLiteral("5"));
    EXPECT_EQ(opc(QStringLiteral("Path")), QDir(env.services().project.PathProyecto).absolutePath());
    dialog = exportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cboQN->currentText(), QStringLiteral("QN5"));
}

// A kept QN of 17 lies outside QN1 to QN16, so nothing is selected and export stays disabled. The
// kept folder is shown.
TEST_F(OpcExportDialogTest, AStoredNumberOutsideTheListChoosesNoneAndTheKeptFolderIsShown)
{
    QDir(env.dir()).mkdir(QStringLiteral("opc"));
    const QString kept = QDir(env.path(QStringLiteral("opc"))).absolutePath();
    open(kIni + "[OPC]\r\nQN=17\r\nPath=" + kept.toUtf8() + "\r\n");
    OpcExportDialog* dialog = exportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cboQN->currentIndex(), -1);
    EXPECT_FALSE(dialog->cmdExportar->isEnabled());
    EXPECT_EQ(dialog->chooser()->folder(), kept);

    // The folder on screen is where the files go, whatever was kept.
    dialog->chooser()->setFolder(env.services().project.PathProyecto);
    dialog->cboQN->setCurrentIndex(1);
    ASSERT_TRUE(dialog->cmdExportar->isEnabled());
    QTest::mouseClick(dialog->cmdExportar, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(projectFile(QStringLiteral("QN2.poll"))));
    EXPECT_FALSE(QFile::exists(QDir(kept).filePath(QStringLiteral("QN2.ini"))));
}

} // namespace
