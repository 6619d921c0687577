#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the point's KNX side beside its register.
namespace orv::gw::knx {

extern const shell::SignalLayout kKnxLayout;

} // namespace orv::gw::knx
