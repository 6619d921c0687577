#include "gateways/panasonic/panasoniclayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::panasonic {

using namespace shell::layoutcols;

constexpr SignalLayout kPanasonicLayout{
    .nombre = "Panasonic", .columnas = 7, .colDato = 5, .colAddMB = 4, .propias = kAcNarrowColumns, .colores = kCommColours};

} // namespace orv::gw::panasonic
