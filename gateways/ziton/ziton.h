#pragma once

#include "core/framebytes.h"
#include "gateways/common/gridfault.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orv::core {
class GridModel;
class Language;
class Settings;
} // namespace orv::core

// The Ziton ZP3 fire-panel gateway: its panel line and ids, the codes of the device states, the
// detector points gathered into group registers, and its gateway file.
namespace orv::gw::ziton {

// The Modbus group: the fire panels' own, with the gateway's own address 192.168.100.246 by
// default.
const ModbusSideParams& zitonZp3Params();

inline constexpr int kZitonZp3 = 54;

const QStringList& zitonBaudItems(); // "9600" .. "57600"

// A device state: the text of its list entry, which begins with its code, and that code.
struct ZitonState {
    QString text;
    int code = 0;
};

// Every value of the type as the settings file and the form hold them.
struct ZitonSettings {
    ModbusSide side;
    QString timeout;  // [ZitonZP3] TimeoutErrCom_s, the field's text (seconds)
    QString nCentral; // the gateway's own id
    QString nPanel;   // the panel's id
    // List indexes; -1 no choice (saved "-1 ()").
    int baudios = 0;
    int parityIndex = 0;
    int bits = 0;
    std::vector<ZitonState> states; // [DeviceStatus] T1..Tn

    // Integer keys by their leading digits; a stored list value -1 as no choice, any other
    // index outside its list as the first entry; a state's code the number its text begins with.
    static ZitonSettings load(const core::Settings& settings);
    // [ZitonZP3] (the time-out as its leading number), [DeviceStatus] T1..Tn (never Num) and
    // the [MODBUS] keys in one replacement of the file; false when it failed.
    bool save(const core::Settings& settings) const;
};

// A row of the groups table as the gateway file takes it: group id, loop, point.
struct ZitonGroupRow {
    QString group;
    QString loop;
    QString point;
};
std::vector<ZitonGroupRow> zitonGroupRows(const core::GridModel& grid);

// At most this many device states are read from a settings file.
inline constexpr int kZitonMaxStates = 32767;

inline constexpr int kZitonFirstGroup = 640;
inline constexpr int kZitonLastGroup = 1000;
inline constexpr int kZitonMaxGroups = 360;

// The content of ZitonZP3.Orvn (186 + s + 4 g bytes before the checksum): the frame with the
// panel id in its filler, then the gateway id, the panel line, the time-out, the state codes
// and one record per group row in use (group id above 0, loop and point not 0). An id outside
// 0..999, a state count or code beyond a byte, fails its field.
core::FrameBytes zitonFile(const ZitonSettings& settings, const std::vector<ZitonGroupRow>& groups, const QDateTime& when);

// Rows whose group id is above 0: group 640..1000, point 1..127, loop 1..4, no (loop, point)
// twice, at most 360 of them; the first fault in row order.
std::optional<GridFault> validateGroups(const core::GridModel& grid, const core::Language& language);

// The frame of the type's gateway file.
const core::FrameVariant& zitonFileFrame();

} // namespace orv::gw::ziton
