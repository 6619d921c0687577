#include "gateways/bacnet/bacnettype.h"

#include "gateways/bacnet/bacnetform.h"
#include "gateways/bacnet/bacnetsettings.h"

namespace orv::gw::bacnet {

shell::GatewayType bacnetType()
{
    shell::GatewayType row;
    row.number = kBacnet;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new BacnetForm(c.services, c.parent); };
    return row;
}

} // namespace orv::gw::bacnet
