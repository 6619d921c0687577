#pragma once

#include "gateways/common/modbusside.h"

#include <QString>

namespace orv::core {
class Settings;
}

// The EV charging gateway (chargers sending their messages to a TCP port the gateway listens
// on, served as Modbus registers): its settings as plain values and their keys in EVSEGE.ini.
namespace orv::gw::evsege {

inline constexpr int kEvsege = 90;

// The connection tab's Modbus side: three mode options, the keep-alive time-out, bauds up to
// 38400, the router's help "Router", the slave number hidden and carried from loading to saving.
const ModbusSideParams& evsegeModbusParams();

struct EvsegeSettings {
    ModbusSide side;
    QString port = QStringLiteral("9500");      // [EVSEGE] Port: the listening port, the field's text
    QString keepAlive = QStringLiteral("2000"); // [EVSEGE] tmoutKeepAlive_sec, no field shows it
    int nDevs = 2;                              // [EVSEGE] NDevs: read for the gateway file, never written

    // Missing keys give their defaults.
    static EvsegeSettings load(const core::Settings& settings);
    // [EVSEGE] Port and tmoutKeepAlive_sec (each its leading number), then [MODBUS], in one
    // replacement of the file; false when it failed (reported, the file as it was).
    bool save(const core::Settings& settings) const;
    // The keys of [EVSEGE] that a save writes, with their texts.
    SettingEntries entries() const;
};

} // namespace orv::gw::evsege
