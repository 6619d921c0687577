#pragma once

#include "gateways/common/modbusside.h"

#include <QString>
#include <QStringList>
#include <array>

namespace orv::core {
class Settings;
}

// The Mitsubishi G50 gateway's settings: up to four controllers (G50, GB50, AG150 or an AG150's
// expansion controllers), the G50-side timings and options, and the Modbus side.
namespace orv::gw::g50 {

inline constexpr int kG50 = 39;
inline constexpr int kMaxG50 = 4;

// The Modbus connection tab of the G50 form.
const ModbusSideParams& g50ModbusParams();

// The controller types and set-point configurations, by index.
const QStringList& g50Types();
const QStringList& g50DualSetp();

// One controller: the texts as stored; the two lists as index, "-" and text.
struct G50Controller {
    QString ip = QStringLiteral("192.168.0.1");
    QString port = QStringLiteral("80");
    QString name;
    QString type = QStringLiteral("0-G50/GB50/AG150");
    QString dualSetp = QStringLiteral("0-Single setp (AG-150A, GB-50ADA)");
    bool active = false; // its list entry is checked (only controllers 1..devices have one)
};

struct G50Settings {
    QString tmPolling = QStringLiteral("1"); // seconds, 1..600
    QString tmLocked = QStringLiteral("1");  // refresh-lock cycles, 0..100
    bool desacPollAuto = true;
    QString scanAlarmCodes = QStringLiteral("1"); // scan cycles between alarm-code checks, 1..100
    QString tmResponse = QStringLiteral("30");    // seconds, 20..180
    bool halfDegree = false;
    int devices = 1; // 1..4
    std::array<G50Controller, kMaxG50> d{};
    ModbusSide side;
    // Kept in the file by hand only and read by the gateway file alone.
    QString tmConnect = QStringLiteral("5"); // TmConnectG50_s, seconds
    QString disableDualSetpTempUpdate = QStringLiteral("0");

    // Missing keys give the defaults; the keys of all four controllers are read.
    static G50Settings load(const core::Settings& settings);
    // [MitsubishiG50] in the form's order (the controllers up to `devices` only), then [MODBUS],
    // in one replacement of the file; false when it failed (reported).
    bool save(const core::Settings& settings) const;
    // Reads again TmConnectG50_s and DisableDualSetpTempUpdate, as the generation takes them.
    void readHiddenKeys(const core::Settings& settings);
    // The controllers that count: checked and within `devices`.
    int activeItems() const;
};

} // namespace orv::gw::g50
