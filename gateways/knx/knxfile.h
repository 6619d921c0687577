#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/knx/knxcheck.h"

#include <QDateTime>
#include <vector>

namespace orv::core {
struct FrameVariant;
class Language;
class Services;
} // namespace orv::core

// The KNX gateway file (KNX.Orvn): the shared frame of the firmware chosen, then the KNX own
// part: timings, the physical address, the group table, the listening table and the Modbus
// register map built from the active points.
namespace orv::gw::knx {

class KnxTable;
struct KnxSettings;

inline constexpr int kIconSystem = 0; // a plain system box, no icon

// What one generation made: the content, its counts, and the messages in the order they are
// shown (an EIS-conflict warning, then at most one stop). Icon 0 is a plain system box.
struct KnxFileResult {
    core::FrameBytes content;
    int G = 0; // group records
    int L = 0; // listening entries
    int P = 0; // points (a 32-bit point counts two)
    int M = 0; // Modbus registers
    int N = 0; // register entries in the file
    std::vector<KnxFault::Message> messages;
    bool stopped = false; // a stop: no file may be written

    // The summary's lead: groups, listening entries, points and registers.
    QString lead(const core::Language& language) const;
};

// The file from the settings and the table (its firmware and capacity), dated `when`.
KnxFileResult GeneraFicheroKnx(const KnxSettings& settings, const KnxTable& table, const QDateTime& when);

// Generates KNX.Orvn into the open project at the services' time: shows the messages, then
// writes the file and shows its summary or its failure. A stop or a failed write leaves any
// previous file as it was.
core::GeneratedFile GeneraFichero(core::Services& services, const KnxSettings& settings, const KnxTable& table,
                                  const core::FieldNamer& describe = {});

// The frames of the type's gateway file, by variant.
const std::vector<core::FrameVariant>& knxFileFrames();

} // namespace orv::gw::knx
