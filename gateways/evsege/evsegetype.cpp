/*
 * Fills the EVSEGE row of the gateway type table: the signal layout, the gateway file frame, a
 * factory for the configuration form, and a signal builder.
 */
#include "gateways/evsege/evsegetype.h"

#include "gateways/evsege/evsegefile.h"
#include "gateways/evsege/evsegeform.h"
#include "gateways/evsege/evsegelayout.h"
#include "gateways/evsege/evsegemap.h"
#include "gateways/evsege/evsegesettings.h"

namespace orv::gw::evsege {

shell::GatewayType evsegeType()
{
    shell::GatewayType row;
    row.number = kEvsege;
    row.signalLayout = &kEvsegeLayout;
    // The frame comes from evsegeFileFrame, which returns the same static object on every call.
    row.frames = {&evsegeFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new EvsegeForm(c.services, c.parent); };
    // The trailing int is ignored, and the signals always come from the project's map file.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::evsege
