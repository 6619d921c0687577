#pragma once

#include "core/inifile.h"
#include "gateways/common/modbusside.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace orv::core {
class Settings;
}

// The M-Bus gateway (meters read over the meter bus, their values served over Modbus): its
// gateway versions with their limits, the meter-bus settings, the device list with its
// address rules, and their keys in MBus.ini.
namespace orv::gw::mbus {

inline constexpr int kMBus = 22;

// The Modbus side: three mode options, the keep-alive field, the inactivity time-out read and
// never written, one serial line with its slave number, the router labelled "Router".
const ModbusSideParams& mbusParams();

// A gateway version and what it allows.
struct VersionLimits {
    int maxMachines;
    int maxPoints;
    int maxRegisters;
};

// The version list in its order ("V-Udadi", "B-Extended", "100-Tiny").
const QStringList& versionItems();
// The limits of list entry `index`; a version that is none of the list (-1) gets the
// smallest.
VersionLimits versionLimits(int index);
// The entry of a stored text; -1 when it is none of them.
int versionIndex(const QString& text);

// The meter-bus lists.
const QStringList& mbusBaudItems();

// The fields of a device by column.
enum DeviceField : int { Identif = 0, Fabricante = 1, Version = 2, Medio = 3, Nombre = 4, Primary = 5 };
inline constexpr int kDeviceFields = 6;

struct MBusDevice {
    std::array<QString, kDeviceFields> fields;
    bool used = false;
    int nextTele = 0; // no control edits it: written back as read
};

// The secondary address as stored: the four address fields joined by "-", always three of them.
QString addText(const MBusDevice& device);
// The reverse: the text before the first "-", between the first and the second, between the
// second and the third, and the rest; missing parts stay empty.
void splitAdd(const QString& text, MBusDevice& device);

// The number of meters the form loads from [MBus] of `values`: 0 for a count the program never
// writes.
int machineCount(const core::IniValues& values);

// Every value of an M-Bus configuration as the settings file and the form hold them.
struct MBusSettings {
    // [MBus]
    int baudios = 0; // list indexes
    int rs485 = 0;
    QString timeoutUD1 = QStringLiteral("1000"); // the fields' texts
    QString timeoutNKE = QStringLiteral("1000");
    QString timePollCycle = QStringLiteral("2");
    bool secondary = false; // one addressing mode for every device
    bool readOnStart = false;
    bool resetAtStart = false;
    bool pollContinuos = false;
    // The devices in use now; a raised count waits in newMachineCount for the next opening.
    std::vector<MBusDevice> devices{MBusDevice{}};
    int newMachineCount = 1;
    // [MODBUS]
    ModbusSide side;
    QString gatewayVersion = QStringLiteral("V-Udadi");

    static MBusSettings load(const core::Settings& settings);
    // Every key in the order of writing: [MBus] with the device keys, then [MODBUS] with the
    // version last.
    QList<core::IniEntry> entries() const;
    // One replacement of the file: a failure is reported once and leaves it as it was.
    bool save(const core::Settings& settings) const;
};

// Key of device n ("M12-Add").
QString deviceKey(int n, const QString& suffix);

// The check of a device field on leaving it: the text comes back trimmed (upper case for the
// address fields); the result is the key of the refusal, empty when it passes. Each address
// field is checked only in its own addressing mode.
QString checkDeviceField(int field, QString& text, bool secondary);

// The 0-based index of the first used device whose address repeats an earlier used device's
// (addresses compared by value as the gateway takes them); -1 when none does.
int repeatedDevice(const std::vector<MBusDevice>& devices, bool secondary);

} // namespace orv::gw::mbus
