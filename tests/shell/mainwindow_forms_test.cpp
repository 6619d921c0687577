// The main window and the configuration forms of the types: reply lines and link changes
// reaching the open form, the modeless form's rules, and work posted after the receive parser.
#include "core/clock.h"
#include "shell/link/link.h"
#include "shell/link/receiveparser.h"
#include "shell/mainwindow.h"
#include "testenv.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <gtest/gtest.h>

using orv::shell::GatewayContext;
using orv::shell::GatewayType;
using orv::shell::GatewayTypeTable;
using orv::shell::MainWindow;
using orv::test::TestEnv;

namespace {

// A form that asks before it closes and stamps the project when it unloads after a save, as
// the modeless form does; it records what happened to it.
class RecordingForm : public QDialog {
public:
    RecordingForm(const GatewayContext& ctx, QStringList& log) : QDialog(ctx.parent), m_s(ctx.services), m_log(log)
    {
        // The link pointer is captured when the form is built, so the log shows the link state at
        // the moment the form unloads; the stamp is written only when the project was marked as
        // modified.
        connect(this, &QDialog::finished, this, [this, link = ctx.link] {
            m_log << QStringLiteral("unload, link %1").arg(link ? link->EstadoEnlace() : -1);
            if (m_s.project.ConfigModificada) {
                const QString ini = QDir(m_s.project.PathProyecto).filePath(QStringLiteral("Project.ini"));
                m_s.settings.EscribeIniFichero(QStringLiteral("Project"), QStringLiteral("Modified"),
                                               orv::core::stamp(m_s.clock.now()), ini);
            }
        });
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        m_log << QStringLiteral("asked");
        // Ignoring the event makes a user close return false and leaves the form loaded, as the
        // exit test relies on.
        e->ignore(); // the user keeps it open
    }

private:
    orv::core::Services& m_s;
    QStringList& m_log;
};

class MainWindowForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& s = env.services();
        s.protocols.CargaProtocolos();
        QDir(env.dir()).mkdir(QStringLiteral("P"));
        w = std::make_unique<MainWindow>(s);
        w->linkState().setAutoTick(false);
        w->link().ConexionUDP = true; // no address: nothing is sent anywhere
    }
    void TearDown() override { w.reset(); }

    void openProject(int type)
    {
        auto& p = env.services().project;
        p.ProtocoloActual = type;
        p.PathProyecto = env.path(QStringLiteral("P"));
        p.NombreProyecto = QStringLiteral("P");
        p.FicheroConfProyecto = env.services().protocols.NombreProtocolo(type);
    }

    // A type whose form records its replies and link changes, and whether the parser was at
    // work when they came.
    GatewayType formRow(int number, bool modal, const QString& prefix)
    {
        GatewayType r;
        r.number = number;
        r.modal = modal;
        r.replyPrefix = prefix;
        // Records the link handed to the form, so a test can check that the form was given the
        // live link.
        r.createForm = [this](const GatewayContext& ctx) -> QDialog* {
            context = ctx.link;
            return new RecordingForm(ctx, log);
        };
        r.onReply = [this](QDialog* form, const QString& line) {
            // The line counts as a reply only when it reaches the form the window currently has
            // open; the suffix records a call made while feed was still inside the parser.
            log << QStringLiteral("%1 %2%3").arg(form == w->openedForm() ? QStringLiteral("reply") : QStringLiteral("stray"),
                                                 line, feeding ? QStringLiteral(" inside the parser") : QString());
        };
        r.onOnline = [this](QDialog*, bool online) {
            log << QStringLiteral("online %1%2").arg(online).arg(feeding ? QStringLiteral(" inside the parser") : QString());
        };
        return r;
    }

    // The flag is set only around the parser call, so any callback that runs synchronously records
    // itself as inside the parser.
    void feed(const QByteArray& bytes)
    {
        feeding = true;
        w->linkState().parser().AnalizaRecepcion(bytes);
        feeding = false;
    }

    QAction* button(const char* key) const { return w->button(QString::fromLatin1(key)); }

    TestEnv env;
    std::unique_ptr<MainWindow> w;
    QStringList log;
    bool feeding = false;
    orv::shell::GatewayLink* context = nullptr;
};

TEST_F(MainWindowForms, ReplyLinesReachTheLoadedFormAfterTheParserReturned)
{
    w->setGatewayTypes(GatewayTypeTable({formRow(83, false, QStringLiteral("RSP_"))}));
    openProject(83);
    w->setLinkState(orv::shell::EnlaceOnline);

    // No form is loaded, so a matching line posted now must reach nothing even after the queue
    // runs.
    feed("RSP_before\r"); // no form yet: nothing
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());

    w->tlbMain_ButtonClick(QStringLiteral("Config"));
    ASSERT_NE(w->openedForm(), nullptr);
    ASSERT_NE(context, nullptr) << "the form is handed the link";
    EXPECT_EQ(context->EstadoEnlace(), orv::shell::EnlaceOnline);
    feed("RSP_one\rRSP_two\r");
    // Both replies are queued, not delivered, while the parser runs; they arrive in order once
    // events are processed.
    EXPECT_TRUE(log.isEmpty()) << "nothing runs inside the parser";
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("reply one"), QStringLiteral("reply two")}));

    // A line posted while the form was loaded does not reach it once it has unloaded.
    log.clear();
    // Posted while the form is still loaded, but handled only after done() has unloaded it, so the
    // only log entry is the unload, which runs with the link still at state 2 (online).
    feed("RSP_late\r");
    w->openedForm()->done(QDialog::Accepted);
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("unload, link 2")}));
    EXPECT_EQ(w->openedForm(), nullptr);
    feed("RSP_after\r");
    QCoreApplication::processEvents();
    EXPECT_EQ(log.size(), 1);
}

TEST_F(MainWindowForms, GoingOfflineReachesTheFormAndOtherTypesLinesDoNothing)
{
    w->setGatewayTypes(GatewayTypeTable({formRow(83, false, QStringLiteral("RSP_")), formRow(92, true, QStringLiteral("--"))}));
    openProject(92);
    w->setLinkState(orv::shell::EnlaceOnline);
    // The open project is type 92, but no form has been opened, so its line is dropped.
    feed("--unit 1\r"); // the Panasonic form is not open
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());

    openProject(83);
    w->tlbMain_ButtonClick(QStringLiteral("Config"));
    // The form is type 83, so a line with type 92's prefix does not reach it.
    feed("--unit 1\r"); // a line for another type's form
    w->setLinkState(orv::shell::EnlaceConectado);
    feed("Protocol:DALI.01.2\r");
    w->Desconecta();
    QCoreApplication::processEvents();
    // Only the two link changes arrive, once events run, and neither comes from inside the parser.
    EXPECT_EQ(log, (QStringList{QStringLiteral("online 1"), QStringLiteral("online 0")}));
    w->openedForm()->done(QDialog::Rejected);
}

TEST_F(MainWindowForms, AModelessFormKeepsProjectsOffAndComesBackFromMinimised)
{
    int made = 0;
    GatewayType row = formRow(83, false, QStringLiteral("RSP_"));
    const auto create = row.createForm;
    // Wraps the row's factory so the test can count how many forms get made.
    row.createForm = [&made, create](const GatewayContext& ctx) {
        ++made;
        return create(ctx);
    };
    w->setGatewayTypes(GatewayTypeTable({row}));
    openProject(83);
    w->tlbMain_ButtonClick(QStringLiteral("Config"));
    QDialog* form = w->openedForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(button("Projects")->isEnabled());

    // Connected and disconnected under the open form: the project still cannot change.
    button("Connect")->setChecked(true);
    // Neither re-enabling projects nor disconnecting may unlock the project while the form is
    // open.
    w->HabilitaProyectos();
    w->Desconecta();
    EXPECT_FALSE(button("Connect")->isChecked());
    EXPECT_FALSE(button("Projects")->isEnabled());

    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());
    // A second Config click must bring back the minimised form instead of building a new one.
    w->tlbMain_ButtonClick(QStringLiteral("Config"));
    EXPECT_EQ(made, 1) << "the open form is brought forward, not made again";
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());

    form->done(QDialog::Rejected);
    // Projects unlock only once the form has finished.
    EXPECT_TRUE(button("Projects")->isEnabled());
}

TEST_F(MainWindowForms, ExitClosesTheModelessFormUnaskedBeforeTheLinkCloses)
{
    // A fixed clock makes the stamp written on unload predictable.
    const QDateTime saved(QDate(2026, 3, 4), QTime(5, 6, 7));
    env.clock.set(saved);
    w->setGatewayTypes(GatewayTypeTable({formRow(83, false, QStringLiteral("RSP_"))}));
    openProject(83);
    w->tlbMain_ButtonClick(QStringLiteral("Config"));
    ASSERT_NE(w->openedForm(), nullptr);
    // A user close is refused by the form, which logs "asked"; the log is then cleared so only
    // what the exit does remains.
    EXPECT_FALSE(w->openedForm()->close()) << "closed by the user, it asks";
    log.clear();
    env.services().project.ConfigModificada = true; // the form saved
    w->setLinkState(orv::shell::EnlaceOnline);

    // The exit must not go through the form's closeEvent, and it must unload the form while the
    // link is still online, before closing the link.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(log, (QStringList{QStringLiteral("unload, link 2")})) << "no question, and the link was still open";
    EXPECT_EQ(w->openedForm(), nullptr);
    EXPECT_EQ(w->EstadoEnlace(), orv::shell::EnlaceOffline);
    EXPECT_EQ(env.services().settings.LeeIniFichero(QStringLiteral("Project"), QStringLiteral("Modified"), QString(),
                                                    env.path(QStringLiteral("P/Project.ini"))),
              orv::core::stamp(saved));
}

TEST_F(MainWindowForms, ABuildersBoxShowsOnceTheFeedHasReturned)
{
    GatewayType row;
    row.number = 54;
    // Starts true so the test fails if the builder is never called.
    bool boxInsideParser = true;
    row.buildSignals = [&](const GatewayContext& ctx, orv::shell::SignalTable&, int) {
        boxInsideParser = feeding;
        ctx.services.dialogs.MuestraMsgBox(QStringLiteral("missing file"), QString(), 3, 1, 1);
    };
    w->setGatewayTypes(GatewayTypeTable({row}));
    int refills = 0;
    QObject::connect(w.get(), &MainWindow::loadDataRequested, [&] {
        // The refill must come after the box, so the box is already recorded when the signal
        // fires.
        EXPECT_EQ(env.dialogs.shown.size(), 1u) << "the viewer refills after the rebuild";
        ++refills;
    });
    // With the signal viewer marked open, the rebuild is followed by a request to reload its data.
    w->flags().VisorSenyalesAbierto = true;
    openProject(54);
    w->setLinkState(orv::shell::EnlaceConectado);

    feed("Protocol:ZITONZP3.01.2\r");
    // The protocol line takes the link online synchronously, but the rebuild and its box are
    // deferred until events are processed.
    EXPECT_EQ(w->EstadoEnlace(), orv::shell::EnlaceOnline);
    EXPECT_TRUE(env.dialogs.shown.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_FALSE(boxInsideParser);
    EXPECT_EQ(refills, 1);
    w->Desconecta();
}

} // namespace
