/*
 * Checks the signal list that Carga_Senyales builds from an Atersa project. Each active device
 * among the first NDevs gets the register rows of the map block that matches its type, in device
 * order. The build helper writes the [Atersa] section and, optionally, Atersa.dat, runs the loader
 * into a fresh SignalTable, and flattens each entry into one line while checking the fields that
 * every entry shares. Table cases cover NDevs, types, block markers, row rules and addresses.
 * Separate tests cover the fifty-row limit of a block, the message for a missing map and the
 * shipped sample map.
 */
#include "../common/gatewayfilefixture.h"
#include "gateways/atersa/atersamap.h"
#include "shell/model/signaltable.h"

#include <QFile>

using namespace orv;

namespace {

class AtersaSignals : public test::GatewayFileFixture {
protected:
    // The signal list of a project holding `ini` (its [Atersa] section) and, unless null, `map`
    // as Atersa.dat; one line per entry: key, device, description, values, coding.
    QStringList build(const QByteArray& ini, const char* map)
    {
        // The section header is added here, so each case gives only its keys.
        test::writeAll(projectFile(QStringLiteral("Atersa.ini")), "[Atersa]\r\n" + ini);
        if (map)
            test::writeAll(projectFile(QStringLiteral("Atersa.dat")), map);
        else
            QFile::remove(projectFile(QStringLiteral("Atersa.dat")));
        // Set to another value first, to prove that loading switches the project's configuration
        // name.
        env.services().project.FicheroConfProyecto = QStringLiteral("other");
        shell::SignalTable table;
        gw::atersa::Carga_Senyales(env.services(), table);
        EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Atersa"));
        QStringList lines;
        // The table is 1-based, so entries run from 1 to NumSenyales().
        for (int i = 1; i <= table.NumSenyales(); ++i) {
            const shell::RegSenyal& e = table.Senyales(i);
            // The key combines the device number and the address; for example, device 2 with
            // address 3 gives VA002-00003.
            const QString key = shell::SignalTable::keyValue(e.Slave, e.AddMB);
            EXPECT_EQ(e.Consulta, QLatin1Char('M') + key);
            EXPECT_EQ(e.Referencia, QStringLiteral("R"));
            // A key names the first entry that has it.
            const int first = table.IndiceSenyal(key);
            // With a repeated address the lookup returns the earlier entry, which is why the check
            // allows first <= i and not only first == i.
            EXPECT_TRUE(first >= 1 && first <= i && table.Senyales(first).Consulta == e.Consulta);
            lines << QStringList{key, e.Dispositivo, e.Nombre, e.Atributo1, e.Atributo2}.join(u'|');
        }
        return lines;
    }
};

// Blocks CICLO (rows 1 and 2), MET (row 3), SIEL (row 4), CSP (row 5).
const char* const kFourBlocks = "title\r\n"
                                "\t\t<<< CICLO\r\n1\tU16\tState (1)\t0/1\r\n2\tS16\tTemp (2)\tx10\r\n"
                                "\t\t<<< MET\r\n3\tU32\tEnergy\tkWh\r\n"
                                "\t\t<<< SIEL\r\n4\tU16\tPower\tW\r\n"
                                "\t\t<<< CSP\r\n5\tU16\tCurrent\tA\r\n";

struct Case {
    const char* name;
    // ini is the body of the [Atersa] section, map is the content of Atersa.dat (or null), and
    // entries lists the expected lines in order.
    const char* ini;
    const char* map;
    QStringList entries;
};

TEST_F(AtersaSignals, EachActiveDeviceGetsTheRowsOfItsTypesBlock)
{
    // In the first case, active devices 2 (MET), 3 (CICLO), 4 (SIEL) and 9 (CSP) come out by
    // device number, not in ini order. MET's block holds row 3, so device 2 gives VA002-00003.
    // Blocks are bound to types by the position of their marker (CICLO, MET, SIEL, then CSP),
    // whatever text follows "<<<".
    const Case cases[] = {
        {"one device of each type, in device order",
         "NDevs=99\r\nD9-Active=1\r\nD9-Type=CSP\r\nD2-Active=1\r\n"
         "D2-Type=MET\r\nD4-Active=1\r\nD4-Type=SIEL\r\nD3-Active=1\r\nD3-Type=CICLO\r\n",
         kFourBlocks,
         {"VA002-00003|2-MET|Energy|kWh|U32", "VA003-00001|3-CICLO|State (1)|0/1|U16", "VA003-00002|3-CICLO|Temp (2)|x10|S16",
          "VA004-00004|4-SIEL|Power|W|U16", "VA009-00005|9-CSP|Current|A|U16"}},
        {"two CICLO devices: device 1's rows, then device 2's",
         "NDevs=99\r\nD1-Active=1\r\nD1-Type=CICLO\r\nD2-Active=1\r\nD2-Type=CICLO\r\n",
         kFourBlocks,
         {"VA001-00001|1-CICLO|State (1)|0/1|U16", "VA001-00002|1-CICLO|Temp (2)|x10|S16",
          "VA002-00001|2-CICLO|State (1)|0/1|U16", "VA002-00002|2-CICLO|Temp (2)|x10|S16"}},
        {"an inactive device gives nothing, whatever its type",
         "NDevs=99\r\nD1-Active=0\r\nD1-Type=CICLO\r\nD2-Active=1\r\nD2-Type=SIEL\r\n",
         kFourBlocks,
         {"VA002-00004|2-SIEL|Power|W|U16"}},
        {"no active device: no entry", "NDevs=99\r\nD1-Type=MET\r\n", kFourBlocks, {}},
        {"without NDevs no device counts", "D1-Active=1\r\nD1-Type=MET\r\n", kFourBlocks, {}},
        {"NDevs 2.5 is 2",
         "NDevs=2.5\r\nD2-Active=1\r\nD2-Type=MET\r\nD3-Active=1\r\nD3-Type=MET\r\n",
         kFourBlocks,
         {"VA002-00003|2-MET|Energy|kWh|U32"}},
        {"a device without a stored type is a CICLO",
         "NDevs=99\r\nD7-Active=1\r\n",
         kFourBlocks,
         {"VA007-00001|7-CICLO|State (1)|0/1|U16", "VA007-00002|7-CICLO|Temp (2)|x10|S16"}},
        {"another type text gives nothing: case counts",
         "NDevs=99\r\nD1-Active=1\r\nD1-Type=met\r\nD2-Active=1\r\nD2-Type=\r\nD3-Active=1\r\nD3-Type=MET\r\n",
         kFourBlocks,
         {"VA003-00003|3-MET|Energy|kWh|U32"}},
        {"markers are taken by their order: the first block is CICLO's",
         "NDevs=99\r\nD1-Active=1\r\nD1-Type=CICLO\r\nD2-Active=1\r\nD2-Type=CSP\r\n",
         "t\r\n\t\t<<< CSP\r\n10\tc\tfirst\tv\r\n\t\t<<< SIEL\r\n\t\t   <<<\r\n\t\t<<<CICLO\r\n40\tc\tfourth\tv\r\n",
         {"VA001-00010|1-CICLO|first|v|c", "VA002-00040|2-CSP|fourth|v|c"}},
        {"rows before the first marker and after a fifth belong to no block",
         "NDevs=99\r\nD1-Active=1\r\nD2-Active=1\r\nD2-Type=CSP\r\n",
         "t\r\n7\tc\tearly\tv\r\n\t\t<<<\r\n1\tc\tA\tv\r\n\t\t<<<\r\n\t\t<<<\r\n\t\t<<<\r\n4\tc\tD\tv\r\n"
         "\t\t<<< fifth\r\n9\tc\tlate\tv\r\n",
         {"VA001-00001|1-CICLO|A|v|c", "VA002-00004|2-CSP|D|v|c"}},
        {"a row with an empty description takes no row number",
         "NDevs=99\r\nD1-Active=1\r\n",
         "t\r\n\t\t<<<\r\n1\tc\tA\tv\r\n2\tc\t  \tv\r\n3\tc\tB\tv\r\n",
         {"VA001-00001|1-CICLO|A|v|c", "VA001-00003|1-CICLO|B|v|c"}},
        {"an empty address or 0 ends the block's rows for every device",
         "NDevs=99\r\nD1-Active=1\r\nD2-Active=1\r\nD2-Type=MET\r\n",
         "t\r\n\t\t<<<\r\n1\tc\tA\tv\r\n\tc\tB\tv\r\n3\tc\tC\tv\r\n\t\t<<<\r\n5\tc\tE\tv\r\n0\tc\tF\tv\r\n7\tc\tG\tv\r\n",
         {"VA001-00001|1-CICLO|A|v|c", "VA002-00005|2-MET|E|v|c"}},
        {"addresses: halves to even, a negative one left out",
         "NDevs=99\r\nD1-Active=1\r\n",
         "t\r\n\t\t<<<\r\n2.5\tc\tA\tv\r\n-3\tc\tB\tv\r\n4\tc\tD\tv\r\n",
         {"VA001-00002|1-CICLO|A|v|c", "VA001-00004|1-CICLO|D|v|c"}},
        {"cells past the fourth are ignored, missing ones empty",
         "NDevs=99\r\nD1-Active=1\r\n",
         "t\r\n\t\t<<<\r\n1\tc\tA\tv\textra\r\n2\r\n3\tc\tB\r\n",
         {"VA001-00001|1-CICLO|A|v|c", "VA001-00003|1-CICLO|B||c"}},
        {"one address twice: the second entry has no key of its own",
         "NDevs=99\r\nD1-Active=1\r\n",
         "t\r\n\t\t<<<\r\n8\tc\tA\tv\r\n8\tc\tB\tv\r\n",
         {"VA001-00008|1-CICLO|A|v|c", "VA001-00008|1-CICLO|B|v|c"}},
        {"a final CR LF adds no row",
         "NDevs=99\r\nD1-Active=1\r\n",
         "t\r\n\t\t<<<\r\n1\tc\tA\tv\r\n",
         {"VA001-00001|1-CICLO|A|v|c"}},
        {"a map of the title line alone gives nothing", "NDevs=99\r\nD1-Active=1\r\n", "t\r\n", {}},
    };
    // Dialogs are cleared for each case, so a message raised by one case cannot pass for
    // another's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        EXPECT_EQ(build(c.ini, c.map), c.entries);
        // The map tab tells a damaged line each time the form opens; the list never does.
        EXPECT_EQ(env.dialogs.texts(), QStringList());
    }
}

TEST_F(AtersaSignals, ABlockKeepsFiftyRowsAndAMissingMapIsReported)
{
    // One block of 51 rows, of which only the first 50 are taken. Two CICLO devices therefore give
    // 100 entries, and device 2 starts right after row 50.
    QByteArray map = "t\r\n\t\t<<<\r\n";
    for (int r = 1; r <= 51; ++r)
        map += QByteArray::number(r) + "\tc\tRow " + QByteArray::number(r) + "\tv\r\n";
    const QStringList rows = build("NDevs=99\r\nD1-Active=1\r\nD2-Active=1\r\n", map.constData());
    ASSERT_EQ(rows.size(), 100);
    EXPECT_EQ(rows[49], QStringLiteral("VA001-00050|1-CICLO|Row 50|v|c"));
    EXPECT_EQ(rows[50], QStringLiteral("VA002-00001|2-CICLO|Row 1|v|c"));

    env.dialogs.shown.clear();
    // With no map file nothing is built, and one message is shown that begins with the translated
    // not-found text.
    EXPECT_TRUE(build("NDevs=99\r\nD1-Active=1\r\n", nullptr).isEmpty());
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(env.services().Traduce(QStringLiteral("NoSeEncuentraFicheroConf"))));
    // Even without an active device the map is read, and its absence told.
    env.dialogs.shown.clear();
    EXPECT_TRUE(build("NDevs=99\r\n", nullptr).isEmpty());
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
}

// The template's sample: it says what it is, and each of its four blocks, in type order, gives
// a device of that type two or three registers.
TEST_F(AtersaSignals, TheShippedSampleMapHasABlockPerType)
{
    // The same template file that the form tests copy into a new project.
    const QByteArray map = test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/Atersa.dat")));
    EXPECT_TRUE(map.startsWith("SAMPLE MAP")) << map.left(80).constData();
    EXPECT_EQ(map.count("<<<"), 4);
    const QStringList rows = build("NDevs=99\r\nD1-Active=1\r\nD2-Active=1\r\nD2-Type=MET\r\nD3-Active=1\r\n"
                                   "D3-Type=SIEL\r\nD4-Active=1\r\nD4-Type=CSP\r\n",
                                   map.constData());
    // Each of the four devices must get two or three rows, one block per type.
    for (const char* device : {"|1-CICLO|", "|2-MET|", "|3-SIEL|", "|4-CSP|"}) {
        SCOPED_TRACE(device);
        const qsizetype n = rows.filter(QString::fromLatin1(device)).size();
        EXPECT_TRUE(n == 2 || n == 3) << n;
    }
    // The markers must appear in type order, because blocks are matched to types by their
    // position.
    EXPECT_TRUE(map.indexOf("<<< CICLO") < map.indexOf("<<< MET") && map.indexOf("<<< MET") < map.indexOf("<<< SIEL")
                && map.indexOf("<<< SIEL") < map.indexOf("<<< CSP"));
}

} // namespace
