/*
 * Builds the LonWorks row of the gateway type table: its number, signal layout, file frame, and
 * callbacks that create the form and build the signal list.
 */
#include "gateways/lon/lontype.h"

#include "gateways/lon/lonfile.h"
#include "gateways/lon/lonform.h"
#include "gateways/lon/lonlayout.h"
#include "gateways/lon/lonsettings.h"
#include "gateways/lon/lonsignals.h"
#include "gateways/lon/lonsnvttable.h"

#include <memory>

namespace orv::gw::lon {

shell::GatewayType lonType()
{
    shell::GatewayType row;
    row.number = kLon;
    row.signalLayout = &kLonLayout;
    row.frames = {&lonFileFrame()};
    // One SNVT table for the program, handed to every LON form.
    auto snvt = std::make_shared<SnvtTable>();
    // The shared pointer is captured by value, so the table lives while this callback does and
    // every form gets the same one.
    row.createForm = [snvt](const shell::GatewayContext& c) -> QDialog* { return new LonForm(c.services, snvt, c.parent); };
    // The trailing int is ignored.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::lon
