/*
 * Sets how the signal viewer shows Samsung NASA signals: five own column widths through acColumns,
 * and a light cyan colour rule on the name field for "Communication Status" rows.
 */
#include "gateways/samnasa/samnasalayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::samnasa {

using namespace shell::layoutcols;

namespace {

constexpr auto kSamNasaColumns = acColumns({4000, 2200, 500, 800, 7500});
constexpr const char* kSamNasaStatus[] = {"Communication Status"};
constexpr ColourRule kSamNasaColours[] = {{Field::Nombre, false, kSamNasaStatus, kLightCyan}};

} // namespace

// A seven-column grid, with the value in column 5 and the Modbus address in column 4.
constexpr SignalLayout kSamNasaLayout{.itemName = "SamNASA",
                                      .gridColumns = 7,
                                      .colValue = 5,
                                      .colAddMB = 4,
                                      .ownColumns = kSamNasaColumns,
                                      .colours = kSamNasaColours};

} // namespace orv::gw::samnasa
