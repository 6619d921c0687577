#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the meter, its data record and its register
// beside the Modbus address.
namespace orv::gw::mbus {

extern const shell::SignalLayout kMbusLayout;

} // namespace orv::gw::mbus
