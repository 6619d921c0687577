/*
 * Tells the signal viewer how to show this gateway's signals: type, four-part identifier and name
 * columns beside the value, and where the register, E/S, A/D and character-set columns lie in the
 * viewer's eight-column grid.
 */
#include "gateways/algorexprn/algorexprnlayout.h"

namespace orv::gw::algorexprn {

using namespace shell::layoutcols;

namespace {

// The column numbers here are the viewer's own, not the points table's.
constexpr ViewerColumn kAlgorexPrnColumns[] = {
    {1, col(LangKey("Tipo"), 1000, kLeft, "1-Data"), Field::Dispositivo},
    {2, col("Area-Section-Zone-Elem", 2000, kCentre, "Id"), Field::Referencia},
    {3, col(LangKey("Senyal"), 2300, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    datum(7, 800, kRight),
};

} // namespace

constexpr SignalLayout kAlgorexPrnLayout{.itemName = "AlgorexPrn",
                                         .gridColumns = 8,
                                         .colValue = 7,
                                         .colAddMB = 4,
                                         .colES = 5,
                                         .colAD = 6,
                                         .ownColumns = kAlgorexPrnColumns,
                                         .colCharSet = 3};

} // namespace orv::gw::algorexprn
