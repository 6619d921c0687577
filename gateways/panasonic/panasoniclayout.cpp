/*
 * Defines how the signal viewer lays out Panasonic signals: seven grid columns, the value in
 * column 5 and the Modbus address in column 4, using the shared narrow columns and Comm colours.
 */
#include "gateways/panasonic/panasoniclayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::panasonic {

using namespace shell::layoutcols;

constexpr SignalLayout kPanasonicLayout{.itemName = "Panasonic",
                                        .gridColumns = 7,
                                        .colValue = 5,
                                        .colAddMB = 4,
                                        .ownColumns = kAcNarrowColumns,
                                        .colours = kCommColours};

} // namespace orv::gw::panasonic
