/*
 * Assembles the Samsung entry of the gateway type table: its type number, signal layout, gateway
 * file frame, a factory for the configuration dialog, and the signal-list builder. The builder
 * ignores its int argument.
 */
#include "gateways/samsung/samsungtype.h"

#include "gateways/samsung/samsung.h"
#include "gateways/samsung/samsungform.h"
#include "gateways/samsung/samsunglayout.h"
#include "gateways/samsung/samsungmap.h"

namespace orv::gw::samsung {

shell::GatewayType samsungType()
{
    shell::GatewayType row;
    row.number = kSamsung;
    row.signalLayout = &kSamsungLayout;
    row.frames = {&samsungFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new SamsungForm(c.services, c.parent); };
    // The list follows the saved settings, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::samsung
