/*
 * Builds the byte image of the Algorex printer-port gateway file from the settings, the points
 * grid and the identifiers grid, then writes it through the shared generator. algorexPrnFile first
 * gathers the active rows by area and finds each area's anchor. It then builds one group of sorted
 * entries per anchor and appends, after the shared Modbus frame, the printer port, the groups, the
 * entries, the status values and characters, the identifier tables and the special registers.
 * writeAlgorexFile refuses an image with no point entry, and GeneraFicheroAlgorex joins both steps
 * at the services' clock time.
 */
#include "gateways/algorexprn/algorexprnfile.h"

#include "core/ansi.h"
#include "core/charset.h"
#include "core/frame.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gateways/common/carriedvalue.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace orv::gw::algorexprn {

namespace {

// Room for each identifier text: at most 37 text bytes and at least one NUL.
constexpr qsizetype kTextBytes = 38;

// Pins out-of-range values, e.g. 5000000000 becomes 2147483647 and -5000000000 becomes
// -2147483648.
std::int32_t clampInt32(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A cell's number within 32 bits: a larger one fits no field of the file either, and the sums
// made of it (the sort key, the register) stay exact.
std::int64_t numberAt(const QString& cell)
{
    return clampInt32(core::roundHalfEven(core::leadingNumber(cell)));
}

// An area's slice of entryList; first and last are inclusive indices into that list.
struct Grupo {
    std::int64_t area;
    int first; // index of its first point entry
    int last;
};

struct Entry {
    std::int64_t keyValue;
    std::int64_t registerNo;
};

} // namespace

const core::FrameVariant& algorexprnFileFrame()
{
    using I = core::FrameItem;
    // Built once and shared by every call.
    static const core::FrameVariant frame = core::frameRow(kAlgorexPrn, core::versionHeader("-V.1.1 "), {I::blanks(64)},
                                                           core::classicBlock(), {I::mode(), I::blanks(6)}, 201);
    return frame;
}

QByteArray identifierText(const QString& cell, int charSet)
{
    QByteArray bytes = core::toAnsi(cell);
    // Cut at a character boundary of the set, so a multibyte character is never split and at least
    // one byte stays free for the NUL.
    bytes.truncate(core::cutAtCharacter(charSet, bytes, kTextBytes - 1));
    // The reversal comes after the cut, so the words kept are the first ones in the cell.
    if (charSet == 177 || charSet == 178)
        bytes = core::toAnsi(core::InvierteOrdenPalabras(core::fromAnsi(bytes)));
    // Pads to exactly 38 bytes; since the cut kept at most 37, at least one NUL always ends the
    // text.
    bytes.append(kTextBytes - bytes.size(), '\0');
    return bytes;
}

AlgorexImage algorexPrnFile(const AlgorexPrnSettings& s, const core::GridModel& g, const core::GridModel& ids,
                            const QDateTime& when)
{
    AlgorexImage image;
    // The active rows by area, in grid order; the anchor of an area is its first active element
    // row, and the anchors keep their grid order. A special register takes its lowest active row.
    QHash<std::int64_t, std::vector<int>> rowsOfArea;
    std::vector<int> anchors;
    QHash<std::int64_t, bool> anchored;
    std::array<std::int64_t, 3> special{-1, -1, -1}; // dialler, power supply, battery
    for (int r = core::GridModel::FixedRows; r < g.Rows(); ++r) {
        // A row whose Active cell reads as 0 takes part in nothing below: no group, no entry, no
        // special register.
        if (core::leadingNumber(g.text(r, kColActive)) == 0)
            continue;
        const std::int64_t type = numberAt(g.text(r, kColType));
        const std::int64_t area = numberAt(g.text(r, kColArea));
        rowsOfArea[area].push_back(r);
        // Only the first type-1 row of an area anchors it; later type-1 rows of that area become
        // members of its group.
        if (type == 1 && !anchored.value(area)) {
            anchored.insert(area, true);
            anchors.push_back(r);
        }
        // Types 2, 3 and 4 fill slots 0, 1 and 2; the register is the address minus one, e.g.
        // AddMB 10 is stored as 9.
        if (type >= 2 && type <= 4)
            special[static_cast<std::size_t>(type - 2)] = numberAt(g.text(r, kColAddMB)) - 1;
    }

    // One group per anchor: the anchor, then the rows of its area below it, sorted by their
    // panel address; equal keys keep their grid order.
    std::vector<Grupo> groups;
    std::vector<Entry> entryList;
    std::vector<int> rows;
    std::vector<std::int64_t> keys;
    std::vector<core::OrderPair> pares;
    for (const int anchor : anchors) {
        const std::int64_t area = numberAt(g.text(anchor, kColArea));
        rows.assign(1, anchor);
        // The lookup always succeeds: the anchor's own row put its area into rowsOfArea.
        for (const int r : rowsOfArea.constFind(area).value()) {
            // Rows of the area above the anchor are dropped; the anchor itself is not added twice.
            if (r > anchor)
                rows.push_back(r);
        }
        keys.clear();
        pares.clear();
        for (const int r : rows) {
            // Packs section, zone and element, e.g. section 2, zone 15, element 7 gives
            // (2*1000+15)*100+7 = 201507.
            keys.push_back((numberAt(g.text(r, kColSection)) * 1000 + numberAt(g.text(r, kColZone))) * 100
                           + numberAt(g.text(r, kColElement)));
            // Each pair holds the index into rows and keys, and the key clamped to 32 bits for
            // sorting.
            pares.push_back({static_cast<std::int32_t>(keys.size() - 1), clampInt32(keys.back())});
        }
        core::OrdenaPares(pares);
        // first is where this group's entries start in entryList; last is set once they are
        // pushed.
        Grupo group{area, static_cast<int>(entryList.size()), 0};
        for (const core::OrderPair& p : pares) {
            // gridRow here is the index into rows and keys, not a grid row.
            const auto k = static_cast<std::size_t>(p.gridRow);
            entryList.push_back({keys[k], numberAt(g.text(rows[k], kColAddMB)) - 1});
        }
        // A group holds at least its anchor, so last is never below first.
        group.last = static_cast<int>(entryList.size()) - 1;
        groups.push_back(group);
    }
    image.pointCount = static_cast<int>(entryList.size());
    image.areas = static_cast<int>(groups.size());

    // Everything written below is appended after the shared Modbus frame.
    image.content = modbusFrame(s.side, algorexPrnModbusParams(), algorexprnFileFrame(), algorexPrnTypeName(), when);
    core::FrameBytes& out = image.content;

    // An out-of-range baud index records a failure for the 4-byte field instead of writing a
    // value.
    if (s.baudios >= 0 && s.baudios < printerBauds().size())
        out.int32(QStringLiteral("Baudios"), printerBauds()[s.baudios].toInt());
    else
        out.fail(QStringLiteral("Baudios"), 4);
    out.byte(QStringLiteral("Bits"), s.bits);
    out.byte(QStringLiteral("Paridad"), s.parityIndex);
    out.byte(QString(), 0);
    // A sign the printer port would read as a long wait.
    writeTime(out, QStringLiteral("TimeoutErrCom_ms"), QString::number(s.timeoutErrCom), core::TimeField::Int16);
    out.int16(QString(), -1);
    out.fill(3, ' ');
    // The area count, then for each group its area byte and its inclusive entry range.
    out.int16(QStringLiteral("NA"), image.areas);
    for (const Grupo& group : groups) {
        out.byte(QStringLiteral("Area"), group.area);
        out.int16(QStringLiteral("NA"), group.first);
        out.int16(QStringLiteral("NA"), group.last);
    }
    out.int16(QStringLiteral("NP"), image.pointCount);
    // Entries follow group order, so each group's first..last indexes this sequence.
    for (const Entry& e : entryList) {
        out.int32(QStringLiteral("Section"), e.keyValue);
        out.int16(QStringLiteral("AddMB"), e.registerNo);
    }
    out.byte(QString(), '$');
    for (int row = 0; row < kCatStsRows; ++row)
        out.int16(catStsKey(row), s.values[static_cast<std::size_t>(row)]);
    out.int16(QString(), 0); // the Error category has one status
    out.int16(QString(), 0);
    for (const QString& c : s.statusChars)
        out.byte(QString(), c.isEmpty() ? 0 : static_cast<unsigned char>(core::toAnsi(QStringView(c).left(1)).at(0)));

    std::array<std::vector<int>, 3> tables;
    for (int r = core::GridModel::FixedRows; r < ids.Rows(); ++r) {
        const std::int64_t type = numberAt(ids.text(r, kIdType));
        // Type 1 goes to the first table, type 2 to the second, any other number to the third.
        tables[type == 1 ? 0 : type == 2 ? 1 : 2].push_back(r);
    }
    for (const std::vector<int>& tbl : tables) {
        // Each table is its count followed by its entries.
        out.int16(QStringLiteral("Text Id"), static_cast<std::int64_t>(tbl.size()));
        for (const int r : tbl) {
            // Stored one below the cell; a result outside 0..255, e.g. from a cell of 0 or 300,
            // writes 0.
            const std::int64_t status = numberAt(ids.text(r, kIdStatus)) - 1;
            out.byte(QString(), status >= 0 && status <= 255 ? status : 0);
            out.raw(identifierText(ids.text(r, kIdText), s.charSet));
        }
    }
    // -1 where no active row had that type.
    out.int16(QStringLiteral("2-Dialer"), special[0]);
    out.int16(QStringLiteral("3-Pwr.Supply"), special[1]);
    out.int16(QStringLiteral("4-Battery"), special[2]);
    return image;
}

void writeAlgorexFile(core::Services& services, const AlgorexImage& image, const core::FieldNamer& describe)
{
    // The check uses the point count only, so identifiers alone still produce no file.
    if (image.pointCount == 0) {
        services.dialogs.notice(services.Traduce(QStringLiteral("NPuntosConfigurados>0")), 2);
        return;
    }
    core::FileSummary summary;
    // The report's lead reads e.g. the translated "Puntos" then "12. " for twelve entries.
    summary.lead = services.Traduce(QStringLiteral("Puntos")) + QString::number(image.pointCount) + QStringLiteral(". \r");
    core::GeneraFicheroQuenderlin(services, algorexPrnTypeName(), image.content, summary, describe);
}

void GeneraFicheroAlgorex(core::Services& services, const AlgorexPrnSettings& settings, const core::GridModel& points,
                          const core::GridModel& ids, const core::FieldNamer& describe)
{
    writeAlgorexFile(services, algorexPrnFile(settings, points, ids, services.clock.now()), describe);
}

} // namespace orv::gw::algorexprn
