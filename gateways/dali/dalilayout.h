#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: each ballast's status row, each group's level
// row and the two broadcast rows coloured.
namespace orv::gw::dali {

extern const shell::SignalLayout kDaliLayout;

} // namespace orv::gw::dali
