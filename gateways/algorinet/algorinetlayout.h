#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: type and identifier beside the register.
namespace orv::gw::algorinet {

extern const shell::SignalLayout kAlgorinetLayout;

} // namespace orv::gw::algorinet
