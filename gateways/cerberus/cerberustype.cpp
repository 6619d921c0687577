/*
 * Builds the Cerberus MK7022 row of the gateway type table: its type number, its signal layout,
 * its file frames and four factories. The plain layout is used by the main form and main signal
 * builder. The W layout, which has the data version "RUZ.2.0", is used by the alternate form and
 * alternate signal builder.
 */
#include "gateways/cerberus/cerberustype.h"

#include "core/frame.h"
#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberusform.h"
#include "gateways/cerberus/cerberuslayout.h"
#include "gateways/cerberus/cerberussignals.h"

namespace orv::gw::cerberus {

shell::GatewayType cerberusType()
{
    shell::GatewayType row;
    row.number = kCerberusMK7022;
    row.signalLayout = &kCerberusLayout;
    // The row stores the addresses of the elements themselves, so the storage behind
    // cerberusFileFrames() has to outlive the row.
    for (const core::FrameVariant& frame : cerberusFileFrames())
        row.frames.push_back(&frame);
    // This string matches kLayoutW.version, the version that the W points table reads and writes.
    row.altDataVersion = QStringLiteral("RUZ.2.0"); // the MK7022 W layout has a data file of its own
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* {
        return new CerberusForm(c.services, Variant::Plain, c.parent);
    };
    row.createAltForm = [](const shell::GatewayContext& c) -> QDialog* {
        return new CerberusForm(c.services, Variant::W, c.parent);
    };
    // The integer argument is not used; only the layout passed to Carga_Senyales differs between
    // the two builders.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        Carga_Senyales(c.services, table, Variant::Plain);
    };
    row.buildAltSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        Carga_Senyales(c.services, table, Variant::W);
    };
    return row;
}

} // namespace orv::gw::cerberus
