#include "gateways/cerberus/cerberuslayout.h"

namespace orv::gw::cerberus {

using namespace shell::layoutcols;

namespace {

// "Cod" is hidden and never written, yet a column of the grid (the copy carries it).
constexpr ViewerColumn kCerberusColumns[] = {
    {1, col("CSX", 3000, kLeft, {}), Field::Dispositivo},
    {2, col("Cod", 0, kNotSet, {})},
    {3, col("Sector-DMS-ADF", 1600, kCentre, LangKey("IdentificadorSenyal")), Field::Referencia},
    {4, col(LangKey("Senyal"), 3200, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    datum(8, 800, kNotSet),
};

} // namespace

constexpr SignalLayout kCerberusLayout{.itemName = "CerberusMK7022",
                                       .gridColumns = 9,
                                       .colValue = 8,
                                       .colAddMB = 5,
                                       .colES = 6,
                                       .colAD = 7,
                                       .ownColumns = kCerberusColumns};

} // namespace orv::gw::cerberus
