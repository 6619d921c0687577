#include "gateways/fourslave/fourslavetype.h"

#include "gateways/fourslave/fourslaveform.h"
#include "gateways/fourslave/fourslave.h"

namespace orv::gw::fourslave {

shell::GatewayType fourslaveType()
{
    shell::GatewayType row;
    row.number = kFourSlave;
    // Every port is a Modbus one: no other side, so no signal viewer and no bus viewer of it.
    row.hasOtherSide = false;
    row.frames = {&fourslaveFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return createFourslaveForm(c.services, c.parent); };
    // A Modbus-only gateway has no signals: the builder stays empty.
    return row;
}

} // namespace orv::gw::fourslave
