/*
 * Assembles the Algorex printer-port row of the gateway type table. The row carries the type
 * number, the signal layout, the file frame, a factory for the configuration form and the builder
 * of the signal list.
 */
#include "gateways/algorexprn/algorexprntype.h"

#include "gateways/algorexprn/algorexprnfile.h"
#include "gateways/algorexprn/algorexprnform.h"
#include "gateways/algorexprn/algorexprnlayout.h"
#include "gateways/algorexprn/algorexprnsettings.h"
#include "gateways/algorexprn/algorexprnsignals.h"

namespace orv::gw::algorexprn {

shell::GatewayType algorexprnType()
{
    shell::GatewayType row;
    row.number = kAlgorexPrn;
    row.signalLayout = &kAlgorexPrnLayout;
    row.frames = {&algorexprnFileFrame()};
    // Each call creates a new form, parented as the context gives.
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new AlgorexPrnForm(c.services, c.parent); };
    // The list follows the saved points table, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::algorexprn
