/*
 * Builds the Samsung NASA row of the gateway type table: its number, viewer layout and file frame,
 * a factory for its form, and its signal builder.
 */
#include "gateways/samnasa/samnasatype.h"

#include "gateways/samnasa/samnasa.h"
#include "gateways/samnasa/samnasaform.h"
#include "gateways/samnasa/samnasalayout.h"
#include "gateways/samnasa/samnasamap.h"

namespace orv::gw::samnasa {

shell::GatewayType samnasaType()
{
    shell::GatewayType row;
    row.number = kSamNasa;
    row.signalLayout = &kSamNasaLayout;
    row.frames = {&samnasaFileFrame()};
    // The form is built with the context's services and parent widget.
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new SamNasaForm(c.services, c.parent); };
    // The list follows the saved settings, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::samnasa
