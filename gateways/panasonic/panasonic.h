#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <utility>

namespace orv::core {
class Settings;
}

// The Panasonic gateway (CZ-CFUNC2 adaptor): 128 indoor-unit slots on the adaptor's two links,
// the temperature unit with the occupancy set points, the wattmeters, its Modbus side and its
// gateway file.
namespace orv::gw::panasonic {

// The Modbus connection tab, with the byte-order list: address 192.168.0.1, six baud rates, its
// own IP and mask help, a stored list index outside its list left without a choice.
const ModbusSideParams& panasonicParams();

inline constexpr int kPanasonic = 92;
inline constexpr int kPanasonicUnits = 128;

// The gateway versions; each begins with the number of units it serves.
const QStringList& panasonicVersions();
// "Celsius", "Fahrenheit".
const QStringList& panasonicTempUnits();

// One slot as the settings file keeps it ("D" + n + "-Active", "-LK", "-OU", "-IU", "-Name",
// "-Watt"); the texts as stored.
struct PanasonicUnit {
    bool active = false;
    QString link;
    QString ou;
    QString iu;
    QString name;
    QString watt; // the wattmeter of the unit's outdoor unit, "1".."3"
};

// A slot the settings file does not describe: link 1 up to slot 64 and 2 after, OU "01", IU
// ((n - 1) mod 64) + 1 in two digits, "Indoor Unit " + n, wattmeter 1, not in use.
PanasonicUnit defaultPanasonicUnit(int n);

// The occupancy set points: occupancy cool and heat, unoccupancy cool and heat.
enum SetPoint { OCS, OHS, UCS, UHS };
// The settings key of a set point, by SetPoint.
inline constexpr const char* kSetPointKeys[] = {"OCS", "OHS", "UCS", "UHS"};
// Their keys, and their defaults in the unit given.
const char* setPointKey(int setPoint);
QString setPointDefault(int setPoint, bool fahrenheit);
// A set point's text as the gateway takes it: its first comma a point, the leading number,
// in tenths of a degree in Celsius and whole degrees in Fahrenheit, rounded half to even.
std::int64_t setPointValue(QString text, bool fahrenheit);

// What a set point field shows once it is left: its number (the first comma read as a point)
// to the nearest half degree in Celsius, -15..60, or whole degree in Fahrenheit, 5..140, then
// kept 2 ºC (4 ºF) from its partner and within the occupancy pair it belongs to, as the other
// three fields of `setPoints` (by SetPoint) stand. Celsius shows one decimal with `decimal` as
// separator, or a whole number; Fahrenheit a plain number.
QString FormateaTemperatura(const QString& text, int field, bool fahrenheit, const std::array<QString, 4>& setPoints,
                            QChar decimal);
// The numbers a set point field keeps as typed when it is left (FormateaTemperatura), as the
// other three fields of `setPoints` stand; the first above the second where they leave none.
std::pair<double, double> setPointRange(int field, bool fahrenheit, const std::array<QString, 4>& setPoints);

// Every value of the type, as the settings file and the form hold them.
struct PanasonicSettings {
    ModbusSide side;           // ByteOrder32 included
    QString gatewayVersion;    // [MODBUS] GatewayVersion: an item of panasonicVersions()
    bool writeOnChange = true; // [MODBUS] WriteOnChange
    QString addAdaptor;        // the adaptor address field's text (0..15)
    QString timeoutPolling;    // ms
    QString timeoutInterframe; // ms
    QString tempUnits;         // an item of panasonicTempUnits()
    bool showSelected = false;
    std::array<QString, 4> setPoints; // by SetPoint, as stored
    bool continuousCheck = true;
    bool unoccStandby = true;
    bool forceOnStartUp = false;
    bool disableConsumption = true;
    std::array<QString, 3> pulseVal;                  // the pulse value of wattmeters 1..3, kWh
    std::array<PanasonicUnit, kPanasonicUnits> units; // slot n is units[n - 1]
    // Keys no control shows and no save writes, read for the gateway file only.
    int tmInitialTrackingms = 5;
    int pollingsXTracking = 10;
    int skipScan = 0;

    bool fahrenheit() const { return tempUnits == panasonicTempUnits().at(1); }
    // The addresses of the adaptor's two links: twice the adaptor's, and one more.
    std::int64_t linkAddress(int link) const;

    // Missing keys give the defaults (the set points those of the stored unit); a unit or a
    // version that is no item takes the first.
    static PanasonicSettings load(const core::Settings& settings);
    // Reads the keys the gateway file alone takes, as they stand now.
    void loadFileOnlyKeys(const core::Settings& settings);
    // [Panasonic] (the settings, then every slot) and [MODBUS] in one replacement of the file;
    // every other key stays. False when it failed (reported, the file as it was).
    bool save(const core::Settings& settings) const;

    int activeUnits() const;
};

// The content of Panasonic.Orvn (323 + 3 per unit in use, before the checksum): the frame, the
// Panasonic settings, the units in use grouped by link and sorted by OU and IU, then the
// wattmeter of every slot, two to a byte. A value that does not fit its field fails it by
// name, as do a ticked unit on no link 1 or 2, a wattmeter outside 1..3 and no unit in use.
// The highest link ("LK"), outdoor unit ("OU") or indoor unit ("IU") a unit's address word can
// hold; each starts at 1.
int panasonicUnitHigh(const char* suffix);

core::FrameBytes panasonicFile(const PanasonicSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& panasonicFileFrame();

} // namespace orv::gw::panasonic
