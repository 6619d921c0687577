#pragma once

#include "shell/signalviewer/signallayout.h"

// The signal viewer's layouts: the generic one and one constant per gateway type that shows its
// signals in columns of its own. A type's row function points its row at its constant.
namespace orv::shell {

struct GatewayType;

extern const SignalLayout kGenericLayout;
extern const SignalLayout kKnxLayout;

// The layout of a type's row; the generic layout for a number without a row or a layout.
const SignalLayout& layoutOf(const GatewayType* row);

} // namespace orv::shell
