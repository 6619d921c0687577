/*
 * Builds the FC330A row of the gateway type table: its number, its one file frame, a factory for
 * its configuration dialog, and a signal builder that loads signals into the given table and
 * ignores the trailing int.
 */
#include "gateways/fc330a/fc330atype.h"

#include "gateways/fc330a/fc330a.h"
#include "gateways/fc330a/fc330aform.h"
#include "gateways/fc330a/fc330amap.h"

namespace orv::gw::fc330a {

shell::GatewayType fc330aType()
{
    shell::GatewayType row;
    row.number = kFc330a;
    row.frames = {&fc330aFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new Fc330aForm(c.services, c.parent); };
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::fc330a
