/*
 * Describes how the signal viewer shows KNX points: each entry pairs a viewer column with its
 * caption, width, alignment, tooltip and the signal field it shows, and the layout adds the item
 * name, grid size and value column.
 */
#include "gateways/knx/knxlayout.h"

#include "gateways/common/modbusaccess.h"

namespace orv::gw::knx {

using namespace shell::layoutcols;

namespace {

constexpr ViewerColumn kKnxColumns[] = {
    {1, col(LangKey("Senyal"), 2000, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    {2, col("EIS", 1600, kLeft, LangKey("EIB9")), Field::Referencia},
    {3, col(LangKey("EIB42"), 800, kLeft, LangKey("EIB10")), Field::Dispositivo},
    {4, col(LangKey("EIB41"), 1600, kLeft, LangKey("EIB11")), Field::Atributo1},
    {5, col("RWTU", 700, kLeft, "Flags RWTU"), Field::Atributo2},
    {6, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Field::Formato},
    {8, itemList("R/W", 600, kLeft, LangKey("A136"), kAccesoR_RW_W), Field::ES, FormaCelda::Lista},
    datum(9, 800, kRight),
};

} // namespace

// Column 7 has no entry of its own because it is colAddMB, the Modbus register column; column 9
// carries the value.
constexpr SignalLayout kKnxLayout{.itemName = "KNX", .gridColumns = 10, .colValue = 9, .colAddMB = 7, .ownColumns = kKnxColumns};

} // namespace orv::gw::knx
