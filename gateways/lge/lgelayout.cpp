#include "gateways/lge/lgelayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::lge {

using namespace shell::layoutcols;

namespace {

constexpr auto kLgeColumns = acColumns({4000, 2200, 500, 800, 5500});
constexpr const char* kLgeStatus[] = {"Communication AC Error"};
constexpr ReglaColor kLgeColours[] = {{Campo::Nombre, false, kLgeStatus, kLightCyan}};

} // namespace

constexpr SignalLayout kLgeLayout{.nombre = "LGE",
                                  .columnas = 7,
                                  .colDato = 5,
                                  .colAddMB = 4,
                                  .propias = kLgeColumns,
                                  .filasIniciales = 1,
                                  .desdeCero = true,
                                  .colores = kLgeColours};

} // namespace orv::gw::lge
