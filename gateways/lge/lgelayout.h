#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the air-conditioning columns, listed from entry
// 0, the communication error row coloured.
namespace orv::gw::lge {

extern const shell::SignalLayout kLgeLayout;

} // namespace orv::gw::lge
