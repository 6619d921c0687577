#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/bacnet/bacnetsettings.h"

#include <QDateTime>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orv::core {
struct FrameVariant;
class GridModel;
class Services;
class Settings;
} // namespace orv::core

// The gateway file of a BACnet/IP configuration (Bacnet.Orvn): the shared frame of the firmware
// chosen, the gateway's BACnet-side settings, the active devices, their points sorted by object
// identifier and the map that ties every Modbus register to its device and point.
namespace orv::gw::bacnet {

// The BACnet vendor identifier the gateway announces; its maker has none of its own assigned.
inline constexpr std::uint16_t kVendorIdentifier = 0;
// The vendor text of the gateway's device object.
inline constexpr const char* kVendorText = "Velmora Software";

// TmWhois, TmReadSystemStatus, TmSuscriveCOV, TmPolling, TmRevSts: no form shows them.
using BacnetTimings = std::array<std::int64_t, 5>;
// Each key's leading number (default 10000), raised to 100.
BacnetTimings bacnetTimings(const core::Settings& settings);

struct BacnetImage {
    enum Result {
        Ready,
        DispositivoSinPuntos, // an active device without a point besides its error row
        NoPoints,             // no active device
    };
    Result outcome = Ready;
    int deviceNo = 0;         // the device of DispositivoSinPuntos, by its list number
    core::FrameBytes content; // the content before the checksum, when Ready
    int pointCount = 0;       // point records
    int regs = 0;             // Modbus registers taken
    int entryList = 0;        // point records and communication-error rows
};

// The content from the settings (devices with their check marks), the firmware index (0, 1 or
// -1 for none), the register limit, the timing keys and the points grid (rows 1..).
BacnetImage bacnetFile(const BacnetSettings& settings, int firmware, int maxRegisters, const BacnetTimings& timings,
                       const core::GridModel& grid, const QDateTime& when);

// Builds the file of the open project at the services' time and writes it, or tells why not.
// The previous file stays unless the new one was written whole. Nothing when no file was
// attempted.
std::optional<core::GeneratedFile> generateBacnetFile(core::Services& services, const BacnetSettings& settings, int firmware,
                                                      int maxRegisters, const core::GridModel& grid,
                                                      const core::FieldNamer& describe = {});

// The frames of the type's gateway file, by variant.
const std::vector<core::FrameVariant>& bacnetFileFrames();

} // namespace orv::gw::bacnet
