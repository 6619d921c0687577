#include "core/services.h"
#include "gateways/algorexprn/algorexprnsignals.h"
#include "gateways/algorinet/algorinetsignals.h"
#include "gateways/bacnet/bacnetsignals.h"
#include "gateways/cerberus/cerberussignals.h"
#include "gateways/edp/edpsignals.h"
#include "gateways/esser/essersignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace orv;

namespace {

// A signal list over a data file whose lines the form's point table reads: a line the table
// leaves out (an E/S or R/W cell naming no entry of its list) gives no signal, so the list of a
// file with such a line is the list of the file without it.
struct DamagedLineCase {
    const char* name;
    void (*build)(core::Services& s, shell::SignalTable& table);
    const char* file;               // the data file's name
    const char* header;             // the lines above the points, title line included
    const char* ini;                // the settings file "<type>.ini", or nullptr for none
    std::vector<const char*> sound; // active point lines, cells between '|'
    const char* damaged;            // an active line the table leaves out, at an address of its own
};

void PrintTo(const DamagedLineCase& c, std::ostream* os)
{
    *os << c.name;
}

void cerberusPlain(core::Services& s, shell::SignalTable& table)
{
    gw::cerberus::Carga_Senyales(s, table, gw::cerberus::Variant::Plain);
}

void cerberusW(core::Services& s, shell::SignalTable& table)
{
    gw::cerberus::Carga_Senyales(s, table, gw::cerberus::Variant::W);
}

const DamagedLineCase kCases[] = {
    {"BACnet: an R/W of 7-x",
     gw::bacnet::Carga_Senyales,
     "Bacnet.dat",
     "PROTOCOLO=38-BACNET\r\nVERSION=1.0\r\nCAMPOS=10\r\ntitles\t\r\n",
     "[Bacnet]\r\nMaquinas=1\r\nM1-Activada=1\r\n",
     {"1|1|999-Communication error|-|Comms|-|1|5|0-R|1-Si", "2|1|0-Analog Input|85-Present Value|A|1|1|7|0-R|1-Si",
      "3|1|2-Analog Value|85-Present Value|C|2|1|12|2-RW|1-Si"},
     "4|1|0-Analog Input|85-Present Value|Bad|3|1|11|7-x|1-Si"},
    {"Cerberus: an E/S of 7",
     cerberusPlain,
     "CerberusMK7022.dat",
     "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n",
     nullptr,
     {"1|1 Comunication error with Cerberus|-|-|-|Comms|100|0-Ent|0-Ana|1-Si", "2|1501|A|1|0001|a|10|0-Ent|1-Dig|1-Si",
      "3|1502|B|2|0002|b|12|2-E/S|0-Ana|1-Si"},
     "4|1501|A|1|0003|Bad|11|7-x|1-Dig|1-Si"},
    {"Cerberus W: an A/D of 5",
     cerberusW,
     "CerberusMK7022.dat",
     "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\ntitles\t\r\n",
     nullptr,
     {"1|1501|A|1|0001|a|10|0-Ent|1-Dig|1-Si", "2|1502|B|2|0002|b|12|2-E/S|0-Ana|1-Si"},
     "3|1501|A|1|0003|Bad|11|0-Ent|5-x|1-Si"},
    {"Esser: an E/S of 7",
     gw::esser::Carga_Senyales,
     "Esser.dat",
     "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n",
     nullptr,
     {"1|1-Error||||Comm|1|0-Ent|1-Dig|1-Si", "7|0-Data|12|4|0-D|Smoke|10|2-E/S|0-Ana|1-Si"},
     "8|0-Data|12|5|0-D|Bad|11|7-x|0-Ana|1-Si"},
    {"Algorinet: a type beyond the list",
     gw::algorinet::Carga_Senyales,
     "Algorinet.dat",
     "PROTOCOLO=33-ALGORINET\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n",
     nullptr,
     {"1|1-Communication Error|-|-|-|Communication Error|1|0-Ent|0-Ana|1-Si",
      "6|21-Zone/Device|3|12|-|Zone 12|7|2-E/S|0-Ana|1-Si"},
     "7|99-Bogus|3|12|5|Bad|11|2-E/S|0-Ana|1-Si"},
    {"Algorex printer port: an E/S of 7",
     gw::algorexprn::Carga_Senyales,
     "AlgorexPrn.dat",
     "PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n",
     nullptr,
     {"1|2-Dialer|-|-|-|-|Dialer|1|0-Ent|0-Ana|1-Si", "4|1-Element|12|345|6|78|Smoke|100|1-Sal|1-Dig|1-Si"},
     "5|1-Element|12|345|6|79|Bad|11|7-x|1-Dig|1-Si"},
    {"EDP: an E/S of 7",
     gw::edp::Carga_Senyales,
     "EDP.dat",
     "PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n",
     nullptr,
     {"1|1-Error de comunicacion||||1-P|0-Power Supply Fault|Comm error|1|0-Ent|1-Si",
      "2|0-Data|2|9||4-Z|0-Power Supply Fault|Zone nine|6|2-E/S|1-Si"},
     "3|0-Data|2|10||4-Z|0-Power Supply Fault|Bad|11|7-x|1-Si"},
};

class DamagedLineSignals : public ::testing::TestWithParam<DamagedLineCase> {
protected:
    // The list built from the file holding `lines`, each entry as "key|device|reference|name|ES|AD"
    // with the entry its key reaches, then the number of keys.
    QStringList listOf(const std::vector<const char*>& lines)
    {
        const DamagedLineCase& c = GetParam();
        test::TestEnv env;
        core::Services& s = env.services();
        s.project.PathProyecto = env.dir();
        if (c.ini)
            test::writeAll(env.path(QString::fromLatin1(c.file).section(u'.', 0, 0) + QStringLiteral(".ini")), c.ini);
        QByteArray bytes = c.header;
        for (const char* line : lines)
            bytes += QByteArray(line).replace('|', '\t') + "\t\r\n";
        test::writeAll(env.path(QString::fromLatin1(c.file)), bytes);
        shell::SignalTable table;
        c.build(s, table);
        EXPECT_TRUE(env.dialogs.shown.empty()) << "the list shows no box of its own";
        QStringList out;
        for (int i = 1; i <= table.NumSenyales(); ++i) {
            const shell::RegSenyal& e = table.Senyales(i);
            const QString key = shell::SignalTable::keyValue(e.AddMB);
            out << QStringList{key + u'>' + QString::number(table.IndiceSenyal(key)),
                               e.Dispositivo,
                               e.Referencia,
                               e.Nombre,
                               QString::number(e.ES),
                               QString::number(e.AD)}
                       .join(u'|');
        }
        out << QString::number(table.keyCount());
        return out;
    }
};

TEST_P(DamagedLineSignals, ALineTheTableLeavesOutGivesNoSignal)
{
    const DamagedLineCase& c = GetParam();
    const QStringList sound = listOf(c.sound);
    ASSERT_GT(sound.size(), 1) << "the sound file lists its points";
    // The damaged line in the middle of the file, and at its end.
    std::vector<const char*> middle = c.sound;
    middle.insert(middle.begin() + 1, c.damaged);
    std::vector<const char*> last = c.sound;
    last.push_back(c.damaged);
    EXPECT_EQ(listOf(middle), sound);
    EXPECT_EQ(listOf(last), sound);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedLineSignals, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return test::caseName(p.param.name); });

} // namespace
