/*
 * Checks the Notifier ID3000 register map from two sides: the signal table that `Carga_Senyales`
 * fills and the rows of the map's help tables. Loading the signals is also expected to set the
 * project's configuration name, and each signal can be found by a "VA" key built from its Modbus
 * address. The map rows come in a plain and a sector form, and the bit rows in a plain and a
 * swapped form. Each pair is compared column by column, so a change to the map shows up as the
 * exact rows that moved.
 */
#include "core/services.h"
#include "gateways/notifier/notifiermap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <map>

using namespace orv;
using gw::notifier::NotifierRow;

namespace {

// Signals are numbered densely while addresses leave gaps. Addresses 1..23 are general registers.
// Loop L starts at L × 256, with detector d at L × 256 + d and module m at L × 256 + 100 + m. Zone
// z is at 2304 + z, and each analog value sits at 2304 plus its point's address.
TEST(NotifierSignals, ListsEveryRegisterOfTheMapInOrder)
{
    test::TestEnv env;
    core::Services& s = env.services();
    shell::SignalTable table;
    gw::notifier::Carga_Senyales(s, table);
    EXPECT_EQ(s.project.FicheroConfProyecto, QStringLiteral("NotifierID3000"));
    // The count is 23 general registers, plus 8 loops × (99 detectors + 99 modules) = 1584 points,
    // plus 255 zones, plus 1584 analog values: 23 + 1584 + 255 + 1584 = 3446.
    ASSERT_EQ(table.NumSenyales(), 3446);
    const QString loop = s.Traduce(QStringLiteral("Lazo"));
    const QString zone = s.Traduce(QStringLiteral("Zona"));
    struct Spot {
        int index;
        int address;
        QString name;
        int es;
    };
    // Worked example: index 1607 is the last module, loop 8 M99, at 8 × 256 + 100 + 99 = 2247. The
    // next index, 1608, is zone 1 at 2305. `es` is 0 for the read-only general registers up to 16
    // and 2 from the command registers at 17 onward.
    const Spot spots[] = {
        {1, 1, s.Traduce(QStringLiteral("ErrorComunicacion")), 0},
        {2, 2, QStringLiteral("System Events (last event received)"), 0},
        {3, 3, QStringLiteral("Fire"), 0},
        {16, 16, QStringLiteral("TX to Alarm Routing Equipement disabled"), 0},
        {17, 17, QStringLiteral("CMD System Reset"), 2},
        {22, 22, QStringLiteral("Not used"), 2},
        {23, 23, QStringLiteral("CMD Resound Sounders"), 2},
        {24, 257, loop + QStringLiteral(" 1 - D01"), 2},
        {123, 357, loop + QStringLiteral(" 1 - M01"), 2},
        {222, 513, loop + QStringLiteral(" 2 - D01"), 2},
        {1607, 2247, loop + QStringLiteral(" 8 - M99"), 2},
        {1608, 2305, zone + QStringLiteral(" 001"), 2},
        {1862, 2559, zone + QStringLiteral(" 255"), 2},
        {1863, 2561, loop + QStringLiteral(" 1 - D01 Analog value"), 2},
        {3446, 4551, loop + QStringLiteral(" 8 - M99 Analog value"), 2},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.index);
        const shell::RegSenyal& e = table.Senyales(spot.index);
        EXPECT_EQ(e.AddMB, spot.address);
        EXPECT_EQ(e.Nombre, spot.name);
        EXPECT_EQ(e.ES, spot.es);
        EXPECT_EQ(e.AD, 0);
        // The lookup key pads the address to five digits, so address 257 is found under "VA00257".
        EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA%1").arg(spot.address, 5, 10, QLatin1Char('0'))), spot.index);
    }
    // Registers the map leaves out have no entry.
    for (const char* key : {"VA00024", "VA00256", "VA00356", "VA00456", "VA02304", "VA04552"})
        EXPECT_LE(table.IndiceSenyal(QString::fromLatin1(key)), 0) << key;
}

// The map has 28 rows of six columns. Column 1 holds the address or its formula, 2 the access, 3
// the name, then two texts for reading and writing. Only the last column depends on whether
// commands go to a sector.
TEST(NotifierMap, RowsOfTheMapAndTheirCommandTexts)
{
    test::TestEnv env;
    const core::Services& s = env.services();
    const std::vector<NotifierRow> plain = gw::notifier::notifierMapRows(s, false);
    const std::vector<NotifierRow> sector = gw::notifier::notifierMapRows(s, true);
    ASSERT_EQ(plain.size(), 28u);
    ASSERT_EQ(sector.size(), 28u);
    const QString a100 = s.Traduce(QStringLiteral("A100"));
    EXPECT_EQ(plain[0],
              (NotifierRow{QString(), QStringLiteral("1"), QStringLiteral("R"), s.Traduce(QStringLiteral("ErrorComunicacion")),
                           a100 + QStringLiteral(", 2-Normal (reset)"), QString()}));
    EXPECT_EQ(plain[13], (NotifierRow{QString(), QStringLiteral("14"), QStringLiteral("R"), QStringLiteral("Not used"), QString(),
                                      QString()}));
    // Row 15 keeps the bare translated "A100" text, without the ", 2-Normal (reset)" suffix that
    // row 1 has.
    EXPECT_EQ(plain[14][4], a100);
    EXPECT_EQ(plain[21], (NotifierRow{QString(), QStringLiteral("22"), QStringLiteral("RW"), QStringLiteral("Not used"),
                                      QString(), QString()}));
    EXPECT_EQ(plain[27], (NotifierRow{QString(), QStringLiteral("2304 + (Loop X 256) + Module + 100"), QStringLiteral("RW"),
                                      QStringLiteral("Module Analog value (Loop:1..8, Module:1..99)"), QStringLiteral("%"),
                                      QStringLiteral("1-Update from related element")}));
    // Commands to sector change the "to write" text of 17, 19, 20, 21 and 23 only.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The address is taken as the row number plus one. This holds for the general registers up
        // to 23, which are the only rows the address tests pick out.
        const int address = static_cast<int>(i) + 1;
        const bool changes = address == 17 || address == 19 || address == 20 || address == 21 || address == 23;
        for (std::size_t col = 0; col < 5; ++col)
            EXPECT_EQ(plain[i][col], sector[i][col]);
        EXPECT_EQ(sector[i][5], changes ? QStringLiteral("0-All, 1..64-Sector to execute CMD") : plain[i][5]);
        // Addresses 17..23 are command registers, except 22, which is "Not used". Address 18 has
        // the same plain texts as the others but keeps them in the sector form.
        if (address >= 17 && address <= 23 && address != 22) {
            EXPECT_EQ(plain[i][4], QStringLiteral("0-Always"));
            EXPECT_EQ(plain[i][5], QStringLiteral("1-To execute"));
        }
    }
}

// The 18 bit rows list state bits for detectors, modules and zones. The swapped form changes only
// the state name in column 2.
TEST(NotifierMap, BitRowsSwapOnlyTheStatesThatChangePlaces)
{
    const std::vector<NotifierRow> plain = gw::notifier::notifierBitRows(false);
    const std::vector<NotifierRow> swapped = gw::notifier::notifierBitRows(true);
    ASSERT_EQ(plain.size(), 18u);
    EXPECT_EQ(plain[0], (NotifierRow{QStringLiteral("Detectors"), QStringLiteral("0"), QStringLiteral("Alarm"),
                                     QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("Enable detector")}));
    // Rows 6 and 12 are empty rows that separate the three groups.
    EXPECT_EQ(plain[5], NotifierRow{});
    EXPECT_EQ(plain[11], NotifierRow{});
    EXPECT_EQ(plain[9], (NotifierRow{QStringLiteral("Modules"), QStringLiteral("3"), QStringLiteral("Disabled"),
                                     QStringLiteral("  "), QStringLiteral("3"), QStringLiteral("Deactivate module")}));
    EXPECT_EQ(plain[17], (NotifierRow{QStringLiteral("Zones"), QStringLiteral("5"), QStringLiteral("Totally Disabled"),
                                      QStringLiteral(" "), QString(), QString()}));
    // Keys are 1-based row numbers. For example, row 1 turns its "Alarm" into "PreAlarm", and row
    // 18 turns "Totally Disabled" into "Walk Test" while row 16 takes "Totally Disabled".
    const std::map<int, const char*> changed{{1, "PreAlarm"},  {2, "Alarm"},  {7, "PreAlarm"},          {8, "Activate"},
                                             {13, "PreAlarm"}, {14, "Alarm"}, {16, "Totally Disabled"}, {18, "Walk Test"}};
    for (int row = 1; row <= 18; ++row) {
        SCOPED_TRACE(row);
        const auto i = static_cast<std::size_t>(row - 1);
        const auto it = changed.find(row);
        EXPECT_EQ(swapped[i][2], it == changed.end() ? plain[i][2] : QString::fromLatin1(it->second));
        for (const std::size_t col : {0u, 1u, 3u, 4u, 5u})
            EXPECT_EQ(swapped[i][col], plain[i][col]);
    }
}

} // namespace
