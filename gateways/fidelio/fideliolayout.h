#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: type, name, room and format beside the register;
// the point table's R/W list, without direction 1.
namespace orv::gw::fidelio {

extern const shell::SignalLayout kFidelioLayout;

} // namespace orv::gw::fidelio
