/*
 * Describes how the signal viewer lays out Algorinet signals: type, zone-element identifier and
 * signal name.
 */
#include "gateways/algorinet/algorinetlayout.h"

namespace orv::gw::algorinet {

using namespace shell::layoutcols;

namespace {

constexpr ViewerColumn kAlgorinetColumns[] = {
    {1, col(LangKey("Tipo"), 2800, kLeft, {}), Field::Dispositivo},
    {2, col("Zone-Elem", 2000, kCentre, "Id"), Field::Referencia},
    {3, col(LangKey("Senyal"), 2300, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    datum(7, 800, kRight),
};

} // namespace

// These are the viewer's own indices, not the points table's: eight columns, with the address at
// 4, E/S at 5, A/D at 6 and the value at 7.
constexpr SignalLayout kAlgorinetLayout{.itemName = "Algorinet",
                                        .gridColumns = 8,
                                        .colValue = 7,
                                        .colAddMB = 4,
                                        .colES = 5,
                                        .colAD = 6,
                                        .ownColumns = kAlgorinetColumns};

} // namespace orv::gw::algorinet
