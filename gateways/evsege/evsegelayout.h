#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: access, address, value and register; the status
// rows coloured by address.
namespace orv::gw::evsege {

extern const shell::SignalLayout kEvsegeLayout;

} // namespace orv::gw::evsege
