#pragma once

#include <QString>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// What the fixed register maps of the DE gas detection and ADAM gateways share: a panel of
// 4 zones, each with 16 detectors and 4 groups.
namespace orv::gw {

inline constexpr int kGasZones = 4;
inline constexpr int kGasDetectors = 16;
inline constexpr int kGasGroups = 4;

// "Zone " + z.
QString gasZone(int z);

// Starts the map of type `protocol` afresh: the type's settings file chosen, the table emptied
// and sized for `entries`, entry 1 the communication-error register 1.
void beginGasMap(core::Services& services, shell::SignalTable& table, int protocol, int entries);

// Appends one entry, name and register only, with its key.
void addGasSignal(shell::SignalTable& table, const QString& name, int address);

// Appends the value, state and gas type of every detector (from 101, 201 and 301) and the
// state of every group (from 401), zone by zone.
void addGasDetectorsAndGroups(shell::SignalTable& table);

} // namespace orv::gw
