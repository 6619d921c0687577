#include "gateways/sia/siatype.h"

#include "gateways/sia/sia.h"
#include "gateways/sia/siaform.h"
#include "gateways/sia/siamap.h"

namespace orv::gw::sia {

shell::GatewayType siaType()
{
    shell::GatewayType row;
    row.number = kSia;
    row.frames = {&siaFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new SiaForm(c.services, c.parent); };
    // The list is the same for every SIA configuration.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::sia
