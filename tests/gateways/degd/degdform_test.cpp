/*
 * Runs the DEGD and ADAM configuration forms through one table of per-type expectations. Both
 * share the Modbus form base with a single connection tab. Each test opens a form through its
 * type's factory in the fixture and checks captions, labels, sizing and tab behaviour. It then
 * clicks OK with queued dialog answers, which saves the INI, generates the gateway file and
 * reports its length and checksum. The last test checks that ADAM offers only two connection
 * options and saves TCP as option 1.
 */
#include "core/services.h"
#include "gateways/adam/adamform.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/degd/degdform.h"
#include "../common/formfixture.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::ModbusForm;

namespace {

// The DE gas detection and ADAM forms: the form base around one connection tab.
class GasForms : public test::FormFixture<ModbusForm> {
protected:
    // One row per form type, with the text each form shows and the size and sum its default file
    // must report.
    struct Type {
        const char* name;
        ModbusForm* (*create)(core::Services&, QWidget*);
        const char* caption;
        const char* parityLabel; // after the text of "Paridad"
        int fileSize;
        // Compared as text inside the summary message, not computed here.
        const char* checksum; // of the file with every key at its default
    };
    // Order matters: AdamKeepsTwoOptionsAndSavesTcpAsOne opens kTypes[1] as ADAM.
    static constexpr Type kTypes[] = {
        {"DEGD", &gw::degd::createDegdForm, " DE Gas Detection", "-Stop", 173, "1693"},
        {"ADAM", &gw::adam::createAdamForm, " ADAM", "", 205, "16B0"},
    };

    void open(const Type& t)
    {
        // The factory gets no parent widget; openMade in the fixture takes over the form.
        openMade([&] { return t.create(env.services(), nullptr); });
    }
    gw::ModbusPanel& panel() { return *form->panel(); }
    // Returns an empty string when the parent's layout is not a QFormLayout or the field's label
    // is not a QLabel.
    static QString labelOf(QWidget* field)
    {
        auto* layout = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
        auto* label = layout ? qobject_cast<QLabel*>(layout->labelForField(field)) : nullptr;
        return label ? label->text() : QString();
    }
};

TEST_F(GasForms, OpenOnTheirOneConnectionTab)
{
    for (const Type& t : kTypes) {
        SCOPED_TRACE(t.name);
        // Preset to another name so the check below shows that opening the form sets the project's
        // config file to the type name.
        env.services().project.FicheroConfProyecto = QStringLiteral("other");
        open(t);
        EXPECT_EQ(env.services().project.FicheroConfProyecto, QString::fromLatin1(t.name));
        EXPECT_EQ(form->mNomProt(), QString::fromLatin1(t.name));
        EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QString::fromLatin1(t.caption));
        ASSERT_EQ(form->TabStrip1()->count(), 1);
        EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
        EXPECT_EQ(form->TabStrip1()->tabToolTip(0), tr("ConfConexion"));
        EXPECT_EQ(form->cmdAceptar()->text(), tr("&Grabar"));
        EXPECT_EQ(form->cmdCancelar()->text(), tr("&Salir"));
        EXPECT_EQ(form->okQuestionKey, QStringLiteral("DespuesDeGrabarLosCambios"));
        const gw::ModbusPanel::RtuControls rtu = panel().rtu.front();
        EXPECT_EQ(labelOf(rtu.cboRS485), tr("Conexion"));
        EXPECT_EQ(labelOf(rtu.txtSlave), tr("NEsclavo"));
        // parityLabel is appended to the translated text, so ADAM's empty suffix leaves the bare
        // label.
        EXPECT_EQ(labelOf(rtu.cboParidad), tr("Paridad") + QString::fromLatin1(t.parityLabel));
        // The first field has the focus and its help.
        EXPECT_EQ(form->lblHelp()->text(), tr("IPQuenderlin"));
        EXPECT_FALSE(form->mHayCambiosConexion);
        EXPECT_FALSE(form->mHayCambiosGrid);
        EXPECT_TRUE(env.dialogs.shown.empty());

        // 5400 x 4510 twips at 15 twips a pixel, or what the controls need where that is more;
        // smaller is set back.
        const QSize minimum = QSize(360, 301).expandedTo(form->layout()->minimumSize());
        EXPECT_EQ(form->minimumSize(), minimum);
        // A resize below the minimum is set back, so the size equals the minimum computed above.
        form->resize(100, 100);
        EXPECT_EQ(form->size(), minimum);

        // The single tab is current from loading on: clicking it changes nothing.
        QTabBar* bar = form->TabStrip1()->tabBar();
        // Clicking the tab that is already current must not mark connection changes.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        EXPECT_EQ(form->TabStrip1()->currentIndex(), 0);
        EXPECT_FALSE(form->mHayCambiosConexion);
        // The form is dropped before the next type, so each iteration opens a fresh one.
        form.reset();
    }
}

// OK saves the Modbus side, then the generate question writes the file and reports its length
// and sum; a second OK without changes generates again the same bytes.
TEST_F(GasForms, OkSavesGeneratesAndReportsTheFile)
{
    for (const Type& t : kTypes) {
        SCOPED_TRACE(t.name);
        const QString type = QString::fromLatin1(t.name);
        // With no INI the form loads defaults, which the checks on the saved INI and the file size
        // rely on.
        QFile::remove(projectFile(type + QStringLiteral(".ini")));
        open(t);
        env.services().project.ConfigModificada = false;
        env.dialogs.shown.clear();
        // One answer each for the three dialogs in order: the save question, the generate question
        // and the summary.
        for (int i = 0; i < 3; ++i)
            env.dialogs.answer(1);
        QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
        const QString path = QDir::toNativeSeparators(projectFile(type + QStringLiteral(".Orvn")));
        // The summary joins the translated byte count text, the size, the checksum, the send hint
        // and the native path, separated by carriage returns.
        const QString summary = tr("BytesFichero2") + QString::number(t.fileSize) + QStringLiteral(". Checksum:")
                                + QString::fromLatin1(t.checksum) + u'\r' + tr("AhoraPuedeEnviaraQuenderlinFichero") + u'\r'
                                + path;
        EXPECT_EQ(env.dialogs.texts(),
                  (QStringList{tr("DespuesDeGrabarLosCambios"), tr("EstaSeguroGenerarFicheroQuenderlin"), summary}));
        EXPECT_TRUE(env.services().project.ConfigModificada);
        EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.1"));
        const QByteArray first = test::readAll(projectFile(type + QStringLiteral(".Orvn")));
        EXPECT_EQ(first.size(), t.fileSize);
        const QByteArray ini = test::readAll(projectFile(type + QStringLiteral(".ini")));
        EXPECT_TRUE(ini.startsWith("[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\n")) << ini.toStdString();
        EXPECT_TRUE(ini.contains("\r\ntmoutInactivity_sec=30\r\n"));
        EXPECT_FALSE(ini.contains("tmoutKeepAlive_sec"));

        // The file is removed so that the second OK must write it again, and the same inputs must
        // give the same bytes.
        QFile::remove(projectFile(type + QStringLiteral(".Orvn")));
        for (int i = 0; i < 3; ++i)
            env.dialogs.answer(1);
        QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
        EXPECT_EQ(test::readAll(projectFile(type + QStringLiteral(".Orvn"))), first);
        form.reset();
    }
}

TEST_F(GasForms, AdamKeepsTwoOptionsAndSavesTcpAsOne)
{
    // Option 2, TCP plus RTU, is stored, which ADAM has no button for.
    test::writeAll(projectFile(QStringLiteral("ADAM.ini")), "[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\n");
    open(kTypes[1]);
    EXPECT_EQ(panel().optRS_TCP[2], nullptr);
    // The stored option 2 shows as TCP, and loading it does not count as a change.
    EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
    EXPECT_FALSE(form->mHayCambiosConexion);
    // RTU switches the addresses off with the TCP fields.
    QTest::mouseClick(panel().optRS_TCP[0], Qt::LeftButton, {}, QPoint(6, panel().optRS_TCP[0]->height() / 2));
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_FALSE(panel().txtIp->isEnabled());
    EXPECT_TRUE(panel().rtu.front().cboParidad->isEnabled());
    // Switching back to TCP before OK makes the save write option 1.
    QTest::mouseClick(panel().optRS_TCP[1], Qt::LeftButton, {}, QPoint(6, panel().optRS_TCP[1]->height() / 2));
    for (int i = 0; i < 3; ++i)
        env.dialogs.answer(1);
    QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
    EXPECT_TRUE(test::readAll(projectFile(QStringLiteral("ADAM.ini"))).startsWith("[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\n"));
    // A successful save clears the connection change flag.
    EXPECT_FALSE(form->mHayCambiosConexion);
}

} // namespace
