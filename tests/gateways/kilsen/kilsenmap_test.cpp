/*
 * Checks how the Kilsen signal list and the map tab's rows are built for the 3-panel and 7-panel
 * sizes. Carga_Senyales either reads FwVersion from the [MODBUS] section of the project's
 * Kilsen.ini or takes a panel count directly. It fills the signal table in strictly rising address
 * order with fixed registers, per-panel registers for 7 panels, loop elements and zones.
 * kilsenMapRows builds the translated five-column rows of the map tab for a given panel count. The
 * counts work out as 7 fixed + 15 loops × 255 elements + 255 zones = 4087 for 3 panels, and 28 +
 * 35 × 255 + 255 = 9208 for 7.
 */
#include "core/services.h"
#include "gateways/kilsen/kilsenmap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The signal list from the saved firmware: its size, its first and last registers of each
// kind, names and keys.
TEST(KilsenSignals, FollowTheSavedFirmware)
{
    // Only a missing key or an exact V.42.0.x gives 3 panels. A different spelling or an empty
    // value gives 7, and a FwVersion under [Kilsen] counts as missing.
    struct Case {
        const char* name;
        QByteArray stored; // Kilsen.ini; empty: none
        int count;
        // A loop element's register is loop × 256 + element: 15 × 256 + 255 = 4095 for 3 panels,
        // and 35 × 256 + 255 = 9215 for 7.
        int lastLoop; // register of loop L, element 255
        // Zones sit above a base of 4352 for 3 panels and 10000 for 7. Zone 1 is therefore 4353 or
        // 10001, and zone 255 is 4607 or 10255.
        int firstZone;
        int lastZone;
    };
    const Case cases[] = {
        {"no settings file: 3 panels", {}, 4087, 4095, 4353, 4607},
        {"V.42.0.x: 3 panels", "[MODBUS]\r\nFwVersion=V.42.0.x\r\n", 4087, 4095, 4353, 4607},
        {"V.42.1.x: 7 panels", "[MODBUS]\r\nFwVersion=V.42.1.x\r\n", 9208, 9215, 10001, 10255},
        {"another spelling: 7 panels", "[MODBUS]\r\nFwVersion=v.42.0.x\r\n", 9208, 9215, 10001, 10255},
        {"empty: 7 panels", "[MODBUS]\r\nFwVersion=\r\n", 9208, 9215, 10001, 10255},
        {"the key in [Kilsen] is not read", "[Kilsen]\r\nFwVersion=V.42.1.x\r\n", 4087, 4095, 4353, 4607},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        core::Services& s = env.services();
        const auto tr = [&s](const char* key) { return s.Traduce(QString::fromLatin1(key)); };
        s.project.PathProyecto = env.dir();
        // Set to another name so the check below shows that loading switches the project's
        // configuration name to Kilsen.
        s.project.FicheroConfProyecto = QStringLiteral("Other");
        if (!c.stored.isEmpty())
            test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Kilsen.ini")), c.stored);
        shell::SignalTable t;
        gw::kilsen::Carga_Senyales(s, t);
        EXPECT_EQ(s.project.FicheroConfProyecto, QStringLiteral("Kilsen"));
        ASSERT_EQ(t.NumSenyales(), c.count);
        // One key per signal, so no two entries share a key.
        EXPECT_EQ(t.keyCount(), c.count);
        // Addresses rise strictly; every entry is an analogue input with its own key.
        for (int i = 1; i <= t.NumSenyales(); ++i) {
            const shell::RegSenyal& e = t.Senyales(i);
            if (i > 1) {
                ASSERT_GT(e.AddMB, t.Senyales(i - 1).AddMB) << i;
            }
            // keyValue builds the lookup key from an address. IndiceSenyal maps a key back to its
            // 1-based position and returns -1 when the key is absent.
            ASSERT_EQ(t.IndiceSenyal(shell::SignalTable::keyValue(e.AddMB)), i);
            ASSERT_EQ(e.ES, 0);
            ASSERT_EQ(e.AD, 0);
        }
        EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00001")), 1);
        EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00005")), 5);
        // Address 257 is loop 1, element 1, and 775 is loop 3, element 7 (3 × 256 + 7). Loop and
        // element numbers are padded to two digits, and 255 is shown whole.
        EXPECT_EQ(t.Senyales(t.IndiceSenyal(QStringLiteral("VA00257"))).Nombre,
                  tr("Lazo") + QStringLiteral(" 01 - ") + tr("Elemento") + QStringLiteral("01"));
        EXPECT_EQ(t.Senyales(t.IndiceSenyal(QStringLiteral("VA00775"))).Nombre,
                  tr("Lazo") + QStringLiteral(" 03 - ") + tr("Elemento") + QStringLiteral("07"));
        EXPECT_EQ(t.Senyales(t.IndiceSenyal(shell::SignalTable::keyValue(c.lastLoop))).Nombre,
                  c.count == 4087 ? tr("Lazo") + QStringLiteral(" 15 - ") + tr("Elemento") + QStringLiteral("255")
                                  : tr("Lazo") + QStringLiteral(" 35 - ") + tr("Elemento") + QStringLiteral("255"));
        // One past the last loop's element 255 is not a signal. Neither is element 0 of any loop,
        // e.g. 512 for loop 2.
        EXPECT_EQ(t.IndiceSenyal(shell::SignalTable::keyValue(c.lastLoop + 1)), -1);
        EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00512")), -1); // element 0
        EXPECT_EQ(t.Senyales(t.IndiceSenyal(shell::SignalTable::keyValue(c.firstZone))).Nombre,
                  tr("Zona") + QStringLiteral(" 001"));
        // The last entry is zone 255; zone numbers are padded to three digits, as in 001.
        EXPECT_EQ(t.Senyales(t.NumSenyales()).AddMB, c.lastZone);
        EXPECT_EQ(t.Senyales(t.NumSenyales()).Nombre, tr("Zona") + QStringLiteral(" 255"));
    }
}

// Registers 1..28 and their names in both sizes.
TEST(KilsenSignals, FixedAndPanelRegistersAreNamedByTheirKeys)
{
    // Registers 1..7 are the same in both sizes. With 7 panels, each panel adds registers (panel ×
    // 3) + 5 to + 7, so panel 1 holds 8..10, panel 7 holds 26..28, and loop 1 element 1 (257)
    // follows at entry 29. With 3 panels, it follows at entry 8.
    test::TestEnv env;
    core::Services& s = env.services();
    const auto tr = [&s](const char* key) { return s.Traduce(QString::fromLatin1(key)); };
    for (const int panels : {3, 7}) {
        SCOPED_TRACE(panels);
        shell::SignalTable t;
        gw::kilsen::Carga_Senyales(s, t, panels);
        // Register 7's name joins the A83 and A140 texts with a period. The panel registers reuse
        // the names of registers 5, 6 and 7 behind "Panel n - ".
        const QStringList fixed{tr("ErrorComunicacion"),
                                tr("A83"),
                                tr("A137"),
                                tr("A138"),
                                tr("A139"),
                                tr("A87"),
                                tr("A83") + QStringLiteral(". ") + tr("A140")};
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(t.Senyales(i).AddMB, i);
            EXPECT_EQ(t.Senyales(i).Nombre, fixed[i - 1]) << i;
        }
        if (panels == 3) {
            EXPECT_EQ(t.Senyales(8).AddMB, 257);
            continue;
        }
        EXPECT_EQ(t.Senyales(8).Nombre, QStringLiteral("Panel 1 - ") + tr("A139"));
        EXPECT_EQ(t.Senyales(9).Nombre, QStringLiteral("Panel 1 - ") + tr("A87"));
        EXPECT_EQ(t.Senyales(10).Nombre, QStringLiteral("Panel 1 - ") + fixed[6]);
        EXPECT_EQ(t.Senyales(26).Nombre, QStringLiteral("Panel 7 - ") + tr("A139"));
        EXPECT_EQ(t.Senyales(28).AddMB, 28);
        EXPECT_EQ(t.Senyales(28).Nombre, QStringLiteral("Panel 7 - ") + fixed[6]);
        EXPECT_EQ(t.Senyales(29).AddMB, 257);
    }
}

// The map tab's rows: the cut texts end in the loop and zone ranges of the size shown; a
// translation too short for its cut is shown whole.
TEST(KilsenMap, RowsOfBothSizes)
{
    // Each row holds the five grid columns: number, address or formula, R/W, signal and values.
    struct Case {
        const char* name;
        int panels;
        const char* lng;                              // extra language lines replacing the keys' texts; nullptr: the shipped file
        std::vector<std::array<const char*, 5>> tail; // the last two rows
        int rows;
    };
    const Case cases[] = {
        {"3 panels",
         3,
         nullptr,
         {{{"", "Lazo x 256 + Elemento", "R", "Estado del elemento (Lazos 1..15)",
            "0-Normal, 1-Alarma, 2-Avería, 3-Desconectado"}},
          {{"", "4352 + NºZona", "R", "Estado de la zona (Zonas 1..255)", "0-Normal, 1-Alarma, 2-Avería, 3-Desconectada"}}},
         9},
        {"7 panels",
         7,
         nullptr,
         {{{"", "Lazo x 256 + Elemento", "R", "Estado del elemento (Lazos 1..35)",
            "0-Normal, 1-Alarma, 2-Avería, 3-Desconectado"}},
          {{"", "10000 + NºZona", "R", "Estado de la zona (Zonas 1..255)", "0-Normal, 1-Alarma, 2-Avería, 3-Desconectada"}}},
         12},
        {"short texts are shown whole",
         7,
         "A90\tab\tab\t\r\nA92\tx\tx\t\r\nA93\tshort\tshort\t\r\n",
         {{{"", "Lazo x 256 + Elemento", "R", "ab", "0-Normal, 1-Alarma, 2-Avería, 3-Desconectado"}},
          {{"", "x", "R", "short", "0-Normal, 1-Alarma, 2-Avería, 3-Desconectada"}}},
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        core::Services& s = env.services();
        // The lines are split on CRLF, skipping empty ones, and then on tabs. Field 0 is the key
        // and field 1 its text; later fields are ignored.
        if (c.lng) {
            for (const QString& line : QString::fromUtf8(c.lng).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
                const QStringList f = line.split(u'\t');
                s.language.insert(f[0], f[1]);
            }
        }
        // 3 panels give 9 rows and 7 panels give 12, the three extra rows being the panel rows at
        // indexes 7 to 9.
        const std::vector<gw::kilsen::KilsenMapRow> rows = gw::kilsen::kilsenMapRows(s, c.panels);
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        // Row 0's address column holds 1, the communication-error register.
        EXPECT_EQ(rows[0][1], QStringLiteral("1"));
        EXPECT_EQ(rows[0][3], s.Traduce(QStringLiteral("ErrorComunicacion")));
        EXPECT_EQ(rows[6][3], s.Traduce(QStringLiteral("A88")));
        EXPECT_EQ(rows[6][4], s.Traduce(QStringLiteral("A100")));
        if (c.panels == 7) {
            EXPECT_EQ(rows[7][1], QStringLiteral("(Panel# x 3) + 5"));
            // The panel rows put the panel range 1..7 in front of the shared text.
            EXPECT_EQ(rows[7][3], QStringLiteral("Panel (1..7): ") + s.Traduce(QStringLiteral("A86")));
            EXPECT_EQ(rows[9][1], QStringLiteral("(Panel# x 3) + 7"));
            EXPECT_EQ(rows[9][3], QStringLiteral("Panel (1..7): ") + s.Traduce(QStringLiteral("A88")));
        }
        // With the shipped texts, the loop row's signal ends in its size's loop range (1..15 or
        // 1..35), and the zone row's address starts with its base, 4352 or 10000. With A90, A92
        // and A93 replaced by "ab", "x" and "short", those texts appear unchanged.
        for (int i = 0; i < 2; ++i) {
            const auto& row = rows[rows.size() - 2 + static_cast<std::size_t>(i)];
            for (int col = 0; col < 5; ++col)
                EXPECT_EQ(row[static_cast<std::size_t>(col)],
                          QString::fromUtf8(c.tail[static_cast<std::size_t>(i)][static_cast<std::size_t>(col)]))
                    << i << "," << col;
        }
    }
}

} // namespace
