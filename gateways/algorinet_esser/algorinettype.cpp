/*
 * Builds a gateway type row carrying number 33, the shell's Algorinet layout and a form factory;
 * frames and signal building keep their defaults.
 */
#include "gateways/algorinet_esser/algorinettype.h"

#include "gateways/algorinet_esser/algorinetform.h"
#include "shell/signalviewer/layouts.h"

namespace orv::gw::algorinet_esser {

shell::GatewayType algorinetType()
{
    shell::GatewayType row;
    row.number = 33;
    row.signalLayout = &shell::kAlgorinetLayout;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new AlgorinetForm(c.services, c.parent); };
    return row;
}

} // namespace orv::gw::algorinet_esser
