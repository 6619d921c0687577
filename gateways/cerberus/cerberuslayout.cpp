#include "gateways/cerberus/cerberuslayout.h"

namespace orv::gw::cerberus {

using namespace shell::layoutcols;

namespace {

// "Cod" is hidden and never written, yet a column of the grid (the copy carries it).
constexpr ColumnaVisor kCerberusColumns[] = {
    {1, col("CSX", 3000, kLeft, {}), Campo::Dispositivo},
    {2, col("Cod", 0, kNotSet, {})},
    {3, col("Sector-DMS-ADF", 1600, kCentre, LangKey("IdentificadorSenyal")), Campo::Referencia},
    {4, col(LangKey("Senyal"), 3200, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(8, 800, kNotSet),
};

} // namespace

constexpr SignalLayout kCerberusLayout{
    .nombre = "CerberusMK7022", .columnas = 9, .colDato = 8, .colAddMB = 5, .colES = 6, .colAD = 7, .propias = kCerberusColumns};

} // namespace orv::gw::cerberus
