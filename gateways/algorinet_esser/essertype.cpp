#include "gateways/algorinet_esser/essertype.h"

#include "gateways/algorinet_esser/esserform.h"
#include "gateways/algorinet_esser/esserpoints.h"
#include "gateways/algorinet_esser/essersignals.h"

namespace orv::gw::algorinet_esser {

shell::GatewayType esserType()
{
    shell::GatewayType row;
    row.number = kEsser;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new EsserForm(c.services, c.parent); };
    // The list follows the saved point table, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        esserSignals(c.services, table);
    };
    return row;
}

} // namespace orv::gw::algorinet_esser
