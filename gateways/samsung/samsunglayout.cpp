#include "gateways/samsung/samsunglayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::samsung {

using namespace shell::layoutcols;

namespace {

constexpr const char* kSamsungIndoor[] = {"Present"};
constexpr const char* kSamsungOutdoor[] = {"MIM Present"};
constexpr ReglaColor kSamsungColours[] = {
    {Campo::Nombre, false, kSamsungIndoor, kLightCyan},
    {Campo::Nombre, false, kSamsungOutdoor, kLightYellow},
};

} // namespace

constexpr SignalLayout kSamsungLayout{
    .nombre = "Samsung", .columnas = 7, .colDato = 5, .colAddMB = 4, .propias = kAcNarrowColumns, .colores = kSamsungColours};

} // namespace orv::gw::samsung
