#pragma once

#include "gateways/common/devicelist.h"
#include "gateways/common/modbusside.h"

#include <QString>
#include <QStringList>

namespace orv::core {
class Settings;
}

// The LonWorks gateway's settings as plain values: its Modbus side, the gateway's own LON node,
// the capacity version and the LON devices, with their keys in LON.ini.
namespace orv::gw::lon {

inline constexpr int kLon = 60;

// The Modbus side's parameters; the byte order is kept with them (ByteOrder32 after Slave).
const ModbusSideParams& lonParams();
// The device list's keys in [LON]: NDevs, D<n>-On, -NId, -Sb, -Nd, -Nm.
const DeviceListParams& lonDeviceParams();

// Device fields.
enum DeviceField { kNeuronId = 0, kSubnet = 1, kNode = 2, kName = 3 };

// A capacity version: the devices and Modbus registers it allows.
struct LonCapacity {
    int maxMachines;
    int maxRegisters;
};
// The version list: "100-Mini", "V-Udadi", "B-Extended".
const QStringList& lonVersions();
// The limits of a version text by the entry it names; any other text (no entry chosen) gets
// the largest.
LonCapacity lonCapacity(const QString& version);
// What the limits are while the settings load: the largest.
inline constexpr LonCapacity kLoadingCapacity{128, 3000};

const QStringList& lenDomainItems(); // "1", "3", "6"

struct LonSettings {
    ModbusSide side; // side.byteOrder is ByteOrder32; side.otherTimeout the inactivity time-out, never written
    bool detecChangeWriteMB = true;
    QString gatewayVersion;

    QString domain;
    QString lenDomain;
    QString subnet;
    QString node;
    int addressing = 0; // 0 Neuron ID, 1 Subnet/Node
    QString timeoutPoll;

    DeviceList devices;

    // Missing keys give their defaults; a list index or a text naming no entry gives the
    // key's default. At most 128 devices are read, whatever the version.
    static LonSettings load(const core::Settings& settings);
    // Every key OK writes, in its order.
    QList<core::IniEntry> entries() const;
    // All of them in one replacement of LON.ini; false when it failed (reported).
    bool save(const core::Settings& settings) const;
};

// The Neuron-ID a text in the device's field stands for: padded on the left with "0" to 12
// characters, or the last 12 of a longer text.
QString neuronId(const QString& text);
// Whether a Neuron ID text holds hexadecimal digits alone (an empty one does).
bool isNeuronIdText(const QString& text);

// The address two devices in use may not share: the Neuron-ID without regard to case, or the
// numbers of subnet and node joined by "-".
QString deviceAddress(const DeviceList& list, int n, int addressing);
// The first device in use beyond the `maxMachines` a capacity version holds; 0 when they fit.
int firstDeviceBeyond(const DeviceList& list, int maxMachines);

} // namespace orv::gw::lon
