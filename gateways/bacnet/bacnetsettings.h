#pragma once

#include "gateways/common/devicelist.h"
#include "gateways/common/modbusside.h"

#include <QString>
#include <QStringList>

namespace orv::core {
class Settings;
}

// The BACnet/IP client gateway's settings as plain values: its Modbus side, the gateway's own
// BACnet identity and options, the capacity and firmware versions and the BACnet/IP devices,
// with their keys in Bacnet.ini.
namespace orv::gw::bacnet {

inline constexpr int kBacnet = 38;
inline constexpr int kMaxMachines = 16;

// The Modbus side's parameters; the byte order is kept with them (ByteOrder32 after Slave).
const ModbusSideParams& bacnetParams();
// The device list's keys in [Bacnet]: Maquinas, M<n>-Activada, -IP, -Device, -Port, -Nombre,
// -Lectura.
const DeviceListParams& bacnetDeviceParams();

// Device fields.
enum DeviceField { kIp = 0, kInstance = 1, kPort = 2, kName = 3, kReadMode = 4 };

// The read modes of a device: "0-Polling", "1-COV", "2-COV unconf".
const QStringList& readModes();

// A capacity version: the devices and Modbus registers it allows.
struct BacnetCapacity {
    int maxMachines;
    int maxRegisters;
};
// The version list: "V-Udadi", "B-Extended", "100-Tiny".
const QStringList& bacnetVersions();
// The limits of a version text by the entry it names; any other text (no entry chosen) gets
// the largest.
BacnetCapacity bacnetCapacity(const QString& version);
// What the limits are while the settings load: the largest.
inline constexpr BacnetCapacity kLoadingCapacity{kMaxMachines, 3000};

// The firmware list: "V.4.0.x", "V.4.1.x". Only the second shows the BACnet-side options.
const QStringList& firmwareVersions();
inline constexpr int kFirmwareWithOptions = 1;
// The COV life times in minutes: "0", "1", "10", "20", "30", "60", "120", "300".
const QStringList& lifeTimes();
// The write priorities: "(none)", "1" .. "16"; the position is the priority.
const QStringList& priorities();

struct BacnetSettings {
    ModbusSide side; // side.byteOrder is ByteOrder32; side.timeout the inactivity time-out
    QString gatewayVersion;

    QString device; // the gateway's own device instance, as typed
    QString deviceName;
    QString firmware; // the firmware entry's text
    QString lifeTime; // the life time entry's text
    int priority = 0; // index in priorities()
    bool sequential = false;
    bool whoIsDirect = false;

    DeviceList devices;

    // Missing keys give their defaults; a list index or a text naming no entry, or a check
    // other than 0 and 1, gives the key's default. At most 16 devices are read.
    static BacnetSettings load(const core::Settings& settings);
    // Every key OK writes, in its order.
    QList<core::IniEntry> entries() const;
    // All of them in one replacement of Bacnet.ini; false when it failed (reported).
    bool save(const core::Settings& settings) const;
    // The position of the firmware in its list; -1 for none.
    int firmwareIndex() const;
};

// What two active devices may not share: the IP and the instance's value ("100" and "0100"
// are one device, as the gateway file carries them).
QString deviceAddress(const DeviceList& list, int n);

} // namespace orv::gw::bacnet
