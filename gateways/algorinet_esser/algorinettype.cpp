#include "gateways/algorinet_esser/algorinettype.h"

#include "shell/signalviewer/layouts.h"

namespace orv::gw::algorinet_esser {

shell::GatewayType algorinetType()
{
    shell::GatewayType row;
    row.number = 33;
    row.signalLayout = &shell::kAlgorinetLayout;
    return row;
}

} // namespace orv::gw::algorinet_esser
