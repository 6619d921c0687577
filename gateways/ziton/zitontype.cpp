#include "gateways/ziton/zitontype.h"

#include "gateways/ziton/ziton.h"
#include "gateways/ziton/zitonform.h"
#include "gateways/ziton/zitonmap.h"

namespace orv::gw::ziton {

shell::GatewayType zitonType()
{
    shell::GatewayType row;
    row.number = kZitonZp3;
    row.frames = {&zitonFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new ZitonZp3Form(c.services, c.parent); };
    // The list follows the saved settings and groups table, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::ziton
