#pragma once

#include "gateways/common/modbusside.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

namespace orv::core {
class Settings;
}

// The IEC 870-5-102 gateway (meters polled on serial ports B and C, their values served over
// Modbus TCP): its settings as plain values, their lists, and their keys in IEC8705102.ini.
namespace orv::gw::iec {

inline constexpr int kIec = 80;
inline constexpr int kPorts = 2;        // 0 PORT B, 1 PORT C
inline constexpr int kSlotsPerPort = 3; // meter slots 1..3 of each port

// Port modes by list index.
enum PortMode : int {
    Disabled = 0,
    Free = 1,       // serves TCP redirections only
    Meters = 2,     // polls its checked meters
    Redirected = 3, // PORT C only: redirected to PORT B (modem use)
    RtuSlave = 4,   // PORT C only: answers as Modbus RTU slave
};

// One list of a port: the key suffix it is stored under, its items in index order, how many
// of them PORT B offers, and the item a missing or unusable index selects.
struct PortList {
    std::string_view suffix;
    std::array<std::string_view, 6> items;
    int count;
    int portBCount;
    int def;
};

enum ListId : int { ModeList, RS485List, BaudList, BitsList, ParList };

// The five lists of a port, in the order their keys are read and written; the form fills its
// boxes from them and the gateway file takes the baud rate's number from its item.
inline constexpr std::array<PortList, 5> kPortLists{{
    {"Mode",
     {"Disabled", "Free (to use from redirections)", "IEC8705102 Meters", "Redirected to PORT B (modem use)", "ModBus RTU slave",
      ""},
     5,
     3,
     Meters},
    {"RS485", {"RS232", "RS485", "", "", "", ""}, 2, 2, 1},
    {"Baud", {"1200", "2400", "4800", "9600", "19200", "38400"}, 6, 6, 3},
    {"Bits", {"8", "", "", "", "", ""}, 1, 1, 0},
    {"Par", {"none-1stop", "even-1stop", "odd-1stop", "2stop", "", ""}, 4, 4, 0},
}};

// Items of list `list` that port `port` offers.
constexpr int listCount(ListId list, int port)
{
    return port == 0 ? kPortLists[list].portBCount : kPortLists[list].count;
}

// The shown text of an item; empty outside the port's list.
QString listItem(ListId list, int port, int index);
// The key suffix of a list ("Mode").
QString listSuffix(ListId list);

// "PORT B" / "PORT C".
QString portTitle(int port);

struct IecMeter {
    QString name;
    QString slave; // the texts shown in the meter list
    QString linkAddress;
    QString pointAddress;
    QString password;
    bool on = true;
};

struct IecPort {
    std::array<int, kPortLists.size()> lists{}; // list indexes by ListId
    bool redirect = true;                       // chkVPOn
    QString redirectTcpPort;                    // the texts of the redirect fields
    QString redirectInactivity;
    QString redirectInterByte;
    std::array<IecMeter, kSlotsPerPort> meters;

    int mode() const { return lists[ModeList]; }
};

// Every value of an IEC configuration as the settings file and the form hold them.
struct IecSettings {
    QString timeout;     // response time-out, s
    QString reps;        // replies when a meter does not answer
    QString delayMeters; // pause between two meters, s
    std::array<IecPort, kPorts> ports;
    ModbusSide side; // addresses, port, Nagle, keep-alive (the accepted value), the Modbus TCP box as its mode

    // Missing keys give their defaults; a slot without a password takes the program's
    // [IEC8705102] DefaultMeterPassword (1 unless set).
    static IecSettings load(const core::Settings& settings);
    // Writes every key of both ports and all six slots, whatever the modes. False when a write
    // failed (already reported).
    bool save(const core::Settings& settings) const;

    // What a port's mode allows: the meters of a port that does not poll are unchecked, and so
    // is the redirect box of a port that is disabled, redirected to PORT B or a Modbus slave.
    void applyPortModes();

    // The Modbus TCP server on ("Enabled ModBus TCP").
    bool modbusTcp() const { return side.mode != 0; }

    // The keys of [IEC8705102] with their stored texts, in the order of writing.
    SettingEntries entries() const;
};

// The Modbus side: a TCP check box, no serial port of the Modbus side.
const ModbusSideParams& iecParams();

// The section of the type's own keys, also the file's base name.
QString iecTypeName();

// Key names: "P0-Mode", "P1-D3-Pwd".
QString portKey(int port, const QString& suffix);
QString meterKey(int port, int slot, const QString& suffix);

// A number typed in one of the type's fields, as the gateway file and the stored settings
// take it: its leading number (decimal, or hexadecimal after "&H").
double iecNumber(const QString& text);
// Whether a port text names a port the gateway can listen on (1..65535), read as iecNumber.
bool iecPortHolds(const QString& text);

} // namespace orv::gw::iec
