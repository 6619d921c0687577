#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the air-conditioning columns, the communication
// status row coloured.
namespace orv::gw::samnasa {

extern const shell::SignalLayout kSamNasaLayout;

} // namespace orv::gw::samnasa
