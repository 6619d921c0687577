#include "../../shell/link/linkrig.h"
#include "core/services.h"
#include "gateways/dali/daliform.h"
#include "gateways/dali/dalitype.h"
#include "gateways/registry.h"
#include "shell/link/link.h"
#include "shell/link/receiveparser.h"
#include "shell/mainwindow.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace orv;
using gw::dali::DaliForm;

namespace {

// A DALI project against the simulated gateway, over UDP on loopback and over a pseudo-terminal:
// once the type is confirmed the fixed list is built, and a value the gateway reports for
// register 6 reaches entry 6, ballast 0's level.
TEST(DaliEndToEnd, TheGatewaysValueReachesItsEntryOfTheFixedList)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::dali::daliType()});
        test::LinkRig rig(udp, 83, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        ASSERT_TRUE(rig.goOnline());
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 294; }));
        EXPECT_EQ(rig.host.table.Senyales(6).Atributo1, QStringLiteral("Dali D00 PwrLvl"));
        rig.sim.reportValue(6, "55");
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(6).Valor == QStringLiteral("55"); }));
    }
}

// The DALI form beside the main window: replies while it is loaded, the link's changes, the
// project kept while it is shown, and the stamp its unload writes.
class DaliBesideMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& s = env.services();
        s.protocols.CargaProtocolos();
        QDir(env.dir()).mkdir(QStringLiteral("P"));
        auto& p = s.project;
        p.ProtocoloActual = 83;
        p.PathProyecto = env.path(QStringLiteral("P"));
        p.NombreProyecto = QStringLiteral("P");
        test::writeAll(QDir(p.PathProyecto).filePath(QStringLiteral("Project.ini")), "[Project]\r\nProt=DALI\r\n");
        w = std::make_unique<shell::MainWindow>(s);
        w->enlace().setAutoTick(false);
        w->link().ConexionUDP = true; // no address: nothing is sent anywhere
        w->setGatewayTypes(gw::gatewayTypes());
    }
    void TearDown() override { w.reset(); }

    DaliForm* openForm()
    {
        w->tlbMain_ButtonClick(QStringLiteral("Config"));
        auto* form = qobject_cast<DaliForm*>(w->formAbierto());
        if (form)
            replies = std::make_unique<QSignalSpy>(form, &DaliForm::respuestaRecibida);
        return form;
    }
    void feed(const QByteArray& bytes)
    {
        w->enlace().parser().AnalizaRecepcion(bytes);
        QCoreApplication::processEvents();
    }
    QAction* button(const char* key) const { return w->button(QString::fromLatin1(key)); }
    QString stamp(const char* key)
    {
        return env.services().settings.LeeIniFichero(QStringLiteral("Project"), QString::fromLatin1(key), {},
                                                     env.path(QStringLiteral("P/Project.ini")));
    }

    test::TestEnv env;
    std::unique_ptr<shell::MainWindow> w;
    std::unique_ptr<QSignalSpy> replies;
};

TEST_F(DaliBesideMainWindow, RepliesAndLinkChangesReachTheFormOnlyWhileItIsLoaded)
{
    w->setEstadoEnlace(shell::EnlaceConectado);
    DaliForm* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isModal());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->cmdConSend->isEnabled());

    feed("RSP_OK 12\rRSP_NO bad\r");
    ASSERT_EQ(replies->count(), 2);
    EXPECT_EQ(replies->at(0).at(0).toString(), QStringLiteral("OK 12"));
    EXPECT_EQ(replies->at(1).at(0).toString(), QStringLiteral("NO bad"));

    // The gateway confirms the type: the online controls come on; a disconnect turns them off.
    feed("Protocol:DALI.01.2\r");
    EXPECT_TRUE(form->cmdConSend->isEnabled());
    EXPECT_TRUE(form->frmDevices()->isEnabled());
    EXPECT_EQ(w->senyales().NumSenyales(), 294);
    w->Desconecta();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->cmdConSend->isEnabled());
    EXPECT_FALSE(form->frmDevices()->isEnabled());
    EXPECT_FALSE(button("Projects")->isEnabled()) << "the project cannot change under the form";

    // A line posted before the unload does not reach the unloaded form.
    w->setEstadoEnlace(shell::EnlaceOnline);
    w->enlace().parser().AnalizaRecepcion("RSP_late\r");
    form->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(replies->count(), 2);
    EXPECT_EQ(w->formAbierto(), nullptr);
    EXPECT_TRUE(button("Projects")->isEnabled());
}

TEST_F(DaliBesideMainWindow, ASaveStampsTheProjectWhenTheFormUnloadsAfterASecondConfig)
{
    env.clock.set(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    DaliForm* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(button("Projects")->isEnabled());
    form->cmdConSave->click();
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_EQ(stamp("Modified"), QString()) << "the stamp waits for the unload";

    // Config again only brings the form forward and keeps the save's mark.
    form->showMinimized();
    w->tlbMain_ButtonClick(QStringLiteral("Config"));
    EXPECT_EQ(w->formAbierto(), form);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(env.services().project.ConfigModificada);
    env.dialogs.shown.clear();
    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_EQ(stamp("Modified"), QStringLiteral("2026/01/02 03:04:05"));
    EXPECT_EQ(stamp("ModifiedVersion"), env.services().app.versionText());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->formAbierto(), nullptr);
    EXPECT_TRUE(button("Projects")->isEnabled());

    // A new Config loads a new form that asks and stamps nothing without a save.
    QFile::remove(env.path(QStringLiteral("P/Project.ini")));
    form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(env.services().project.ConfigModificada);
    form->cmdCancelar()->click();
    EXPECT_EQ(stamp("Modified"), QString());
}

TEST_F(DaliBesideMainWindow, LeavingTheProgramClosesTheFormUnaskedAndStampsASave)
{
    env.clock.set(QDateTime(QDate(2026, 7, 8), QTime(9, 10, 11)));
    DaliForm* form = openForm();
    ASSERT_NE(form, nullptr);
    form->cmdConSave->click();
    form->mHayCambiosConexion = true; // changes pending: the owner closes it all the same
    env.dialogs.shown.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_EQ(w->formAbierto(), nullptr);
    EXPECT_EQ(stamp("Modified"), QStringLiteral("2026/07/08 09:10:11"));
}

} // namespace
