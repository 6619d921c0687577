#include "gateways/mhi/mhilayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::mhi {

using namespace shell::layoutcols;

constexpr SignalLayout kMhiLayout{
    .nombre = "MHI", .columnas = 7, .colDato = 5, .colAddMB = 4, .propias = kAcNarrowColumns, .colores = kCommColours};

} // namespace orv::gw::mhi
