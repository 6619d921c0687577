/*
 * Registers the Notifier ID3000 gateway type: its number, its file frame, a factory that opens its
 * configuration form, and the builder of its fixed signal list.
 */
#include "gateways/notifier/notifiertype.h"

#include "gateways/notifier/notifier.h"
#include "gateways/notifier/notifierform.h"
#include "gateways/notifier/notifiermap.h"

namespace orv::gw::notifier {

shell::GatewayType notifierType()
{
    shell::GatewayType row;
    row.number = kNotifierId3000;
    row.frames = {&notifierFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new NotifierId3000Form(c.services, c.parent); };
    // The third argument is ignored, since the signal list is the same whatever it holds.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::notifier
