#pragma once

#include "gateways/common/carriedvalue.h"
#include "gateways/common/modbusside.h"

#include <QString>

namespace orv::core {
class Settings;
}

// The DALI gateway's own settings as DALI.ini keeps them: its Modbus side, whether it updates
// a ballast's present value while the ballast fades, and its failsafe behaviour.
namespace orv::gw::dali {

inline constexpr int kDali = 83;

// The Modbus side: three mode options, 9600 baud and the fourth parity item by default, the
// time-out saved before Nagle, IpNueva not written.
const ModbusSideParams& daliParams();

struct DaliSettings {
    ModbusSide side;
    bool updateOnFading = false;
    // Failsafe on: TmoutFailsafe holds the time-out field's text; off it is stored as -1. Another
    // negative number is a time-out the gateway cannot take: it loads as stored, failsafe on, so
    // that the settings are refused until it is mended rather than sent as failsafe off.
    bool failsafe = false;
    // The time-out field's text; empty when failsafe is off in the file (the field keeps what
    // it shows, "180" until a time-out was loaded).
    QString tmoutFailsafe;
    QString failsafeLvl = QStringLiteral("100"); // the level field's text, kept while failsafe is off

    // [MODBUS] of the open configuration; missing keys give the defaults.
    static DaliSettings load(const core::Settings& settings);
    // The [MODBUS] keys in the order the gateway's tools write them: the Modbus side, then
    // UpdateOnFading, TmoutFailsafe and FailsafeLvl.
    SettingEntries entries() const;
    // Every key in one replacement of the file; false when it failed (reported, the file as it was).
    bool save(const core::Settings& settings) const;
};

// The failsafe level the gateway takes: a percentage, sent in three digits.
inline constexpr Carried kFailsafeLevel{0, 100};

} // namespace orv::gw::dali
