#pragma once

#include "gateways/common/modbusside.h"
#include "gateways/mhi/mhimap.h"

#include <QString>
#include <QStringList>
#include <array>

namespace orv::core {
class Settings;
}

// The MHI gateway's settings (up to 128 indoor units on one air-conditioning line): the units
// ticked and named, the line's serial values and timings, the gateway version and the Modbus
// side, with their keys in MHI.ini.
namespace orv::gw::mhi {

// The Modbus connection tab of the MHI form.
const ModbusSideParams& mhiModbusParams();
// The air-conditioning line's baud rates, "1200" .. "38400".
const QStringList& mhiBauds();
// The gateway versions, each beginning with the number of units it serves.
const QStringList& mhiVersions();

struct MhiUnit {
    QString name;
    bool active = false;
};

struct MhiSettings {
    // The air-conditioning line by list position (rs485Items, mhiBauds, bitsItems,
    // parityChoices); no control shows them. -1: a stored position outside its list, no choice.
    int rs485 = 0;
    int baudios = 4;
    int bits = 0;
    int parityIndex = 0;
    QString timeoutPolling = QStringLiteral("2000");   // ms, 2000..10000, the box's text
    QString timeoutInterframe = QStringLiteral("500"); // ms, 500..3000
    QString timeoutMonitoring = QStringLiteral("60");  // s, 60..600
    std::array<MhiUnit, kMhiUnits> units;              // index = the unit's IU address
    QString gatewayVersion = QStringLiteral("48AC");   // [MODBUS]; empty: no version chosen
    ModbusSide side;

    // Missing keys give the defaults.
    static MhiSettings load(const core::Settings& settings);
    // [MHI] in the form's order, then [MODBUS] with GatewayVersion last, in one replacement of
    // the file; false when it failed (reported, the file as it was).
    bool save(const core::Settings& settings) const;

    // The ticked units' addresses, ascending.
    std::vector<int> activeUnits() const;
};

} // namespace orv::gw::mhi
