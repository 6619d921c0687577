/*
 * Reads CC11 point exports and merges chosen points into the W points grid. leeFicheroPuntos keeps
 * a file's whole lines, judging an unterminated last line with wholePoint. It turns each line into
 * a Cc11Point through AnalizaLinea and lists the points after a heading entry, adding 15010
 * parameter entries for 1501 codes. importPoints filters the entries by sector, code table and
 * kind. It keys them by code, sector, station and element and gives core::mergeImport the key,
 * new-row and update-row callbacks. Both wholePoint and leeFicheroPuntos depend on AnalizaLinea's
 * field counting, so a change to the field layout affects both.
 */
#include "gateways/cerberus/cerberuscc11import.h"

#include "core/ansi.h"
#include "core/gridmodel.h"
#include "core/importfile.h"
#include "core/text.h"
#include "gateways/cerberus/cerberuscodes.h"
#include "gateways/cerberus/cerberuspoints.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::gw::cerberus {

namespace {

// The field without its enclosing characters, whatever they are.
QString QuitaComillas(QStringView field)
{
    // A field of fewer than two characters has nothing between its ends: "\"AB\"" gives "AB", and
    // "x" gives an empty text.
    return field.size() < 2 ? QString() : field.mid(1, field.size() - 2).toString();
}

bool es1501(QStringView csx)
{
    // Compares the text's leading number with 1501, not the text itself.
    return core::leadingNumber(csx) == 1501;
}

// A sector the gateway knows: one letter A to F or the basic "0", in either case.
bool validSector(QStringView sector)
{
    // Upper-casing makes "a" match "A"; "G", "AB" and an empty text all fail.
    return sector.size() == 1 && QStringLiteral("ABCDEF0").contains(sector.front().toUpper());
}

// The comparison is exact and case-sensitive, so "area" or "AREA " counts as another kind.
Cc11Tipo typeOf(const QString& word)
{
    if (word == QLatin1String("AREA"))
        return kCc11Areas;
    if (word == QLatin1String("SECT"))
        return kCc11Sectors;
    if (word == QLatin1String("ZONE"))
        return kCc11Zones;
    if (word == QLatin1String("ELEM"))
        return kCc11Elements;
    return kCc11Others;
}

// The structure code of a text, when it is a 16-bit number: the panel's codes are no wider.
std::optional<int> code16(QStringView csx)
{
    const double n = core::leadingNumber(csx);
    // A text with no finite leading number has no code.
    if (!std::isfinite(n))
        return std::nullopt;
    // Rounds half to even, so "1501.5" gives 1502, and "32768" then falls outside the 16-bit
    // range.
    const std::int64_t v = core::roundHalfEven(n);
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

QString decimalNumber(QStringView text)
{
    // The grid's CSX cell holds DameCSX text such as "1501 Fire": it is reduced to "1501" here to
    // compare with a file's CSX.
    return QString::number(core::leadingNumber(text), 'g', 17);
}

// A last line without its line end holds a whole point when it reads as one and its field 14,
// the last one a point takes, was not cut: a ";" ends it, or it closes with the character it
// opens with.
bool wholePoint(QByteArrayView bytes)
{
    // The line is decoded and trimmed the same way the full read does it, so the acceptance test
    // matches.
    const QString line = core::trimBlanks(core::fromAnsi(bytes.toByteArray()));
    if (!AnalizaLinea(line))
        return false;
    qsizetype start = 0;
    // Since AnalizaLinea accepted the line, it holds at least 13 separators, and start ends just
    // past the 13th, on field 14.
    for (int n = 1; n < 14; ++n)
        start = line.indexOf(QLatin1Char(';'), start) + 1;
    const QStringView field14 = QStringView(line).sliced(start);
    // For example, "\"Hall\"" is whole, while "\"Hal" was cut off inside its enclosing characters.
    return field14.contains(u';') || (field14.size() >= 2 && field14.front() == field14.back());
}

} // namespace

std::optional<Cc11Point> AnalizaLinea(QStringView line)
{
    // The added ";" lets the last field end like the others; a size of 1 means the trimmed line
    // was empty.
    const QString linea = core::trimBlanks(line) + QLatin1Char(';');
    if (linea.size() == 1)
        return std::nullopt;
    Cc11Point p;
    QString f8, f9;
    qsizetype pos = 0;
    // Parsing stops at field 14, so any fields after it are never read.
    for (int n = 1; n <= 14; ++n) {
        const qsizetype end = linea.indexOf(QLatin1Char(';'), pos);
        if (end < 0)
            return std::nullopt;
        const QStringView field = QStringView(linea).mid(pos, end - pos);
        pos = end + 1;
        switch (n) {
        case 4: p.csx = QuitaComillas(field); break;
        case 7: p.type = QuitaComillas(field); break;
        case 8: f8 = QuitaComillas(field); break;
        case 9: f9 = QuitaComillas(field); break;
        case 10: p.sector = QuitaComillas(field); break;
        case 11:
            p.adf = QuitaComillas(field);
            // valorHex stops at the first non-hex character, so an empty or non-hex element also
            // reads as 0 and rejects the line.
            if (valorHex(p.adf) == 0)
                return std::nullopt;
            break;
        case 14: {
            const QString sep = QStringLiteral(" - ");
            // For example, type "ZONE", fields 8 and 9 "1" and "2" and field 14 "Hall" give "ZONE
            // - 1 - 2 - Hall".
            p.descriptionText = p.type + sep + f8 + sep + f9 + sep + QuitaComillas(field);
            return p;
        }
        default: break;
        }
    }
    return std::nullopt;
}

void leeFicheroPuntos(const QString& fileName, const QByteArray& bytes, bool parameterSet, QList<Cc11Entry>& entryList,
                      core::LoadReport* report)
{
    Cc11Entry header;
    header.header = true;
    // The heading's blank sector fails validSector as well, so it is never imported.
    header.pointEntry.csx = header.pointEntry.sector = header.pointEntry.adf = QStringLiteral(" ");
    header.pointEntry.descriptionText = QStringLiteral("<<") + fileName + QStringLiteral(">>\"");
    entryList.append(header);

    // wholeLines drops an unterminated last line that wholePoint rejects and notes it in report.
    const QString text = core::fromAnsi(core::wholeLines(bytes, report, wholePoint).toByteArray());
    core::LineCursor lines(text);
    QStringView line;
    while (lines.next(&line)) {
        std::optional<Cc11Point> p = AnalizaLinea(line);
        if (!p)
            continue;
        // The point is renamed before it is listed, so a basic-sector 1501 never gets a second
        // parameter copy.
        if (es1501(p->csx) && p->sector == QLatin1String("0"))
            p->csx = QStringLiteral("15010");
        entryList.append({false, *p});
        // The copy keeps the point's type, element and description and follows the point directly.
        if (parameterSet && es1501(p->csx) && p->sector != QLatin1String("0")) {
            Cc11Point parameters = *p;
            parameters.csx = QStringLiteral("15010");
            parameters.sector = QStringLiteral("0");
            entryList.append({false, parameters});
        }
    }
}

core::ImportCounts importPoints(core::GridModel& grid, const QList<Cc11Entry>& entryList, const Cc11Options& options,
                                const Cc11Texts& texts)
{
    std::int64_t highest = 0;
    // Scanning starts below the fixed rows. For example, a highest address of 20 makes new rows
    // get 21, 22 and so on.
    for (int r = core::GridModel::FixedRows; r < grid.Rows(); ++r)
        highest = std::max(highest, core::roundHalfEven(core::leadingNumber(grid.text(r, kColAddMB))));
    // Addresses 1 to 7 are the W gateway's clock registers.
    highest = std::max<std::int64_t>(highest, 7);

    const QString dms = QString::number(options.dms);
    const auto keyValue = [](const QString& csx, const QString& sector, const QString& station, const QString& adf) {
        return QLatin1Char('K') + csx + QLatin1Char('-') + sector + QLatin1Char('-') + station + QLatin1Char('-') + adf;
    };
    // The CSX text each entry becomes, empty for an entry the import passes over.
    QList<QString> csxTexts(entryList.size());
    for (qsizetype e = 0; e < entryList.size(); ++e) {
        const Cc11Entry& entry = entryList[e];
        const Cc11Point& p = entry.pointEntry;
        if (entry.header || !validSector(p.sector))
            continue;
        const std::optional<int> csx = code16(p.csx);
        // The code must fit 16 bits and have a W row whose condition holds for this sector and
        // element.
        if (!csx || !csxRow(Variant::W, *csx, p.sector, p.adf))
            continue;
        // typeOf's value indexes the kind boxes; with allTypes set the boxes are not consulted.
        if (!options.allTypes && !options.types[static_cast<std::size_t>(typeOf(p.type))])
            continue;
        csxTexts[e] = DameCSX(Variant::W, *csx, p.sector, p.adf);
    }

    core::ImportMerge merge;
    // Only CSX and DMS are reduced to their numbers; sector and ADF must match as written, as in
    // "K1501-A-3-1F".
    merge.rowKey = [&](const core::GridModel& g, int row) {
        return keyValue(decimalNumber(g.text(row, kColCSX)), g.text(row, kColSector), decimalNumber(g.text(row, kColDMS)),
                        g.text(row, kColADF));
    };
    merge.entryKey = [&](int e) {
        if (csxTexts[e].isEmpty())
            return QString();
        const Cc11Point& p = entryList[e].pointEntry;
        return keyValue(p.csx, p.sector, dms, p.adf);
    };
    merge.newRow = [&](core::GridModel& g, int row, int e) {
        const Cc11Point& p = entryList[e].pointEntry;
        // The number column takes the row's own index.
        g.setText(row, kColNo, QString::number(row));
        g.setText(row, kColCSX, csxTexts[e]);
        g.setText(row, kColSector, p.sector);
        g.setText(row, kColDMS, dms);
        g.setText(row, kColADF, p.adf);
        g.setText(row, kColES, texts.entry);
        g.setText(row, kColAD, texts.analogica);
        g.setText(row, kColActive, texts.active);
        if (options.assignAddress)
            g.setText(row, kColAddMB, QString::number(++highest));
        g.setText(row, kColDescription, p.descriptionText);
    };
    merge.updateRow = [&](core::GridModel& g, int row, int e) {
        // An update refreshes the description only; code, station and address stay as they are.
        g.setText(row, kColDescription, entryList[e].pointEntry.descriptionText);
    };
    return core::mergeImport(grid, static_cast<int>(entryList.size()), merge, options.mezcla);
}

} // namespace orv::gw::cerberus
