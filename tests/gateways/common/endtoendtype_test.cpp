#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/adam/adamfile.h"
#include "gateways/adam/adamtype.h"
#include "gateways/algorexprn/algorexprnfile.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gateways/algorexprn/algorexprntype.h"
#include "gateways/algorinet/algorinetform.h"
#include "gateways/algorinet/algorinettype.h"
#include "gateways/bacnet/bacnetfile.h"
#include "gateways/bacnet/bacnetpoints.h"
#include "gateways/bacnet/bacnettype.h"
#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/cerberus/cerberustype.h"
#include "gateways/dali/dalitype.h"
#include "gateways/degd/degdfile.h"
#include "gateways/degd/degdtype.h"
#include "gateways/edp/edpform.h"
#include "gateways/edp/edptype.h"
#include "gateways/esser/esserform.h"
#include "gateways/esser/essertype.h"
#include "gateways/evsege/evsegefile.h"
#include "gateways/evsege/evsegesettings.h"
#include "gateways/evsege/evsegetype.h"
#include "gateways/fc330a/fc330a.h"
#include "gateways/fc330a/fc330atype.h"
#include "gateways/fidelio/fideliofile.h"
#include "gateways/fidelio/fideliopoints.h"
#include "gateways/fidelio/fideliotype.h"
#include "gateways/kilsen/kilsen.h"
#include "gateways/kilsen/kilsentype.h"
#include "gateways/lge/lge.h"
#include "gateways/lge/lgetype.h"
#include "gateways/lon/lonfile.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsettings.h"
#include "gateways/lon/lontype.h"
#include "gateways/mbus/mbusfile.h"
#include "gateways/mbus/mbussettings.h"
#include "gateways/mbus/mbustype.h"
#include "gateways/notifier/notifier.h"
#include "gateways/notifier/notifiertype.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonictype.h"
#include "gateways/samnasa/samnasa.h"
#include "gateways/samnasa/samnasatype.h"
#include "gateways/samsung/samsung.h"
#include "gateways/samsung/samsungtype.h"
#include "gateways/sia/sia.h"
#include "gateways/sia/siatype.h"
#include "gateways/ziton/ziton.h"
#include "gateways/ziton/zitontype.h"
#include "gridrows.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Each type's project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the project's files and its gateway file written, the type answer confirmed,
// the signal list its builder makes, the values the gateway reports reaching the entries their
// keys name, and the file going across byte for byte. A type's own steps beyond these
// (dialogues, bit writes, device keys, a licence, the main window) stay in its own tests.
using namespace orv;

namespace {

// With a key, where the entry it names must be: above entry 0, or anywhere in the list.
constexpr int kAbove0 = -1;
constexpr int kListed = -2;

// An entry of the signal list and the text one of its fields shows.
struct Entry {
    const char* key; // nullptr: `at` is the entry itself
    int at;          // with a key: the entry it names, kAbove0 or kListed
    const char* text;
    QString shell::RegSenyal::*field = &shell::RegSenyal::Valor;
};

// A type's row: how its project is made, what the gateway answers and reports, where the values
// arrive and what goes ahead of the file.
struct TypeRun {
    const char* name;             // the trace's name and the test's
    shell::GatewayType (*type)(); // the row whose builder the rebuild runs
    // Writes the project's files and its gateway file, whose bytes it hands back; nullptr: the
    // type sends no file.
    void (*prepare)(test::LinkRig&, QByteArray& file) = nullptr;
    int size = 0;                                     // the file's size; 0: not stated
    bool announced = false;                           // the transfer is asked for as "SEND~<size>"
    const char* answer;                               // the type in the gateway's type answer
    const char* version = nullptr;                    // after the type; nullptr: the simulated gateway's own
    int count;                                        // entries of the list the builder makes
    std::vector<Entry> listed = {};                   // checked once the list is built
    void (*report)(sim::SimulatedGateway&);           // the values the gateway reports
    std::vector<Entry> reported;                      // where they arrive
    bool nothingElse = false;                         // no other entry gets a value
    QStringList before = {};                          // sent ahead of the file
    QString (*neverShown)(core::Services&) = nullptr; // a text no console line holds
};

// A row shows as its name in the test's output.
void PrintTo(const TypeRun& row, std::ostream* out)
{
    *out << row.name;
}

QString inProject(test::LinkRig& rig, const char* name)
{
    return QDir(rig.env.services().project.PathProyecto).filePath(QString::fromLatin1(name));
}

// The file a writer made, as the gateway must get it.
void take(const core::GeneratedFile& made, QByteArray& file)
{
    ASSERT_TRUE(made.ok) << made.error.toStdString();
    file = test::readAll(made.path);
}

void take(const std::optional<core::GeneratedFile>& made, QByteArray& file)
{
    ASSERT_TRUE(made.has_value());
    take(*made, file);
}

// OK on the type's form: it saves, the generation is confirmed and its summary shown.
template <class Form> void okOnForm(test::LinkRig& rig, const char* written, QByteArray& file)
{
    core::Services& s = rig.env.services();
    {
        Form form(s);
        rig.env.dialogs.answer(1);
        rig.env.dialogs.answer(1);
        form.cmdAceptar()->click();
        ASSERT_TRUE(s.project.ConfigModificada) << rig.env.dialogs.texts().join(u'|').toStdString();
    }
    file = test::readAll(inProject(rig, written));
}

// The type's settings saved as its form saves them, after `change`, and the file `write` makes
// of them.
template <class Settings, class Write>
void fromSettings(test::LinkRig& rig, QByteArray& file, const char* name, Write write, void (*change)(Settings&) = nullptr)
{
    core::Services& s = rig.env.services();
    s.project.FicheroConfProyecto = QString::fromLatin1(name);
    Settings settings = Settings::load(s.settings);
    if (change)
        change(settings);
    ASSERT_TRUE(settings.save(s.settings));
    take(core::writeGatewayFile(s, s.project.PathProyecto, s.project.FicheroConfProyecto, write(settings, s.clock.now())), file);
}

// A type with the Modbus side alone: its file as the form generates it from the settings it saved.
void modbusOnly(test::LinkRig& rig, QByteArray& file, const char* name, const gw::ModbusSideParams& (*params)(),
                core::FrameBytes (*write)(const gw::ModbusSide&, const QDateTime&))
{
    ASSERT_EQ(rig.typeName, QString::fromLatin1(name));
    core::Services& s = rig.env.services();
    s.project.FicheroConfProyecto = rig.typeName;
    s.settings.EscribeIniProyecto(QStringLiteral("MODBUS"), QStringLiteral("RS_TCP"), QStringLiteral("0"));
    take(core::writeGatewayFile(s, s.project.PathProyecto, rig.typeName,
                                write(gw::loadModbusSide(s.settings, params()), rig.env.clock.now())),
         file);
}

void algorexPrnProject(test::LinkRig& rig, QByteArray& file)
{
    using namespace gw::algorexprn;
    core::Services& s = rig.env.services();
    s.project.FicheroConfProyecto = QStringLiteral("AlgorexPrn");
    test::writeAll(inProject(rig, "AlgorexPrn.dat"), "PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
                                                     "1\t2-Dialer\t-\t-\t-\t-\tDialer\t1\t0-Ent\t0-Ana\t1-Si\t\r\n"
                                                     "2\t1-Element\t5\t0\t1\t2\tHall\t10\t0-Ent\t0-Ana\t1-Si\t\r\n");
    core::GridModel points(1, kColumnCount);
    test::addGridRow(points, QStringLiteral("2-Dialer|-|-|-|-|Dialer|1|0|0|1-Si"));
    test::addGridRow(points, QStringLiteral("1-Element|5|0|1|2|Hall|10|0|0|1-Si"));
    const core::GridModel ids(1, kIdColumnCount);
    const AlgorexImage image = algorexPrnFile(AlgorexPrnSettings::load(s.settings), points, ids, s.clock.now());
    take(core::writeGatewayFile(s, s.project.PathProyecto, QStringLiteral("AlgorexPrn"), image.content), file);
}

void algorinetProject(test::LinkRig& rig, QByteArray& file)
{
    test::writeAll(inProject(rig, "Algorinet.dat"), "PROTOCOLO=33-ALGORINET\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                                                    "6\t9-Panel general fault\t1\t-\t-\tFault\t6\t0-Ent\t1-Dig\t1-Si\t\r\n"
                                                    "7\t21-Zone/Device\t1\t12\t-\tZone 12\t7\t2-E/S\t0-Ana\t1-Si\t\r\n");
    test::writeAll(inProject(rig, "Algorinet.sts"), "titles\r\n1\t17\tFire\tZone\r\n");
    test::writeAll(inProject(rig, "Algorinet.cmd"), "titles\r\n1\t82\tReset\tPanel\r\n");
    okOnForm<gw::algorinet::AlgorinetForm>(rig, "Algorinet.Orvn", file);
}

void bacnetProject(test::LinkRig& rig, QByteArray& file)
{
    using namespace gw::bacnet;
    core::Services& s = rig.env.services();
    s.project.FicheroConfProyecto = QStringLiteral("Bacnet");
    test::writeAll(inProject(rig, "Bacnet.ini"), "[Bacnet]\r\nMaquinas=1\r\nM1-Activada=1\r\n");
    test::writeAll(inProject(rig, "Bacnet.dat"), "PROTOCOLO=38-BACNET\r\nVERSION=1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                                                 "1\t1\t999-E\t-\tE\t-\t1\t1\t0-R\t1\t\r\n"
                                                 "2\t1\t0-Analog Input\t85-Present Value\tT\t3\t1\t10\t0-R\t1\t\r\n");
    core::GridModel grid;
    bool changed = false;
    BacnetPoints points(grid, changed, s);
    points.ConfigGrid(1);
    points.CargaDat();
    take(generateBacnetFile(s, BacnetSettings::load(s.settings), 0, 500, grid), file);
}

// A data file whose two active points keep their first entry's name and the file a test makes.
void cerberusProject(test::LinkRig& rig, QByteArray& file)
{
    test::writeAll(inProject(rig, "CerberusMK7022.dat"),
                   "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\n"
                   "N\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                   "1\t1 Comunication error with Cerberus\t-\t-\t-\tComms\t2\t0-Ent\t0-Ana\t1-Si\t\r\n"
                   "2\t1501 ELEM. DS11-I Interective sensor\tA\t1\t0001\tSmoke\t3\t0-Ent\t1-Dig\t0-No\t\r\n"
                   "3\t1502 ELEM. DS11-I Manual call point\tA\t1\t0002\tCall\t8\t0-Ent\t1-Dig\t1-Si\t\r\n");
    file = test::gatewayFile(300);
    rig.writeFile(file);
}

// The file the writer of a layout makes from the saved data file of that layout.
void cerberusLayoutProject(test::LinkRig& rig, QByteArray& file, gw::cerberus::Variant variant)
{
    using namespace gw::cerberus;
    const bool w = variant == Variant::W;
    core::Services& s = rig.env.services();
    s.project.FicheroConfProyecto = QStringLiteral("CerberusMK7022");
    test::writeAll(inProject(rig, "CerberusMK7022.dat"),
                   QByteArray("PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=") + (w ? "RUZ.2.0" : "RUZ.1.0")
                       + "\r\nCAMPOS=10\r\nN\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                         "1\t1502\tA\t1\t0002\tCall\t8\t0-Ent\t1-Dig\t1-Si\t\r\n"
                         "2\t1501\tA\t1\t0001\tSmoke\t9\t0-Ent\t1-Dig\t1-Si\t\r\n");
    CerberusPoints points(s, variant);
    core::GridModel grid;
    points.ConfigGrid(grid);
    points.CargaDat(grid);
    const std::optional<core::GeneratedFile> made = generateCerberusFile(s, CerberusSettings::load(s.settings, variant), grid);
    ASSERT_TRUE(made && made->ok) << rig.env.dialogs.texts().join(u'|').toStdString();
    take(made, file);
    EXPECT_EQ(file.mid(4, 36), QByteArray("QUENDERLIN-RUZ-CERBERUSMK7022-V.") + (w ? "2.0 " : "1.0 "));
}

// The rig rebuilds with the row's first builder: the W layout's list stands in for it.
shell::GatewayType cerberusWRow()
{
    shell::GatewayType row = gw::cerberus::cerberusType();
    row.buildSignals = row.buildAltSignals;
    return row;
}

void edpProject(test::LinkRig& rig, QByteArray& file)
{
    test::writeAll(inProject(rig, "EDP.dat"), "PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
                                              "3\t0-Data\t1\t12\t5\t5-D\t\tSmoke\t10\t2\t1\t\r\n"
                                              "4\t0-Data\t1\t40\t\t4-Z\t\tZone 40\t11\t2\t1\t\r\n"
                                              "5\t0-Data\t1\t41\t\t4-Z\t\tUnused\t12\t2\t0\t\r\n");
    okOnForm<gw::edp::EdpForm>(rig, "EDP.Orvn", file);
}

void esserProject(test::LinkRig& rig, QByteArray& file)
{
    test::writeAll(inProject(rig, "Esser.dat"), "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                                                "1\t1-Comm\t\t\t\tComm\t1\t0-Ent\t1-Dig\t1-Si\t\r\n"
                                                "7\t0-Data\t12\t4\t0-D\tSmoke\t10\t2-E/S\t0-Ana\t1-Si\t\r\n"
                                                "8\t0-Data\t12\t5\t0-D\tUnused\t11\t2-E/S\t0-Ana\t0-No\t\r\n");
    okOnForm<gw::esser::EsserForm>(rig, "Esser.Orvn", file);
    core::Services& s = rig.env.services();
    EXPECT_TRUE(rig.env.dialogs.texts().last().startsWith(s.Traduce(QStringLiteral("Puntos")) + QStringLiteral("2. \r")));
}

// The template's sample map.
void evsegeProject(test::LinkRig& rig, QByteArray& file)
{
    using namespace gw::evsege;
    core::Services& s = rig.env.services();
    QFile::copy(test::resourcesDir() + QStringLiteral("/TemplatesMB/EVSEGE.dat"), inProject(rig, "EVSEGE.dat"));
    s.project.FicheroConfProyecto = QStringLiteral("EVSEGE");
    const EvsegeSettings settings = EvsegeSettings::load(s.settings);
    ASSERT_TRUE(settings.save(s.settings));
    take(core::GeneraFicheroQuenderlin(s, QStringLiteral("EVSEGE"), evsegeFile(settings, s.clock.now())), file);
}

void fc330aProject(test::LinkRig& rig, QByteArray& file)
{
    using namespace gw::fc330a;
    core::Services& s = rig.env.services();
    s.project.FicheroConfProyecto = QStringLiteral("FC330A");
    test::writeAll(inProject(rig, "FC330A.ini"), "[FC330A]\r\nTimeoutPollRate_ms=250\r\n");
    const core::FrameBytes content = fc330aFile(Fc330aSettings::load(s.settings), s.clock.now());
    take(core::writeGatewayFile(s, s.project.PathProyecto, QStringLiteral("FC330A"), content), file);
}

void fidelioProject(test::LinkRig& rig, QByteArray& file)
{
    using namespace gw::fidelio;
    core::Services& s = rig.env.services();
    s.project.FicheroConfProyecto = QStringLiteral("Fidelio");
    test::writeAll(inProject(rig, "Fidelio.dat"), "PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=8\r\ntitles\t\r\n"
                                                  "1\t0-E\tE\t\t1-16 bits unsigned\t1\t0-R\t1\t\r\n"
                                                  "2\t1-CheckIn1Out0\tRoom 101\t101\t1-16 bits unsigned\t2\t0-R\t1\t\r\n");
    core::GridModel grid;
    bool changed = false;
    FidelioPoints points(grid, changed, s);
    points.ConfigGrid();
    points.CargaDat();
    take(generateFidelioFile(s, FidelioSettings::load(s.settings), 1501, grid), file);
}

// Two points of device 1 (registers 1 and 7) and the gateway's error row on 100.
void lonProject(test::LinkRig& rig, QByteArray& file)
{
    using namespace gw::lon;
    core::Services& s = rig.env.services();
    test::writeAll(inProject(rig, "LON.ini"), "[LON]\r\nNDevs=1\r\nD1-On=1\r\nD1-NId=0001A2B3C4D5\r\n");
    test::writeAll(inProject(rig, "LON.dat"),
                   "PROTOCOLO=60-LON\r\nVERSION=RUZ.1.0\r\nCAMPOS=17\r\ntitles\t\r\n"
                   "1\t\t-2\t[Error hard]\t\t\t\t\t\t\t\t\tError hard\t1-16 bits unsigned\t100\t0-R\t1-Si\t\r\n"
                   "2\t1\t-1\t[Error]\t\t\t\t\t\t\t\t\tError\t1-16 bits unsigned\t\t0-R\t0-No\t\r\n"
                   "3\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tTemp\t2-16 bits signed\t1\t0-R\t1-Si\t\r\n"
                   "4\t1\t83\tSNVT_count\t0\t0\t3-16bit unsig\t1\t0\t0\t0\tW\tCount\t1-16 bits unsigned\t7\t1-RW\t1-Si\t\r\n");
    // The file the form's OK writes, from the same saved files.
    s.project.FicheroConfProyecto = QStringLiteral("LON");
    core::GridModel grid;
    bool changed = false;
    LonPoints points(grid, changed, s);
    points.ConfigGrid(1, 3000);
    points.CargaDat();
    take(GeneraFichero(s, LonSettings::load(s.settings), grid, 3000), file);
}

// One marked meter, its measurement at register 10 and the general communication error at
// register 1, as the form saves them.
void mbusProject(test::LinkRig& rig, QByteArray& file)
{
    using namespace gw::mbus;
    core::Services& s = rig.env.services();
    s.project.FicheroConfProyecto = QStringLiteral("MBus");
    test::writeAll(inProject(rig, "MBus.ini"), "[MBus]\r\nMaquinas=1\r\nM1-Activada=1\r\nM1-Pri=5\r\nUseSecondAdd=0\r\n");
    test::writeAll(inProject(rig, "MBus.dat"), "PROTOCOLO=22-MBUS\r\nVERSION=TREND.1.0\r\nCAMPOS=10\r\n"
                                               "No\tDev.\tCod\tReg\tS\tF\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                                               "1\t0\t0-E\t0\tGeneral\t1-1 bit\t1\t0-Ent\t1-Dig\t1-Si\t\r\n"
                                               "2\t1\t6-Medida\t1\tEnergy\t5-32 bits float MB\t10\t0-Ent\t0-Ana\t1-Si\t\r\n");
    const core::DataRows rows = {QStringLiteral("1|0|0-E|0|General|1-1 bit|1|0-Ent|1-Dig|1-Si").split(u'|'),
                                 QStringLiteral("2|1|6-Medida|1|Energy|5-32 bits float MB|10|0-Ent|0-Ana|1-Si").split(u'|')};
    take(generateMBusFile(s, MBusSettings::load(s.settings), rows, versionLimits(0)), file);
}

void zitonProject(test::LinkRig& rig, QByteArray& file)
{
    using namespace gw::ziton;
    test::writeAll(inProject(rig, "ZitonZP3.grp"), "Grupo\tLazo\tPunto\tDescripcion\r\n640\t1\t1\tHall\r\n");
    fromSettings<ZitonSettings>(rig, file, "ZitonZP3", [](const ZitonSettings& settings, const QDateTime& now) {
        return zitonFile(settings, {{QStringLiteral("640"), QStringLiteral("1"), QStringLiteral("1")}}, now);
    });
}

// The gateway's value for each register the type's profile reports: `hit` for `address`,
// `rest` for every other.
template <int address, int hit, int rest> void reportOne(sim::SimulatedGateway& gateway)
{
    gateway.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == address ? hit : rest); });
}

const QStringList kBusesOff{QStringLiteral("BUSINTOFF"), QStringLiteral("BUSEXTOFF")};

const std::vector<TypeRun>& runs()
{
    using shell::RegSenyal;
    static const std::vector<TypeRun> table{
        {.name = "AlgorexPrn",
         .type = gw::algorexprn::algorexprnType,
         .prepare = algorexPrnProject,
         .size = 322,
         .answer = "ALGOREXPRN",
         .version = "01.2",
         .count = 2,
         .report = reportOne<10, 3, 0>,
         .reported = {{"VA00010", kAbove0, "3"}},
         .before = kBusesOff},
        // The file OK generates; a panel value reported for a configured point.
        {.name = "Algorinet",
         .type = gw::algorinet::algorinetType,
         .prepare = algorinetProject,
         .size = 727 + 2 * 7,
         .announced = true,
         .answer = "ALGORINET",
         .version = "01.0",
         .count = 7,
         .listed = {{nullptr, 6, "P1", &RegSenyal::Referencia}},
         .report = reportOne<6, 1, 0>,
         .reported = {{"VA00006", 6, "1"}}},
        {.name = "Bacnet",
         .type = gw::bacnet::bacnetType,
         .prepare = bacnetProject,
         .size = 285 + 6,
         .answer = "BACNET",
         .version = "01.2",
         .count = 2,
         .report = reportOne<10, 215, 0>,
         .reported = {{"VA00010", kAbove0, "215"}},
         .before = kBusesOff},
        // The active points alone are listed.
        {.name = "CerberusMK7022",
         .type = gw::cerberus::cerberusType,
         .prepare = cerberusProject,
         .answer = "CERBERUSMK7022",
         .version = "01.2",
         .count = 2,
         .listed = {{nullptr, 2, "Call", &RegSenyal::Nombre}},
         .report =
             [](sim::SimulatedGateway& g) {
                 g.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address * 10); });
             },
         .reported = {{nullptr, 1, "20"}, {nullptr, 2, "80"}}},
        // The generated files of both layouts; the W layout lists the clock registers first.
        {.name = "CerberusMK7022 W layout",
         .type = cerberusWRow,
         .prepare = [](test::LinkRig& rig, QByteArray& file) { cerberusLayoutProject(rig, file, gw::cerberus::Variant::W); },
         .answer = "CERBERUSMK7022",
         .version = "01.2",
         .count = 9,
         .listed = {{"VA00008", kAbove0, "Call", &RegSenyal::Nombre}},
         .report =
             [](sim::SimulatedGateway& g) {
                 g.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address * 10); });
             },
         .reported = {{"VA00008", kAbove0, "80"}}},
        {.name = "CerberusMK7022 plain layout",
         .type = gw::cerberus::cerberusType,
         .prepare = [](test::LinkRig& rig, QByteArray& file) { cerberusLayoutProject(rig, file, gw::cerberus::Variant::Plain); },
         .answer = "CERBERUSMK7022",
         .version = "01.2",
         .count = 2,
         .listed = {{"VA00008", kAbove0, "Call", &RegSenyal::Nombre}},
         .report =
             [](sim::SimulatedGateway& g) {
                 g.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address * 10); });
             },
         .reported = {{"VA00008", kAbove0, "80"}}},
        // The fixed map: every register of the type's profile reaches the entry its key names,
        // and no other.
        {.name = "DEGD",
         .type = gw::degd::degdType,
         .prepare = [](test::LinkRig& rig,
                       QByteArray& file) { modbusOnly(rig, file, "DEGD", gw::degd::degdModbusParams, gw::degd::degdFile); },
         .size = 173,
         .announced = true,
         .answer = "DEGD",
         .version = "01.2",
         .count = 257,
         .report =
             [](sim::SimulatedGateway& g) {
                 g.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address + 7); });
             },
         .reported = {{nullptr, 1, "8"}, {nullptr, 2, "17"}, {nullptr, 26, "57"}, {nullptr, 113, "171"}, {nullptr, 257, "423"}},
         .nothingElse = true},
        {.name = "ADAM",
         .type = gw::adam::adamType,
         .prepare = [](test::LinkRig& rig,
                       QByteArray& file) { modbusOnly(rig, file, "ADAM", gw::adam::adamModbusParams, gw::adam::adamFile); },
         .size = 205,
         .announced = true,
         .answer = "ADAM",
         .version = "01.2",
         .count = 213,
         .report =
             [](sim::SimulatedGateway& g) {
                 g.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address + 7); });
             },
         .reported = {{nullptr, 1, "8"}, {nullptr, 5, "12"}, {nullptr, 69, "171"}, {nullptr, 213, "423"}},
         .nothingElse = true},
        // The fixed list; register 6 is ballast 0's level. The gateway takes no file.
        {.name = "DALI",
         .type = gw::dali::daliType,
         .answer = "DALI",
         .count = 294,
         .listed = {{nullptr, 6, "Dali D00 PwrLvl", &RegSenyal::Atributo1}},
         .report = [](sim::SimulatedGateway& g) { g.reportValue(6, "55"); },
         .reported = {{nullptr, 6, "55"}}},
        // The file OK generates; a panel state reported for an active point.
        {.name = "EDP",
         .type = gw::edp::edpType,
         .prepare = edpProject,
         .size = 263 + 2 * 7,
         .announced = true,
         .answer = "EDP",
         .version = "01.2",
         .count = 2,
         .listed = {{nullptr, 1, "Smoke", &RegSenyal::Nombre}},
         .report = reportOne<10, 5, 0>,
         .reported = {{"VA00010", 1, "5"}}},
        // The file OK generates; the communication error's status row.
        {.name = "Esser",
         .type = gw::esser::esserType,
         .prepare = esserProject,
         .size = 279 + 6 * 1 + 4 * 2,
         .announced = true,
         .answer = "ESSER",
         .version = "01.0",
         .count = 2,
         .listed = {{nullptr, 2, "Smoke", &RegSenyal::Nombre}},
         .report = reportOne<1, 1, 0>,
         .reported = {{"VA00001", 1, "1"}}},
        {.name = "EVSEGE",
         .type = gw::evsege::evsegeType,
         .prepare = evsegeProject,
         .size = 230,
         .announced = true,
         .answer = "EVSEGE",
         .count = 5,
         .report = [](sim::SimulatedGateway& g) { g.reportValue(2, "3700"); },
         .reported = {{"VA00002", kAbove0, "3700"}},
         .before = kBusesOff},
        // A fire zone (4: fire alarm unacknowledged) and an input.
        {.name = "FC330A",
         .type = gw::fc330a::fc330aType,
         .prepare = fc330aProject,
         .size = 198,
         .announced = true,
         .answer = "FC330A",
         .version = "01.2",
         .count = 656,
         .report = reportOne<52, 4, 1>,
         .reported = {{"VA00052", kAbove0, "4"}, {"VA01022", kAbove0, "1"}},
         .before = kBusesOff},
        // A room point.
        {.name = "Fidelio",
         .type = gw::fidelio::fidelioType,
         .prepare = fidelioProject,
         .size = 255 + 6,
         .answer = "FIDELIO",
         .version = "01.2",
         .count = 2,
         .report = reportOne<2, 1, 0>,
         .reported = {{"VA00002", kAbove0, "1"}},
         .before = kBusesOff},
        // A zone.
        {.name = "Kilsen",
         .type = gw::kilsen::kilsenType,
         .prepare =
             [](test::LinkRig& rig, QByteArray& file) {
                 fromSettings<gw::kilsen::KilsenSettings>(rig, file, "Kilsen", gw::kilsen::kilsenFile);
             },
         .size = 178,
         .announced = true,
         .answer = "KILSEN",
         .count = 4087,
         .report = reportOne<4353, 3, 1>,
         .reported = {{"VA04353", kAbove0, "3"}, {"VA00257", kListed, "1"}}},
        // The first signal's key reaches entry 0.
        {.name = "LGE",
         .type = gw::lge::lgeType,
         .prepare =
             [](test::LinkRig& rig, QByteArray& file) {
                 fromSettings<gw::lge::LgeSettings>(rig, file, "LGE", gw::lge::lgeFile, [](gw::lge::LgeSettings& settings) {
                     settings.units[0].active = true; // slot 1, AC at 00
                 });
             },
         .size = 264,
         .announced = true,
         .answer = "LGE",
         .count = 10,
         .report = reportOne<1, 1, 3>,
         .reported = {{"VA00001", 0, "1"}, {nullptr, 2, "3"}}},
        // A value line reaches the point the signal builder listed.
        {.name = "LON",
         .type = gw::lon::lonType,
         .prepare = lonProject,
         .size = 253 + 8 + 21 * 3,
         .answer = "LON",
         .count = 3,
         .report = [](sim::SimulatedGateway& g) { g.reportValue(1, "215"); },
         .reported = {{"VA00001", 2, "215"}},
         .before = {QStringLiteral("BUSINTOFF")}},
        // A meter's value.
        {.name = "MBus",
         .type = gw::mbus::mbusType,
         .prepare = mbusProject,
         .size = 4 + 223 + 16 + 6 + 8,
         .announced = true,
         .answer = "MBUS",
         .version = "01.2",
         .count = 2,
         .listed = {{"VA00010", kAbove0, "Energy", &RegSenyal::Nombre}},
         .report = reportOne<10, 1234, 0>,
         .reported = {{"VA00010", kAbove0, "1234"}},
         .before = kBusesOff},
        // A zone and a detector.
        {.name = "NotifierID3000",
         .type = gw::notifier::notifierType,
         .prepare =
             [](test::LinkRig& rig, QByteArray& file) {
                 using namespace gw::notifier;
                 fromSettings<NotifierSettings>(
                     rig, file, "NotifierID3000", [](const NotifierSettings& settings, const QDateTime& now) {
                         return notifierFile(settings, {{QStringLiteral("1"), QStringLiteral("3")}}, now);
                     });
             },
         .size = 202,
         .announced = true,
         .answer = "NOTIFIERID3000",
         .count = 3446,
         .report = reportOne<2305, 3, 1>,
         .reported = {{"VA02305", kAbove0, "3"}, {"VA00257", kListed, "1"}}},
        // A register of the unit in slot 1.
        {.name = "Panasonic",
         .type = gw::panasonic::panasonicType,
         .prepare =
             [](test::LinkRig& rig, QByteArray& file) {
                 using gw::panasonic::PanasonicSettings;
                 fromSettings<PanasonicSettings>(rig, file, "Panasonic", gw::panasonic::panasonicFile,
                                                 [](PanasonicSettings& settings) {
                                                     settings.units[0].active = true; // slot 1: link 1, OU 01, IU 01
                                                 });
             },
         .size = 330,
         .announced = true,
         .answer = "PANASONIC",
         .count = 30,
         .report = reportOne<21, 1, 259>,
         .reported = {{"VA00021", 16, "1"}, {nullptr, 1, "259"}}},
        // The status register of the unit in slot 1.
        {.name = "SamNASA",
         .type = gw::samnasa::samnasaType,
         .prepare =
             [](test::LinkRig& rig, QByteArray& file) {
                 using gw::samnasa::SamNasaSettings;
                 fromSettings<SamNasaSettings>(rig, file, "SamNASA", gw::samnasa::samNasaFile, [](SamNasaSettings& settings) {
                     settings.units[0].active = true; // slot 1 as OU 0, IU 0, "1-IU"
                 });
             },
         .size = 254,
         .announced = true,
         .answer = "SAMNASA",
         .count = 33,
         .report = reportOne<26, 11, 1>,
         .reported = {{"VA00026", 18, "11"}, {nullptr, 17, "1"}}},
        // A unit's register, and the presence of a MIM no unit uses taken in by entry 0 without
        // an unknown-signal line.
        {.name = "Samsung",
         .type = gw::samsung::samsungType,
         .prepare =
             [](test::LinkRig& rig, QByteArray& file) {
                 using gw::samsung::SamsungSettings;
                 fromSettings<SamsungSettings>(rig, file, "Samsung", gw::samsung::samsungFile, [](SamsungSettings& settings) {
                     settings.units[0].active = true; // IU-1 on MIM 0, AC 0
                 });
             },
         .size = 241,
         .announced = true,
         .answer = "SAMSUNG",
         .count = 1051,
         .report = reportOne<1803, 7, 1>,
         .reported = {{"VA00002", 3, "1"}, {nullptr, 0, "7"}},
         .neverShown = [](core::Services& s) { return s.Traduce(QStringLiteral("RecibidaSenyalNoExistente")); }},
        // A zone's status and an event; the password goes into the file, never onto the console.
        {.name = "SIA",
         .type = gw::sia::siaType,
         .prepare = [](test::LinkRig& rig,
                       QByteArray& file) { fromSettings<gw::sia::SiaSettings>(rig, file, "SIA", gw::sia::siaFile); },
         .size = 759,
         .announced = true,
         .answer = "SIA",
         .count = 2675,
         .report = reportOne<101, 3, 1>,
         .reported = {{"VA00101", kAbove0, "3"}, {"VA02205", kListed, "1"}},
         .neverShown = [](core::Services&) { return QStringLiteral("730918"); }},
        // A point and a group of the saved groups table.
        {.name = "ZitonZP3",
         .type = gw::ziton::zitonType,
         .prepare = zitonProject,
         .size = 194,
         .announced = true,
         .answer = "ZITONZP3",
         .count = 513,
         .report = reportOne<640, 3, 1>,
         .reported = {{"VA00640", kAbove0, "3"}, {"VA00129", kListed, "1"}}},
    };
    return table;
}

// The entry an expectation names; -1 (and a failure) when its key is not where it must be.
int entryOf(const shell::SignalTable& table, const Entry& e)
{
    if (!e.key)
        return e.at;
    const int i = table.IndiceSenyal(QString::fromLatin1(e.key));
    const bool where = e.at == kAbove0 ? i > 0 : e.at == kListed ? i >= 0 : i == e.at;
    EXPECT_TRUE(where) << e.key << " names entry " << i;
    return where ? i : -1;
}

// The entries of `expected`, all of them found where they must be.
bool entriesOf(const shell::SignalTable& table, const std::vector<Entry>& expected, std::vector<int>& entries)
{
    entries.clear();
    for (const Entry& e : expected)
        entries.push_back(entryOf(table, e));
    return std::find(entries.begin(), entries.end(), -1) == entries.end();
}

void goesEndToEnd(const TypeRun& c, const shell::GatewayTypeTable& types, bool udp)
{
    test::LinkRig rig(udp, types.rows().front().number, &types);
    ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
    core::Services& s = rig.env.services();
    QByteArray file;
    if (c.prepare) {
        c.prepare(rig, file);
        if (::testing::Test::HasFatalFailure())
            return;
        if (c.size) {
            ASSERT_EQ(file.size(), c.size) << rig.env.dialogs.texts().join(u'|').toStdString();
        }
    }

    ASSERT_TRUE(rig.goOnline());
    const QString version = QString::fromLatin1(c.version ? QByteArray(c.version) : rig.sim.script.version);
    EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:") + QString::fromLatin1(c.answer) + u'.' + version));
    shell::SignalTable& table = rig.host.table;
    ASSERT_TRUE(rig.waitFor([&] { return table.NumSenyales() == c.count; })) << table.NumSenyales();
    std::vector<int> entries;
    ASSERT_TRUE(entriesOf(table, c.listed, entries));
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ((table.Senyales(entries[i]).*c.listed[i].field).toStdString(), c.listed[i].text) << entries[i];

    ASSERT_TRUE(entriesOf(table, c.reported, entries));
    c.report(rig.sim);
    const auto arrived = [&] {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (table.Senyales(entries[i]).*c.reported[i].field != QString::fromLatin1(c.reported[i].text))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(rig.waitFor(arrived)) << rig.host.console.join(u'|').toStdString();
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ((table.Senyales(entries[i]).*c.reported[i].field).toStdString(), c.reported[i].text) << entries[i];
    if (c.nothingElse) {
        int filled = 0;
        for (int i = 1; i <= table.NumSenyales(); ++i)
            filled += table.Senyales(i).Valor.isEmpty() ? 0 : 1;
        EXPECT_EQ(filled, static_cast<int>(c.reported.size()));
    }

    if (c.prepare) {
        for (const QString& command : c.before)
            rig.link->TransmitOrvanta(command, false);
        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), file);
        EXPECT_TRUE(rig.sim.lastFileAccepted());
        if (c.announced) {
            EXPECT_TRUE(rig.sim.commands().contains("SEND~" + QByteArray::number(c.size)));
        }
    }
    if (c.neverShown) {
        const QString hidden = c.neverShown(s);
        for (const QString& line : rig.host.console)
            EXPECT_FALSE(line.contains(hidden)) << line.toStdString();
    }
}

class EachTypeEndToEnd : public ::testing::TestWithParam<TypeRun> { };

TEST_P(EachTypeEndToEnd, ConfirmsTheTypeFillsTheSignalsAndTakesTheFile)
{
    const TypeRun& c = GetParam();
    const shell::GatewayTypeTable types({c.type()});
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (udp ? " over UDP" : " over a pseudo-terminal"));
        goesEndToEnd(c, types, udp);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, EachTypeEndToEnd, ::testing::ValuesIn(runs()),
                         [](const auto& row) { return test::caseName(row.param.name); });

} // namespace
