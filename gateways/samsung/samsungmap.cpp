/*
 * Holds the Samsung register map as three fixed tables of description rows (indoor unit, MIM,
 * general) and expands them into concrete signals. The form displays the 28 rows joined in table
 * order. Carga_Senyales reads the saved project settings and collects the active units and their
 * distinct MIMs. It then adds one signal per register, each with its computed Modbus address and a
 * device label. The constants used for that arithmetic must agree with the formulas printed in the
 * tables.
 */
#include "gateways/samsung/samsungmap.h"

#include "core/services.h"
#include "core/settings.h"
#include "gateways/samsung/samsung.h"
#include "shell/model/signaltable.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace orv::gw::samsung {

namespace {

// These formulas are display text only; the addresses are computed in Carga_Senyales.
#define SAMSUNG_IU "1 + ( ( IndoorUnit[1..128] - 1  )  * 14 ) + "
#define SAMSUNG_MIM " 1793 + ( OutdoorUnit[0..15] x 9 ) + "

// Row 0 is the fixed register 1. Rows 1..14 are the offsets 1..14 within a unit's 14-register
// block.
constexpr SamsungMapRow kIndoorMap[] = {
    {"1", "R", "Communication error", "0-No error, 1-Error"},
    {SAMSUNG_IU "1", "R", "Present", "0-Not present, 1-Present"},
    {SAMSUNG_IU "2", "R", "K2 Switch Off", "0-K2 On, 1-K2 Off (READY)"},
    {SAMSUNG_IU "3", "RW", "On/Off", "0-Off, 1-On"},
    {SAMSUNG_IU "4", "RW", "Mode", "0-Cool, 1-Heat, 2-Dry, 3-Fan, 4-Auto (ERV: 0-Heat Exchange, 1-Bypass, 3-Sleep, 4-Auto)"},
    {SAMSUNG_IU "5", "R", "Mode when Auto", "0-Auto cooling, 1-Auto heating"},
    {SAMSUNG_IU "6", "RW", "Setpoint temperature", "Celsius value, 16 to 30"},
    {SAMSUNG_IU "7", "R", "Ambient temperature", "Celsius value -55 to 200"},
    {SAMSUNG_IU "8", "RW", "Fan direction", "0-Stop, 1-Up/Down, 2-Left/Right, 3-Both"},
    {SAMSUNG_IU "9", "RW", "Fan speed", "0-Auto, 1-Low, 2-Middle, 3-High"},
    {SAMSUNG_IU "10", "RW", "Remote Control", "0-Enabled, 1-Disabled"},
    {SAMSUNG_IU "11", "R", "Filter alarm", "0-Normal, 1-Alarm"},
    {SAMSUNG_IU "12", "R", "Error code", "0-No error, X-Error (100 to 999)"},
    {SAMSUNG_IU "13", "RW", "Filter reset", "1-Filter reset"},
    {SAMSUNG_IU "14", "RW", "Last command execution", "0-Ok, 1-Fail"},
};

constexpr SamsungMapRow kMimMap[] = {
    {SAMSUNG_MIM "1", "R", "MIM Present", "0-Not present, 1-Present"},
    {SAMSUNG_MIM "2", "R", "MIM Ready", "0-Not ready, 1-Ready"},
    {SAMSUNG_MIM "3", "R", "Outdoor unit Compressor status", "0-Off, 1-On"},
    {SAMSUNG_MIM "4", "R", "Outdoor unit Discharge temperature", "Celsius value 0\u00BAC to 255"},
    {SAMSUNG_MIM "5", "R", "Outdoor unit CondOut temperature", "Celsius value -55 to 200"},
    {SAMSUNG_MIM "6", "R", "Outdoor unit Oil temperature", "Celsius value -55 to 200"},
    {SAMSUNG_MIM "7", "R", "Outdoor unit Suction temperature", "Celsius value -55 to 200"},
    {SAMSUNG_MIM "8", "R", "Outdoor unit Exterior temperature", "Celsius value -55 to 200"},
    {SAMSUNG_MIM "9", "R", "Outdoor unit Error code", "0-No error, X-Error"},
};

#undef SAMSUNG_IU
#undef SAMSUNG_MIM

// Row 0 is the fixed register 1938. Rows 1..3 describe the presence grid and the two address
// registers per unit.
constexpr SamsungMapRow kGeneralMap[] = {
    {"1938", "R", "Doing tracking", "0-Polling, 1-Tracking"},
    {" 1939 + ( MIM[0..15] x 64 ) + AC[0..63]", "R", "MIM-AC Present in system", "0-Not Present, 1-Present"},
    {" 2963 + ( ( IndoorUnit[1..128] - 1 ) x 2 )", "R", "MIM of Indoor Unit", "0..15"},
    {" 2964 + ( ( IndoorUnit[1..128] - 1 ) x 2 )", "R", "AC of Indoor Unit", "0..63"},
};

// Address bases matching the table formulas: 1793 for MIM blocks, 1939 for the 16 x 64 presence
// flags, 2963 for the per-unit MIM and AC registers.
constexpr int kMims = 16;
constexpr int kAcs = 64;
constexpr int kMimBase = 1793;
constexpr int kPresenceBase = 1939;
constexpr int kUnitAddressBase = 2963;

// Zero-pads to two digits, so 3 becomes "03". Numbers with more digits are shown whole.
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// An active slot with its stored MIM, AC and name.
struct UsedUnit {
    int n;
    int mim;
    int ac;
    QString name;
};

} // namespace

std::span<const SamsungMapRow, 15> samsungMapaIU()
{
    return kIndoorMap;
}

std::span<const SamsungMapRow, 9> samsungMapaMIM()
{
    return kMimMap;
}

std::span<const SamsungMapRow, 4> samsungMapaGeneral()
{
    return kGeneralMap;
}

// The three tables hold 15 + 9 + 4 rows, which fills the 28 entries exactly in indoor, MIM,
// general order.
std::array<SamsungMapRow, 28> samsungMapRows()
{
    std::array<SamsungMapRow, 28> rows{};
    std::size_t i = 0;
    for (const std::span<const SamsungMapRow> table :
         {std::span<const SamsungMapRow>(kIndoorMap), std::span<const SamsungMapRow>(kMimMap),
          std::span<const SamsungMapRow>(kGeneralMap)}) {
        for (const SamsungMapRow& r : table)
            rows[i++] = r;
    }
    return rows;
}

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    // The list follows the saved settings, never the open form.
    s.project.FicheroConfProyecto = s.protocols.NombreProtocolo(kSamsung);
    const QString section = s.project.FicheroConfProyecto;
    const core::IniValues v = s.settings.projectValues(section);
    std::vector<UsedUnit> units;
    std::vector<int> mims; // distinct, in order of first use
    // A slot counts only when its Active key reads non-zero; a missing key counts as 0.
    for (int n = 1; n <= kSamsungUnits; ++n) {
        const QString d = QStringLiteral("D%1-").arg(n);
        if (v.readInt(section, d + QStringLiteral("Active"), 0) == 0)
            continue;
        UsedUnit u{n, v.readInt(section, d + QStringLiteral("MIM"), 0), v.readInt(section, d + QStringLiteral("AC"), 0),
                   v.read(section, d + QStringLiteral("Name"), QString())};
        // Keeps each MIM once, in order of first use, so a MIM shared by several units gets one
        // block.
        if (std::find(mims.begin(), mims.end(), u.mim) == mims.end())
            mims.push_back(u.mim);
        units.push_back(std::move(u));
    }
    // 16 per unit (14 block registers plus its MIM and AC registers), 9 per distinct MIM, and 1026
    // for the two fixed registers and the 1024 presence flags. Example: 3 units on 2 MIMs give 48
    // + 18 + 1026 = 1092.
    const int count = 16 * static_cast<int>(units.size()) + 9 * static_cast<int>(mims.size()) + 1026;
    table.reserve(table.NumSenyales() + count);

    // Copies a description row into a signal with the given address and device label.
    const auto add = [&table](const SamsungMapRow& row, int address, QString device) {
        shell::RegSenyal e;
        e.Nombre = QString::fromUtf8(row.signal);
        e.Referencia = QString::fromLatin1(row.accessCode);
        e.Formato = QString::fromUtf8(row.valueList);
        e.Dispositivo = std::move(device);
        e.AddMB = address;
        table.addWithKey(std::move(e));
    };
    add(kIndoorMap[0], 1, QString());
    add(kGeneralMap[0], 1938, QString());
    // Example: unit 2, k = 1 gives (2 - 1) * 14 + 1 + 1 = 16, as the formula 1 + ((2 - 1) * 14) +
    // 1 does.
    for (const UsedUnit& u : units) {
        const QString device = QStringLiteral("MIM ") + two(u.mim) + QStringLiteral(" - AC ") + two(u.ac)
                               + QStringLiteral(" - IU ") + QString::number(u.n) + QLatin1Char(' ') + u.name;
        for (int k = 1; k <= 14; ++k)
            add(kIndoorMap[k], (u.n - 1) * 14 + 1 + k, device);
    }
    // Example: MIM 3, k = 1 gives 3 * 9 + 1793 + 1 = 1821.
    for (const int mim : mims) {
        const QString device = QStringLiteral("MIM ") + QString::number(mim);
        for (int k = 1; k <= 9; ++k) {
            // A hand-edited MIM far outside 0..15 gives an address no register has: 0.
            const std::int64_t address = std::int64_t{mim} * 9 + kMimBase + k;
            const bool fits = address >= std::numeric_limits<int>::min() && address <= std::numeric_limits<int>::max();
            add(kMimMap[k - 1], fits ? static_cast<int>(address) : 0, device);
        }
    }
    // The gateway reports the presence and readiness of every MIM; those of the MIMs no unit
    // uses are taken in by entry 0 rather than reported as unknown.
    for (int mim = 0; mim < kMims; ++mim) {
        for (int k = 1; k <= 2; ++k)
            table.addKey(shell::SignalTable::keyValue(mim * 9 + kMimBase + k), 0);
    }
    // Example: MIM 2, AC 5 gives 1939 + 2 * 64 + 5 = 2072.
    for (int mim = 0; mim < kMims; ++mim) {
        for (int ac = 0; ac < kAcs; ++ac)
            add(kGeneralMap[1], kPresenceBase + mim * kAcs + ac,
                QStringLiteral("MIM ") + two(mim) + QStringLiteral(" - AC ") + two(ac));
    }
    // Example: unit 3 gives 2963 + 4 = 2967 for its MIM and 2968 for its AC.
    for (const UsedUnit& u : units) {
        for (int k = 2; k <= 3; ++k)
            add(kGeneralMap[k], kUnitAddressBase + (u.n - 1) * 2 + (k - 2), QStringLiteral("IU ") + QString::number(u.n));
    }
}

} // namespace orv::gw::samsung
