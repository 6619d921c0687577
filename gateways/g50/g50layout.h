#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: unit, register, access, value and the values'
// description; no row coloured.
namespace orv::gw::g50 {

extern const shell::SignalLayout kMitsubishiG50Layout;

} // namespace orv::gw::g50
