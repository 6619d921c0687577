#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: device, register, values, access and coding; the
// row of address 1 coloured.
namespace orv::gw::atersa {

extern const shell::SignalLayout kAtersaLayout;

} // namespace orv::gw::atersa
