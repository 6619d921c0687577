#include "gateways/lon/lonlayout.h"

#include "gateways/common/modbusaccess.h"

namespace orv::gw::lon {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kLonColumns[] = {
    {1, col(LangKey("Disp"), 500, kRight, LangKey("NMaquinaPertenecenSenyales")), Campo::Dispositivo},
    {2, col("SNVT", 500, kCentre, "SNVT standard Id"), Campo::Codigo},
    {3, col("SNVT name", 2200, kLeft, "SNVT name (use-right-click menu)"), Campo::Referencia},
    {4, col("RW", 400, kLeft, "Read, Write, Read/Write access to NV. (nv outputs only can be read)"), Campo::Atributo1},
    {5, col(LangKey("Senyal"), 2000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {6, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Campo::Atributo2},
    {8, lista("R/W", 600, kLeft, LangKey("A136"), kAccesoR_RW_W), Campo::ES, FormaCelda::Lista},
    dato(9, 800, kRight),
};

} // namespace

constexpr SignalLayout kLonLayout{.nombre = "LON", .columnas = 10, .colDato = 9, .colAddMB = 7, .propias = kLonColumns};

} // namespace orv::gw::lon
