#pragma once

#include <array>
#include <span>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Samsung gateway's fixed Modbus register map: 14 registers per indoor unit, 9 per MIM
// card, the presence of every MIM-AC pair and a few general registers. The form shows its
// description rows; the signal list expands them for the units in use.
namespace orv::gw::samsung {

// One description row: address or address formula, access, signal name, values (UTF-8).
struct SamsungMapRow {
    const char* addr;
    const char* accessCode;
    const char* signal;
    const char* valueList;
};

// Row 0 the communication error, rows 1..14 the indoor unit's block.
std::span<const SamsungMapRow, 15> samsungMapaIU();
// Rows 1..9 of the MIM block, as index 0..8.
std::span<const SamsungMapRow, 9> samsungMapaMIM();
// The tracking flag and the three families that are not per-unit blocks.
std::span<const SamsungMapRow, 4> samsungMapaGeneral();

// The 28 rows the form's points tab shows, in its order: indoor unit, MIM, general.
std::array<SamsungMapRow, 28> samsungMapRows();

// The signal list of the saved configuration: the communication error, the tracking flag,
// 14 entries per unit in use, 9 per distinct MIM (in order of first use), the 1024 MIM-AC
// presence flags, then the MIM and AC registers of each unit. The "MIM Present" and
// "MIM Ready" keys of the MIMs no unit uses lead to entry 0, so their values are taken in
// and kept out of the list.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::samsung
