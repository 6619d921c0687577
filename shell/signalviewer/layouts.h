#pragma once

#include "shell/signalviewer/signallayout.h"

// The signal viewer's generic layout, and the layout a type's row names. A type that shows its
// signals in columns of its own keeps its layout in its own folder and points its row at it.
namespace orv::shell {

struct GatewayType;

extern const SignalLayout kGenericLayout;

// The layout of a type's row; the generic layout for a number without a row or a layout.
const SignalLayout& layoutOf(const GatewayType* row);

} // namespace orv::shell
