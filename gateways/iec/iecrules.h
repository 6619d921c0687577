#pragma once

#include "gateways/iec/iecsettings.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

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
    // The settings key of the value the error names; empty where it names none.
    QString key = {};
    bool ok() const { return error.isEmpty(); }
};

// The text the check names for the value of `key` on port `port`, which the settings hold as
// `held`.
using IecNaming = std::function<QString(int port, const QString& key, const QString& held)>;

// `named` words the error on the value as the caller names it; unset, as the settings hold it.
IecCheck ValidaDatos(const IecSettings& settings, const IecNaming& named = {});

} // namespace orv::gw::iec
