/*
 * Builds the BACnet/IP row of the gateway type table: its type number, the frames of its gateway
 * file, a factory for its configuration form, the signal builder and the signal layout.
 */
#include "gateways/bacnet/bacnettype.h"

#include "core/frame.h"
#include "gateways/bacnet/bacnetfile.h"
#include "gateways/bacnet/bacnetform.h"
#include "gateways/bacnet/bacnetlayout.h"
#include "gateways/bacnet/bacnetsettings.h"
#include "gateways/bacnet/bacnetsignals.h"

namespace orv::gw::bacnet {

shell::GatewayType bacnetType()
{
    shell::GatewayType row;
    row.number = kBacnet;
    for (const core::FrameVariant& frame : bacnetFileFrames())
        row.frames.push_back(&frame);
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* {
        auto* form = new BacnetForm(c.services, c.parent);
        form->openFile = c.openFile;
        return form;
    };
    // The builder ignores its third argument and reads the saved project through Carga_Senyales.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    row.signalLayout = &kBacnetLayout;
    return row;
}

} // namespace orv::gw::bacnet
