#include "gateways/knx/knxlayout.h"

#include "gateways/common/modbusaccess.h"

namespace orv::gw::knx {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kKnxColumns[] = {
    {1, col(LangKey("Senyal"), 2000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {2, col("EIS", 1600, kLeft, LangKey("EIB9")), Campo::Referencia},
    {3, col(LangKey("EIB42"), 800, kLeft, LangKey("EIB10")), Campo::Dispositivo},
    {4, col(LangKey("EIB41"), 1600, kLeft, LangKey("EIB11")), Campo::Atributo1},
    {5, col("RWTU", 700, kLeft, "Flags RWTU"), Campo::Atributo2},
    {6, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Campo::Formato},
    {8, lista("R/W", 600, kLeft, LangKey("A136"), kAccesoR_RW_W), Campo::ES, FormaCelda::Lista},
    dato(9, 800, kRight),
};

} // namespace

constexpr SignalLayout kKnxLayout{.nombre = "KNX", .columnas = 10, .colDato = 9, .colAddMB = 7, .propias = kKnxColumns};

} // namespace orv::gw::knx
