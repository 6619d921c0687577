/*
 * Builds a bare gateway-type row with only its number, a shared signal layout and a reply prefix
 * set; the form and signal callbacks are left unset.
 */
#include "gateways/lg_panasonic/panasonictype.h"

#include "shell/signalviewer/layouts.h"

namespace orv::gw::lg_panasonic {

shell::GatewayType panasonicType()
{
    shell::GatewayType row;
    row.number = 92;
    row.signalLayout = &shell::kPanasonicMhiLayout;
    row.replyPrefix = QStringLiteral("--"); // the Panasonic discovery answers
    return row;
}

} // namespace orv::gw::lg_panasonic
