#include "gateways/mitsubishi/mhitype.h"

#include "shell/signalviewer/layouts.h"

namespace orv::gw::mitsubishi {

shell::GatewayType mhiType()
{
    shell::GatewayType row;
    row.number = 89;
    row.signalLayout = &shell::kPanasonicMhiLayout;
    return row;
}

} // namespace orv::gw::mitsubishi
