/*
 * Tests Carga_Senyales, which builds a SignalTable from the project's CerberusMK7022.dat for the W
 * or Plain variant. Each case writes a three-line header, the column title row and tab-separated
 * point lines. It then compares every built entry, flattened as
 * Dispositivo|Referencia|Nombre|AddMB|ES|AD, along with the address-to-entry keys. W tables start
 * with the seven clock registers, even when the file is missing or refused. A missing, refused or
 * unreadable file raises the number of dialogs counted in fileBoxes.
 */
#include "gateways/cerberus/cerberussignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv::gw::cerberus;
using orv::shell::RegSenyal;
using orv::shell::SignalTable;

namespace {

// The seven date and time registers of the W list, as "Dispositivo|Referencia|Nombre|AddMB|ES|AD".
const std::vector<const char*> kClock = {
    "|dd|Day|1|2|0",
    "|mm|Month|2|2|0",
    "|yy|Year|3|2|0",
    "|hh|Hour|4|2|0",
    "|nn|Minute|5|2|0",
    "|wd|WeekDay (wd:1-Monday..7-Sunday)|6|2|0",
    "|W date/time|Write 1 to write date/time to Cerberus|7|2|0",
};

// Clock registers first, then the case's own entries, because W tables always list the clock
// registers first.
std::vector<const char*> clockAnd(std::initializer_list<const char*> more)
{
    std::vector<const char*> all = kClock;
    all.insert(all.end(), more);
    return all;
}

struct SignalCase {
    const char* name;
    Variant variant;
    const char* header; // lines 1..3 of the data file; nullptr: no data file
    std::vector<const char*> lines;
    std::vector<const char*> entries;
    std::vector<std::pair<int, int>> keys; // address -> entry (-1: no key)
    // Number of dialogs expected, such as the report of a missing data file.
    int fileBoxes = 0;
};

// The two layouts differ only by VERSION: RUZ.2.0 for W and RUZ.1.0 for plain.
const char* const kW = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\n";
const char* const kPlain = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\n";

TEST(CerberusSignals, BuildersListTheActiveLinesOfTheSavedFile)
{
    // Trace of the fourth case: "4|1501|A|1|0003|c|12|1-Sal|1-Dig|1-Si" becomes
    // "1501|A-1-0003|c|12|1|1". Referencia joins Sector, DMS and ADF12 with dashes, and E/S and
    // A/D keep their leading numbers. Activa 0-No, 0.4 or an empty value drops a line, while
    // "junk" with Activa 1 becomes an entry at address 0.
    const SignalCase kCases[] = {
        {"W: a third line without CAMPOS= leaves the clock registers",
         Variant::W,
         "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCOLUMNS=10\r\n",
         {"1|1201|A|3|0001|Unit|10|0-Ent|1-Dig|1-Si"},
         kClock,
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {10, -1}},
         1},
        {"plain: no data file, no signal", Variant::Plain, nullptr, {}, {}, {{1, -1}}, 1},
        {"W: no data file, the clock registers", Variant::W, nullptr, {}, kClock, {{7, 7}}, 1},
        {"inactive and empty Activa give no signal; any active line gives one",
         Variant::Plain,
         kPlain,
         {"1|1501|A|1|0001|a|10|0-Ent|1-Dig|0-No", "2|1501|A|1|0002|b|11|0-Ent|1-Dig|", "3|junk||||||||1",
          "4|1501|A|1|0003|c|12|1-Sal|1-Dig|1-Si", "5|1501|A|1|0004|d|13|0|0|0.4"},
         {"junk|--||0|0|0", "1501|A-1-0003|c|12|1|1"},
         {{10, -1}, {11, -1}, {0, 1}, {12, 2}, {13, -1}}},
        {"an active fixed row at 100",
         Variant::W,
         kW,
         {"1|1 Comunication error with Cerberus|-|-|-|Comms lost|100|0-Ent|0-Ana|1-Si"},
         clockAnd({"1 Comunication error with Cerberus|-----|Comms lost|100|0|0"}),
         {{100, 8}}},
        {"two lines on one address: the key names the first",
         Variant::Plain,
         kPlain,
         {"1|1501|A|1|0001|a|10|0|1|1", "2|1502|B|2|0002|b|10|2|1|1"},
         {"1501|A-1-0001|a|10|0|1", "1502|B-2-0002|b|10|2|1"},
         {{10, 1}}},
        {"W: a line at address 3 leaves the key with Year",
         Variant::W,
         kW,
         {"1|1501|A|1|0001|a|3|0|1|1"},
         clockAnd({"1501|A-1-0001|a|3|0|1"}),
         {{3, 3}}},
        {"cells are taken as stored; an address beyond 16 bits reads 0",
         Variant::W,
         kW,
         {"1|1702 SECT. x|a|012|1|d|70000|1-Sal|1-Dig|1-Si", "2|1501|A|1|0001|e|-32768|0|0|1"},
         clockAnd({"1702 SECT. x|a-012-1|d|0|1|1", "1501|A-1-0001|e|-32768|0|0"}),
         {{0, 8}}},
        {"plain: any version holding 1.0",
         Variant::Plain,
         "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=TREND.1.0\r\nCAMPOS=10\r\n",
         {"1|1501|A|1|0001|a|10|0|1|1"},
         {"1501|A-1-0001|a|10|0|1"},
         {{10, 1}}},
        {"W: a plain file is refused", Variant::W, kPlain, {"1|1501|A|1|0001|a|10|0|1|1"}, kClock, {{10, -1}}, 1},
        {"short lines of a file of fewer columns",
         Variant::Plain,
         "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.1.0\r\nCAMPOS=3\r\n",
         {"1|1501|A|1|0001|a|10|0|1|1"},
         {},
         {}},
    };
    for (const SignalCase& c : kCases) {
        SCOPED_TRACE(c.name);
        orv::test::TestEnv env;
        env.services().project.PathProyecto = env.dir();
        if (c.header) {
            // Each line is turned to tabs and ends with TAB CR LF, the same as the title row.
            QByteArray bytes = QByteArray(c.header) + "N\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n";
            for (const char* line : c.lines)
                bytes += QByteArray(line).replace('|', '\t') + "\t\r\n";
            orv::test::writeAll(env.path(QStringLiteral("CerberusMK7022.dat")), bytes);
        }
        SignalTable table;
        Carga_Senyales(env.services(), table, c.variant);
        // The configuration name is set even when no data file exists.
        EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("CerberusMK7022"));
        EXPECT_EQ(static_cast<int>(env.dialogs.shown.size()), c.fileBoxes);

        QStringList got;
        // Entries are numbered from 1 up to NumSenyales().
        for (int i = 1; i <= table.NumSenyales(); ++i) {
            const RegSenyal& s = table.Senyales(i);
            got << QStringList{s.Dispositivo,         s.Referencia,         s.Nombre, QString::number(s.AddMB),
                               QString::number(s.ES), QString::number(s.AD)}
                       .join(u'|');
            // Fields that the data file does not supply stay empty or zero on every entry.
            EXPECT_TRUE(s.Formato.isEmpty() && s.Codigo == 0 && s.Slave == 0 && s.NumBit == 0 && s.Valor.isEmpty()
                        && s.Consulta.isEmpty() && s.NumGrupo == 0)
                << i;
        }
        QStringList expected;
        for (const char* s : c.entries)
            expected << QString::fromUtf8(s);
        EXPECT_EQ(got.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        // A key of -1 means no entry answers that address.
        for (const auto& [address, entry] : c.keys)
            EXPECT_EQ(table.IndiceSenyal(SignalTable::keyValue(address)), entry) << address;
    }
}

} // namespace
