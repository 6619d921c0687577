#include "gateways/fidelio/fideliolayout.h"

#include "gateways/common/modbusaccess.h"

namespace orv::gw::fidelio {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kFidelioColumns[] = {
    {1, col(LangKey("Tipo"), 1900, kLeft, LangKey("Tipo")), Campo::Referencia, FormaCelda::Texto, "Data "},
    {2, col(LangKey("Nombre"), 2700, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {3, col("Room", 900, kRight, "Room number"), Campo::Atributo1},
    {4, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Campo::Atributo2},
    {6, lista("R/W", 600, kLeft, LangKey("A136"), kAccesoR_RW), Campo::ES, FormaCelda::Lista},
    dato(7, 800, kRight),
};

} // namespace

constexpr SignalLayout kFidelioLayout{
    .nombre = "Fidelio", .columnas = 8, .colDato = 7, .colAddMB = 5, .propias = kFidelioColumns};

} // namespace orv::gw::fidelio
