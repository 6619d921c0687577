#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the object beside its register.
namespace orv::gw::bacnet {

extern const shell::SignalLayout kBacnetLayout;

} // namespace orv::gw::bacnet
