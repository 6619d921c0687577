#pragma once

#include <array>
#include <span>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Samsung NASA gateway's fixed Modbus register map: a communication error per outdoor
// unit, the addressing error, and a block of 25 registers per unit slot (with a second range
// for the hot-water and slave-chiller rows) whose rows depend on the unit's type.
namespace orv::gw::samnasa {

// The six access columns, by the unit types they serve.
enum class NasaColumn { IU, HE, AHU, ERV, ERVPlus, CHILLER };
inline constexpr int kNasaColumns = 6;

// One description row: address or formula, access per column ("-" where the row does not
// apply), signal name, values (UTF-8).
struct SamNasaMapRow {
    const char* addr;
    std::array<const char*, kNasaColumns> accessCode;
    const char* signal;
    const char* valueList;
};

// Rows 0..30: the outdoor units' communication error, the addressing error, the unit block.
std::span<const SamNasaMapRow, 31> samNasaMap();

// The access column of unit type `type` (1..8; 2, 3 and 7 share one); -1 for another number.
int samNasaColumn(int type);

// The register of unit block row k (2..30) of slot n (1..64).
int samNasaAddress(int slot, int row);

// The signal list of the saved configuration: the 16 outdoor-unit communication errors, the
// addressing error, then for each slot in use the rows its type has (rows 2 and 3 for a type
// outside 1..8).
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::samnasa
