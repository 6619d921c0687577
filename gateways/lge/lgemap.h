#pragma once

#include <array>
#include <span>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The LG gateway's fixed Modbus register map: a block of 50 registers per unit index, of which
// the first 30 are described here; which of them a unit has depends on its type.
namespace orv::gw::lge {

// One description row: formula, access, access per type (AC, VENT, DX, AWHP; "-" where the row
// does not apply), data type, signal name, values (UTF-8).
struct LgeMapRow {
    const char* addr;
    const char* accessCode;
    std::array<const char*, 4> byType;
    const char* dataType;
    const char* signal;
    const char* valueList;
};

// Rows 0..29; row r is the register at offset r + 1 of a unit's block. Row 29 (the
// accumulated power) exists only with PDI.
std::span<const LgeMapRow, 30> lgeMap();

// The signal list of the saved configuration, from entry 0 on (as the viewer's LG layout reads
// it): for each slot in use, in slot order, the rows its type has. A type text other than the
// four gives no signals.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::lge
