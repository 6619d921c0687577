/*
 * Runs the two gas-detection builders, the DEGD and the ADAM one, over a shared signal table and
 * checks what they leave in it. Each case lists the expected count and sample entries at the
 * addresses where the numbering jumps, plus addresses that must hold nothing. Each builder runs
 * twice over a table seeded with a stale entry, a nonzero character set and another settings-file
 * name, so a rebuild must give the same map. A second test checks that the first entry takes
 * whatever translation of its key the language holds when the build runs.
 */
#include "core/services.h"
#include "gateways/adam/adamsignals.h"
#include "gateways/degd/degdsignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using shell::SignalTable;

namespace {

// The two fixed gas-detection maps: what each builder leaves in the table, entry by entry where
// the layout turns, and that a rebuild starts afresh.
TEST(GasDetectionMaps, EachBuilderFillsItsFixedMapAfresh)
{
    struct Entry {
        int address;
        // Consecutive indices across an address gap mean nothing lies between: DEGD goes from
        // address 45 at index 25 to address 50 at index 26, so 46..49 are empty.
        int index; // 0: no entry at that address
        const char* name;
    };
    struct Case {
        const char* name;
        void (*build)(core::Services&, SignalTable&);
        const char* type;
        // The builder must leave exactly this many entries, both as signals and as keys, once the
        // stale one is gone.
        int count;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"DEGD",
         &gw::degd::Carga_Senyales,
         "DEGD",
         257,
         {{10, 2, "Zone 1 - Status"},
          {15, 7, "Zone 1 - FaultGrp"},
          {45, 25, "Zone 4 - FaultGrp"},
          {50, 26, "Zone 1 - Status"},
          {53, 29, "Zone 4 - Status"},
          {54, 30, "Zone 1 - ProgIng"},
          {73, 49, "Zone 4 - FaultGrp"},
          {101, 50, "Zone 1 - Detect 1 - Value"},
          {117, 66, "Zone 2 - Detect 1 - Value"},
          {164, 113, "Zone 4 - Detect 16 - Value"},
          {201, 114, "Zone 1 - Detect 1 - Status"},
          {264, 177, "Zone 4 - Detect 16 - Status"},
          {364, 241, "Zone 4 - Detect 16 - Gas Type"},
          {401, 242, "Zone 1 - Group 1 - Status"},
          {416, 257, "Zone 4 - Group 4 - Status"},
          {2, 0, nullptr},
          {16, 0, nullptr},
          {74, 0, nullptr},
          {100, 0, nullptr},
          {417, 0, nullptr}}},
        {"ADAM",
         &gw::adam::Carga_Senyales,
         "ADAM",
         213,
         {{2, 2, "Zone 1 - Status"},
          {5, 5, "Zone 4 - Status"},
          {101, 6, "Zone 1 - Detect 1 - Value"},
          {164, 69, "Zone 4 - Detect 16 - Value"},
          {201, 70, "Zone 1 - Detect 1 - Status"},
          {264, 133, "Zone 4 - Detect 16 - Status"},
          {301, 134, "Zone 1 - Detect 1 - Gas Type"},
          {364, 197, "Zone 4 - Detect 16 - Gas Type"},
          {401, 198, "Zone 1 - Group 1 - Status"},
          {405, 202, "Zone 2 - Group 1 - Status"},
          {416, 213, "Zone 4 - Group 4 - Status"},
          {6, 0, nullptr},
          {10, 0, nullptr},
          {50, 0, nullptr}}},
    };
    test::TestEnv env;
    core::Services& s = env.services();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignalTable table;
        // What an earlier build or another type left must go.
        shell::RegSenyal stale;
        stale.AddMB = 9999;
        table.addWithKey(stale);
        table.CharSetSenyales = 3;
        s.project.FicheroConfProyecto = QStringLiteral("other");
        // The second round builds over the first round's own output, so appending instead of
        // replacing would double the count.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            c.build(s, table);
            // The builder also switches the project's settings-file name to its own type.
            EXPECT_EQ(s.project.FicheroConfProyecto, QString::fromLatin1(c.type));
            ASSERT_EQ(table.NumSenyales(), c.count);
            EXPECT_EQ(table.keyCount(), c.count);
            EXPECT_EQ(table.CharSetSenyales, 0);
            // The stale entry's key must no longer resolve, and the first index belongs to the
            // error entry.
            EXPECT_LT(table.IndiceSenyal(QStringLiteral("VA09999")), 1);
            EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00001")), 1);
            EXPECT_EQ(table.Senyales(1).Nombre, s.Traduce(QStringLiteral("ErrorComunicacion")));
            for (const Entry& e : c.entries) {
                SCOPED_TRACE(e.address);
                const int index = table.IndiceSenyal(SignalTable::keyValue(e.address));
                // An index below 1 is how the table reports a key it does not hold.
                if (e.index == 0) {
                    EXPECT_LT(index, 1);
                    continue;
                }
                ASSERT_EQ(index, e.index);
                EXPECT_EQ(table.Senyales(index).AddMB, e.address);
                EXPECT_EQ(table.Senyales(index).Nombre, QString::fromLatin1(e.name));
            }
            // Name and register only: inputs, analogue, no query name, no device.
            for (int i = 1; i <= table.NumSenyales(); ++i) {
                const shell::RegSenyal& r = table.Senyales(i);
                // Every entry's key must map back to its own index, so no two entries share an
                // address.
                ASSERT_EQ(table.IndiceSenyal(SignalTable::keyValue(r.AddMB)), i) << i;
                // The builders set only the name and the register, so every other checked field
                // stays at its empty default.
                ASSERT_TRUE(r.ES == 0 && r.AD == 0 && r.Slave == 0 && r.NumGrupo == 0 && r.Consulta.isEmpty()
                            && r.Valor.isEmpty())
                    << i;
            }
        }
    }
}

TEST(GasDetectionMaps, TheErrorEntryIsNamedInTheLanguageOfTheBuild)
{
    test::TestEnv env;
    core::Services& s = env.services();
    SignalTable table;
    // Changing the translation between builds on the same table shows the error name is read anew
    // at each build, not kept from the last one.
    for (auto build : {&gw::degd::Carga_Senyales, &gw::adam::Carga_Senyales}) {
        s.language.insert(QStringLiteral("ErrorComunicacion"), QStringLiteral("Communication error"));
        build(s, table);
        EXPECT_EQ(table.Senyales(1).Nombre, QStringLiteral("Communication error"));
        s.language.insert(QStringLiteral("ErrorComunicacion"), QStringLiteral("Error de comunicaci\u00f3n"));
        build(s, table);
        EXPECT_EQ(table.Senyales(1).Nombre, QStringLiteral("Error de comunicaci\u00f3n"));
    }
    // Building must show no dialog.
    EXPECT_TRUE(env.dialogs.shown.empty());
}

} // namespace
