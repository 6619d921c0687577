#include "gateways/evsege/evsegelayout.h"

namespace orv::gw::evsege {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kEvseColumns[] = {
    {1, col("RW", 500, kCentre, LangKey("A96")), Campo::Referencia},
    dato(3, 1000, kCentre),
    {4, col(LangKey("Senyal"), 6500, kLeft, LangKey("A97")), Campo::Nombre},
};
constexpr const char* kEvseStatus[] = {"1", "25", "65", "73", "79", "85"};
constexpr ReglaColor kEvseColours[] = {{Campo::AddMB, false, kEvseStatus, kLightCyan}};

} // namespace

constexpr SignalLayout kEvsegeLayout{
    .nombre = "EVSEGE", .columnas = 5, .colDato = 3, .colAddMB = 2, .propias = kEvseColumns, .colores = kEvseColours};

} // namespace orv::gw::evsege
