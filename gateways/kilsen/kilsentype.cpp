#include "gateways/kilsen/kilsentype.h"

#include "gateways/kilsen/kilsen.h"
#include "gateways/kilsen/kilsenform.h"
#include "gateways/kilsen/kilsenmap.h"

namespace orv::gw::kilsen {

shell::GatewayType kilsenType()
{
    shell::GatewayType row;
    row.number = kKilsen;
    row.frames = {&kilsenFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new KilsenForm(c.services, c.parent); };
    // The list follows the saved firmware version, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::kilsen
