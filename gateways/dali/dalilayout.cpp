/*
 * Defines how the signal viewer shows DALI signals: a six-column grid with the Modbus address in
 * column 4 and the value in column 5, three own columns, and background colours picked by a
 * signal's code.
 */
#include "gateways/dali/dalilayout.h"

namespace orv::gw::dali {

using namespace shell::layoutcols;

namespace {

constexpr const char* kCode1[] = {"1"};
constexpr const char* kCode2[] = {"2"};
constexpr const char* kCode3[] = {"3"};
// Each rule matches the Codigo field against a one-entry list, so codes 1, 2 and 3 each get their
// own colour.
constexpr ColourRule kDaliColours[] = {
    {Field::Codigo, false, kCode1, kLightCyan},
    {Field::Codigo, false, kCode2, kLightYellow},
    {Field::Codigo, false, kCode3, kLightOrange},
};
// Column 5's datum must agree with colValue below, or the value would show in the wrong column.
constexpr ViewerColumn kDaliColumns[] = {
    {1, col("Values description", 5000, kLeft, LangKey("A99")), Field::Nombre},
    {2, col(LangKey("Senyal"), 2200, kLeft, LangKey("A97")), Field::Atributo1},
    {3, col("RW", 500, kCentre, LangKey("A96")), Field::Referencia},
    datum(5, 1000, kCentre),
};

} // namespace

constexpr SignalLayout kDaliLayout{.itemName = "DALI",
                                   .gridColumns = 6,
                                   .colValue = 5,
                                   .colAddMB = 4,
                                   .ownColumns = kDaliColumns,
                                   .initialRows = 1,
                                   .colours = kDaliColours};

} // namespace orv::gw::dali
