#include "gateways/g50/g50layout.h"

namespace orv::gw::g50 {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kG50Columns[] = {
    {1, col("ID", 2000, kLeft, {}), Campo::Dispositivo},
    {2, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {3, col("RW", 400, kCentre, "RW"), Campo::Referencia},
    dato(5, 800, kNotSet),
    {6, col("Value", 5000, kLeft, "Values and his description."), Campo::Formato},
};

} // namespace

constexpr SignalLayout kMitsubishiG50Layout{
    .nombre = "MitsubishiG50", .columnas = 7, .colDato = 5, .colAddMB = 4, .propias = kG50Columns};

} // namespace orv::gw::g50
