#include "gateways/algorexprn/algorexprntype.h"

#include "gateways/algorexprn/algorexprnform.h"
#include "gateways/algorexprn/algorexprnsettings.h"
#include "shell/signalviewer/layouts.h"

namespace orv::gw::algorexprn {

shell::GatewayType algorexPrnType()
{
    shell::GatewayType row;
    row.number = kAlgorexPrn;
    row.signalLayout = &shell::kAlgorexPrnLayout;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new AlgorexPrnForm(c.services, c.parent); };
    return row;
}

} // namespace orv::gw::algorexprn
