#include "gateways/dali/dalilayout.h"

namespace orv::gw::dali {

using namespace shell::layoutcols;

namespace {

constexpr const char* kCodigo1[] = {"1"};
constexpr const char* kCodigo2[] = {"2"};
constexpr const char* kCodigo3[] = {"3"};
constexpr ReglaColor kDaliColours[] = {
    {Campo::Codigo, false, kCodigo1, kLightCyan},
    {Campo::Codigo, false, kCodigo2, kLightYellow},
    {Campo::Codigo, false, kCodigo3, kLightOrange},
};
constexpr ColumnaVisor kDaliColumns[] = {
    {1, col("Values description", 5000, kLeft, LangKey("A99")), Campo::Nombre},
    {2, col(LangKey("Senyal"), 2200, kLeft, LangKey("A97")), Campo::Atributo1},
    {3, col("RW", 500, kCentre, LangKey("A96")), Campo::Referencia},
    dato(5, 1000, kCentre),
};

} // namespace

constexpr SignalLayout kDaliLayout{.nombre = "DALI",
                                   .columnas = 6,
                                   .colDato = 5,
                                   .colAddMB = 4,
                                   .propias = kDaliColumns,
                                   .filasIniciales = 1,
                                   .colores = kDaliColours};

} // namespace orv::gw::dali
