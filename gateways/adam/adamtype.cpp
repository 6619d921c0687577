/*
 * Assembles the ADAM row of the gateway type table: its number, its one file frame, a callback
 * that opens the form and one that fills the signal table.
 */
#include "gateways/adam/adamtype.h"

#include "gateways/adam/adamfile.h"
#include "gateways/adam/adamform.h"
#include "gateways/adam/adamsettings.h"
#include "gateways/adam/adamsignals.h"

namespace orv::gw::adam {

shell::GatewayType adamType()
{
    shell::GatewayType row;
    row.number = kAdam;
    row.frames = {&adamFileFrame()};
    row.offeredForNew = false; // ADAM projects are not created from the new-project dialog
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return createAdamForm(c.services, c.parent); };
    // The trailing int argument is ignored: the register map is fixed.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::adam
