#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the NV beside its register.
namespace orv::gw::lon {

extern const shell::SignalLayout kLonLayout;

} // namespace orv::gw::lon
