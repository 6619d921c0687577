#pragma once

#include "gateways/common/modbusside.h"

#include <QString>
#include <QStringList>
#include <array>

namespace orv::core {
class Settings;
}

// The Atersa gateway (up to 99 Atersa devices polled on one serial bus, each answering on the
// Modbus side as a slave under its own device number): its settings as plain values and their
// keys in Atersa.ini.
namespace orv::gw::atersa {

inline constexpr int kAtersa = 88;
inline constexpr int kDevices = 99;
// A device name is saved whole only within what a settings read gives back.
inline constexpr int kMaxName = 254;

// The connection tab's Modbus side: as the EVSE one, with the router shown as stored and a note
// in place of the hidden slave number (every Atersa device is a slave of its own).
const ModbusSideParams& atersaModbusParams();

// The device types in the order of the map file's blocks: "CICLO", "MET", "SIEL", "CSP".
const QStringList& deviceTypes();
// The bus baud rates: "1200" .. "38400".
const QStringList& busBauds();

struct AtersaDevice {
    QString name;
    QString type; // as stored: a text other than the four types is kept unchanged
    bool active = false;
};

// Every value of an Atersa configuration as the settings file and the form hold them.
struct AtersaSettings {
    ModbusSide side;
    // The bus lists by position: bus line (rs485Items), baud rate (busBauds), data bits
    // (bitsItems), parity (parityChoices).
    int rs485 = 0;
    int baudios = 0;
    int bits = 0;
    int parityIndex = 0;
    QString timeout = QStringLiteral("1000");          // response time-out, ms, the field's text
    QString timeoutInterframe = QStringLiteral("500"); // pause between two polls, ms
    std::array<AtersaDevice, kDevices> devices;

    // Missing keys give their defaults; a list position outside its list the first item.
    static AtersaSettings load(const core::Settings& settings);
    // [Atersa] then [MODBUS], every key, in one replacement of the file; false when it failed
    // (reported, the file as it was).
    bool save(const core::Settings& settings) const;
    // The keys of [Atersa] with their texts, in the order of writing.
    SettingEntries entries() const;

    // The numbers (1..99) of the ticked devices, in list order.
    std::vector<int> activeDevices() const;
};

// "D7-Name".
QString deviceKey(int device, const QString& suffix);

} // namespace orv::gw::atersa
