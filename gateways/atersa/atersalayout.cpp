/*
 * Defines how the signal viewer shows Atersa signals: five captioned columns bound to signal
 * fields, plus a value column, on an eight-column grid with the value in column 7, the Modbus
 * address in column 6 and the kAddMB1Colours colour set.
 */
#include "gateways/atersa/atersalayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::atersa {

using namespace shell::layoutcols;

namespace {

// Each entry pairs a grid column number with its caption and a signal field; datum fills column 7,
// the one colValue names below.
constexpr ViewerColumn kAtersaColumns[] = {
    {1, col("Device", 900, kLeft, LangKey("NMaquinaPertenecenSenyales")), Field::Dispositivo},
    {2, col(LangKey("Senyal"), 3500, kLeft, LangKey("A97")), Field::Nombre},
    {3, col("Values description", 2200, kLeft, LangKey("A99")), Field::Atributo1},
    {4, col("RW", 500, kCentre, LangKey("A96")), Field::Referencia},
    {5, col("Coding of data", 1400, kCentre, "Binary data representation"), Field::Atributo2},
    datum(7, 1000, kCentre),
};

} // namespace

constexpr SignalLayout kAtersaLayout{.itemName = "Atersa",
                                     .gridColumns = 8,
                                     .colValue = 7,
                                     .colAddMB = 6,
                                     .ownColumns = kAtersaColumns,
                                     .colours = kAddMB1Colours};

} // namespace orv::gw::atersa
