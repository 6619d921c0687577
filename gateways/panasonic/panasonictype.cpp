/*
 * Builds the Panasonic row of the gateway type table: its number, signal layout and file frame,
 * the "--" prefix that marks discovery answers, and the hooks that open the form, pass each answer
 * line to it and fill the signal table.
 */
#include "gateways/panasonic/panasonictype.h"

#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicform.h"
#include "gateways/panasonic/panasoniclayout.h"
#include "gateways/panasonic/panasonicmap.h"

namespace orv::gw::panasonic {

shell::GatewayType panasonicType()
{
    shell::GatewayType row;
    row.number = kPanasonic;
    row.signalLayout = &kPanasonicLayout;
    row.frames = {&panasonicFileFrame()};
    row.replyPrefix = QStringLiteral("--"); // the auto discovery's answer
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new PanasonicForm(c.services, c.parent, c.link); };
    // A reply reaches PANA_Rec only when the open dialog really is a PanasonicForm; any other
    // dialog ignores it.
    row.onReply = [](QDialog* form, const QString& line) {
        if (auto* panasonic = qobject_cast<PanasonicForm*>(form))
            panasonic->PANA_Rec(line);
    };
    // The list follows the saved settings, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::panasonic
