#include "gateways/algorexprn/algorexprnlayout.h"

namespace orv::gw::algorexprn {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kAlgorexPrnColumns[] = {
    {1, col(LangKey("Tipo"), 1000, kLeft, "1-Data"), Campo::Dispositivo},
    {2, col("Area-Section-Zone-Elem", 2000, kCentre, "Id"), Campo::Referencia},
    {3, col(LangKey("Senyal"), 2300, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(7, 800, kRight),
};

} // namespace

constexpr SignalLayout kAlgorexPrnLayout{.nombre = "AlgorexPrn",
                                         .columnas = 8,
                                         .colDato = 7,
                                         .colAddMB = 4,
                                         .colES = 5,
                                         .colAD = 6,
                                         .propias = kAlgorexPrnColumns,
                                         .colCharSet = 3};

} // namespace orv::gw::algorexprn
