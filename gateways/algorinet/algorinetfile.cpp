/*
 * Builds the byte image of the Algorinet gateway file and writes it. algorinetFile groups the
 * active point rows by panel in a std::map. It then writes the Modbus frame, the timing and tuning
 * fields, a 255-slot event block and a 255-slot command block, then the point count and each
 * panel's sorted entries. algorinetImage refreshes two hidden keys before building.
 * writeAlgorinetFile refuses an image without points, and GeneraFicheroAlgorinet chains the two.
 */
#include "gateways/algorinet/algorinetfile.h"

#include "core/frame.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/algorinet/algorinetpoints.h"
#include "gateways/common/carriedvalue.h"

#include <QByteArray>
#include <algorithm>
#include <map>
#include <vector>

namespace orv::gw::algorinet {

namespace {

// Slot count of each event and command block, slots 0..254.
constexpr int kBlock = 255;
constexpr char kUnused = static_cast<char>(254);

struct Entry {
    std::int64_t keyValue;
    std::int64_t zoneNo;
    std::int64_t element; // -1: a type the file has no element for
    std::int64_t registerNo;
};

QByteArray block(const core::GridModel& tbl, std::int64_t minimo, std::int64_t maximo, bool byValue)
{
    // Every slot starts as kUnused; a slot no row sets keeps that byte.
    QByteArray b(kBlock, kUnused);
    for (int r = 1; r < tbl.Rows(); ++r) {
        const std::int64_t val = numberOf(tbl.text(r, kColValue));
        const std::int64_t codeValue = numberOf(tbl.text(r, kColCode));
        // Rows outside the value range or with a code outside 0..254 leave no mark; a later row
        // writing the same slot overwrites an earlier one.
        if (val < minimo || val > maximo || codeValue < 0 || codeValue > 254)
            continue;
        // Events: the value shown for the event; commands: the command sent for the value.
        const std::int64_t at = byValue ? val : codeValue;
        // Event row value 7, code 30 gives b[30] = 7; a command row with the same cells gives b[7]
        // = 30.
        b[static_cast<qsizetype>(at)] = static_cast<char>(byValue ? codeValue : val);
    }
    return b;
}

} // namespace

const core::FrameVariant& algorinetFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame = core::frameRow(kAlgorinet, core::standardHeader(), {I::blanks(64)},
                                                           core::classicBlock(), {I::keepAlive(), I::mode(), I::blanks(2)}, 201);
    return frame;
}

AlgorinetImage algorinetFile(const AlgorinetSettings& s, const core::GridModel& pointRows, const core::GridModel& eventRows,
                             const core::GridModel& commandRows, const QDateTime& when)
{
    // Panel to its entries in table order; the map keeps the panels ascending.
    std::map<std::int64_t, std::vector<Entry>> panels;
    for (int r = 1; r < pointRows.Rows(); ++r) {
        const int type = typeOf(pointRows.text(r, kColType));
        // Inactive rows and the fixed signal types are left out of the entries.
        if (numberOf(pointRows.text(r, kColActive)) == 0 || type <= kFixedRows)
            continue;
        const std::int64_t zoneNo = numberOf(pointRows.text(r, kColZone));
        const std::int64_t numberAt = numberOf(pointRows.text(r, kColElement));
        // The register is the Modbus address less the fixed rows: address kFixedRows + 1 becomes
        // register 0. The zone is kept only for types 21 and up.
        Entry e{0, type >= 21 ? zoneNo : 0, -1, numberOf(pointRows.text(r, kColAddMB)) - kFixedRows - 1};
        // Types up to 20 take the type's own code; 21 and 22 take the element cell; 23 adds 1024,
        // so element 5 gives 1029; any higher type keeps -1.
        if (type <= 20)
            e.element = kPointTypes[static_cast<std::size_t>(type)].codeValue;
        else if (type <= 22)
            e.element = numberAt;
        else if (type == 23)
            e.element = numberAt + 1024;
        // The sort key puts zone before element: zone 3, element 12 gives 30012; a missing element
        // counts as 0.
        e.keyValue = zoneNo * 10000 + std::max<std::int64_t>(e.element, 0);
        // The Central cell picks the panel, and the map keeps panels in ascending order.
        panels[numberOf(pointRows.text(r, kColCentral))].push_back(e);
    }

    AlgorinetImage image;
    image.content = modbusFrame(s.side, algorinetModbusParams(), algorinetFileFrame(), QStringLiteral("Algorinet"), when);
    core::FrameBytes& out = image.content;
    // The fields keep a text without a number until they are left, which the panel reads as 0; a
    // sign it would read as a long wait.
    writeTime(out, QStringLiteral("TimeoutResponse_ms"), s.timeoutResponse, core::TimeField::Int16, TimeText::IsZero);
    writeTime(out, QStringLiteral("PollRate_ms"), s.pollRate, core::TimeField::Int16, TimeText::IsZero);
    out.byte(QStringLiteral("debounceCmd"), s.debounceCmd);
    out.byte(QStringLiteral("maxRetries"), s.maxRetries);
    out.byte(QStringLiteral("Panel number"), 0);
    // Three zero bytes follow the panel number.
    out.fill(3, '\0');
    // Events: codes 0..254 index the slots holding values 0..255. Commands: values 1..254 index
    // the slots holding codes.
    out.raw(block(eventRows, 0, 255, false));
    out.raw(block(commandRows, 1, 254, true));
    // The count is needed first because NPuntos precedes the entries.
    std::int64_t n = 0;
    for (const auto& [panel, entryList] : panels)
        n += static_cast<std::int64_t>(entryList.size());
    image.pointCount = static_cast<int>(n);
    out.int16(QStringLiteral("NPuntos"), n);
    for (auto& [panel, entryList] : panels) {
        // stable_sort keeps entries with equal keys in their table order.
        std::stable_sort(entryList.begin(), entryList.end(),
                         [](const Entry& a, const Entry& b) { return a.keyValue < b.keyValue; });
        for (const Entry& e : entryList) {
            out.byte(QStringLiteral("Central"), panel);
            out.int16(QStringLiteral("Zone/Dev"), e.zoneNo);
            if (e.element >= 0)
                out.int16(QStringLiteral("Elemento"), e.element);
            else
                out.fail(QStringLiteral("Tipo"), 2);
            out.int16(QStringLiteral("AddMB"), e.registerNo);
        }
    }
    return image;
}

AlgorinetImage algorinetImage(core::Services& services, AlgorinetSettings settings, const core::GridModel& pointRows,
                              const core::GridModel& eventRows, const core::GridModel& commandRows)
{
    // The settings arrive by value, so the hidden keys change only this copy.
    settings.readHiddenKeys(services.settings);
    return algorinetFile(settings, pointRows, eventRows, commandRows, services.clock.now());
}

void writeAlgorinetFile(core::Services& services, const AlgorinetImage& image, const core::FieldNamer& describe)
{
    // With no point entries, only the notice is shown and no file is written.
    if (image.pointCount == 0) {
        services.dialogs.notice(services.Traduce(QStringLiteral("NPuntosConfigurados>0")), 2);
        return;
    }
    core::FileSummary summary;
    // The five fixed signals count as points.
    summary.lead =
        services.Traduce(QStringLiteral("Puntos")) + QString::number(image.pointCount + kFixedRows) + QStringLiteral(". \r");
    core::GeneraFicheroQuenderlin(services, QStringLiteral("Algorinet"), image.content, summary, describe);
}

void GeneraFicheroAlgorinet(core::Services& services, AlgorinetSettings settings, const core::GridModel& pointRows,
                            const core::GridModel& eventRows, const core::GridModel& commandRows,
                            const core::FieldNamer& describe)
{
    writeAlgorinetFile(services, algorinetImage(services, std::move(settings), pointRows, eventRows, commandRows), describe);
}

} // namespace orv::gw::algorinet
