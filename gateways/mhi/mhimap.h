#pragma once

#include <QString>
#include <array>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The MHI gateway's fixed Modbus map: 14 used registers in each indoor unit's block of 20
// (unit u owns u x 20 + 1 .. u x 20 + 20) and six general registers at 2995..3000, and the
// signal list made from it for the ticked units.
namespace orv::gw::mhi {

inline constexpr int kMhi = 89;
inline constexpr int kMhiUnits = 128;
inline constexpr int kMhiUnitRows = 14;
inline constexpr int kMhiGeneralRows = 6;
inline constexpr int kMhiGeneralFirst = 2995;

// One row of the map as the grid shows it and the signal list takes it.
struct MhiMapRow {
    QString addr;       // the formula text of a unit row, the register number of a general one
    QString accessCode; // "R", "W" or "RW"
    QString descriptionText;
    QString valueList;
};

struct MhiMap {
    std::array<MhiMapRow, kMhiUnitRows> unitNo;
    std::array<MhiMapRow, kMhiGeneralRows> general;
};

// Carga_MapaRegistros: the map, built on first use and the same object for the rest of the run.
const MhiMap& mhiMap();

// The three-digit address of a unit as the list and the signal list show it ("007").
QString mhiUnitAddress(int unit);

// Carga_Senyales: the six general entries, then the 14 of each ticked unit below the limit
// that [MHI] GatewayVersion names (128 when missing), in ascending unit order.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::mhi
