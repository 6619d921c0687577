#pragma once

namespace orv::core {
class Services;
}

namespace orv::shell {
class SignalTable;
}

namespace orv::gw::dali {

// The DALI gateway's fixed Modbus map: 294 registers for 64 ballasts, 16 groups and the
// broadcast, whatever the project holds; register n is entry n, keyed "VA" + n in five digits.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::dali
