#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the narrow air-conditioning columns, the rows of
// the Comm registers coloured (as Panasonic shows its own).
namespace orv::gw::mhi {

extern const shell::SignalLayout kMhiLayout;

} // namespace orv::gw::mhi
