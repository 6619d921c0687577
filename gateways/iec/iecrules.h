#pragma once

#include "gateways/iec/iecsettings.h"

#include <QString>
#include <QStringList>
#include <array>

// The rules of an IEC configuration that the form applies: what each port's mode enables and
// clears, and the whole-configuration check OK runs before saving.
namespace orv::gw::iec {

// The controls of one port that its mode and its redirect box enable.
struct PortEnables {
    bool serial = false;             // connection, baud rate, data bits, parity
    bool meters = false;             // the meter list
    bool redirectBox = false;        // "Enabled for redirect TCP connection"
    bool redirectPort = false;       // listening TCP port
    bool redirectInactivity = false; // inactivity time-out of the redirection
    bool redirectInterByte = false;  // inter-byte time-out
};

struct FormEnables {
    std::array<PortEnables, kPorts> ports;
    bool modbusTcpFields = false; // Modbus TCP port and its inactivity time-out
};

// Clears what the modes do not allow (the meters of a port that does not poll, the redirect
// box of a port disabled, redirected to PORT B or a Modbus slave) and returns what is enabled.
FormEnables ActualizaPuertos(IecSettings& settings);

// What the check found: the warnings in the order met, then the error that stopped it (empty
// when the configuration may be saved). Texts are shown as composed, untranslated.
struct IecCheck {
    QStringList warnings;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

IecCheck ValidaDatos(const IecSettings& settings);

} // namespace orv::gw::iec
