#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: panel, zone, detector and EDP type beside the
// register.
namespace orv::gw::edp {

extern const shell::SignalLayout kEdpLayout;

} // namespace orv::gw::edp
