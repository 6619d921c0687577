#pragma once

#include "core/framebytes.h"
#include "gateways/common/gridfault.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace orv::core {
class GridModel;
class Settings;
} // namespace orv::core

// The Notifier ID3000 fire-panel gateway: its panel line, time-outs and options, the table of
// Modbus values shown for the panel's events, and its gateway file.
namespace orv::gw::notifier {

// The Modbus group: the fire panels' own, the field editing the inactivity time-out (the
// keep-alive key is neither read nor written); "IP Gateway", help "Router" and "TCP + RTU active".
const ModbusSideParams& notifierId3000Params();

inline constexpr int kNotifierId3000 = 35;

// The panel-side lists, by index.
const QStringList& notifierProtocolItems(); // "Full Duplex", "Half Duplex"
const QStringList& notifierBaudItems();     // "600" .. "19200"

// Every value of the type as the settings file and the form hold them.
struct NotifierSettings {
    ModbusSide side;
    QString panel;              // [NotifierID3000] Panel, the field's text
    QString timeoutPolling;     // ms
    QString timeoutInterframe;  // ms
    QString timeoutPollCadence; // s; no control edits it
    int protocolo = 0;          // list indexes
    int baudios = 0;
    int bits = 0;
    int parityIndex = 0;
    // Check boxes: 0, 1, or 2 kept as stored until the user clicks the box.
    int stsBitCoded = 0;
    int changeBitOrder = 0;
    int cmdToSector = 0;
    int auxAct = 0;
    // Keys a user may put into the file by hand: read for the gateway file, never written.
    int resetBitAlarm = 0; // ResetBitAlarmWhenEventEndAlarm
    int zone3Digits = 0;

    // Integer keys by their leading digits, a list index outside its list as the first entry,
    // the Modbus side.
    static NotifierSettings load(const core::Settings& settings);
    // [NotifierID3000] (the time-outs of the interframe and the cadence as their leading
    // numbers) and the [MODBUS] keys in one replacement of the file; false when it failed.
    bool save(const core::Settings& settings) const;
};

// One row of the events-values table as the gateway file takes it: "ModBus value" and "Event".
struct NotifierEventRow {
    QString value;
    QString event;
};
// The data rows of an events-values grid (columns 0 and 1).
std::vector<NotifierEventRow> notifierEventRows(const core::GridModel& grid);

// The ranges the form keeps the interframe time (ms) and the hidden poll cadence (s) in.
inline constexpr std::pair<int, int> kNotifierInterframeRange{100, 10000};
inline constexpr std::pair<int, int> kNotifierCadenceRange{1, 300};

inline constexpr int kMaxNotifierEvents = 42;
// The events 3, 23, 24, 34 and 35, whose effective value the file carries apart.
inline constexpr std::array<int, 5> kNotifierFixedEvents{3, 23, 24, 34, 35};

// What the events table gives the file: the listed (event, value) pairs and the effective
// values of the fixed events.
struct NotifierEventScan {
    std::vector<std::pair<int, int>> list;
    std::array<std::int64_t, 5> fixed{};
};
// With bit-coded status the table is not read and the fixed events take 2, 0, 1, 2, 3.
NotifierEventScan scanNotifierEvents(bool bitCoded, const std::vector<NotifierEventRow>& rows);

// Whether the gateway file takes the stored poll cadence, counted in periods of the interframe
// time (no control shows the cadence).
bool notifierCadenceFits(const NotifierSettings& settings);

// The content of NotifierID3000.Orvn (196 + 2n bytes before the checksum): the frame, then the
// panel part from offset 168. A value that does not fit fails its field; an interframe time of
// 0 fails the cadence, which is counted in interframe periods.
core::FrameBytes notifierFile(const NotifierSettings& settings, const std::vector<NotifierEventRow>& rows, const QDateTime& when);

// Values 0..255, events 0..127, at most 42 rows; the first fault in row order. `a82` is the
// text that follows a value out of range.
std::optional<GridFault> validateEvents(const core::GridModel& grid, const QString& a82);

// The frame of the type's gateway file.
const core::FrameVariant& notifierFileFrame();

} // namespace orv::gw::notifier
