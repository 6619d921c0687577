#include "gateways/iec/iectype.h"

#include "gateways/iec/iecfile.h"
#include "gateways/iec/iecform.h"
#include "gateways/iec/ieclayout.h"
#include "gateways/iec/iecsettings.h"
#include "gateways/iec/iecsignals.h"

namespace orv::gw::iec {

shell::GatewayType iecType()
{
    shell::GatewayType row;
    row.number = kIec;
    row.signalLayout = &kIecLayout;
    row.frames = {&iecFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new IecForm(c.services, c.parent); };
    // The list comes from the saved settings and the map file; the form has no part in it.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::iec
