#include "gateways/lg_panasonic/lgetype.h"

#include "shell/signalviewer/layouts.h"

namespace orv::gw::lg_panasonic {

shell::GatewayType lgeType()
{
    shell::GatewayType row;
    row.number = 94;
    row.signalLayout = &shell::kLgeLayout;
    return row;
}

} // namespace orv::gw::lg_panasonic
