/*
 * Describes how the signal viewer lays out M-Bus signals: four own columns, each tied to a viewer
 * field, plus a datum column, in a nine-column grid.
 */
#include "gateways/mbus/mbuslayout.h"

namespace orv::gw::mbus {

using namespace shell::layoutcols;

namespace {

constexpr ViewerColumn kMbusColumns[] = {
    {1, col(LangKey("Dispositivo"), 750, kNotSet, LangKey("NElementoPertenecenSenyales")), Field::Dispositivo},
    {2, col("Cod", 2000, kLeft, LangKey("DataRegNumDev")), Field::Referencia},
    {3, col("Reg", 700, kRight, LangKey("TipoDeDato")), Field::Codigo},
    {4, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    datum(8, 800, kNotSet),
};

} // namespace

// Column 8 is both the datum column and the value column.
constexpr SignalLayout kMbusLayout{
    .itemName = "MBus", .gridColumns = 9, .colValue = 8, .colAddMB = 5, .colES = 6, .colAD = 7, .ownColumns = kMbusColumns};

} // namespace orv::gw::mbus
