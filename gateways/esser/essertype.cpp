#include "gateways/esser/essertype.h"

#include "gateways/esser/esserfile.h"
#include "gateways/esser/esserform.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/esser/essersignals.h"

namespace orv::gw::esser {

shell::GatewayType esserType()
{
    shell::GatewayType row;
    row.number = kEsser;
    row.frames = {&esserFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new EsserForm(c.services, c.parent); };
    // The list follows the saved point table, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::esser
