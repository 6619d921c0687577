#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the narrow air-conditioning columns, the rows of
// the Comm registers coloured (as MHI shows its own).
namespace orv::gw::panasonic {

extern const shell::SignalLayout kPanasonicLayout;

} // namespace orv::gw::panasonic
