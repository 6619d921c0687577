/*
 * Lays out this type's signal viewer columns: each entry gives a grid column its header, width,
 * alignment, help and the signal field it shows, and the layout ties them to a seven-column grid.
 */
#include "gateways/g50/g50layout.h"

namespace orv::gw::g50 {

using namespace shell::layoutcols;

namespace {

constexpr ViewerColumn kG50Columns[] = {
    {1, col("ID", 2000, kLeft, {}), Field::Dispositivo},
    {2, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    {3, col("RW", 400, kCentre, "RW"), Field::Referencia},
    datum(5, 800, kNotSet),
    {6, col("Value", 5000, kLeft, "Values and his description."), Field::Formato},
};

} // namespace

constexpr SignalLayout kMitsubishiG50Layout{
    .itemName = "MitsubishiG50", .gridColumns = 7, .colValue = 5, .colAddMB = 4, .ownColumns = kG50Columns};

} // namespace orv::gw::g50
