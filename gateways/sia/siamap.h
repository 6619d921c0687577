#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The SIA gateway's fixed Modbus register map as the signal list shows it.
namespace orv::gw::sia {

inline constexpr int kSiaSignals = 2675;

// Appends the 13 blocks of the map in order, keyed "VA" + address; the same list for every SIA
// configuration, whatever its settings.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::sia
