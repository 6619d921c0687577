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
    // Failsafe on: TmoutFailsafe holds the time-out field's text; off it is stored as -1.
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

// Whether the gateway takes the failsafe level text: a percentage, or a text without a number,
// which the field keeps as typed and the settings text sends as 0.
bool failsafeLevelTaken(const QString& text);

// The key of the setting the gateway cannot take as it stands, were the settings sent now: the
// port outside 1..65535, or the failsafe level while failsafe is on; empty when it can take them
// all.
QString daliRefusedSetting(const DaliSettings& settings);

} // namespace orv::gw::dali
