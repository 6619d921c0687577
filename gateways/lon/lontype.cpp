#include "gateways/lon/lontype.h"

#include "gateways/lon/lonform.h"
#include "gateways/lon/lonsettings.h"
#include "gateways/lon/lonsignals.h"
#include "shell/signalviewer/layouts.h"

namespace orv::gw::lon {

shell::GatewayType lonType()
{
    shell::GatewayType row;
    row.number = kLon;
    row.signalLayout = &shell::kLonLayout;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new LonForm(c.services, c.parent); };
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        Carga_Senyales(c.services, table);
    };
    return row;
}

} // namespace orv::gw::lon
