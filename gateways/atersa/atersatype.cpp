#include "gateways/atersa/atersatype.h"

#include "gateways/atersa/atersafile.h"
#include "gateways/atersa/atersaform.h"
#include "gateways/atersa/atersalayout.h"
#include "gateways/atersa/atersamap.h"
#include "gateways/atersa/atersasettings.h"

namespace orv::gw::atersa {

shell::GatewayType atersaType()
{
    shell::GatewayType row;
    row.number = kAtersa;
    row.signalLayout = &kAtersaLayout;
    row.frames = {&atersaFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new AtersaForm(c.services, c.parent); };
    // The list follows the saved settings and the project's map file, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::atersa
