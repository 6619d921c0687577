#pragma once

#include "shell/signalviewer/signallayout.h"

// The signal viewer's layouts: the generic one and one constant per gateway type that shows its
// signals in columns of its own. A type's row function points its row at its constant.
namespace orv::shell {

struct GatewayType;

extern const SignalLayout kGenericLayout;
extern const SignalLayout kKnxLayout;
extern const SignalLayout kLonLayout;
extern const SignalLayout kBacnetLayout;
extern const SignalLayout kDaliLayout;
extern const SignalLayout kLgeLayout;
extern const SignalLayout kSamNasaLayout;
extern const SignalLayout kPanasonicMhiLayout; // Panasonic and MHI show their signals alike
extern const SignalLayout kMitsubishiG50Layout;
extern const SignalLayout kSamsungLayout;
extern const SignalLayout kEdpLayout;
extern const SignalLayout kCerberusLayout;
extern const SignalLayout kAlgorexPrnLayout;
extern const SignalLayout kAlgorinetLayout;
extern const SignalLayout kMbusLayout;
extern const SignalLayout kFidelioLayout;
extern const SignalLayout kAtersaLayout;
extern const SignalLayout kIecLayout;
extern const SignalLayout kEvsegeLayout;

// The layout of a type's row; the generic layout for a number without a row or a layout.
const SignalLayout& layoutOf(const GatewayType* row);

} // namespace orv::shell
