#include "gateways/common/modbussets.h"

namespace orv::gw {

namespace {

const QString kSendKeepAlive = QStringLiteral("Time without activity to send KeepALive packet, if 0 never send");
const QString kCloseSocket = QStringLiteral("Time without activity to close the TCP socket, if 0 never close");
const QString kRange = QStringLiteral(". (0..65535 s)");
const QString kKeepAliveKey = QStringLiteral("tmoutKeepAlive_sec");
const QString kInactivityKey = QStringLiteral("tmoutInactivity_sec");

QStringList bauds(int count)
{
    const QStringList all{QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"), QStringLiteral("9600"),
                          QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600")};
    return all.first(count);
}

// The time-out field edits the inactivity time-out instead.
void onInactivity(ModbusSideParams& p)
{
    p.timeoutKey = kInactivityKey;
    p.otherTimeoutKey.clear();
    p.timeoutHelp = kCloseSocket + kRange;
}

} // namespace

ModbusSideParams threeOptionParams()
{
    ModbusSideParams p;
    p.mode = ModbusMode::ThreeOptions;
    p.tcpTitle.clear();
    p.rtuPrefixes = {QString()};
    p.rtuTitles = {QString()};
    p.baudItems = bauds(7);
    p.slave = true;
    p.baudNote = QStringLiteral("8-P-1");
    p.portHelp = QStringLiteral("Port ModBus");
    p.timeoutKey = kKeepAliveKey;
    p.timeoutKeepsAccepted = true;
    p.timeoutHelp = kSendKeepAlive + kRange;
    return p;
}

ModbusSideParams firePanelParams()
{
    ModbusSideParams p = threeOptionParams();
    p.wholeRead = WholeRead::SignedDigits;
    p.numberRead = NumberRead::OfText;
    p.otherTimeoutKey = kInactivityKey;
    return p;
}

ModbusSideParams algorinetParams()
{
    ModbusSideParams p = threeOptionParams();
    p.wholeRead = WholeRead::SignedDigits;
    p.otherTimeoutKey = kInactivityKey;
    p.baudHelp = false;
    return p;
}

ModbusSideParams panelTabParams(PanelTab tab)
{
    ModbusSideParams p = threeOptionParams();
    p.outOfListNoChoice = true;
    switch (tab) {
    case PanelTab::Edp:
        p.ip = QStringLiteral("192.168.0.246");
        p.baudDefault = 3;
        p.timeoutHelp = kSendKeepAlive + QStringLiteral(" (0..65535 s)");
        break;
    case PanelTab::MitsubishiG50:
        p.networkBox = true;
        p.otherTimeoutKey = kInactivityKey;
        break;
    case PanelTab::Mhi:
        p.baudItems = bauds(6);
        p.routerHelp = QStringLiteral("Router");
        break;
    }
    return p;
}

ModbusSideParams airConditioningParams(AirConditioning type)
{
    ModbusSideParams p = threeOptionParams();
    switch (type) {
    case AirConditioning::Samsung:
        p.parityLabelSuffix = QStringLiteral("-Stop bits");
        p.keyOrder = KeyOrder::SlaveBeforeBaud;
        break;
    case AirConditioning::SamNasa:
        p.ip = QStringLiteral("192.168.100.246");
        p.baudDefault = 3;
        p.keyOrder = KeyOrder::SlaveBeforeBaud;
        break;
    case AirConditioning::Lge:
        p.ip = QStringLiteral("192.168.100.246");
        p.baudDefault = 3;
        p.byteOrder = true;
        p.keyOrder = KeyOrder::SlaveBeforeBaud;
        break;
    case AirConditioning::Panasonic:
        p.baudItems = bauds(6);
        p.byteOrder = true;
        p.ipHelp = QStringLiteral("Quenderlin IP");
        p.netMaskHelp = QStringLiteral("NetMask");
        p.checkPort = false;
        p.outOfListNoChoice = true;
        break;
    }
    return p;
}

ModbusSideParams deviceTabParams(DeviceTab tab)
{
    ModbusSideParams p = threeOptionParams();
    p.wholeRead = WholeRead::SignedDigits;
    switch (tab) {
    case DeviceTab::Degd:
        onInactivity(p);
        break;
    case DeviceTab::Adam:
        onInactivity(p);
        p.mode = ModbusMode::TwoOptions;
        p.parityItems = {QStringLiteral("none"), QStringLiteral("even"), QStringLiteral("odd")};
        p.parityLabelSuffix.clear();
        p.parityHelpSuffix.clear();
        break;
    case DeviceTab::Evse:
    case DeviceTab::Atersa:
        p.baudItems = bauds(6);
        p.routerHelp = QStringLiteral("Router");
        p.slaveShown = false;
        if (tab == DeviceTab::Atersa) {
            p.routerAsStored = true;
            p.slaveNote = QStringLiteral("Every Atersa device is a ModBus slave, the gateway then, provide multiple "
                                         "ModBus slave devices.");
        }
        break;
    case DeviceTab::Fidelio:
        p.ip = QStringLiteral("192.168.0.2");
        p.networkBox = true;
        p.otherTimeoutKey = kInactivityKey;
        break;
    }
    return p;
}

ModbusSideParams busParams(BusType type)
{
    ModbusSideParams p = threeOptionParams();
    switch (type) {
    case BusType::Knx:
        p.otherTimeoutKey = kInactivityKey;
        p.outOfListNoChoice = true;
        break;
    case BusType::Lon:
    case BusType::Fc330a:
        p.otherTimeoutKey = kInactivityKey;
        break;
    case BusType::MBus:
        p.otherTimeoutKey = kInactivityKey;
        p.routerLabel = QStringLiteral("Router");
        break;
    case BusType::Bacnet:
        p.networkBox = true; // its identity fields join the address box
        p.ip = QStringLiteral("192.168.0.2");
        onInactivity(p);
        break;
    case BusType::AlgorexPrn:
        onInactivity(p);
        break;
    }
    return p;
}

ModbusSideParams iecParams()
{
    ModbusSideParams p;
    p.mode = ModbusMode::TcpCheckBox;
    p.tcpTitle.clear();
    p.networkBox = true; // the console port joins the address box
    p.wholeRead = WholeRead::Digits;
    p.numberRead = NumberRead::LeadingOrHex; // its numbers may be written in hexadecimal after "&H"
    p.keyOrder = KeyOrder::TcpSwitchFirst;
    p.portLabel = QStringLiteral("ModBus TCP Port");
    p.timeoutLabel = QStringLiteral("Inactivity Timeout");
    p.portHelp = QStringLiteral("Port ModBus");
    p.routerHelp = QStringLiteral("Router");
    p.tcpSwitchHelp = QStringLiteral("If active, the ModBus TCP server will be available.");
    p.timeoutKey = kKeepAliveKey;
    p.timeoutKeepsAccepted = true;
    p.timeoutHelp = QStringLiteral("After this time without activity, the TCP connection will be closed") + kRange;
    return p;
}

ModbusSideParams cerberusParams(bool wVariant)
{
    ModbusSideParams p = threeOptionParams();
    onInactivity(p);
    if (wVariant)
        return p;
    // No parity and no time-out field: the inactivity time-out goes back as it was read.
    p.mode = ModbusMode::TwoOptions;
    p.parity = false;
    p.timeoutField = false;
    p.baudNote = QStringLiteral("8-N-1");
    return p;
}

ModbusSideParams daliParams()
{
    ModbusSideParams p = threeOptionParams();
    p.ip = QStringLiteral("192.168.100.246");
    p.baudItems = bauds(6);
    p.rs485Default = 1;
    p.baudDefault = 3;
    p.parityDefault = 3;
    p.outOfListNoChoice = true;
    p.checkPort = false;
    p.setsIpNueva = false;
    p.keyOrder = KeyOrder::TimeoutBeforeNagle;
    p.ipLabel = QStringLiteral("IP");
    p.netMaskLabel = QStringLiteral("NetMask");
    p.ipHelp = QStringLiteral("Quenderlin IP");
    p.netMaskHelp = QStringLiteral("NetMask");
    p.portHelp = QStringLiteral("Port TCP");
    return p;
}

} // namespace orv::gw
