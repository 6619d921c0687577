/*
 * Tests the FC330A signal list that Carga_Senyales builds, walking kFc330aMap alongside it. Each
 * row of the table yields row.count entries starting at its first address. The tests look up
 * sample keys, including addresses just outside each range, and check naming in another language.
 * They also check that two builds agree and that each row's address and access match its first
 * entry.
 */
#include "core/services.h"
#include "gateways/fc330a/fc330amap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace orv;
using gw::fc330a::Carga_Senyales;
using shell::SignalTable;

namespace {

class Fc330aSignals : public ::testing::Test {
protected:
    test::TestEnv env;
    SignalTable table;
    // Returns the text the current language gives for a key, so expected names follow the loaded
    // language.
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
};

TEST_F(Fc330aSignals, EveryRegisterOfTheMapIsOneKeyedEntry)
{
    Carga_Senyales(env.services(), table);
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("FC330A"));
    ASSERT_EQ(table.NumSenyales(), 656);
    // Equal counts mean each entry has a key of its own.
    EXPECT_EQ(table.keyCount(), 656);

    struct Case {
        const char* key;
        int entry; // -1: not in the map
        QString name;
        int es;
    };
    // Zones run from address 52 (51 + 1) to 563, which is 512 entries numbered 13 to 524. Crl.
    // zones run from 602 to 729, 128 entries numbered 525 to 652. Inputs run from 1022 to 1025,
    // entries 653 to 656. Addresses 3 and 16 and those just past each range's ends have no entry.
    // Command Reset at 30, listed as W in the map, has ES 1.
    const Case cases[] = {
        {"VA00001", 1, tr("ErrorComunicacion"), 0},
        {"VA00002", 2, QStringLiteral("NAKs exceeded"), 0},
        {"VA00011", 3, QStringLiteral("Zodudaz fault status"), 0},
        {"VA00014", 6, QStringLiteral("RT status"), 0},
        {"VA00015", 7, QStringLiteral("Management status"), 2},
        {"VA00022", 9, QStringLiteral("Reject Status flag"), 2},
        {"VA00030", 10, QStringLiteral("Command Reset"), 1},
        {"VA00032", 12, QStringLiteral("Update register"), 1},
        {"VA00052", 13, tr("Zona") + QStringLiteral("1"), 2},
        {"VA00563", 524, tr("Zona") + QStringLiteral("512"), 2},
        {"VA00602", 525, QStringLiteral("Crl. ") + tr("Zona") + QStringLiteral("1"), 2},
        {"VA00729", 652, QStringLiteral("Crl. ") + tr("Zona") + QStringLiteral("128"), 2},
        {"VA01022", 653, QStringLiteral("Input1"), 0},
        {"VA01025", 656, QStringLiteral("Input4"), 0},
        {"VA00003", -1, {}, 0},
        {"VA00016", -1, {}, 0},
        {"VA00051", -1, {}, 0},
        {"VA00564", -1, {}, 0},
        {"VA00601", -1, {}, 0},
        {"VA00730", -1, {}, 0},
        {"VA01021", -1, {}, 0},
        {"VA01026", -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int entry = table.IndiceSenyal(QLatin1String(c.key));
        EXPECT_EQ(entry, c.entry);
        // Keys absent from the map return -1, so their field checks are skipped.
        if (entry < 1)
            continue;
        const shell::RegSenyal& s = table.Senyales(entry);
        EXPECT_EQ(s.Nombre, c.name);
        EXPECT_EQ(SignalTable::keyValue(s.AddMB), QLatin1String(c.key));
        EXPECT_EQ(s.ES, c.es);
        EXPECT_EQ(s.AD, 0);
        EXPECT_EQ(s.Slave, 0);
        EXPECT_TRUE(s.Dispositivo.isEmpty() && s.Referencia.isEmpty() && s.Valor.isEmpty() && s.Consulta.isEmpty());
    }
    // updateSignal stores the value as text in the entry found by key, and returns false for a key
    // that is not in the map.
    EXPECT_TRUE(table.updateSignal(QStringLiteral("VA00052"), 4));
    EXPECT_EQ(table.Senyales(13).Valor, QStringLiteral("4"));
    EXPECT_FALSE(table.updateSignal(QStringLiteral("VA00051"), 4));
}

TEST_F(Fc330aSignals, ZonesAreNamedInTheChosenLanguageWithoutABlank)
{
    test::TestEnv english(false);
    QFile::copy(QDir(test::resourcesDir()).filePath(QStringLiteral("Orvanta.LNG")), english.path(QStringLiteral("Orvanta.LNG")));
    // The language file is copied in and Language 1 is chosen before the language is loaded, so
    // zone names come from that file.
    english.services().settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Language"), QStringLiteral("1"));
    english.services().language.CargaIdioma(english.services().settings);
    Carga_Senyales(english.services(), table);
    // Address 58 is zone 7 (51 + 7) and 608 is Crl. zone 7 (601 + 7). Both are expected with no
    // blank before the number.
    EXPECT_EQ(table.Senyales(table.IndiceSenyal(QStringLiteral("VA00058"))).Nombre, QStringLiteral("Zone7"));
    EXPECT_EQ(table.Senyales(table.IndiceSenyal(QStringLiteral("VA00608"))).Nombre, QStringLiteral("Crl. Zone7"));
    EXPECT_TRUE(english.dialogs.shown.empty()) << english.dialogs.texts().join(u'|').toStdString();
}

TEST_F(Fc330aSignals, ASecondBuildEqualsTheFirst)
{
    Carga_Senyales(env.services(), table);
    SignalTable again;
    Carga_Senyales(env.services(), again);
    ASSERT_EQ(again.NumSenyales(), table.NumSenyales());
    for (int i = 1; i <= table.NumSenyales(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again.Senyales(i).Nombre, table.Senyales(i).Nombre);
        EXPECT_EQ(again.Senyales(i).AddMB, table.Senyales(i).AddMB);
        EXPECT_EQ(again.Senyales(i).ES, table.Senyales(i).ES);
        // Each key resolves back to its own entry in the second build.
        EXPECT_EQ(again.IndiceSenyal(SignalTable::keyValue(again.Senyales(i).AddMB)), i);
    }
}

// The map as the points tab lists it: one row per fixed register, one per range, the access
// agreeing with the signals' direction, and every key a text of the language file.
TEST_F(Fc330aSignals, TheMapRowsAgreeWithTheSignals)
{
    Carga_Senyales(env.services(), table);
    // Entries count from 1, and each row's first entry follows the previous row's count.
    int entry = 1;
    for (const gw::fc330a::MapRow& row : gw::fc330a::kFc330aMap) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(table.Senyales(entry).AddMB, row.first);
        EXPECT_EQ(table.Senyales(entry).ES, gw::fc330a::accesoES(row.accessCode));
        // Only texts marked isKey are language keys. Literal texts are not looked up.
        for (const core::TableText& t : {row.name, row.values, row.signalStem}) {
            if (t.isKey) {
                EXPECT_TRUE(env.services().language.contains(QLatin1String(t.text))) << t.text;
            }
        }
        entry += row.count;
    }
    // A single register shows its number, and a range shows its base-plus-item formula.
    EXPECT_EQ(gw::fc330a::addressText(gw::fc330a::kFc330aMap[0]), QStringLiteral("1"));
    EXPECT_EQ(gw::fc330a::addressText(gw::fc330a::kFc330aMap[12]), QStringLiteral("(51 + N.Zone)"));
    EXPECT_TRUE(QString::fromLatin1(gw::fc330a::kFc330aMap[12].values.text).contains(QLatin1String(",6-Fault Unack,")));
}

} // namespace
