/*
 * Builds the MHI type's row of the gateway type table: its type number, its own signal layout, the
 * MHI gateway file's frame, a form factory and a signal builder that works from the services.
 */
#include "gateways/mhi/mhitype.h"

#include "gateways/mhi/mhifile.h"
#include "gateways/mhi/mhiform.h"
#include "gateways/mhi/mhilayout.h"
#include "gateways/mhi/mhimap.h"

namespace orv::gw::mhi {

shell::GatewayType mhiType()
{
    shell::GatewayType row;
    row.number = kMhi;
    row.signalLayout = &kMhiLayout;
    // The only frame listed for this type is the MHI gateway file's.
    row.frames = {&mhiFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new MhiForm(c.services, c.parent); };
    // The list follows the saved unit selection.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::mhi
