/*
 * Tests how MainWindow sends a project's configuration through a gateway type table. It covers
 * opening a form by protocol number, stamping Project.ini after saves, rebuilding the signal
 * table, picking an alternate form and builder by data file version, and setting link settings,
 * captions and toolbar buttons when a project opens. The fixture builds fake rows whose forms
 * record a tag, simulate saves by raising ConfigModificada and close themselves from a zero-delay
 * timer. The row's signal builder counts its calls and keeps the licence it was handed. Tests
 * compare these counters and the files on disk after each window call.
 */
#include "core/clock.h"
#include "shell/mainwindow.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using orv::shell::GatewayContext;
using orv::shell::GatewayType;
using orv::shell::GatewayTypeTable;
using orv::shell::MainWindow;
using orv::shell::SignalTable;
using orv::test::TestEnv;

namespace {

using FormFactory = std::function<QDialog*(const GatewayContext&)>;

// Shared fixture: a temporary environment with a project folder, a window built on its services,
// and counters that the fake rows and the window's signal update.
class ProjectDispatch : public ::testing::Test {
protected:
    TestEnv env;
    QString project;
    std::unique_ptr<MainWindow> w;
    QStringList opened; // tags of the forms opened, in order
    // Calls to a row's main signal builder; the alternate builder in the variant test leaves this
    // untouched, so it tells the two apart.
    int builds = 0;
    // Licence number most recently passed to the main builder; -1 means it never ran.
    int lastLic = -1;
    // Emissions of loadDataRequested, i.e. how often the window asked for its data to be reloaded.
    int refills = 0;

    void SetUp() override
    {
        // The project folder must exist before Project.ini or a data file can be written into it.
        QDir(env.dir()).mkdir(QStringLiteral("P"));
        project = env.path(QStringLiteral("P"));
        w = std::make_unique<MainWindow>(env.services());
        w->setProjectChooser([] { return true; }); // the tests set the project state themselves
        QObject::connect(w.get(), &MainWindow::loadDataRequested, [this] { ++refills; });
    }

    // Fills the project state directly, as if a project of protocol `type` had been opened; the
    // configuration file name is the protocol's name for that type.
    void openProject(int type)
    {
        auto& p = env.services().project;
        p.ProtocoloActual = type;
        p.PathProyecto = project;
        p.NombreProyecto = QStringLiteral("P");
        p.DescProyecto = QStringLiteral("Planta 1");
        p.FicheroConfProyecto = env.services().protocols.NombreProtocolo(type);
    }

    // A modal form that saves `saves` times (running `between` after each save) and closes.
    FormFactory form(const QString& tag, int saves = 0, std::function<void(int)> between = {})
    {
        // Each call counts as one form session: the tag is appended first, so a row that is never
        // dispatched leaves `opened` unchanged.
        return [this, tag, saves, between](const GatewayContext& ctx) {
            opened << tag;
            auto* d = new QDialog(ctx.parent);
            orv::core::Services* s = &ctx.services;
            // A zero-delay timer fires only once the window runs the dialog's event loop, so the
            // saves happen while the form is open; parenting it to d ties it to the dialog's life.
            QTimer::singleShot(0, d, [d, s, saves, between] {
                for (int i = 1; i <= saves; ++i) {
                    // Each simulated save raises the modified flag; `between` then runs with the
                    // 1-based save number, e.g. 1 then 2 for two saves.
                    s->project.ConfigModificada = true;
                    if (between)
                        between(i);
                }
                // Closes the form with reject after all saves, with or without any saves having
                // happened.
                d->reject();
            });
            return d;
        };
    }

    // A row whose builder adds one signal with AddMB set to the row number, so row 47 yields the
    // key VA00047.
    GatewayType row(int number, FormFactory f = {})
    {
        GatewayType r;
        r.number = number;
        r.createForm = std::move(f);
        r.buildSignals = [this, number](const GatewayContext&, SignalTable& t, int lic) {
            ++builds;
            lastLic = lic;
            orv::shell::RegSenyal s;
            s.AddMB = number;
            t.addWithKey(s);
        };
        return r;
    }

    QString projectIni() const { return QDir(project).filePath(QStringLiteral("Project.ini")); }
    // Reads a key from the [Project] section of the project's Project.ini, giving an empty string
    // when it is missing.
    QString stamped(const char* key)
    {
        return env.services().settings.LeeIniFichero(QStringLiteral("Project"), QString::fromLatin1(key), QString(),
                                                     projectIni());
    }
    // Writes the data file whose VERSION line the variant test uses to choose between the plain
    // and the alternate form.
    void writeDataFile(const QByteArray& version) const
    {
        orv::test::writeAll(QDir(project).filePath(QStringLiteral("CerberusMK7022.dat")),
                            "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=" + version + "\r\nCAMPOS=2\r\nN\tA\t\r\n");
    }
};

TEST_F(ProjectDispatch, TwoSavesInOneFormSessionGiveOneStampAndOneRebuild)
{
    const QDateTime t1(QDate(2026, 1, 2), QTime(3, 4, 5));
    const QDateTime closing(QDate(2026, 1, 2), QTime(3, 9, 0));
    bool stampedDuringSession = false;
    // The callback checks for a stamp before changing the clock, so it sees only what the window
    // wrote while the form was still open. Save 1 then moves the clock to 03:04:05 and save 2 to
    // 03:09:00.
    w->setGatewayTypes(GatewayTypeTable({row(47, form(QStringLiteral("KNX"), 2, [&](int save) {
                                                 stampedDuringSession = stampedDuringSession || !stamped("Modified").isEmpty();
                                                 env.clock.set(save == 1 ? t1 : closing);
                                             }))}));
    openProject(47);
    // With the signal viewer open, a saved session is also expected to rebuild the signals and ask
    // for a reload.
    w->flags().VisorSenyalesAbierto = true;

    w->AbreConfiguracion();

    EXPECT_EQ(opened, QStringList{QStringLiteral("KNX")});
    EXPECT_FALSE(stampedDuringSession);
    // The stamp carries the clock at save 2 (03:09:00), not at save 1, and is written once after
    // the form closes.
    EXPECT_EQ(stamped("Modified"), QStringLiteral("2026/01/02 03:09:00"));
    EXPECT_EQ(stamped("ModifiedVersion"), QStringLiteral("Orvanta V.1.0.0"));
    EXPECT_EQ(builds, 1);
    // Rebuilding after a form session hands the builder licence 0.
    EXPECT_EQ(lastLic, 0);
    EXPECT_EQ(refills, 1);
    // The single signal built from row 47 is expected at index 1.
    EXPECT_EQ(w->signalTable().IndiceSenyal(QStringLiteral("VA00047")), 1);
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

TEST_F(ProjectDispatch, FormClosedWithoutSavingChangesNothing)
{
    // A known Project.ini is written first, so a byte-for-byte comparison can show it was not
    // rewritten.
    orv::test::writeAll(projectIni(), "[Project]\r\nProt=KNX\r\nModified=2020/01/01 00:00:00\r\n");
    w->setGatewayTypes(GatewayTypeTable({row(47, form(QStringLiteral("KNX")))}));
    openProject(47);
    env.services().project.ConfigModificada = true; // left over from an earlier session
    w->flags().VisorSenyalesAbierto = true;

    w->AbreConfiguracion();

    EXPECT_EQ(opened.size(), 1);
    // Despite the stale flag, a session with no save leaves the file, builds and reloads
    // untouched.
    EXPECT_EQ(orv::test::readAll(projectIni()), QByteArray("[Project]\r\nProt=KNX\r\nModified=2020/01/01 00:00:00\r\n"));
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(refills, 0);
}

TEST_F(ProjectDispatch, SaveWithTheViewerClosedStampsWithoutRebuilding)
{
    // The signal viewer flag is never set here, so a save is expected to stamp without rebuilding.
    w->setGatewayTypes(GatewayTypeTable({row(13, form(QStringLiteral("Fidelio"), 1))}));
    openProject(13);

    w->AbreConfiguracion();

    EXPECT_EQ(stamped("Modified"), orv::core::stamp(env.clock.now()));
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(refills, 0);
}

TEST_F(ProjectDispatch, NumberWithoutARowOpensNothing)
{
    w->setGatewayTypes(GatewayTypeTable({row(47, form(QStringLiteral("KNX"), 1))}));
    // None of these numbers has a row; each goes through both the config and the rebuild path.
    for (int type : {1, 46, 99, 0}) {
        openProject(type);
        w->AbreConfiguracion();
        // The viewer flag is set after the first config call, so later numbers meet an open
        // viewer, and even then nothing may be built.
        w->flags().VisorSenyalesAbierto = true;
        w->Carga_DatosMFAOrvanta(0);
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_FALSE(QFileInfo::exists(projectIni()));
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(w->signalTable().NumSenyales(), 0);
}

TEST_F(ProjectDispatch, TypeWhoseFormIsNotBuiltSaysSoAndDoesNothingElse)
{
    // Row 54 is given no form factory, so the window has no form to create for it.
    w->setGatewayTypes(GatewayTypeTable({row(54)}));
    openProject(54);
    w->flags().VisorSenyalesAbierto = true;

    w->AbreConfiguracion();

    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    // Exactly one box is expected, holding the translated "not available" text followed by the
    // suffix shown; no stamp and no build may follow.
    EXPECT_EQ(env.dialogs.shown[0].text,
              env.services().Traduce(QStringLiteral("FormularioNoDisponible")) + QStringLiteral("ZitonZP3"));
    EXPECT_FALSE(QFileInfo::exists(projectIni()));
    EXPECT_EQ(builds, 0);
}

struct VariantCase {
    const char* name;
    const char* version; // nullptr: no data file
    const char* form;
    // Number of message boxes the case expects over the config and rebuild calls.
    int boxes;
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const VariantCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProjectDispatchVariant : public ProjectDispatch, public ::testing::WithParamInterface<VariantCase> { };

TEST_P(ProjectDispatchVariant, DataVersionChoosesTheFormAndTheBuilder)
{
    const VariantCase& c = GetParam();
    GatewayType r = row(16, form(QStringLiteral("MK7022")));
    // Only a data file whose VERSION equals this text should select the alternate form and
    // builder.
    r.altDataVersion = QStringLiteral("RUZ.2.0");
    r.createAltForm = form(QStringLiteral("MK7022W"));
    // Adds AddMB 2 and does not touch `builds`, so the signal VA00002 and the build count show
    // which builder ran.
    r.buildAltSignals = [this](const GatewayContext&, SignalTable& t, int) {
        orv::shell::RegSenyal s;
        s.AddMB = 2;
        t.addWithKey(s);
    };
    w->setGatewayTypes(GatewayTypeTable({r}));
    openProject(16);
    if (c.version)
        writeDataFile(c.version);

    w->AbreConfiguracion();
    // The rebuild is called directly, so the builder choice is checked even though no save
    // happened.
    w->Carga_DatosMFAOrvanta(0);

    EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.form)});
    // Which form opened decides which builder the rest of the checks expect.
    const bool alt = opened.value(0) == QLatin1String("MK7022W");
    EXPECT_EQ(w->signalTable().IndiceSenyal(QStringLiteral("VA00002")), alt ? 1 : -1);
    EXPECT_EQ(builds, alt ? 0 : 1);
    EXPECT_EQ(static_cast<int>(env.dialogs.shown.size()), c.boxes);
}

// RUZ.2.0 picks the W form, RUZ.1.0 and RUZ.2.0.1 the plain one (no prefix match), and a missing
// file picks the plain one with two boxes over the two calls.
INSTANTIATE_TEST_SUITE_P(Versions, ProjectDispatchVariant,
                         ::testing::Values(VariantCase{"RUZ 2 0 opens the W form", "RUZ.2.0", "MK7022W", 0},
                                           VariantCase{"RUZ 1 0 opens the plain form", "RUZ.1.0", "MK7022", 0},
                                           VariantCase{"exact match only", "RUZ.2.0.1", "MK7022", 0},
                                           VariantCase{"missing file is reported and opens the plain form", nullptr, "MK7022",
                                                       2}),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST_F(ProjectDispatch, ModelessFormHoldsTheProjectsButtonUntilItCloses)
{
    // QPointer becomes null if the dialog is deleted, so ASSERT_TRUE(shown) also checks that the
    // form still exists.
    QPointer<QDialog> shown;
    GatewayType r = row(83, [&](const GatewayContext& ctx) {
        opened << QStringLiteral("DALI");
        shown = new QDialog(ctx.parent);
        return shown.data();
    });
    // A non-modal row: AbreConfiguracion returns while the form stays open.
    r.modal = false;
    w->setGatewayTypes(GatewayTypeTable({r}));
    openProject(83);
    QAction* projects = w->button(QStringLiteral("Projects"));

    w->AbreConfiguracion();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    // While the modeless form is open, the Projects button must be disabled so no other project
    // can be chosen.
    EXPECT_FALSE(projects->isEnabled());

    // A save inside the open form survives a second Config, which only brings the form forward.
    env.services().project.ConfigModificada = true;
    // A second call must not create another form or clear the modified flag set by a save in the
    // open one.
    w->AbreConfiguracion();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(env.services().project.ConfigModificada);

    shown->close();
    // Lets the close notification reach the window before the Projects button is checked again.
    QApplication::processEvents();
    EXPECT_TRUE(projects->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(projectIni())); // the form stamps the project itself
    EXPECT_EQ(builds, 0);
}

TEST_F(ProjectDispatch, RebuildEmptiesTheTableAndHandsTheLicenceToTheBuilder)
{
    w->setGatewayTypes(GatewayTypeTable({row(39)}));
    openProject(39);
    orv::shell::RegSenyal old;
    old.AddMB = 7;
    // A stale signal and a non-zero CharSetSenyales are planted so the rebuild can be seen to
    // clear both.
    w->signalTable().addWithKey(old);
    w->signalTable().CharSetSenyales = 177;

    // The licence 3 given to the rebuild is expected to reach the builder unchanged.
    w->Carga_DatosMFAOrvanta(3);

    EXPECT_EQ(lastLic, 3);
    EXPECT_EQ(w->signalTable().NumSenyales(), 1);
    EXPECT_EQ(w->signalTable().IndiceSenyal(QStringLiteral("VA00007")), -1);
    EXPECT_EQ(w->signalTable().IndiceSenyal(QStringLiteral("VA00039")), 1);
    EXPECT_EQ(w->signalTable().CharSetSenyales, 0);
}

TEST_F(ProjectDispatch, ConfigButtonOpensTheForm)
{
    w->setGatewayTypes(GatewayTypeTable({row(60, form(QStringLiteral("LON")))}));
    openProject(60);
    // Applying the project first puts the toolbar into a project-open state, so the Config button
    // is live.
    w->AplicaProyecto();
    w->tlbMain_ButtonClick(QStringLiteral("Config"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("LON")});
}

// --- what opening a project sets up ---

struct OpenCase {
    const char* name;
    int type;
    QByteArray settings; // the configuration's settings file; empty: none
    bool udp;
    int port;
    const char* ip;
    const char* busExt;
};
void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProjectOpen : public ProjectDispatch, public ::testing::WithParamInterface<OpenCase> { };

TEST_P(ProjectOpen, ReadsTheLinkSettingsAndSetsCaptions)
{
    const OpenCase& c = GetParam();
    // The 4Slave row of the test's own: no side but its Modbus ones.
    GatewayType fourSlave = row(82);
    fourSlave.hasOtherSide = false;
    w->setGatewayTypes(GatewayTypeTable({fourSlave}));
    openProject(c.type);
    // The settings file sits in the project folder, named after the protocol with a .ini
    // extension.
    if (!c.settings.isEmpty())
        orv::test::writeAll(QDir(project).filePath(env.services().protocols.NombreProtocolo(c.type) + QStringLiteral(".ini")),
                            c.settings);

    w->SeleccionaProyecto();

    EXPECT_EQ(w->link().ConexionUDP, c.udp);
    EXPECT_EQ(w->link().PuertoUDP, c.port);
    EXPECT_EQ(w->link().IPGateway, QString::fromLatin1(c.ip));
    EXPECT_EQ(env.services().project.IPNueva, QString::fromLatin1(c.ip));
    EXPECT_EQ(w->button(QStringLiteral("BusExt"))->text(), QString::fromLatin1(c.busExt));
    // The Serial button's caption names the link kind: IP for UDP, otherwise COM1.
    EXPECT_EQ(w->button(QStringLiteral("Serial"))->text(), c.udp ? QStringLiteral("IP") : QStringLiteral("COM1"));
    EXPECT_EQ(w->statusPanel(0), QStringLiteral("P"));
    EXPECT_EQ(w->statusPanel(1), env.services().protocols.NombreProtocolo(c.type));
    EXPECT_EQ(w->statusPanel(2), QStringLiteral("Planta 1"));
    for (const char* key : {"Config", "Connect", "Serial", "BusInt"})
        EXPECT_TRUE(w->button(QString::fromLatin1(key))->isEnabled()) << key;
    // Only type 82, whose row has no other side, disables Signals and BusExt.
    for (const char* key : {"Signals", "BusExt"})
        EXPECT_EQ(w->button(QString::fromLatin1(key))->isEnabled(), c.type != 82) << key;
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Projects, ProjectOpen,
    ::testing::Values(
        OpenCase{"no settings give serial port 23 and the default address", 54, {}, false, 23, "192.168.100.100", "ZitonZP"},
        OpenCase{"Modbus keeps its short name", 5, "[Console]\r\nUDPConsole=1\r\nPort=5001\r\n", true, 5001, "192.168.100.100",
                 "Modbus"},
        OpenCase{"stored address is normalised", 47, "[MODBUS]\r\nIP=192.168.001.010\r\n", false, 23, "192.168.1.10", "KNX"},
        OpenCase{"unreadable address gives none", 47, "[modbus]\r\nip=300.1.1.1\r\n[console]\r\nudpconsole=2\r\n", true, 23, "",
                 "KNX"},
        OpenCase{"4Slave has no signals or external bus", 82, "[Console]\r\nPort=9.5 s\r\n", false, 10, "192.168.100.100",
                 "4Slave"}),
    [](const auto& p) { return orv::test::caseName(p.param.name); });

// What the toolbar offers for a project follows its row: Send for a type that writes a gateway
// file, Signals and BusExt for a type with another side; a number without a row has both.
TEST_F(ProjectDispatch, TheRowDecidesSendAndTheOtherSidesCommands)
{
    GatewayType noFile = row(83);
    noFile.sendsFile = false;
    GatewayType noOtherSide = row(82);
    noOtherSide.hasOtherSide = false;
    w->setGatewayTypes(GatewayTypeTable({row(47), noFile, noOtherSide}));
    struct Case {
        int type;
        bool send, otherSide;
    };
    // Type 54 has no row and is expected to keep both Send and the other side's commands.
    for (const Case& c : {Case{47, true, true}, Case{83, false, true}, Case{82, true, false}, Case{54, true, true}}) {
        // Tags each failure with the type number, since all cases share one test.
        SCOPED_TRACE(c.type);
        openProject(c.type);
        w->SeleccionaProyecto();
        EXPECT_EQ(w->button(QStringLiteral("Send"))->isVisible(), c.send);
        EXPECT_EQ(w->button(QStringLiteral("Signals"))->isEnabled(), c.otherSide);
        EXPECT_EQ(w->button(QStringLiteral("BusExt"))->isEnabled(), c.otherSide);
    }
}

TEST_F(ProjectDispatch, NoProjectOpenClearsNamesPanelsAndButtons)
{
    auto& p = env.services().project;
    p.NombreProyecto = QStringLiteral("stale");
    p.DescProyecto = QStringLiteral("stale");
    // Type 0 stands for no open project here, so the names are expected to be cleared.
    p.ProtocoloActual = 0;

    w->SeleccionaProyecto();

    EXPECT_TRUE(p.NombreProyecto.isEmpty());
    EXPECT_TRUE(p.DescProyecto.isEmpty());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(w->statusPanel(i).isEmpty()) << i;
    for (const char* key : {"Config", "Connect", "Serial", "Signals", "BusInt", "BusExt"})
        EXPECT_FALSE(w->button(QString::fromLatin1(key))->isEnabled()) << key;
    // Projects stays enabled so a project can still be chosen.
    EXPECT_TRUE(w->button(QStringLiteral("Projects"))->isEnabled());
}

TEST_F(ProjectDispatch, SerialButtonShowsTheLinkDialogThenTheLinkKind)
{
    openProject(47);
    w->AplicaProyecto();
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QWidget*>(QStringLiteral("optRSTCP1"))->setProperty("checked", true);
        dialog->findChild<QWidget*>(QStringLiteral("txtIP"))->setProperty("text", QStringLiteral("10.1.2.3"));
        dialog->findChild<QWidget*>(QStringLiteral("txtPort"))->setProperty("text", QStringLiteral("23"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    });
    w->tlbMain_ButtonClick(QStringLiteral("Serial"));
    // Choosing the TCP option is expected to set the UDP flag and change the caption to IP.
    EXPECT_TRUE(w->link().ConexionUDP);
    EXPECT_EQ(w->link().IPGateway, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(w->button(QStringLiteral("Serial"))->text(), QStringLiteral("IP"));
    EXPECT_TRUE(w->findItem()->isVisible());
}

} // namespace
