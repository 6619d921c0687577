#pragma once

#include "gateways/common/modbusside.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace orv::core {
class Settings;
}

// The Fidelio gateway (a Modbus slave that follows a hotel property-management system over TCP):
// its settings as plain values, the capacity versions and their keys in Fidelio.ini.
namespace orv::gw::fidelio {

inline constexpr int kFidelio = 13;

// The connection tab's Modbus side: three mode options, the keep-alive time-out, the addresses in
// a box of their own with the default IP 192.168.0.2, and the inactivity time-out read and kept
// for the gateway file (no field edits it and saving does not write it).
const ModbusSideParams& fidelioModbusParams();

// The capacity versions in list order: "V-Udadi", "B-Extended".
const QStringList& fidelioVersions();

// What a version allows: the points shown in the caption and the Modbus registers.
struct FidelioCapacity {
    int maxPoints;
    int maxRegisters;
};
// The limits follow the version's place in the list: the first 1500 points and 1501 registers,
// any other place 2000 and 2001.
FidelioCapacity fidelioCapacity(int versionIndex);

// The PMS time-outs no field shows, read for the gateway file and clamped to what the gateway
// accepts: TmoutWaitInit_sec 1..120 (default 5), TmoutConnectTCP_sec 5..300 (default 120),
// TmoutResponse_sec 1..10 (default 2).
struct FidelioTimeouts {
    std::int64_t waitInit = 5;
    std::int64_t connectTcp = 120;
    std::int64_t response = 2;
};
FidelioTimeouts fidelioTimeouts(const core::Settings& settings);

struct FidelioSettings {
    ModbusSide side;                               // side.timeout the keep-alive time-out, side.otherTimeout the inactivity one
    QString checkInterval = QStringLiteral("60");  // TmoutCheckActive_sec, the field's text
    QString pmsIp = QStringLiteral("192.168.0.1"); // the last accepted PMS address
    QString pmsPort = QStringLiteral("5000");      // the last accepted PMS port
    int version = 0;                               // index in fidelioVersions()

    // Missing keys give their defaults; a stored address that is not valid loads empty, a port
    // without a leading number "0", a version that names no entry the first.
    static FidelioSettings load(const core::Settings& settings);
    // [Fidelio] then [MODBUS] with GatewayVersion last, in one replacement of the file; the
    // inactivity and hidden PMS time-outs are left as they stand. False when it failed (reported).
    bool save(const core::Settings& settings) const;
};

} // namespace orv::gw::fidelio
