/*
 * Builds the Algorinet row of the gateway type table: its number, its signal layout, a single
 * gateway-file frame, a form factory and a signal builder that reads the saved data file.
 */
#include "gateways/algorinet/algorinettype.h"

#include "gateways/algorinet/algorinetfile.h"
#include "gateways/algorinet/algorinetform.h"
#include "gateways/algorinet/algorinetlayout.h"
#include "gateways/algorinet/algorinetsignals.h"

namespace orv::gw::algorinet {

shell::GatewayType algorinetType()
{
    shell::GatewayType row;
    row.number = kAlgorinet;
    row.signalLayout = &kAlgorinetLayout;
    row.frames = {&algorinetFileFrame()};
    // Each call creates a new form whose Qt parent is the context's parent widget.
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new AlgorinetForm(c.services, c.parent); };
    // The list follows the saved points table, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::algorinet
