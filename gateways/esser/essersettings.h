#pragma once

#include "core/inifile.h"
#include "gateways/common/modbusside.h"

#include <QList>
#include <QStringList>
#include <array>

namespace orv::core {
class Settings;
}

// The Esser settings: the panel's serial line, time-outs and activation codes in [Esser], and
// the Modbus side in [MODBUS].
namespace orv::gw::esser {

// The panel's baud rates: "600", "1200", "2400".
const QStringList& esserBauds();

// The panel event codes that may count as an activation, in the order the file lists them:
// "FIRE (1)" .. "DISCONNECT (7)".
inline constexpr int kEsserCodes = 7;
const QStringList& esserCodes();

// The Modbus group: the fire panels' shared group with the frame format "8-N-1" beside the baud
// list.
const ModbusSideParams& esserParams();

// The key of code `index`: "COD_" and its text up to " (" (COD_FIRE).
QString esserCodeKey(int index);

struct EsserSettings {
    ModbusSide side;
    QString timeoutError = QStringLiteral("20"); // seconds, the box's text
    QString timeoutStatus = QStringLiteral("8");
    std::array<bool, kEsserCodes> codes{true, true, true, false, false, false, false};
    // The panel lists, by index: baud rate, data bits, parity and stop bits, serial line.
    int baudios = 0;
    int bits = 0;
    int parityIndex = 0;
    int rs485 = 0;

    // Missing keys give the defaults: the first entry of each list (as does a stored index
    // outside its list), 20 and 8 seconds, FIRE, TAL and ACTIV. A time-out reads as the digits
    // its value begins with ("12s" is 12); a code is on for any number but 0.
    static EsserSettings load(const core::Settings& settings);
    // [Esser] TimeoutError and TimeoutStatus as typed, Baudios, Paridad, Bits, RS485
    // ("2 (2400)"), each code "1" or "0"; then the [MODBUS] keys.
    QList<core::IniEntry> entries() const;
    // The keys in one replacement of the file; false when it failed (reported, the file as it was).
    bool save(const core::Settings& settings) const;
};

} // namespace orv::gw::esser
