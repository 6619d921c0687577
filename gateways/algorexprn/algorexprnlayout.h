#pragma once

#include "shell/signalviewer/signallayout.h"

// How the signal viewer shows this type's signals: type and identifier beside the register; the
// names aligned by the table's character set.
namespace orv::gw::algorexprn {

extern const shell::SignalLayout kAlgorexPrnLayout;

} // namespace orv::gw::algorexprn
