#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: device, register, values, access, coding and
// slave; the row of address 1 coloured.
namespace orv::gw::iec {

extern const shell::SignalLayout kIecLayout;

} // namespace orv::gw::iec
