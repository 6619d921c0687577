/*
 * Builds the SIA register map from a fixed table of blocks, appending signals to the table in
 * table order. A block with a count of 0 adds one register under its bare name at its address. Any
 * other block adds a run of registers numbered from 1 at consecutive addresses.
 */
#include "gateways/sia/siamap.h"

#include "core/services.h"
#include "gateways/sia/sia.h"
#include "shell/model/signaltable.h"

namespace orv::gw::sia {

namespace {

// One block of registers: `count` entries from `first`; a single register has no number.
struct SiaBlock {
    const char* name;
    int count;
    int first;
    int es;
};
// The counts add up to kSiaSignals: five single registers plus 32+32+512+512+512+256+302+512 =
// 2670 numbered ones, 2675 in all.
constexpr SiaBlock kBlocks[] = {
    {"Wrong passcode", 0, 1, 0},
    {"Communication Error / Max. retries reached", 0, 2, 0},
    {"Status Group ", 32, 11, 2},
    {"Alarm Group ", 32, 51, 0},
    {"Status Zone ", 512, 101, 0},
    {"Alarm Zone ", 512, 701, 0},
    {"Omit Zone ", 512, 1301, 2},
    {"Status Output ", 256, 1901, 2},
    {"Reset Events", 0, 2201, 1},
    {"Event ", 302, 2205, 2},
    {"Unknown event", 0, 2712, 2},
    {"Polling of configured zones enabled", 0, 2800, 2},
    {"Polling enabled for Zone ", 512, 2801, 2},
};

} // namespace

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    s.project.FicheroConfProyecto = s.protocols.NombreProtocolo(kSia);
    // Grows the table once for the whole map, on top of the signals it already holds.
    table.reserve(table.NumSenyales() + kSiaSignals);
    const auto add = [&table](QString name, int address, int es) {
        shell::RegSenyal e;
        e.Nombre = std::move(name);
        e.AddMB = address;
        e.ES = es;
        table.addWithKey(std::move(e));
    };
    for (const SiaBlock& b : kBlocks) {
        const QString name = QString::fromLatin1(b.name);
        if (b.count == 0) {
            add(name, b.first, b.es);
            continue;
        }
        // For example, "Status Group " with count 32 from 11 gives "Status Group 1" at 11 through
        // "Status Group 32" at 42.
        for (int n = 1; n <= b.count; ++n)
            add(name + QString::number(n), b.first + n - 1, b.es);
    }
}

} // namespace orv::gw::sia
