#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The signal list of an M-Bus project: every active point of MBus.dat that belongs to the
// gateway itself or to a used meter, keyed by its Modbus register.
namespace orv::gw::mbus {

// Appends to the emptied table, from the saved files only. A row names a meter by the exact
// text of its number; the first row of a register keeps the key. A missing or unreadable data
// file (after its message) gives no entries.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::mbus
