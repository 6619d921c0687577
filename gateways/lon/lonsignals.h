#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The signal list of a LonWorks project, from its saved LON.ini and LON.dat: one entry per
// active point of a device in use, keyed by its Modbus register.
namespace orv::gw::lon {

// Appends to the emptied table in file order. Nothing is listed while no device is in use (the
// gateway's own rows join only then); the device count is read as the form reads it, at most 128,
// and a line the form's table leaves out gives no signal. The first point of a register keeps its
// key. A missing or unreadable data file (after its message) gives no entries.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::lon
