#pragma once

#include "core/frame.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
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
const QStringList& parityChoices();
const QStringList& bitsItems();
// The order of the bytes of 32-bit values ("ByteOrder32").
const QStringList& byteOrderItems();

// How a form chooses between Modbus RTU and Modbus TCP.
enum class ModbusMode : std::uint8_t {
    None,         // no choice: both sides always
    ThreeOptions, // RS_TCP: 0 RTU, 1 TCP, any other number both; saved "i (caption)"
    TwoOptions,   // RS_TCP: 0 RTU, any other number TCP; saved 0 or 1 with its caption
    TcpCheckBox,  // MBSTCPOn: "0" or "1", the Modbus TCP server on or off
};
// The captions of the mode options by index, the texts RS_TCP is saved with.
const QStringList& modeCaptions();

// How a whole number is read from the settings file.
enum class WholeRead : std::uint8_t {
    LeadingInt,   // the leading number rounded half to even (the settings layer's integer read)
    Digits,       // the leading decimal digits, no sign
    SignedDigits, // the leading decimal digits after an optional sign
};
// How a number is read from a stored or typed text.
enum class NumberRead : std::uint8_t {
    Leading,      // the leading number
    OfText,       // the number of the text, blanks inside it skipped
    LeadingOrHex, // the leading number, or the hexadecimal number after "&H"
};
// The order of the [MODBUS] keys (before the type's own keys, which follow).
enum class KeyOrder : std::uint8_t {
    Common,             // RS_TCP, IP, NetMask, Gateway, Port, Nagle, time-out, RS485, Baudios, Paridad, Slave
    TimeoutBeforeNagle, // ... Port, time-out, Nagle, ...
    SlaveBeforeBaud,    // ... RS485, Slave, Baudios, Paridad
    TcpSwitchFirst,     // IP, NetMask, Gateway, Nagle, MBSTCPOn, Port, time-out
};

struct RtuPortValues {
    int rs485 = 0; // list indexes
    int baudios = 0;
    int bits = 0;
    int parityIndex = 0;
    QString slave; // the field's text
};

struct ModbusSide {
    QString ip;
    QString netMask;
    QString gateway;
    QString port;
    int nagle = 0;   // no control shows it; kept and written back
    QString timeout; // the time-out field's text (the accepted value where the type keeps one)
    QString timeoutPolling;
    std::vector<RtuPortValues> rtu;
    // The mode: 0 RTU, 1 TCP, 2 both (three options); 0 RTU, 1 TCP (two options); 0 off, 1 on
    // (the TCP check box). Unused without a mode choice.
    int mode = 1;
    // The time-out key the field does not edit, as read (never written).
    QString otherTimeout;
    int byteOrder = 0; // where the type has the byte-order list; -1 no choice
};

// The [MODBUS] (key, value) pairs in the order a type writes them.
using SettingEntries = std::vector<std::pair<QString, QString>>;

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

    QStringList rtuPrefixes; // key prefix of each RTU port ("" for a single port)
    QStringList rtuTitles;   // group title of each RTU port
    QStringList baudItems;
    int baudDefault = 0;
    bool bits = false;    // data-bits list ("8" only)
    bool slave = false;   // slave number per port, 1..255
    bool polling = false; // RTU answer time-out, ms
    int pollingDefault = 1000;
    int pollingMin = 1;
    int pollingMax = 30000;
    bool rtuKeysFirst = false; // the RTU keys are written before the TCP keys

    // Texts of the connection panel (shown unchanged).
    QString tcpTitle = QStringLiteral("  ModBus TCP ");
    QString portHelp = QStringLiteral("Port ModBus TCP");
    QString timeoutHelp;
    QString tcpNote;
    QString baudNote; // beside the baud list
    QString pollingHelp;

    // --- The variants of the forms with a mode choice; the defaults keep the Modbus-only forms.
    ModbusMode mode = ModbusMode::None;
    int modeDefault = 1;
    QString bothHelp = QStringLiteral("TCP + RTU actives"); // help of "ModBus TCP + ModBus RTU"

    // Time-outs: the field edits `timeoutKey`; without a field its value is written back as read.
    bool timeoutField = true;
    QString otherTimeoutKey; // read into ModbusSide::otherTimeout, never written
    QString otherTimeoutDefault = QStringLiteral("30");

    WholeRead wholeRead = WholeRead::LeadingInt; // Port, Slave, RS_TCP, MBSTCPOn
    NumberRead numberRead = NumberRead::Leading; // Nagle, time-outs, the checks, port and slave in the file
    // A stored list index outside its list: the default item, or no choice (saved "-1 ()").
    bool outOfListNoChoice = false;

    int rs485Default = 0;
    int parityDefault = 0;
    bool parity = true; // the parity list and its key
    QStringList parityItems = parityChoices();
    QString parityLabelSuffix = QStringLiteral("-Stop");
    QString parityHelpSuffix = QStringLiteral("-Stop bits");
    bool baudHelp = true;
    bool byteOrder = false; // the byte-order list, key ByteOrder32

    bool checkPort = true;        // the port's range check on leaving it
    bool slaveShown = true;       // a hidden slave is loaded and saved back
    QString slaveNote;            // shown below the options where the slave is hidden
    bool routerAsStored = false;  // the router loads as stored, not normalised
    bool networkBox = false;      // IP, mask and router in a box of their own
    bool boxesSideBySide = false; // the TCP and serial boxes side by side, each under its option
    bool setsNewIp = true;        // saving makes the IP the address the link uses next
    KeyOrder keyOrder = KeyOrder::Common;

    // Labels and help lines (shown unchanged); an empty help takes the translated default.
    QString ipLabel = QStringLiteral("IP Quenderlin");
    QString netMaskLabel = QStringLiteral("Net Mask");
    QString routerLabel = QStringLiteral("Gateway");
    QString portLabel = QStringLiteral("Port");
    QString timeoutLabel = QStringLiteral("Timeout Keep Alive");
    QString ipHelp;
    QString netMaskHelp;
    QString routerHelp;
    QString tcpSwitchHelp; // help of the TCP check box
};

// Reads the Modbus-side keys of the open configuration ([MODBUS]); missing keys give the
// defaults, unreadable addresses load empty, a list index outside its list the default.
ModbusSide loadModbusSide(const core::Settings& settings, const ModbusSideParams& params);

// The [MODBUS] keys and their values in the type's key order, for a type that writes them
// with its own keys in one step.
SettingEntries modbusSideEntries(const ModbusSideParams& params, const ModbusSide& side);

// Writes them key by key. A form without a mode choice stops at the first write that fails;
// the others go on with the next key (every failure has been reported by the settings layer).
bool saveModbusSide(const core::Settings& settings, const ModbusSideParams& params, const ModbusSide& side);

// A number as its plain decimal text: a whole number as its digits ("30"), a fraction only when
// there is one ("1500.7").
QString numberText(double value);

// A number typed in a field as a gateway file takes it: the leading number, rounded half to even.
std::int64_t fieldNumber(const QString& text);
// The number of a field as the type reads it, unrounded and rounded half to even.
double fieldValue(const QString& text, const ModbusSideParams& params);
std::int64_t fieldNumber(const QString& text, const ModbusSideParams& params);

// The whole BloqueModbus taken from the side: addresses, port, Nagle, each time-out by its
// key, the mode, and the first serial port's line, baud rate, parity and slave. A list
// without a choice fails its field in the file.
core::ModbusBlockValues blockValues(const ModbusSide& side, const ModbusSideParams& params);

// The type's frame `frame` when it carries nothing but the Modbus side: header, filler,
// BloqueModbus and its tail. A type with a part of its own appends it to what this returns.
core::FrameBytes modbusFrame(const ModbusSide& side, const ModbusSideParams& params, const core::FrameVariant& frame,
                             const QString& typeName, const QDateTime& when);

// The TCP part of BloqueModbus taken from the fields (the time-out goes in as the inactivity
// time-out, which the type's frame clamps).
core::ModbusBlockValues tcpBlockValues(const ModbusSide& side);

// The baud rate of a list choice as a 32-bit field: the number its text shows (9600, not its
// index); a choice outside the list fails the field as not valid.
void writeBaud(core::FrameBytes& out, const QString& field, const ModbusSideParams& params, int index);
// A list position as a byte; no choice (below 0) fails the field as not valid.
void writeChoice(core::FrameBytes& out, const QString& field, int index);

// The name a failed field of a gateway file gives a value stored under the type's own section
// of its settings file: the file, the section and the key ("MHI.ini [MHI] Baudios"). The user
// finds it there, and does not take it for the Modbus side's field of the same key.
QString storedField(const QString& typeName, const QString& key);

// The serial line of a type's own bus as its file carries it: the line, the baud rate (from
// the list of `params`), the data bits and the parity, by list position; a position outside
// its list fails that field, named by its key alone or, given `typeName`, as storedField names it.
void writeBusLine(core::FrameBytes& out, const ModbusSideParams& params, int rs485, int baudios, int bits, int parityIndex,
                  const QString& typeName = {});

} // namespace orv::gw
