/*
 * Builds the ModbusSideParams presets that the types share, in layers: threeOptionParams sets the
 * three-mode base with one serial port, deviceFormParams adds the signed-digit whole-number
 * reading on top of it, and hiddenSlaveParams narrows the bauds and hides the slave.
 * editInactivityTimeout retargets any preset's time-out field.
 */
#include "gateways/common/modbussets.h"

namespace orv::gw {

namespace {

// Appended to both time-out help lines, after the sentence that ends without a period.
const QString kRange = QStringLiteral(". (0..65535 s)");

} // namespace

QString inactivityTimeoutKey()
{
    return QStringLiteral("tmoutInactivity_sec");
}

QStringList modbusBaudList(int count)
{
    const QStringList all{QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"), QStringLiteral("9600"),
                          QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600")};
    // QList::first(count) requires count from 0 to 7, the size of the list.
    return all.first(count);
}

void editInactivityTimeout(ModbusSideParams& p)
{
    p.timeoutKey = inactivityTimeoutKey();
    p.otherTimeoutKey.clear();
    p.timeoutHelp = QStringLiteral("Time without activity to close the TCP socket, if 0 never close") + kRange;
}

ModbusSideParams threeOptionParams()
{
    ModbusSideParams p;
    p.mode = ModbusMode::ThreeOptions;
    p.tcpTitle.clear();
    // A single serial port with an empty prefix and an empty title gives plain keys, and
    // portCaption uses the bare label.
    p.rtuPrefixes = {QString()};
    p.rtuTitles = {QString()};
    p.baudItems = modbusBaudList(7);
    p.slave = true;
    p.baudNote = QStringLiteral("8-P-1");
    p.portHelp = QStringLiteral("Port ModBus");
    p.timeoutKey = QStringLiteral("tmoutKeepAlive_sec");
    // The field keeps the last accepted whole number, so a rejected entry shows the previous value
    // again.
    p.timeoutKeepsAccepted = true;
    p.timeoutHelp = QStringLiteral("Time without activity to send KeepALive packet, if 0 never send") + kRange;
    return p;
}

ModbusSideParams deviceFormParams()
{
    ModbusSideParams p = threeOptionParams();
    p.wholeRead = WholeRead::SignedDigits;
    return p;
}

ModbusSideParams hiddenSlaveParams()
{
    ModbusSideParams p = deviceFormParams();
    p.baudItems = modbusBaudList(6);
    p.routerHelp = QStringLiteral("Router");
    p.slaveShown = false;
    return p;
}

} // namespace orv::gw
