#include "gateways/edp/edplayout.h"

namespace orv::gw::edp {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kEdpColumns[] = {
    {1, col("Panel", 800, kCentre, "Panel number"), Campo::Dispositivo},
    {2, col("Zona/Ctrl/Loop", 1200, kCentre, "Zone, Control group or Loop number"), Campo::Atributo2},
    {3, col(LangKey("Detector"), 800, kCentre, LangKey("NDetectorDentroZona")), Campo::Referencia},
    {4, col("EDP type", 800, kCentre, "EDP type"), Campo::Atributo1},
    {5, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(8, 800, kNotSet),
};

} // namespace

constexpr SignalLayout kEdpLayout{
    .nombre = "EDP", .columnas = 9, .colDato = 8, .colAddMB = 6, .colES = 7, .propias = kEdpColumns};

} // namespace orv::gw::edp
