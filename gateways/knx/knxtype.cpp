/*
 * Assembles this type's row of the gateway-type table: its number, signal viewer layout, file
 * frames, a factory for its form and a callback that fills the signal table.
 */
#include "gateways/knx/knxtype.h"

#include "core/frame.h"
#include "gateways/knx/knxcatalog.h"
#include "gateways/knx/knxfile.h"
#include "gateways/knx/knxform.h"
#include "gateways/knx/knxlayout.h"
#include "gateways/knx/knxsignals.h"

namespace orv::gw::knx {

shell::GatewayType knxType()
{
    shell::GatewayType row;
    row.number = kKnx;
    row.signalLayout = &kKnxLayout;
    // The address of each frame is stored, not a copy of it.
    for (const core::FrameVariant& frame : knxFileFrames())
        row.frames.push_back(&frame);
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new KnxForm(c.services, c.parent); };
    // The int argument is ignored; the signals come from the context's services alone.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::knx
