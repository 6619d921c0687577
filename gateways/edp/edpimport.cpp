/*
 * Reads an exported point list and merges it into the EDP point table. Each line is split on ';'
 * and the prefix of its third field picks the EDP type. A Z/ line sets the panel that later lines
 * take, an M/ line carries a zone and a detector, and the other prefixes carry only a zone.
 * readPoints filters the bytes through wholeLines with wholePoint as its line test, then parses
 * the lines in order. importPoints matches items to rows by type, panel, zone and detector, and a
 * panel item fills one row per panel signal.
 */
#include "gateways/edp/edpimport.h"

#include "core/ansi.h"
#include "core/gridmodel.h"
#include "core/importfile.h"
#include "core/text.h"
#include "gateways/edp/edppoints.h"
#include "gateways/edp/edpvocabulary.h"

#include <algorithm>
#include <cmath>

namespace orv::gw::edp {

namespace {

// The starts of the third field and the EDP type each names, numbered 1..5.
constexpr std::array<const char*, 5> kPrefixes{"Z/", "P/", "S/", "G/", "M/"};

// The leading number of a field in plain decimal: digits, a fraction only where there is one.
QString number(QStringView text)
{
    // A value that is not finite becomes 0.
    double v = core::leadingNumber(text);
    if (!std::isfinite(v))
        v = 0;
    // Example: 12.0 gives "12". The value 2.5 gives "2.500000", which is trimmed to "2.5".
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    QString s = QString::number(v, 'f', 6);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

QString pointKey(const QString& type, const QString& panel, const QString& zoneNo, const QString& detector)
{
    return QLatin1Char('K') + QString::number(core::roundHalfEven(core::leadingNumber(type))) + QLatin1Char('-')
           + core::numericKey(panel) + QLatin1Char('-') + core::numericKey(zoneNo) + QLatin1Char('-')
           + core::numericKey(detector);
}

// The item of a line, with the text its last number is read from in `lastNumber`.
std::optional<EdpItem> parseLine(QStringView line, QString& currentPanel, QString* lastNumber)
{
    const QList<QStringView> fields = line.split(u';');
    // A line with fewer than three fields gives no item.
    if (fields.size() < 3)
        return std::nullopt;
    const QString address = core::trimBlanks(fields[2]);
    const auto kind =
        std::find_if(kPrefixes.begin(), kPrefixes.end(), [&](const char* p) { return address.startsWith(QLatin1String(p)); });
    if (kind == kPrefixes.end())
        return std::nullopt;
    const auto k = static_cast<std::size_t>(kind - kPrefixes.begin());
    EdpItem item;
    item.component = core::trimBlanks(fields[0]);
    item.description = core::trimBlanks(fields[1]);
    item.type = QString::fromLatin1(kEdpTypes[k]);
    QStringView rest = QStringView(address).mid(2);
    // A Z/ line changes the current panel and also carries it itself, with empty zone and
    // detector.
    if (k == 0) {
        currentPanel = number(rest);
    } else if (k == 4) {
        // An M/ address needs a second slash: "M/12/3" gives zone 12 and detector 3. Without that
        // slash the line gives no item.
        const qsizetype slash = address.indexOf(u'/', 2);
        if (slash < 0)
            return std::nullopt;
        item.zoneNo = number(rest);
        rest = QStringView(address).mid(slash + 1);
        item.detector = number(rest);
    } else {
        item.zoneNo = number(rest);
    }
    item.panel = currentPanel;
    // The text after the last prefix or slash is what the whole-line check reads its last number
    // from.
    if (lastNumber)
        *lastNumber = rest.toString();
    return item;
}

bool wholePoint(QByteArrayView bytes)
{
    const QString line = core::fromAnsi(bytes.toByteArray());
    QString panel, lastNumber;
    // A local panel keeps this check from disturbing the panel carried while reading.
    return parseLine(line, panel, &lastNumber) && core::wholeAddressLine(line, lastNumber);
}

} // namespace

std::optional<EdpItem> AnalizaLinea(QStringView line, QString& currentPanel)
{
    return parseLine(line, currentPanel, nullptr);
}

QList<EdpItem> readPoints(const QByteArray& bytes, core::LoadReport* report)
{
    const QString text = core::fromAnsi(core::wholeLines(bytes, report, wholePoint).toByteArray());
    QList<EdpItem> items;
    QString panel;
    // panel carries across lines, so an item takes the last Z/ panel above it.
    core::forEachExportLine(text, [&](QStringView line) {
        if (std::optional<EdpItem> item = AnalizaLinea(line, panel))
            items.append(std::move(*item));
    });
    return items;
}

core::ImportCounts importPoints(core::GridModel& grid, const QList<EdpItem>& items, const EdpImportOptions& options,
                                const EdpCaptions& c)
{
    // New addresses continue after the highest register already in the grid.
    std::int64_t highest = 0;
    for (int r = core::GridModel::FixedRows; r < grid.Rows(); ++r)
        highest = std::max(highest, core::roundHalfEven(core::leadingNumber(grid.text(r, kColAddMB))));

    const auto kindOf = [&](int e) { return core::roundHalfEven(core::leadingNumber(items[e].type)); };
    core::ImportMerge merge;
    merge.rowKey = [](const core::GridModel& g, int row) {
        // A row whose Type column is not 0 gets an empty key.
        if (core::leadingNumber(g.text(row, kColType)) != 0)
            return QString();
        return pointKey(g.text(row, kColEdpType), g.text(row, kColPanel), g.text(row, kColZone), g.text(row, kColDetector));
    };
    merge.entryKey = [&](int e) {
        const std::int64_t k = kindOf(e);
        // Unless every kind is wanted, an item whose type is outside 1..5 or whose kind is not
        // ticked gets an empty key.
        if (!options.all && (k < 1 || k > 5 || !options.kinds[static_cast<std::size_t>(k - 1)]))
            return QString();
        const EdpItem& item = items[e];
        return pointKey(item.type, item.panel, item.zoneNo, item.detector);
    };
    // An item that matches an existing row only updates that row's description.
    merge.updateRow = [&](core::GridModel& g, int row, int e) { g.setText(row, kColDescription, items[e].description); };
    // A panel item fills kPanelSignals.size() rows, and any other item fills one.
    merge.rowsOf = [&](int e) { return kindOf(e) == 1 ? static_cast<int>(kPanelSignals.size()) : 1; };
    merge.newPart = [&](core::GridModel& g, int row, int e, int part) {
        const EdpItem& item = items[e];
        const bool panel = kindOf(e) == 1;
        g.setText(row, kColNo, QString::number(row));
        g.setText(row, kColType, c.type0);
        g.setText(row, kColEdpType, item.type);
        g.setText(row, kColPanel, item.panel);
        g.setText(row, kColZone, item.zoneNo);
        g.setText(row, kColDetector, item.detector);
        g.setText(row, kColActive, c.siNo[1]);
        if (options.assignAddress)
            g.setText(row, kColAddMB, QString::number(++highest));
        g.setText(row, kColDescription, item.description);
        // Rows of a panel item take es[0] for parts 0 to 5, es[1] for parts 6 and 7, and es[2]
        // after that. Other items take es[2].
        g.setText(row, kColES, !panel ? c.es[2] : part < 6 ? c.es[0] : part < 8 ? c.es[1] : c.es[2]);
        g.setText(row, kColSignal, panel ? c.psig[static_cast<std::size_t>(part)] : QString());
    };
    return core::mergeImport(grid, static_cast<int>(items.size()), merge, options.merge);
}

} // namespace orv::gw::edp
