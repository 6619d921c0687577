/*
 * Defines how the signal viewer lays out this type's signals: seven grid columns with the type's
 * own widths, the value in column 5 and the Modbus address in column 4, entries counted from zero,
 * and a light cyan colour for the communication error row.
 */
#include "gateways/lge/lgelayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::lge {

using namespace shell::layoutcols;

namespace {

constexpr auto kLgeColumns = acColumns({4000, 2200, 500, 800, 5500});
constexpr const char* kLgeStatus[] = {"Communication AC Error"};
// Matches on the signal's name, so it needs the exact text that kMap gives that row.
constexpr ColourRule kLgeColours[] = {{Field::Nombre, false, kLgeStatus, kLightCyan}};

} // namespace

constexpr SignalLayout kLgeLayout{.itemName = "LGE",
                                  .gridColumns = 7,
                                  .colValue = 5,
                                  .colAddMB = 4,
                                  .ownColumns = kLgeColumns,
                                  .initialRows = 1,
                                  .fromZero = true,
                                  .colours = kLgeColours};

} // namespace orv::gw::lge
