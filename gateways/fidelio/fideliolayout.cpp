/*
 * Tells the signal viewer how this type's rows are laid out: eight grid columns, the register in
 * column 5 and the value in column 7. The type, name, room, format and R/W entries carry the same
 * column numbers and captions as the point table's own columns.
 */
#include "gateways/fidelio/fideliolayout.h"

#include "gateways/common/modbusaccess.h"

namespace orv::gw::fidelio {

using namespace shell::layoutcols;

namespace {

constexpr ViewerColumn kFidelioColumns[] = {
    {1, col(LangKey("Tipo"), 1900, kLeft, LangKey("Tipo")), Field::Referencia, FormaCelda::Texto, "Data "},
    {2, col(LangKey("Nombre"), 2700, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    {3, col("Room", 900, kRight, "Room number"), Field::Atributo1},
    {4, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Field::Atributo2},
    {6, itemList("R/W", 600, kLeft, LangKey("A136"), kAccesoR_RW), Field::ES, FormaCelda::Lista},
    datum(7, 800, kRight),
};

} // namespace

constexpr SignalLayout kFidelioLayout{
    .itemName = "Fidelio", .gridColumns = 8, .colValue = 7, .colAddMB = 5, .ownColumns = kFidelioColumns};

} // namespace orv::gw::fidelio
