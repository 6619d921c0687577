#pragma once

#include "core/framebytes.h"
#include "gateways/dali/dalisettings.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The two texts the DALI gateway and the form exchange: one ballast's stored configuration
// (received at fixed positions, sent as a comma list) and the gateway's own settings (13
// comma-separated fields both ways).
namespace orv::gw::dali {

// A ballast row holds one text per column of the ballast table (kColumnCount cells); missing
// cells read as empty.
using BallastRow = QStringList;

// Writes a received ballast text into the row: levels as percent, scenes (255 empty), fades as
// their menu captions, group cells, and the name from position 99. Reading stops at the first
// field not followed by ","; the columns after it keep what they held. A number that does not
// fit its field leaves that cell alone.
void DALI_ParseBusCfg(const QString& text, BallastRow& row);

// The ballast text SETCFG sends for the row: 21 three-digit levels (an empty scene 255), two
// two-digit fades, the five-digit group mask and the name (one blank when empty). Level cells
// above 100 or below 0 are limited and rewritten in the row.
QString DALI_BuildBusCfg(BallastRow& row);

// A value of a ballast row that must not reach the ballast: the column and what is wrong,
// the column named by its title.
struct BallastFault {
    int col = -1;
    QString text;
};
// Every fault of the row, in column order: a level cell that is not a number, a fade cell that
// is not a code of its menu, a maximum level below the minimum one (held only against a minimum
// that is itself sound). With `limitsMend` the levels are taken as sending limits them
// (0..100 %); without it a level outside that range is a fault too. Empty and scene cells left
// empty are no fault.
std::vector<BallastFault> DALI_BallastFaults(const BallastRow& row, bool limitsMend);
// A fault of ballast `a` as a box names it: "Ballast 5, SfLv: ...".
QString ballastFaultLine(int a, const BallastFault& fault);

// Applies a received settings text to the settings, field by field; a field whose value the
// setting cannot take leaves that setting alone. Fewer than 13 fields clear failsafe; fields
// after the 13th are not read. Returns the number of fields applied.
int DALI_ParseGwCfg(const QString& text, DaliSettings& settings);

// The settings text SETQNDRCFG sends and what it carries, made in one step: each field is read
// once, judged as a gateway file's content is and formatted from the value judged, so the text
// sent is what the judge let through, in 13 fields for any settings.
// The judge: the port, the keep-alive and the failsafe time-out through the rules of the gateway
// files' numbers and times, the serial lists by their choice, the slave as the one byte the files
// carry it in, and, while failsafe is on, the failsafe level as a percentage. A value the gateway
// cannot take fails its field, named by its settings-file key, with its range and the value
// refused; the settings must not be saved or sent then.
// The text: a number field goes as the number a gateway file reads of its text (the port "5,02" as
// 00005); a negative keep-alive as 0, which the gateway takes as none, as it does from every
// gateway file; with failsafe off, the time-out as -1 and the level brought within 0..100.
struct GwCfgText {
    QString text;
    core::FrameBytes content;
};
GwCfgText DALI_GwCfg(const DaliSettings& settings);

// The text of DALI_GwCfg, and what it carries.
QString DALI_BuildGwCfg(const DaliSettings& settings);
core::FrameBytes gwCfgContent(const DaliSettings& settings);

} // namespace orv::gw::dali
