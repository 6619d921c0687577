/*
 * Reads the Esser panel's CSV export into point items and merges them into the point table. Each
 * line's third field is an address: "G/n" is a zone, "S/n" a control, "M/n/d" a detector, and any
 * other line is dropped. Loading first keeps the lines wholePoint accepts, then parses each export
 * line. Merging keys the table's data rows and the items the same way, then updates a match's
 * description or fills a new row.
 */
#include "gateways/esser/esserimport.h"

#include "core/ansi.h"
#include "core/gridmodel.h"
#include "core/importfile.h"
#include "core/text.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/common/modbusside.h"

#include <algorithm>
#include <cmath>

namespace orv::gw::esser {

namespace {

// The number a field spells from its start, blanks skipped, as plain decimal text.
QString numberAt(QStringView text)
{
    // A non-finite result gives 0.
    const double v = core::numberOfText(text);
    return numberText(std::isfinite(v) ? v : 0);
}

// The key reads "K<kind>-<zone>-<detector>", with the kind taken by its rounded leading number;
// the grid's DZC cell and an item's kind both hold texts like "1-Z", so they compare alike.
QString pointKey(const QString& kind, const QString& zoneNo, const QString& detector)
{
    return QLatin1Char('K') + QString::number(core::roundHalfEven(core::leadingNumber(kind))) + QLatin1Char('-')
           + core::numericKey(zoneNo) + QLatin1Char('-') + core::numericKey(detector);
}

// The item of a line, with the text its last number is read from in `lastNumber`.
std::optional<EsserItem> parseLine(QStringView line, QString* lastNumber)
{
    // The line is read up to its third field; a field ends at ";" or at the end of the line.
    const QList<QStringView> fields = line.split(u';');
    if (fields.size() < 3)
        return std::nullopt;
    const QString address = core::trimBlanks(fields[2]);
    EsserItem item;
    // Drops the two-character prefix, so "M/3/7" leaves "3/7".
    QStringView rest = QStringView(address).mid(2);
    if (address.startsWith(QLatin1String("G/"))) {
        item.kind = QStringLiteral("1-Z");
        item.zoneNo = numberAt(rest);
    } else if (address.startsWith(QLatin1String("S/"))) {
        item.kind = QStringLiteral("2-C");
        item.zoneNo = numberAt(rest);
    } else if (address.startsWith(QLatin1String("M/"))) {
        // A detector needs a second slash: "M/3/7" gives zone 3 and detector 7, while "M/3" is
        // refused.
        const qsizetype slash = rest.indexOf(u'/');
        if (slash < 0)
            return std::nullopt;
        item.kind = QStringLiteral("0-D");
        item.zoneNo = numberAt(rest.left(slash));
        // For a detector, the last number is the part after that slash.
        rest = rest.mid(slash + 1);
        item.detector = numberAt(rest);
    } else {
        return std::nullopt;
    }
    item.component = core::trimBlanks(fields[0]);
    item.description = core::trimBlanks(fields[1]);
    if (lastNumber)
        *lastNumber = rest.toString();
    return item;
}

bool wholePoint(QByteArrayView bytes)
{
    // Judges a raw line, decoded from ANSI, as whole when it parses and its last number passes
    // wholeAddressLine.
    const QString line = core::fromAnsi(bytes.toByteArray());
    QString lastNumber;
    return parseLine(line, &lastNumber) && core::wholeAddressLine(line, lastNumber);
}

} // namespace

std::optional<EsserItem> AnalizaLinea(QStringView line)
{
    return parseLine(line, nullptr);
}

QList<EsserItem> readPoints(const QByteArray& bytes, core::LoadReport* report)
{
    // The bytes pass wholeLines, with wholePoint as its line test, before they are decoded and
    // parsed.
    const QString text = core::fromAnsi(core::wholeLines(bytes, report, wholePoint).toByteArray());
    QList<EsserItem> items;
    core::forEachExportLine(text, [&items](QStringView line) {
        if (std::optional<EsserItem> item = AnalizaLinea(line))
            items.append(std::move(*item));
    });
    return items;
}

core::ImportCounts importPoints(core::GridModel& grid, const QList<EsserItem>& items, const EsserImportOptions& options,
                                const EsserCaptions& c)
{
    // The highest AddMB over all rows, status rows included; assigned addresses go on from it, so
    // 40 gives 41, 42.
    std::int64_t highest = 0;
    for (int r = core::GridModel::FixedRows; r < grid.Rows(); ++r)
        highest = std::max(highest, core::roundHalfEven(core::leadingNumber(grid.text(r, kEsserColAddMB))));

    core::ImportMerge merge;
    merge.rowKey = [](const core::GridModel& g, int row) {
        // Status rows get an empty key.
        if (core::roundHalfEven(core::leadingNumber(g.text(row, kEsserColType))) != 0)
            return QString();
        return pointKey(g.text(row, kEsserColDzc), g.text(row, kEsserColZone), g.text(row, kEsserColDetector));
    };
    merge.entryKey = [&](int e) {
        const EsserItem& item = items[e];
        const std::int64_t k = core::roundHalfEven(core::leadingNumber(item.kind));
        // Unless all kinds are chosen, kinds[0..2] select "0-D", "1-Z" and "2-C"; any other kind,
        // or one not chosen, gives an empty key.
        if (!options.all && (k < 0 || k > 2 || !options.kinds[static_cast<std::size_t>(k)]))
            return QString();
        return pointKey(item.kind, item.zoneNo, item.detector);
    };
    // A matching row keeps everything but its description.
    merge.updateRow = [&](core::GridModel& g, int row, int e) { g.setText(row, kEsserColDescription, items[e].description); };
    merge.newRow = [&](core::GridModel& g, int row, int e) {
        const EsserItem& item = items[e];
        // The number cell takes the row index.
        g.setText(row, kEsserColNo, QString::number(row));
        g.setText(row, kEsserColType, c.type0);
        g.setText(row, kEsserColZone, item.zoneNo);
        g.setText(row, kEsserColDetector, item.detector);
        g.setText(row, kEsserColDzc, item.kind);
        g.setText(row, kEsserColDescription, item.description);
        if (options.assignAddress)
            g.setText(row, kEsserColAddMB, QString::number(++highest));
        g.setText(row, kEsserColES, c.es[2]);
        g.setText(row, kEsserColAD, c.ad[0]);
        g.setText(row, kEsserColActive, c.siNo[1]);
    };
    return core::mergeImport(grid, static_cast<int>(items.size()), merge, options.merge);
}

} // namespace orv::gw::esser
