#include "gateways/firepanels/firepanelparams.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::firepanels {

const ModbusSideParams& kilsenParams()
{
    static const ModbusSideParams params = firePanelParams();
    return params;
}

const ModbusSideParams& siaParams()
{
    static const ModbusSideParams params = firePanelParams();
    return params;
}

const ModbusSideParams& zitonZp3Params()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p = firePanelParams();
        p.ip = QStringLiteral("192.168.100.246");
        return p;
    }();
    return params;
}

const ModbusSideParams& notifierId3000Params()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p = firePanelParams();
        // The field keeps the keep-alive label and help but edits the inactivity time-out,
        // which is what this gateway's file carries.
        p.timeoutKey = QStringLiteral("tmoutInactivity_sec");
        p.otherTimeoutKey.clear();
        p.ipLabel = QStringLiteral("IP Gateway");
        p.routerHelp = QStringLiteral("Router");
        p.bothHelp = QStringLiteral("TCP + RTU active");
        return p;
    }();
    return params;
}

} // namespace orv::gw::firepanels
