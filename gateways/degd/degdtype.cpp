/*
 * Assembles the DEGD row of the gateway type table: its number, its single file frame, a factory
 * that makes the Modbus form under the context's parent, and the signal builder.
 */
#include "gateways/degd/degdtype.h"

#include "gateways/degd/degdfile.h"
#include "gateways/degd/degdform.h"
#include "gateways/degd/degdsettings.h"
#include "gateways/degd/degdsignals.h"

namespace orv::gw::degd {

shell::GatewayType degdType()
{
    shell::GatewayType row;
    row.number = kDegd;
    row.frames = {&degdFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return createDegdForm(c.services, c.parent); };
    // The int argument is ignored.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::degd
