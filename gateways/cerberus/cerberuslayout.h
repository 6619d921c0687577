#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the CSX line and the identifier beside the
// register.
namespace orv::gw::cerberus {

extern const shell::SignalLayout kCerberusLayout;

} // namespace orv::gw::cerberus
