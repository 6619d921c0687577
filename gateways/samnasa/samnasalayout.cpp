#include "gateways/samnasa/samnasalayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::samnasa {

using namespace shell::layoutcols;

namespace {

constexpr auto kSamNasaColumns = acColumns({4000, 2200, 500, 800, 7500});
constexpr const char* kSamNasaStatus[] = {"Communication Status"};
constexpr ReglaColor kSamNasaColours[] = {{Campo::Nombre, false, kSamNasaStatus, kLightCyan}};

} // namespace

constexpr SignalLayout kSamNasaLayout{
    .nombre = "SamNASA", .columnas = 7, .colDato = 5, .colAddMB = 4, .propias = kSamNasaColumns, .colores = kSamNasaColours};

} // namespace orv::gw::samnasa
