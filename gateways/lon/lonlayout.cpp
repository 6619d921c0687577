/*
 * Defines how the signal viewer lays out LON signals: each own column pairs a viewer column with
 * the signal field it shows, and the layout record puts them in a ten-column grid.
 */
#include "gateways/lon/lonlayout.h"

#include "gateways/common/modbusaccess.h"

namespace orv::gw::lon {

using namespace shell::layoutcols;

namespace {

constexpr ViewerColumn kLonColumns[] = {
    {1, col(LangKey("Disp"), 500, kRight, LangKey("NMaquinaPertenecenSenyales")), Field::Dispositivo},
    {2, col("SNVT", 500, kCentre, "SNVT standard Id"), Field::Codigo},
    {3, col("SNVT name", 2200, kLeft, "SNVT name (use-right-click menu)"), Field::Referencia},
    {4, col("RW", 400, kLeft, "Read, Write, Read/Write access to NV. (nv outputs only can be read)"), Field::Atributo1},
    {5, col(LangKey("Senyal"), 2000, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    {6, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Field::Atributo2},
    {8, itemList("R/W", 600, kLeft, LangKey("A136"), kAccesoR_RW_W), Field::ES, FormaCelda::Lista},
    datum(9, 800, kRight),
};

} // namespace

// No own column uses 7, the column colAddMB names, and the datum entry fills column 9, the one
// colValue names.
constexpr SignalLayout kLonLayout{.itemName = "LON", .gridColumns = 10, .colValue = 9, .colAddMB = 7, .ownColumns = kLonColumns};

} // namespace orv::gw::lon
