#pragma once

#include "core/frame.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace orv::core {
class Settings;
}

// The Modbus side of a configuration (TCP port settings and RTU serial ports) as plain
// values, the parameters that tell one type's Modbus side from another's, and their keys in
// the configuration's settings file.
namespace orv::gw {

// The choices of the serial line and parity lists, the same in every type.
const QStringList& rs485Items();
const QStringList& paridadItems();
const QStringList& bitsItems();

struct RtuPortValues {
    int rs485 = 0;   // list indexes
    int baudios = 0;
    int bits = 0;
    int paridad = 0;
    QString slave;   // the field's text
};

struct ModbusSide {
    QString ip;
    QString netMask;
    QString gateway;
    QString port;
    int nagle = 0;          // no control shows it; kept and written back
    QString timeout;        // the time-out field's text (the accepted value where the type keeps one)
    QString timeoutPolling;
    std::vector<RtuPortValues> rtu;
};

// What differs between the types' Modbus sides: keys, defaults, lists, fields and texts.
struct ModbusSideParams {
    QString ip = QStringLiteral("192.168.0.1");
    QString netMask = QStringLiteral("255.255.255.0");
    QString gateway;
    int port = 502;

    QString timeoutKey = QStringLiteral("tmoutInactivity_sec");
    QString timeoutDefault = QStringLiteral("30");
    int timeoutMin = 0;
    int timeoutMax = 65535;
    // Out of range, the field shows the last accepted whole number (which is what is saved)
    // instead of the nearest bound.
    bool timeoutKeepsAccepted = false;

    QStringList rtuPrefixes;     // key prefix of each RTU port ("" for a single port)
    QStringList rtuTitles;       // group title of each RTU port
    QStringList baudItems;
    int baudDefault = 0;
    bool bits = false;           // data-bits list ("8" only)
    bool slave = false;          // slave number per port, 1..255
    bool polling = false;        // RTU answer time-out, ms
    int pollingDefault = 1000;
    int pollingMin = 1;
    int pollingMax = 30000;
    bool rtuKeysFirst = false;   // the RTU keys are written before the TCP keys

    // Texts of the connection panel (shown unchanged).
    QString tcpTitle = QStringLiteral("  ModBus TCP ");
    QString portHelp = QStringLiteral("Port ModBus TCP");
    QString timeoutHelp;
    QString tcpNote;
    QString baudNote;            // beside the baud list
    QString pollingHelp;
};

// Reads the Modbus-side keys of the open configuration ([MODBUS]); missing keys give the
// defaults, unreadable addresses load empty, a list index outside its list the default.
ModbusSide loadModbusSide(const core::Settings& settings, const ModbusSideParams& params);

// Writes them; stops at the first write that fails (the settings layer has reported it).
bool saveModbusSide(const core::Settings& settings, const ModbusSideParams& params, const ModbusSide& side);

// A number typed in a field as a gateway file takes it: the leading number, rounded half to even.
std::int64_t fieldNumber(const QString& text);

// The TCP part of BloqueModbus taken from the fields (the time-out goes in as the inactivity
// time-out, which the type's frame clamps).
core::ModbusBlockValues tcpBlockValues(const ModbusSide& side);

// The baud rate of a list choice as a 32-bit field: the number its text shows (9600, not its
// index); a choice outside the list fails the field.
void writeBaud(core::FrameBytes& out, const QString& field, const ModbusSideParams& params, int index);

} // namespace orv::gw
