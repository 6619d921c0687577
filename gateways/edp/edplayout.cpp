/*
 * Describes how the signal viewer lays out EDP signals: five own columns tied to the point fields
 * that fill them, plus a data column, in a nine-column grid whose value, address and E/S columns
 * are 8, 6 and 7.
 */
#include "gateways/edp/edplayout.h"

namespace orv::gw::edp {

using namespace shell::layoutcols;

namespace {

constexpr ViewerColumn kEdpColumns[] = {
    {1, col("Panel", 800, kCentre, "Panel number"), Field::Dispositivo},
    {2, col("Zona/Ctrl/Loop", 1200, kCentre, "Zone, Control group or Loop number"), Field::Atributo2},
    {3, col(LangKey("Detector"), 800, kCentre, LangKey("NDetectorDentroZona")), Field::Referencia},
    {4, col("EDP type", 800, kCentre, "EDP type"), Field::Atributo1},
    {5, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    datum(8, 800, kNotSet),
};

} // namespace

constexpr SignalLayout kEdpLayout{
    .itemName = "EDP", .gridColumns = 9, .colValue = 8, .colAddMB = 6, .colES = 7, .ownColumns = kEdpColumns};

} // namespace orv::gw::edp
