#pragma once

#include "core/columns.h"

#include <QString>
#include <array>
#include <cstdint>

namespace orv::core {
class GridModel;
class Services;
} // namespace orv::core

// The ballast table of the DALI form: one row per DALI short address with the ballast's status
// in the gateway's database, its name and the configuration stored in it (levels in percent,
// fades, groups, scenes); its columns, the row operations the gateway's replies use, the
// conversion between arc power levels and percent, and the data file it is kept in.
namespace orv::gw::dali {

enum Columna {
    kColShort = 0,
    kColStatus = 1,
    kColName = 2,
    kColPhyMinLv = 3,
    kColMinLv = 4,
    kColMaxLv = 5,
    kColPowerOnLv = 6,
    kColSfLv = 7,
    kColFadeRate = 8,
    kColFadeTime = 9,
    kColGroup0 = 10, // G0 .. G15
    kColScene0 = 26, // S00 .. S15
    kColumnCount = 42,
};
inline constexpr int kBallasts = 64; // short addresses 0..63, row a + 1 for address a
inline constexpr int kGroups = 16;
inline constexpr int kScenes = 16;
inline constexpr const char* kDataVersion = "RUZ.1.0";

// The fade menus: fade-rate item i is DALI code i + 1, fade-time item i is code i. The numbers
// are steps per second and seconds of the DALI standard; the blanks are part of the captions.
inline constexpr std::array<const char*, 15> kFadeRates = {
    "1) 357.796", "2) 253.000",  "3) 178.898",  "4) 126.500",  "5)  89.449",  "6)  63.250",  "7)  44.725", "8)  31.625",
    "9)  22.362", "10)  15.813", "11)  11.181", "12)   7.906", "13)   5.591", "14)   3.953", "15)   2.795"};
inline constexpr std::array<const char*, 16> kFadeTimes = {
    "0)   0.000", "1)   0.707",  "2)   1.000",  "3)   1.414", "4)   2.000", "5)   2.828", "6)   4.000", "7)   5.657",
    "8)   8.000", "9)   11.314", "10)  16.000", "11) 22.627", "12) 32.000", "13) 45.255", "14) 64.000", "15) 90.510"};
// What a fresh or cleared row holds: fade rate code 15, fade time code 0.
inline constexpr const char* kFadeRateDefault = kFadeRates[14];
inline constexpr const char* kFadeTimeDefault = kFadeTimes[0];

// A short address's status in the gateway's database: its text (compared literally, never
// translated) and its background (0x00BBGGRR).
struct BallastStatus {
    const char* text;
    std::int32_t colour;
};
inline constexpr std::array<BallastStatus, 3> kStatuses = {{
    {"Not in DB", 0x00E0E0E0}, // light grey
    {"Offline", 0x008080FF},   // light red
    {"Online", 0x0080FFFF},    // light yellow
}};
inline constexpr const char* kStatusUnknown = "???"; // before the gateway's database was read

// Arc power level to percent: 0 is 0 %, 1..254 follow the logarithmic dimming curve (1 is
// 0.1 %, 254 is 100 %), 255 gives 102.77 %.
float DALI_LevelToPercent(int level);
// Percent to arc power level, rounded half to even. A percentage the curve gives no level for
// (below 0.0960 %, from 104.18 % on, negative) takes the nearest of 0 and 255.
std::uint8_t DALI_PercentToLevel(float percentage);

// The table's columns, fresh rows, data file and row operations.
class DaliTable {
public:
    explicit DaliTable(core::Services& services);

    // mColumnas: entry kinds (typed, chosen, read-only), help lines, the typed length.
    const core::Columnas& gridColumns() const { return mColumnas; }

    // Columns, titles and the 64 fresh rows (status "???", default fades, all else empty).
    void ConfigGrid(core::GridModel& grid);
    // Loads DALI.dat: every data line up to the 64th fills its row from the name on; statuses
    // are not loaded. A damaged line, and every line past the 64th, is left out and told in one
    // box; a file that cannot be read leaves the table as it was.
    void CargaDat(core::GridModel& grid);
    // Writes all 64 rows; false after the failure was reported.
    bool GrabaDat(const core::GridModel& grid);

    // Writes the status of address `a` (0..63) by its code (0..2) with its colour over columns
    // 1..41, and leaves that row current and selected. Anything else is ignored.
    static void DALI_SetBallastStatus(core::GridModel& grid, int a, int code);
    // The name of address `a`.
    static void EscribeCelda(core::GridModel& grid, int a, const QString& text);
    // Moves the row of address `oldShort` to `newShort` (the gateway accepted a new short
    // address); the old row becomes fresh with "Not in DB".
    static void DALI_MoveBallastRow(core::GridModel& grid, int oldShort, int newShort);
    // A group cell current: toggles its membership, marks the table changed and answers true.
    static bool DALI_ToggleGroupCell(core::GridModel& grid, bool& modificado);
    // Empties the row's cells from the status on, with the default fades.
    static void clearRow(core::GridModel& grid, int row);

    static bool isGroupColumn(int col) { return col >= kColGroup0 && col < kColGroup0 + kGroups; }
    static bool isSceneColumn(int col) { return col >= kColScene0 && col < kColScene0 + kScenes; }

private:
    core::Services& m_s;
    core::Columnas mColumnas;
};

} // namespace orv::gw::dali
