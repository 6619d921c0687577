#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: the narrow air-conditioning columns, the indoor
// and outdoor units' presence rows coloured.
namespace orv::gw::samsung {

extern const shell::SignalLayout kSamsungLayout;

} // namespace orv::gw::samsung
