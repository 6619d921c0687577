/*
 * Describes how the signal viewer lays out BACnet signals: each own column's number, heading,
 * width, alignment and tooltip key, and the item field it shows.
 */
#include "gateways/bacnet/bacnetlayout.h"

namespace orv::gw::bacnet {

using namespace shell::layoutcols;

namespace {

// The viewer's own direction list: 1 reads "1-W" here, where the point table offers no 1.
constexpr ListItemDef kBacnetDirections[] = {{"0-R"}, {"1-W"}, {"2-RW"}};
// Columns 1 to 6 and 8 show item fields; column 7 has no entry here and is named as colAddMB in
// the layout, and column 9 comes from datum and is the layout's colValue.
constexpr ViewerColumn kBacnetColumns[] = {
    {1, col(LangKey("Disp"), 400, kNotSet, LangKey("NMaquinaPertenecenSenyales")), Field::Dispositivo},
    {2, col("Object Type", 1700, kLeft, LangKey("TipoObjetoBacnet")), Field::Referencia},
    {3, col("Property", 1500, kLeft, LangKey("PropiedadBacnet")), Field::Atributo1},
    {4, col(LangKey("Senyal"), 2300, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    {5, col("Object instance", 1200, kNotSet, LangKey("NumeroInstanciaObjectType")), Field::Atributo2},
    {6, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Field::Formato},
    {8, itemList("R/W", 600, kLeft, LangKey("A136"), kBacnetDirections), Field::ES, FormaCelda::Lista},
    datum(9, 800, kRight),
};

} // namespace

// gridColumns is 10 because the columns run from 0 to 9.
constexpr SignalLayout kBacnetLayout{
    .itemName = "Bacnet", .gridColumns = 10, .colValue = 9, .colAddMB = 7, .ownColumns = kBacnetColumns};

} // namespace orv::gw::bacnet
