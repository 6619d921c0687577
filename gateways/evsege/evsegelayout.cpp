/*
 * Defines the signal viewer layout for EVSEGE. It puts three columns of its own on a five-column
 * grid, with the value in column 3 and the Modbus address in column 2. Rows whose AddMB matches an
 * entry of kEvseStatus are painted light cyan.
 */
#include "gateways/evsege/evsegelayout.h"

namespace orv::gw::evsege {

using namespace shell::layoutcols;

namespace {

constexpr ViewerColumn kEvseColumns[] = {
    {1, col("RW", 500, kCentre, LangKey("A96")), Field::Referencia},
    datum(3, 1000, kCentre),
    {4, col(LangKey("Senyal"), 6500, kLeft, LangKey("A97")), Field::Nombre},
};
constexpr const char* kEvseStatus[] = {"1", "25", "65", "73", "79", "85"};
constexpr ColourRule kEvseColours[] = {{Field::AddMB, false, kEvseStatus, kLightCyan}};

} // namespace

constexpr SignalLayout kEvsegeLayout{
    .itemName = "EVSEGE", .gridColumns = 5, .colValue = 3, .colAddMB = 2, .ownColumns = kEvseColumns, .colours = kEvseColours};

} // namespace orv::gw::evsege
