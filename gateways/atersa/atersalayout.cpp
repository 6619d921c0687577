#include "gateways/atersa/atersalayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::atersa {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kAtersaColumns[] = {
    {1, col("Device", 900, kLeft, LangKey("NMaquinaPertenecenSenyales")), Campo::Dispositivo},
    {2, col(LangKey("Senyal"), 3500, kLeft, LangKey("A97")), Campo::Nombre},
    {3, col("Values description", 2200, kLeft, LangKey("A99")), Campo::Atributo1},
    {4, col("RW", 500, kCentre, LangKey("A96")), Campo::Referencia},
    {5, col("Coding of data", 1400, kCentre, "Binary data representation"), Campo::Atributo2},
    dato(7, 1000, kCentre),
};

} // namespace

constexpr SignalLayout kAtersaLayout{
    .nombre = "Atersa", .columnas = 8, .colDato = 7, .colAddMB = 6, .propias = kAtersaColumns, .colores = kAddMB1Colours};

} // namespace orv::gw::atersa
