/*
 * Checks how Carga_Senyales builds the signal list from EDP.dat in the project directory. Each
 * case writes a data file with a protocol, version and field-count header, a titles line and
 * tab-separated rows. It then loads into a fresh SignalTable and compares the fields of each
 * listed signal and the entries that VA keys resolve to. Loading sets the project's configuration
 * name to EDP, and a dialog appears only when the data file is missing.
 */
#include "core/ansi.h"
#include "core/services.h"
#include "gateways/edp/edpsignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The signal list over small data files: what is listed, under which key and name.
TEST(EdpSignals, OneSignalPerActiveRowOfTheSavedTable)
{
    struct Case {
        const char* name;
        std::vector<const char*> rows; // cells 0..10 between '|'; none: no data file
        const char* fields = "11";
        // Per signal: Nombre|Dispositivo|Atributo2|Referencia|Atributo1|AddMB|ES
        std::vector<const char*> expected;
        std::vector<std::pair<const char*, int>> keys{}; // key, entry
    };
    // Cell 8 is the Modbus address and cell 10 the active flag; only rows marked 1-Si are listed.
    // Keys are VA plus the address in five digits. With 100 and 100.4, both rows list at 100 and
    // the first keeps the key. 32767 keeps its own key, while 40000 falls to 0. CAMPOS=10 lists
    // nothing.
    const Case cases[] = {
        {"all inactive", {"1|0-Data|1|7||4-Z||Zone|5|2-E/S|0-No", "2|0-Data|1|8||4-Z||Zone|6|2-E/S|"}, "11", {}},
        {"a panel point is named by description and signal, a zone by its description",
         {"1|0-Data|1|||1-P|0-Power Supply Fault|Panel one|5|0-Ent|1-Si",
          "2|0-Data|2|9||4-Z|0-Power Supply Fault|Zone nine|6|2-E/S|1-Si"},
         "11",
         {"Panel one 0-Power Supply Fault|1|||1-P|5|0", "Zone nine|2|9||4-Z|6|2"},
         {{"VA00005", 1}, {"VA00006", 2}}},
        {"a status row is named by its description whatever its EDP type",
         {"1|1-Error de comunicación||||1-P|0-Power Supply Fault|Comm error|1|0-Ent|1-Si"},
         "11",
         {"Comm error||||1-P|1|0"},
         {{"VA00001", 1}}},
        {"address 100 twice: both listed, the first keeps the key",
         {"1|0-Data|1|7|3|5-D||First|100|2-E/S|1-Si", "2|0-Data|1|7|4|5-D||Second|100.4|2-E/S|1-Si"},
         "11",
         {"First|1|7|3|5-D|100|2", "Second|1|7|4|5-D|100|2"},
         {{"VA00100", 1}}},
        {"an address of 32767 keeps its own key",
         {"1|0-Data|1|7||4-Z||Far|32767|2-E/S|1-Si"},
         "11",
         {"Far|1|7||4-Z|32767|2"},
         {{"VA32767", 1}}},
        {"an address above 16 bits gives address 0",
         {"1|0-Data|1|7||4-Z||Far|40000|2-E/S|1-Si"},
         "11",
         {"Far|1|7||4-Z|0|2"},
         {{"VA00000", 1}}},
        {"the older nine-cell layout lists nothing", {"1|0-Data|7|3|0|Smoke|6|2-E/S|x|1-Si"}, "10", {}},
        {"no data file", {}, "11", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        core::Services& s = env.services();
        s.project.PathProyecto = env.dir();
        if (!c.rows.empty()) {
            // This is the header the loader reads; CAMPOS carries the case's field count, and each
            // line ends in a tab before CRLF.
            QByteArray bytes = QByteArray("PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=") + c.fields + "\r\ntitles\t\r\n";
            for (const char* row : c.rows)
                bytes += core::toAnsi(QString::fromUtf8(row).replace(u'|', u'\t')) + "\t\r\n";
            test::writeAll(QDir(env.dir()).filePath(QStringLiteral("EDP.dat")), bytes);
        }
        shell::SignalTable table;
        gw::edp::Carga_Senyales(s, table);
        EXPECT_EQ(s.project.FicheroConfProyecto, QStringLiteral("EDP"));
        // Only the case with no data file shows a dialog.
        EXPECT_EQ(env.dialogs.shown.size(), c.rows.empty() ? 1u : 0u);
        ASSERT_EQ(table.NumSenyales(), static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // Signal entries are numbered from 1.
            const shell::RegSenyal& r = table.Senyales(static_cast<int>(i) + 1);
            const QStringList got{
                r.Nombre, r.Dispositivo, r.Atributo2, r.Referencia, r.Atributo1, QString::number(r.AddMB), QString::number(r.ES)};
            EXPECT_EQ(got.join(u'|'), QString::fromUtf8(c.expected[i]));
        }
        // With a duplicate address, the key resolves to the first row's entry.
        for (const auto& [key, entry] : c.keys)
            EXPECT_EQ(table.IndiceSenyal(QString::fromLatin1(key)), entry) << key;
    }
}

} // namespace
