#include "gateways/mbus/mbuslayout.h"

namespace orv::gw::mbus {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kMbusColumns[] = {
    {1, col(LangKey("Dispositivo"), 750, kNotSet, LangKey("NElementoPertenecenSenyales")), Campo::Dispositivo},
    {2, col("Cod", 2000, kLeft, LangKey("DataRegNumDev")), Campo::Referencia},
    {3, col("Reg", 700, kRight, LangKey("TipoDeDato")), Campo::Codigo},
    {4, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(8, 800, kNotSet),
};

} // namespace

constexpr SignalLayout kMbusLayout{
    .nombre = "MBus", .columnas = 9, .colDato = 8, .colAddMB = 5, .colES = 6, .colAD = 7, .propias = kMbusColumns};

} // namespace orv::gw::mbus
