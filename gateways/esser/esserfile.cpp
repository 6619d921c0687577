/*
 * Writes the Esser gateway file from the settings and the active rows of the point table. The rows
 * are split into status rows and points. A status row's address goes into the header and the
 * address map. Points are sorted by panel identifier and packed into the same map after the status
 * rows. The frame comes first, then the serial line, time-outs and activation codes, then the
 * status addresses, the point list and the map of used registers. An address the map cannot hold
 * marks the field failed once everything is written.
 */
#include "gateways/esser/esserfile.h"

#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/registermap.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/esser/essersettings.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orv::gw::esser {

namespace {

// Rounds the text's leading number half to even, so "2.5" gives 2.
std::int64_t whole(const QString& text)
{
    return core::roundHalfEven(core::leadingNumber(text));
}

struct Punto {
    std::int64_t addMB;
    std::int64_t id;
};

// The address table's kind and write flag of status row types 1..6.
constexpr int kStatusKind[kEsserStatusRows + 1] = {0, 3, 3, 3, 3, 1, 2};

} // namespace

const core::FrameVariant& esserFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame = core::frameRow(kEsser, core::standardHeader(), {I::blanks(64)}, core::classicBlock(),
                                                           {I::time32("EsserTimeout"), I::mode(), I::blanks(2)}, 201);
    return frame;
}

// Example: DZC 1, zone 5, detector 3 gives 16777216 + 1280 + 3 = 16778499.
std::int64_t idPunto(double dzc, double zoneNo, double detector)
{
    return core::roundHalfEven(dzc * 16777216.0 + zoneNo * 256.0 + detector);
}

EsserImage esserFile(const EsserSettings& s, const core::GridModel& grid, const QDateTime& when)
{
    EsserImage image;
    core::FrameBytes& out = image.content;
    core::RegisterMap tbl(kEsserMaxAddress);
    std::array<std::int64_t, kEsserStatusRows + 1> special;
    special.fill(-1);
    std::vector<Punto> pointRows;
    bool outsideTable = false;
    // Refuses and flags an address the map lacks; the clamp keeps a huge or negative number from
    // wrapping in the cast to int.
    const auto pack = [&](std::int64_t addMB, int kind, bool writable, int index) {
        if (!tbl.contains(static_cast<int>(std::clamp<std::int64_t>(addMB, 0, kEsserMaxAddress + 1)))) {
            outsideTable = true;
            return false;
        }
        // A later pack to the same address replaces the earlier value.
        tbl.set(static_cast<int>(addMB), core::EmpaquetaRegistro(kind, writable, index));
        return true;
    };
    for (int r = 1; r < grid.Rows(); ++r) {
        if (core::leadingNumber(grid.text(r, kEsserColActive)) == 0)
            continue;
        const std::int64_t type = whole(grid.text(r, kEsserColType));
        const std::int64_t addMB = whole(grid.text(r, kEsserColAddMB));
        // Type 0 is a point; types outside 1..kEsserStatusRows are skipped.
        if (type == 0) {
            pointRows.push_back(
                {addMB, idPunto(core::leadingNumber(grid.text(r, kEsserColDzc)), core::leadingNumber(grid.text(r, kEsserColZone)),
                                core::leadingNumber(grid.text(r, kEsserColDetector)))});
        } else if (type >= 1 && type <= kEsserStatusRows) {
            // The last active row of a type gives the address the header holds.
            if (pack(addMB, kStatusKind[type], type >= 5, 0))
                special[static_cast<std::size_t>(type)] = addMB;
        }
    }
    // Without a point no frame is written, whatever status rows there are.
    if (pointRows.empty()) {
        image.noPoints = true;
        return image;
    }
    // Points of one identifier keep their table order.
    std::stable_sort(pointRows.begin(), pointRows.end(), [](const Punto& a, const Punto& b) { return a.id < b.id; });
    // Points are packed after the status rows: a point takes over a status row's address.
    for (std::size_t k = 0; k < pointRows.size(); ++k)
        pack(pointRows[k].addMB, 0, true, static_cast<int>(k));

    core::FrameValues values;
    values.modbus = blockValues(s.side, esserParams());
    // The frame's time field takes the Modbus keep-alive, with a negative one taken as 0.
    values.numbers.insert(QStringLiteral("EsserTimeout"), std::max<std::int64_t>(0, values.modbus.keepAlive));
    core::writeFrame(out, esserFileFrame(), QStringLiteral("Esser"), when, values);

    out.fill(31, '\0');
    out.byte(QStringLiteral("RS485"), s.rs485);
    out.int32(QStringLiteral("Baudios"), whole(esserBauds().value(s.baudios)));
    out.byte(QStringLiteral("Bits"), s.bits);
    out.byte(QStringLiteral("Paridad"), s.parityIndex);
    // The fields keep a text without a number, which the panel reads as 0; a sign it would read
    // as a long wait.
    writeTime(out, QStringLiteral("TimeoutError"), s.timeoutError, core::TimeField::Int16, TimeText::IsZero);
    writeTime(out, QStringLiteral("TimeoutStatus"), s.timeoutStatus, core::TimeField::Int16, TimeText::IsZero);
    out.fill(12, ' ');
    // The header lists types 1, 2, 4 and 3, in that order.
    for (const int type : {1, 2, 4, 3})
        out.int16(QStringLiteral("AddMB"), special[static_cast<std::size_t>(type)]);
    for (std::size_t i = 0; i < s.codes.size(); ++i)
        out.byte(esserCodeKey(static_cast<int>(i)), s.codes[i] ? 1 : 0);
    // A nameless zero byte follows the codes.
    out.byte(QString(), 0);
    out.int16(QStringLiteral("NPuntos"), static_cast<std::int64_t>(pointRows.size()));
    for (const Punto& p : pointRows) {
        out.int16(QStringLiteral("AddMB"), p.addMB);
        out.int32(QStringLiteral("IdPunto"), p.id);
    }
    // Only status types whose address was packed count: 4 points with types 1 and 5 in use give 6.
    image.signalList =
        static_cast<int>(pointRows.size())
        + static_cast<int>(std::count_if(special.begin() + 1, special.end(), [](std::int64_t a) { return a != -1; }));
    out.int16(QStringLiteral("NSenyales"), image.signalList);
    for (const core::RegisterMap::Cell& cell : tbl.used()) {
        // Each used register is written one lower, so address 10 is written as 9, followed by its
        // packed kind, flag and index.
        out.int16(QStringLiteral("AddMB"), cell.registerNo - 1);
        out.uint16(QStringLiteral("AddMB"), cell.value);
    }
    // The content stays complete; only the failure tells the caller not to write it.
    if (outsideTable)
        out.fail(QStringLiteral("AddMB"), 0);
    return image;
}

} // namespace orv::gw::esser
