/*
 * Defines how the signal viewer lays out this type. It has six named columns, each bound to a
 * signal field, plus a datum column at grid column 8, in a nine-column grid. No column of this
 * list is numbered 7.
 */
#include "gateways/iec/ieclayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::iec {

using namespace shell::layoutcols;

namespace {

constexpr ViewerColumn kIecColumns[] = {
    {1, col("Device", 1500, kLeft, LangKey("NMaquinaPertenecenSenyales")), Field::Dispositivo},
    {2, col(LangKey("Senyal"), 3000, kLeft, LangKey("A97")), Field::Nombre},
    {3, col("Values description", 2200, kLeft, LangKey("A99")), Field::Atributo1},
    {4, col("RW", 500, kCentre, LangKey("A96")), Field::Referencia},
    {5, col("Coding of data", 1400, kCentre, "Binary data representation"), Field::Atributo2},
    {6, col("Slave", 600, kCentre, "ModBus Slave"), Field::Slave},
    datum(8, 1000, kCentre),
};

} // namespace

// The value is read from the datum column 8, and the Modbus address from grid column 7.
constexpr SignalLayout kIecLayout{.itemName = "IEC8705102",
                                  .gridColumns = 9,
                                  .colValue = 8,
                                  .colAddMB = 7,
                                  .ownColumns = kIecColumns,
                                  .initialRows = 1,
                                  .colours = kAddMB1Colours};

} // namespace orv::gw::iec
