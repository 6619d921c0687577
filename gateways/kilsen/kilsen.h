#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>
#include <QStringList>

namespace orv::core {
class Settings;
}

// The Kilsen fire-panel gateway: its panel-side settings, its Modbus side and its gateway file.
namespace orv::gw::kilsen {

// The Modbus group: the fire panels' own, "8-P-1", the time-out field on the keep-alive time-out,
// the inactivity time-out read and kept.
const ModbusSideParams& kilsenParams();

inline constexpr int kKilsen = 23;

// The firmware list: "V.42.0.x" (3 panels), "V.42.1.x" (7 panels).
const QStringList& kilsenFirmwares();
// The panels a saved firmware text serves: exactly "V.42.0.x" is 3, any other text 7.
int kilsenPanels(const QString& fwVersion);

// Every value of the type, as the settings file and the form hold them.
struct KilsenSettings {
    ModbusSide side;
    QString timeout;   // [Kilsen] TimeoutErrCom_ms, the field's text (milliseconds)
    QString nPerifer;  // [Kilsen] NPerifer
    QString nCentral;  // [Kilsen] NCentral
    QString fwVersion; // [MODBUS] FwVersion, the chosen list text

    // The [Kilsen] keys by their leading digits, the Modbus side, FwVersion as stored.
    static KilsenSettings load(const core::Settings& settings);
    // [Kilsen] TimeoutErrCom_ms (its leading number), NPerifer, NCentral, the [MODBUS] keys
    // and FwVersion last, in one replacement of the file; false when it failed (reported, the
    // file as it was).
    bool save(const core::Settings& settings) const;
};

// The content of Kilsen.Orvn (174 bytes, before the checksum): the frame, then the peripheral
// number (byte), the panel number and the time-out (16-bit), each the leading number of its
// text rounded half to even; a value that does not fit fails its field.
core::FrameBytes kilsenFile(const KilsenSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& kilsenFileFrame();

} // namespace orv::gw::kilsen
