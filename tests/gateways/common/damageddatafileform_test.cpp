#include "core/files.h"
#include "core/loadreport.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/configform.h"
#include "gateways/registry.h"
#include "formfixture.h"
#include "reportedlines.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// A damaged or hand-edited data file or side table never changes what the gateway gets: every
// type whose table has rows of its own (fixed rows), and every side table, opened over its
// project through its form, once over a sound file and once over the same file damaged; the
// damage is told in one box that says the line was left out, the tables show what the sound file
// gives, and OK writes the gateway file (and the file itself) byte for byte as the sound project
// does. A data file cut inside its last row is the sound file without that row.
using namespace orv;

namespace {

// A file of the project folder and what it holds.
struct ProjectFile {
    const char* name;
    QByteArray bytes;
};

struct DamagedFile {
    const char* name;
    int type;
    const char* written;                     // the file OK writes for the gateway
    QByteArray sound = {};                   // the file damaged below; empty: the template's
    std::vector<test::SettingsKey> ini = {}; // settings the project needs beyond its templates'
    bool second = false;                     // the type's second form, of its other layout
    QByteArray damaged = {};                 // the whole damaged file; empty: the sound one and a stray line
    const char* firstShown = nullptr;        // the first damaged line as the box shows it; nullptr: a header box
    const char* table = nullptr;             // the side table damaged; nullptr: the data file
    std::vector<ProjectFile> files = {};     // other files the project needs beyond its templates'
    bool readOnly = false;                   // the form only reads the damaged file
};

void PrintTo(const DamagedFile& row, std::ostream* out)
{
    *out << row.name;
}

const QByteArray kStray = "garbage\r\n";

// Data files that let the types of the side tables below write a gateway file.
const QByteArray kAlgorinetData = "PROTOCOLO=33-ALGORINET\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                                  "1\t1-Communication Error\t-\t-\t-\tComms\t11\t0-Ent\t0-Ana\t1-Si\t\r\n"
                                  "6\t9-Panel general fault\t1\t-\t-\tFault\t6\t0-Ent\t1-Dig\t1-Si\t\r\n";
const QByteArray kAlgorexData = "PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
                                "1\t2-Dialer\t-\t-\t-\t-\tDialer\t1\t0-Ent\t0-Ana\t1-Si\t\r\n"
                                "2\t3-Pwr.Supply\t-\t-\t-\t-\tPSU\t2\t0-Ent\t0-Ana\t1-Si\t\r\n"
                                "3\t4-Battery\t-\t-\t-\t-\tBattery\t3\t0-Ent\t0-Ana\t1-Si\t\r\n"
                                "4\t1-Element\t5\t0\t1\t2\tHall\t10\t0-Ent\t0-Ana\t1-Si\t\r\n";
const QByteArray kCerberusData = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                                 "1\t1 Comunication error with Cerberus\t-\t-\t-\tComms\t2\t0-Ent\t0-Ana\t1-Si\t\r\n"
                                 "2\t1502 ELEM. DS11-I Manual call point\tA\t1\t0002\tCall\t8\t0-Ent\t1-Dig\t1-Si\t\r\n";
const QByteArray kCerberusWData = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                                  "1\t1 Comunication error with Cerberus\t-\t-\t-\tComms\t100\t0-Ent\t0-Ana\t1-Si\t\r\n"
                                  "2\t2 Force synchronization of registers\t-\t-\t-\tSync\t101\t1-Sal\t0-Ana\t1-Si\t\r\n"
                                  "3\t1502 ELEM. DS11-I Manual call point\tA\t1\t0002\tCall\t200\t0-Ent\t1-Dig\t1-Si\t\r\n";
const QByteArray kEsserData = "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                              "1\t1-Comm\t\t\t\tComm\t1\t0-Ent\t1-Dig\t1-Si\t\r\n"
                              "7\t0-Data\t12\t4\t0-D\tSmoke\t10\t2-E/S\t0-Ana\t1-Si\t\r\n";

const QByteArray kKnxData = "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=15\r\ntitles\t\r\n"
                            "1\t0-Error com. KNX\tError com. KNX\t\t\t\t\t\t\t\t1-16 bits unsigned\t50\t\t0-R\t1-Si\t\r\n"
                            "2\t1-Data\ta\t1 - Switching (1 bit)\t1/0/1\t\t\tW\t\t\t1-16 bits unsigned\t10\t\t0-R\t1-Si\t\r\n"
                            "3\t1-Data\tb\t1 - Switching (1 bit)\t1/0/2\t\t\tW\t\t\t1-16 bits unsigned\t11\t\t0-R\t1-Si\t\r\n"
                            "4\t1-Data\tc\t1 - Switching (1 bit)\t1/0/3\t\t\tW\t\t\t1-16 bits unsigned\t12\t\t0-R\t1-Si\t\r\n";

const DamagedFile kFiles[] = {
    {.name = "KNX", .type = 47, .written = "KNX.Orvn", .sound = kKnxData, .firstShown = "9: garbage"},
    // A line whose row number reads but whose type has no rows: the box quotes it whole, its row
    // number included, though the table never read that cell.
    {.name = "KNX line of no type",
     .type = 47,
     .written = "KNX.Orvn",
     .sound = kKnxData,
     .damaged = kKnxData + "5\t9-Bogus\td\t1 - Switching (1 bit)\t1/0/4\t\t\tW\t\t\t1-16 bits unsigned\t13\t\t0-R\t1-Si\t\r\n",
     .firstShown = "9: 5 9-Bogus d 1 - Switching (1 bit) 1/0/4   W   1-16 bits unsigned 13  0-R 1-Si "},
    // Nothing of the garbage is read: the table is a new project's, its fixed row alone. Without
    // an active point OK generates nothing, so the data file it saves stands for the gateway file.
    {.name = "KNX garbage file",
     .type = 47,
     .written = "KNX.dat",
     .damaged = QByteArray("\x7f"
                           "ELF\x02\x01\x01\0\0\r\n\x03\x04\x05\r\n",
                           16)},
    {.name = "Fidelio",
     .type = 13,
     .written = "Fidelio.Orvn",
     .sound = "PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=8\r\ntitles\t\r\n"
              "1\t0-E\tE\t\t1-16 bits unsigned\t1\t0-R\t1\t\r\n"
              "2\t1-CheckIn1Out0\tRoom 101\t101\t1-16 bits unsigned\t2\t0-R\t1\t\r\n",
     .firstShown = "7: garbage"},
    {.name = "Bacnet",
     .type = 38,
     .written = "Bacnet.Orvn",
     .sound = "PROTOCOLO=38-BACNET\r\nVERSION=1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
              "1\t1\t999-E\t-\tE\t-\t1\t1\t0-R\t1\t\r\n"
              "2\t1\t0-Analog Input\t85-Present Value\tT\t3\t1\t10\t0-R\t1\t\r\n",
     .ini = {{"Bacnet", "Maquinas", "1"}, {"Bacnet", "M1-Activada", "1"}},
     .firstShown = "7: garbage"},
    {.name = "LON",
     .type = 60,
     .written = "LON.Orvn",
     .sound = "PROTOCOLO=60-LON\r\nVERSION=RUZ.1.0\r\nCAMPOS=17\r\ntitles\t\r\n"
              "1\t\t-2\t[Error hard]\t\t\t\t\t\t\t\t\tError hard\t1-16 bits unsigned\t100\t0-R\t1-Si\t\r\n"
              "2\t1\t-1\t[Error]\t\t\t\t\t\t\t\t\tError\t1-16 bits unsigned\t101\t0-R\t1-Si\t\r\n"
              "3\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tTemp\t2-16 bits signed\t1\t0-R\t1-Si\t\r\n",
     .ini = {{"LON", "NDevs", "1"}, {"LON", "D1-On", "1"}, {"LON", "D1-NId", "0001A2B3C4D5"}},
     .firstShown = "8: garbage"},
    {.name = "MBus",
     .type = 22,
     .written = "MBus.Orvn",
     .sound = "PROTOCOLO=22-MBUS\r\nVERSION=TREND.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
              "1\t0\t0-E\t0\tGeneral\t1-1 bit\t1\t0-Ent\t1-Dig\t1-Si\t\r\n"
              "2\t1\t6-Medida\t1\tEnergy\t5-32 bits float MB\t10\t0-Ent\t0-Ana\t1-Si\t\r\n",
     .ini = {{"MBus", "Maquinas", "1"}, {"MBus", "M1-Activada", "1"}, {"MBus", "M1-Pri", "5"}, {"MBus", "UseSecondAdd", "0"}},
     .firstShown = "7: garbage"},
    {.name = "CerberusMK7022", .type = 16, .written = "CerberusMK7022.Orvn", .sound = kCerberusData, .firstShown = "7: garbage"},
    {.name = "CerberusMK7022 W",
     .type = 16,
     .written = "CerberusMK7022.Orvn",
     .sound = kCerberusWData,
     .second = true,
     .firstShown = "8: garbage"},
    {.name = "Esser", .type = 30, .written = "Esser.Orvn", .sound = kEsserData, .firstShown = "7: garbage"},
    {.name = "Algorinet", .type = 33, .written = "Algorinet.Orvn", .sound = kAlgorinetData, .firstShown = "7: garbage"},
    // A data file cut inside its last row (a full disk, a broken-off copy): the row is told and
    // left out, and every other point reaches the gateway.
    {.name = "CerberusMK7022 cut inside its last row",
     .type = 16,
     .written = "CerberusMK7022.Orvn",
     .sound = kCerberusData,
     .damaged = kCerberusData + "3\t1503 ELEM. DS11-I Manual call point\tA\t1\t00",
     .firstShown = "7: 3 1503 ELEM. DS11-I Manual call point A 1 00"},
    {.name = "CerberusMK7022 W cut inside its last row",
     .type = 16,
     .written = "CerberusMK7022.Orvn",
     .sound = kCerberusWData,
     .second = true,
     .damaged = kCerberusWData + "4\t1503 ELEM. DS11-I Manual call point\tA\t1\t0003\tCall 2\t20",
     .firstShown = "8: 4 1503 ELEM. DS11-I Manual call point A 1 0003 Call 2 20"},
    {.name = "Esser cut inside its last row",
     .type = 30,
     .written = "Esser.Orvn",
     .sound = kEsserData,
     .damaged = kEsserData + "8\t0-Data\t12\t5\t0-D\tSir",
     .firstShown = "7: 8 0-Data 12 5 0-D Sir"},
    {.name = "Algorinet cut inside its last row",
     .type = 33,
     .written = "Algorinet.Orvn",
     .sound = kAlgorinetData,
     .damaged = kAlgorinetData + "7\t22-Element\t2\t3\t4\tSmoke\t12\t0-E",
     .firstShown = "7: 7 22-Element 2 3 4 Smoke 12 0-E"},
    {.name = "EDP",
     .type = 91,
     .written = "EDP.Orvn",
     .sound = "PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
              "1\t1-Error\t\t\t\t\t\tcomm\t1\t0-Ent\t1-Si\t\r\n"
              "3\t0-Data\t1\t12\t5\t5-D\t\tSmoke\t10\t2\t1\t\r\n",
     .firstShown = "7: garbage"},
    {.name = "AlgorexPrn", .type = 63, .written = "AlgorexPrn.Orvn", .sound = kAlgorexData, .firstShown = "9: garbage"},
    // The ballast table's rows are all fixed; the type has no gateway file, so its saved data
    // file stands for it. The template holds no data line: the stray line stands in ballast 0's
    // place, whose row it would have emptied.
    {.name = "DALI", .type = 83, .written = "DALI.dat", .firstShown = "5: garbage"},
    // Side tables: a stray line is no row of a table of several columns.
    {.name = "AlgorexPrn identifiers",
     .type = 63,
     .written = "AlgorexPrn.Orvn",
     .sound = "Tipo\tCat.File\tId.File\tReference Text Id\tText Id to use\tStatus\r\n"
              "1\t1\t10\tFire\tFUEGO\t1-Alarm\r\n"
              "2\t3\t20\tFault\tAVERIA\t3-Fault\r\n",
     .firstShown = "4: garbage",
     .table = "AlgorexPrn.ids",
     .files = {{"AlgorexPrn.dat", kAlgorexData}}},
    {.name = "NotifierID3000 events",
     .type = 35,
     .written = "NotifierID3000.Orvn",
     .sound = "ModBus value\tEvent\tDescripcion\tDescription\tWrite enabled for\r\n"
              "1\t3\tFuego\tFire\t\r\n"
              "2\t4\tAveria\tFault\tReset\r\n",
     .firstShown = "4: garbage",
     .table = "NotifierID3000.evt"},
    {.name = "ZitonZP3 groups",
     .type = 54,
     .written = "ZitonZP3.Orvn",
     .sound = "Grupo\tLazo\tPunto\tDescripcion\r\n"
              "640\t1\t10\tHall\r\n"
              "641\t2\t20\tStairs\r\n",
     .firstShown = "4: garbage",
     .table = "ZitonZP3.grp"},
    {.name = "Algorinet states",
     .type = 33,
     .written = "Algorinet.Orvn",
     .sound = "ModBus value\tEvent\tDescription\tTo applicate to\r\n"
              "3\t17\tFire alarm\tZone\r\n"
              "9\t18\tFault\tPanel\r\n",
     .damaged = "ModBus value\tEvent\tDescription\tTo applicate to\r\n"
                "3\t17\tFire alarm\tZone\r\n"
                "9\t18\tFault\tPanel\r\n"
                + QByteArray(300, 'x') + "\r\n",
     .firstShown = "4: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
     .table = "Algorinet.sts",
     .files = {{"Algorinet.dat", kAlgorinetData}}},
    // The maps are only read: the form leaves the file as it found it, and its box promises no
    // save. The signal lists that read a map are given a meter or device that reads it.
    {.name = "SIA map", .type = 53, .written = "SIA.Orvn", .firstShown = "15: garbage", .table = "SIA.txt", .readOnly = true},
    {.name = "IEC map",
     .type = 80,
     .written = "IEC8705102.Orvn",
     .ini = {{"IEC8705102", "P0-Mode", "2"}, {"IEC8705102", "P0-NDevs", "1"}, {"IEC8705102", "P0-D1-On", "1"}},
     .firstShown = "14: garbage",
     .table = "IEC8705102.dat",
     .readOnly = true},
    {.name = "EVSE map",
     .type = 90,
     .written = "EVSEGE.Orvn",
     .firstShown = "7: garbage",
     .table = "EVSEGE.dat",
     .readOnly = true},
    {.name = "Atersa map",
     .type = 88,
     .written = "Atersa.Orvn",
     .ini = {{"Atersa", "NDevs", "1"}, {"Atersa", "D1-Active", "1"}},
     .firstShown = "16: garbage",
     .table = "Atersa.dat",
     .readOnly = true},
};

// What a project made of one data file or side table shows while its form opens, and what its OK
// writes.
struct Opened {
    QString dataFile;    // its path, as the boxes name it
    QByteArray held;     // what it held when the form opened
    QStringList boxes;   // shown while the form opened
    QStringList tables;  // every grid of the form once it opened, row by row
    QStringList okBoxes; // shown by OK
    QByteArray written;  // the file OK writes for the gateway
    QByteArray saved;    // the file as OK leaves it
};

// Makes a new project of `row`'s type, with its settings and files, the open one; its data file
// or side table holds `dat` (empty: the template's). The path of that file.
QString makeProject(test::TestEnv& env, const DamagedFile& row, const QByteArray& dat)
{
    const QString folder = env.path(QStringLiteral("p"));
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(test::newProject(env, row.type, folder));
    test::writeSettings(env, row.ini);
    const QString name = env.services().protocols.NombreProtocolo(row.type);
    for (const ProjectFile& f : row.files)
        test::writeAll(QDir(folder).filePath(QString::fromLatin1(f.name)), f.bytes);
    const QString path = core::pathNoCase(folder, row.table ? QString::fromLatin1(row.table) : name + QStringLiteral(".dat"));
    if (!dat.isEmpty())
        test::writeAll(path, dat);
    return path;
}

// The form of `row` over the open project, shown and active; null when the type has none.
std::unique_ptr<gw::ConfigForm> openForm(test::TestEnv& env, const DamagedFile& row)
{
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* type = types.find(row.type);
    EXPECT_TRUE(type);
    if (!type)
        return nullptr;
    const auto& factory = row.second ? type->createAltForm : type->createForm;
    std::unique_ptr<QDialog> dialog(factory(shell::GatewayContext(env.services())));
    std::unique_ptr<gw::ConfigForm> form(dynamic_cast<gw::ConfigForm*>(dialog.get()));
    EXPECT_TRUE(form);
    if (!form)
        return nullptr;
    dialog.release();
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

// Opens the form of `row` over a new project whose data file or side table holds `dat` (empty:
// the template's) and presses OK, answering yes to its questions.
Opened openAndSave(const DamagedFile& row, const QByteArray& dat)
{
    test::TestEnv env;
    Opened out;
    out.dataFile = makeProject(env, row, dat);
    out.held = test::readAll(out.dataFile);
    const std::unique_ptr<gw::ConfigForm> form = openForm(env, row);
    if (!form)
        return out;
    out.boxes = env.dialogs.texts();
    for (const core::GridWidget* grid : form->findChildren<core::GridWidget*>()) {
        const core::GridModel& g = grid->grid();
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c)
                cells << g.text(r, c);
            out.tables << cells.join(u'|');
        }
        out.tables << QString();
    }
    env.dialogs.shown.clear();
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    out.okBoxes = env.dialogs.texts();
    out.written = test::readAll(QDir(env.path(QStringLiteral("p"))).filePath(QString::fromLatin1(row.written)));
    out.saved = test::readAll(out.dataFile);
    return out;
}

class DamagedDataFile : public ::testing::TestWithParam<DamagedFile> { };

TEST_P(DamagedDataFile, IsToldOnceAndLeavesTheGatewayFileAsTheSoundFileMakesIt)
{
    const DamagedFile& row = GetParam();
    const Opened sound = openAndSave(row, row.sound);
    EXPECT_EQ(sound.boxes, QStringList()) << "the sound project opens without a box";
    ASSERT_FALSE(sound.written.isEmpty()) << sound.okBoxes.join(u'|').toStdString();

    QByteArray damaged = row.damaged;
    if (damaged.isEmpty())
        damaged = sound.held + kStray;
    const Opened opened = openAndSave(row, damaged);

    test::TestEnv env; // the texts in the language the projects were opened in
    const auto tr = [&env](const char* key) { return env.services().Traduce(QString::fromLatin1(key)); };
    const QString path = QDir::toNativeSeparators(opened.dataFile);
    QString box;
    if (row.firstShown) {
        // A file the program never writes gets no promise about its next save.
        box = tr("AlgunDatoIncorrecto") + u'\r' + path + u'\r' + tr("LineasNoLeidas") + QStringLiteral("1") + u'\r'
              + tr("PrimeraLineaNoLeida") + QString::fromLatin1(row.firstShown) + u'\r'
              + tr(row.readOnly ? "LineasOmitidasTabla" : "LineasOmitidas");
    } else {
        const QString typeName = env.services().protocols.NombreProtocolo(row.type);
        box = tr("ElFicheroDeConfiguracionDe") + typeName + tr("NoEsElCorrecto") + u'\r' + path + u'\r'
              + core::shownLine(QString::fromLatin1(damaged.left(damaged.indexOf('\r'))));
    }
    EXPECT_EQ(opened.boxes.join(u'|').toStdString(), box.toStdString());
    EXPECT_EQ(opened.tables, sound.tables) << "the tables the form shows";
    EXPECT_EQ(opened.written, sound.written) << "the gateway file";
    if (row.readOnly)
        EXPECT_EQ(opened.saved, damaged) << "the file is only read";
    else
        EXPECT_EQ(opened.saved, sound.saved) << "the file saved";
}

INSTANTIATE_TEST_SUITE_P(Types, DamagedDataFile, ::testing::ValuesIn(kFiles),
                         [](const auto& p) { return test::caseName(p.param.name); });

// The signal list of the open project of type `type`, one line per entry: its key and name.
QStringList signalList(test::TestEnv& env, int type)
{
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    shell::SignalTable table;
    types.find(type)->buildSignals(shell::GatewayContext(env.services()), table, 0);
    QStringList out;
    for (int i = 1; i <= table.NumSenyales(); ++i)
        out << shell::SignalTable::keyValue(table.Senyales(i).Slave, table.Senyales(i).AddMB) + u' ' + table.Senyales(i).Nombre;
    return out;
}

// A map the program only reads is told in one box each time its form opens, as often as it
// opens; the signal list, which leaves the same lines out, tells nothing a second time and lists
// what the sound map gives.
TEST(ReadOnlyMap, IsToldAtEveryOpeningOfItsFormAndNeverByTheSignalList)
{
    for (const DamagedFile& row : kFiles) {
        if (!row.readOnly)
            continue;
        SCOPED_TRACE(row.name);
        test::TestEnv env;
        const QString map = makeProject(env, row, row.sound);
        const QStringList sound = signalList(env, row.type);
        EXPECT_FALSE(sound.isEmpty());
        test::writeAll(map, test::readAll(map) + kStray);
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            env.dialogs.shown.clear();
            const std::unique_ptr<gw::ConfigForm> form = openForm(env, row);
            EXPECT_EQ(test::damagedFileBoxes(env.services(), env.dialogs.shown), std::vector<int>{1});
            EXPECT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
        }
        env.dialogs.shown.clear();
        EXPECT_EQ(signalList(env, row.type), sound);
        EXPECT_EQ(env.dialogs.texts().join(u'|').toStdString(), "");
    }
}

} // namespace
