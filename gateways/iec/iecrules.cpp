/*
 * Turns the IEC settings into the form's enablings and checks a whole configuration before it is
 * saved. ActualizaPuertos first lets the settings clear what each port's mode forbids, then
 * derives each port's enables from its mode and redirect flag, so it changes the settings it is
 * given. ValidaDatos walks both ports in order, collecting warnings and returning at the first
 * error, then checks the Modbus TCP switch against the polling ports and the two redirect ports
 * against each other.
 */
#include "gateways/iec/iecrules.h"

#include "core/text.h"

#include <set>

namespace orv::gw::iec {

FormEnables ActualizaPuertos(IecSettings& s)
{
    // Runs before the enables are read, so a redirect flag cleared here also leaves that port's
    // TCP port and inter-byte fields disabled.
    s.applyPortModes();
    FormEnables e;
    for (int p = 0; p < kPorts; ++p) {
        const IecPort& port = s.ports[static_cast<std::size_t>(p)];
        PortEnables& pe = e.ports[static_cast<std::size_t>(p)];
        const int mode = port.mode();
        pe.serial = mode != Disabled;
        pe.meters = mode == Meters;
        pe.redirectBox = mode == Free || mode == Meters;
        pe.redirectPort = port.redirect;
        pe.redirectInterByte = port.redirect;
        // A line redirected to PORT B still closes an idle connection by its own time-out.
        pe.redirectInactivity = port.redirect || (p == 1 && mode == Redirected);
    }
    e.modbusTcpFields = s.modbusTcp();
    return e;
}

IecCheck ValidaDatos(const IecSettings& s, const IecNaming& named)
{
    IecCheck r;
    int pollingPorts = 0;
    // The slaves by the number the gateway file carries: "2" and "2.5" both reach it as 2.
    std::set<std::int64_t> slaves;
    const IecPort& portB = s.ports[0];
    // Read with iecNumber like the redirect ports, so the clash test after each port compares
    // numbers, not texts.
    const double modbusPort = iecNumber(s.side.port);
    for (int p = 0; p < kPorts; ++p) {
        const IecPort& port = s.ports[static_cast<std::size_t>(p)];
        switch (port.mode()) {
        case Disabled:
            // Warned once, on PORT C's turn, and only when PORT B is disabled too.
            if (p == 1 && portB.mode() == Disabled)
                r.warnings << QStringLiteral("Both ports are disabled");
            break;
        case Meters: {
            ++pollingPorts;
            int checked = 0;
            for (int slot = 1; slot <= kSlotsPerPort; ++slot) {
                const IecMeter& m = port.meters[static_cast<std::size_t>(slot - 1)];
                if (!m.on)
                    continue;
                const double v = iecNumber(m.slave);
                // Only ticked meters are checked; a slave such as 0 or 300 stops the check and
                // sets the key of that slot so the caller can point at it.
                if (v < 1 || v > 255) {
                    r.key = meterKey(p, slot, QStringLiteral("-Slv"));
                    r.error = QStringLiteral("Modbus Slave ") + (named ? named(p, r.key, m.slave) : m.slave)
                              + QStringLiteral(" out of range (1..255)");
                    return r;
                }
                ++checked;
                // The set spans both ports, so a slave of PORT C already used on PORT B is a
                // duplicate; this error sets no key.
                if (!slaves.insert(core::roundHalfEven(v)).second) {
                    r.error = QStringLiteral("Modbus Slave duplicated: ") + m.slave;
                    return r;
                }
            }
            // A polling port with every meter unticked cannot be saved.
            if (checked == 0) {
                r.error = QStringLiteral("At least one Meter must be selected to poll in this Port");
                return r;
            }
            // List index 0 is the line the message calls RS232; two or more meters on it only
            // warn.
            if (checked >= 2 && port.lists[RS485List] == 0)
                r.warnings << QStringLiteral("Selected ") + QString::number(checked)
                                  + QStringLiteral(" Meters, but RS232 is selected.");
            break;
        }
        case Redirected:
            // PORT C may be redirected only while PORT B is not disabled.
            if (p == 1 && portB.mode() == Disabled) {
                r.error = QStringLiteral("PORT C ") + listItem(ModeList, 1, Redirected)
                          + QStringLiteral(" mode, but, PORT B is in ") + listItem(ModeList, 0, Disabled)
                          + QStringLiteral(" mode");
                return r;
            }
            break;
        case RtuSlave:
            // Only PORT C's slave mode depends on PORT B, which must be polling meters.
            if (p == 1 && portB.mode() != Meters) {
                r.error = QStringLiteral("PORT C in ") + listItem(ModeList, 1, RtuSlave)
                          + QStringLiteral(" mode, but, PORT B is not in ") + listItem(ModeList, 0, Meters)
                          + QStringLiteral(" mode");
                return r;
            }
            break;
        default: break;
        }
        // Checked per port after its mode checks, and only while Modbus TCP is on and the port
        // redirects.
        if (s.modbusTcp() && port.redirect && modbusPort == iecNumber(port.redirectTcpPort)) {
            r.error = portTitle(p) + QStringLiteral(" and ModBus TCP have the same TCP port, they must be different");
            return r;
        }
    }
    // Modbus TCP and meter polling go together: either one without the other is an error.
    if (pollingPorts == 0 && s.modbusTcp()) {
        r.error = QStringLiteral("ModBus access selected, but no meters selected");
        return r;
    }
    if (pollingPorts > 0 && !s.modbusTcp()) {
        r.error = QStringLiteral("Selected meters, but no ModBus access selected");
        return r;
    }
    // The two redirect ports may not share a TCP port; each was already compared with the Modbus
    // port above.
    if (s.ports[0].redirect && s.ports[1].redirect
        && iecNumber(s.ports[0].redirectTcpPort) == iecNumber(s.ports[1].redirectTcpPort)) {
        r.error = QStringLiteral("PORT B and Port C have the same redirected TCP port, they must be different");
        return r;
    }
    return r;
}

} // namespace orv::gw::iec
