#include "gateways/fidelio/fideliotype.h"

#include "shell/signalviewer/layouts.h"

namespace orv::gw::fidelio {

shell::GatewayType fidelioType()
{
    shell::GatewayType row;
    row.number = 13;
    row.signalLayout = &shell::kFidelioLayout;
    return row;
}

} // namespace orv::gw::fidelio
