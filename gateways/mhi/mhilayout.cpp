/*
 * Sets the viewer layout: seven grid columns, the value in column 5 and the Modbus address in
 * column 4.
 */
#include "gateways/mhi/mhilayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::mhi {

using namespace shell::layoutcols;

constexpr SignalLayout kMhiLayout{
    .itemName = "MHI", .gridColumns = 7, .colValue = 5, .colAddMB = 4, .ownColumns = kAcNarrowColumns, .colours = kCommColours};

} // namespace orv::gw::mhi
