#include "gateways/bacnet/bacnetlayout.h"

namespace orv::gw::bacnet {

using namespace shell::layoutcols;

namespace {

// The viewer's own direction list: 1 reads "1-W" here, where the point table offers no 1.
constexpr ListItemDef kBacnetDirections[] = {{"0-R"}, {"1-W"}, {"2-RW"}};
constexpr ColumnaVisor kBacnetColumns[] = {
    {1, col(LangKey("Disp"), 400, kNotSet, LangKey("NMaquinaPertenecenSenyales")), Campo::Dispositivo},
    {2, col("Object Type", 1700, kLeft, LangKey("TipoObjetoBacnet")), Campo::Referencia},
    {3, col("Property", 1500, kLeft, LangKey("PropiedadBacnet")), Campo::Atributo1},
    {4, col(LangKey("Senyal"), 2300, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {5, col("Object instance", 1200, kNotSet, LangKey("NumeroInstanciaObjectType")), Campo::Atributo2},
    {6, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Campo::Formato},
    {8, lista("R/W", 600, kLeft, LangKey("A136"), kBacnetDirections), Campo::ES, FormaCelda::Lista},
    dato(9, 800, kRight),
};

} // namespace

constexpr SignalLayout kBacnetLayout{
    .nombre = "Bacnet", .columnas = 10, .colDato = 9, .colAddMB = 7, .propias = kBacnetColumns};

} // namespace orv::gw::bacnet
