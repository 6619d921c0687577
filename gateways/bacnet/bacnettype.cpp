#include "gateways/bacnet/bacnettype.h"

#include "gateways/bacnet/bacnetform.h"
#include "gateways/bacnet/bacnetlayout.h"
#include "gateways/bacnet/bacnetsettings.h"
#include "gateways/bacnet/bacnetsignals.h"

namespace orv::gw::bacnet {

shell::GatewayType bacnetType()
{
    shell::GatewayType row;
    row.number = kBacnet;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* {
        auto* form = new BacnetForm(c.services, c.parent);
        form->openFile = c.openFile;
        return form;
    };
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    row.signalLayout = &kBacnetLayout;
    return row;
}

} // namespace orv::gw::bacnet
