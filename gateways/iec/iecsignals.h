#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The signal list of an IEC project: the register map file repeated for every polled meter.
namespace orv::gw::iec {

// Appends to the emptied table, from the saved settings and IEC8705102.dat, one entry per map
// row for each polled meter (PORT B's slots first), keyed by the meter's slave and the row's
// address; a missing map (after its message) gives no entries.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::iec
