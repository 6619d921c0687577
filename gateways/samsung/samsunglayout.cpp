/*
 * Defines how the signal viewer shows Samsung signals: seven grid columns with the value in column
 * 5 and the Modbus address in column 4, the shared narrow AC columns, and colouring by signal
 * name.
 */
#include "gateways/samsung/samsunglayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::samsung {

using namespace shell::layoutcols;

namespace {

constexpr const char* kSamsungIndoor[] = {"Present"};
constexpr const char* kSamsungOutdoor[] = {"MIM Present"};
// Rows named "Present" (indoor units) are light cyan, and rows named "MIM Present" light yellow.
constexpr ColourRule kSamsungColours[] = {
    {Field::Nombre, false, kSamsungIndoor, kLightCyan},
    {Field::Nombre, false, kSamsungOutdoor, kLightYellow},
};

} // namespace

constexpr SignalLayout kSamsungLayout{.itemName = "Samsung",
                                      .gridColumns = 7,
                                      .colValue = 5,
                                      .colAddMB = 4,
                                      .ownColumns = kAcNarrowColumns,
                                      .colours = kSamsungColours};

} // namespace orv::gw::samsung
