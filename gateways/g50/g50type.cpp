#include "gateways/g50/g50type.h"

#include "gateways/g50/g50file.h"
#include "gateways/g50/g50form.h"
#include "gateways/g50/g50layout.h"
#include "gateways/g50/g50settings.h"
#include "gateways/g50/g50signals.h"

namespace orv::gw::g50 {

shell::GatewayType g50Type()
{
    shell::GatewayType row;
    row.number = kG50;
    row.signalLayout = &kMitsubishiG50Layout;
    row.licenceInTypeAnswer = true;
    row.frames = {&g50FileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new G50Form(c.services, c.parent); };
    // The list follows the saved settings and points table, bounded by the gateway's licence.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int lic) {
        Carga_Senyales(c.services, table, lic);
    };
    return row;
}

} // namespace orv::gw::g50
