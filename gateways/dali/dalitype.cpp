#include "gateways/dali/dalitype.h"

namespace orv::gw::dali {

shell::GatewayType daliType()
{
    shell::GatewayType row;
    row.number = 83;
    // The DALI form stays open beside the main window and hears the gateway's replies.
    row.modal = false;
    row.replyPrefix = QStringLiteral("RSP_");
    return row;
}

} // namespace orv::gw::dali
