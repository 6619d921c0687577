/*
 * Turns an Algorex EP5 or EP7 text export into a list of points and merges the chosen points into
 * the points table. Each trimmed line is tested as a point line while a block is open, and
 * otherwise as a description line. A description opens a block, and each point line that follows
 * takes its text. Both layouts find the first dot and then expect dots and a separator at fixed
 * offsets from it. They differ only in the separator and in how the description is cut.
 */
#include "gateways/algorexprn/algorexprnimport.h"

#include "core/ansi.h"
#include "core/gridmodel.h"
#include "core/importfile.h"
#include "core/text.h"
#include "gateways/algorexprn/algorexprnpoints.h"

#include <algorithm>

namespace orv::gw::algorexprn {

namespace {

// Positions are counted from 1, as the layouts are described; 0 for none.
char at(QByteArrayView line, qsizetype pos)
{
    // Out-of-range positions give '\0', so the fixed-offset checks fail on a short line instead of
    // reading past its end; a missing dot (position 0) lands here too.
    return pos >= 1 && pos <= line.size() ? line[pos - 1] : '\0';
}

qsizetype firstDot(QByteArrayView line)
{
    return line.indexOf('.') + 1;
}

// The number of the three characters before position `sep`.
int field(QByteArrayView line, qsizetype sep)
{
    return core::leadingInt16(QString::fromLatin1(line.sliced(sep - 4, 3)));
}

// The block's start: a "." at p, a "." at p + 4 and `sep` at p + 8.
qsizetype descriptionEn(QByteArrayView line, char sep)
{
    // For "001.002.003\tText", p is 4, position 8 holds the second dot and position 12 the tab, so
    // 12 comes back; as a 0-based index that is where "Text" begins. A point line fails here
    // because its position 12 holds a dot.
    const qsizetype p = firstDot(line);
    if (p < 1 || at(line, p + 4) != '.' || at(line, p + 8) != sep)
        return 0;
    return p + 8;
}

bool pointEntry(QByteArrayView line, char sep, Direccion* d)
{
    const qsizetype p = firstDot(line);
    if (p <= 3 || at(line, p + 4) != '.' || at(line, p + 8) != '.' || at(line, p + 12) != sep)
        return false;
    *d = {field(line, p), field(line, p + 4), field(line, p + 8), field(line, p + 12)};
    return true;
}

QByteArrayView trimBlanks(QByteArrayView line)
{
    while (!line.isEmpty() && line.front() == ' ')
        line = line.sliced(1);
    while (!line.isEmpty() && line.back() == ' ')
        line.chop(1);
    return line;
}

QString keyOf(const Direccion& d)
{
    // Grid rows and file entries both pass through this format, so a table row and an imported
    // point match when their four numbers are equal, whatever the cells' spelling.
    return QStringLiteral("K%1-%2-%3-%4").arg(d[0]).arg(d[1]).arg(d[2]).arg(d[3]);
}

} // namespace

bool AnalizaDescripcionEP7(QByteArrayView line, QByteArray* descriptionText)
{
    const qsizetype tab = descriptionEn(line, '\t');
    if (tab == 0)
        return false;
    const QByteArrayView rest = line.sliced(tab);
    const qsizetype end = rest.indexOf('\t');
    *descriptionText = (end < 0 ? rest : rest.first(end)).toByteArray();
    return true;
}

bool AnalizaPuntoEP7(QByteArrayView line, Direccion* addr)
{
    return pointEntry(line, '\t', addr);
}

bool AnalizaDescripcionEP5(QByteArrayView line, QByteArray* descriptionText, int charSet)
{
    const qsizetype slash = descriptionEn(line, '/');
    if (slash == 0)
        return false;
    QByteArrayView taken = line.sliced(slash);
    QByteArray out;
    // The text follows the first slash after the separator, or the second when there is one. It is
    // cut at its last '(' and trimmed of blanks. A line with no further slash still counts as a
    // description, with empty text.
    const qsizetype first = taken.indexOf('/');
    if (first >= 0) {
        taken = taken.sliced(first + 1);
        const qsizetype second = taken.indexOf('/');
        if (second >= 0)
            taken = taken.sliced(second + 1);
        const qsizetype paren = taken.lastIndexOf('(');
        out = trimBlanks(paren < 0 ? taken : taken.first(paren)).toByteArray();
    }
    if (charSet == 177 || charSet == 178) {
        // The export writes these letters 96 below their code; the bytes from 160 on have no
        // single-byte letter after that shift and are left out.
        QByteArray recoded;
        recoded.reserve(out.size());
        // Example: byte 128 becomes 224 and 159 becomes 255, byte 200 is dropped, and bytes below
        // 128 pass unchanged.
        for (const char c : out) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 128)
                recoded.append(c);
            else if (b < 160)
                recoded.append(static_cast<char>(b + 96));
        }
        out = recoded;
    }
    *descriptionText = out;
    return true;
}

bool AnalizaPuntoEP5(QByteArrayView line, Direccion* addr)
{
    return pointEntry(line, '/', addr);
}

QList<ImportEntry> readPoints(const QByteArray& file, EpLayout layout, int charSet, core::LoadReport* report)
{
    // The panel's export ends its lines with CR or CR LF; a lone LF is a byte of its line. A last
    // line without its line end holds a whole point when it reads as a point line: its separator
    // after the element shows the address whole.
    const auto wholePoint = [layout](QByteArrayView last) {
        Direccion d{};
        const QByteArrayView line = trimBlanks(last);
        return layout == EpLayout::EP7 ? AnalizaPuntoEP7(line, &d) : AnalizaPuntoEP5(line, &d);
    };
    const QByteArrayView bytes = core::wholeLines(file, report, wholePoint, core::LineEnds::CrOnly);
    QList<ImportEntry> out;
    // `block` means a description has been read and no other kind of line since. `isPoint` can
    // only be true inside a block, so a point line before any description, or after a line of
    // another kind, is ignored.
    bool block = false;
    bool isPoint = false;
    QString descriptionText;
    core::forEachLine(bytes, core::LineEnds::CrOnly, [&](int, QByteArrayView whole) {
        const QByteArrayView line = trimBlanks(whole);
        if (line.isEmpty())
            return;
        if (block) {
            Direccion d{};
            isPoint = layout == EpLayout::EP7 ? AnalizaPuntoEP7(line, &d) : AnalizaPuntoEP5(line, &d);
            if (isPoint)
                out.append({false, descriptionText, d});
        }
        // A point line keeps the block open; any other line is retried as a description, which
        // either opens a new block with its text or closes the current one.
        if (isPoint)
            return;
        QByteArray textValue;
        block =
            layout == EpLayout::EP7 ? AnalizaDescripcionEP7(line, &textValue) : AnalizaDescripcionEP5(line, &textValue, charSet);
        if (block)
            descriptionText = core::fromAnsi(textValue);
    });
    return out;
}

core::ImportCounts importPoints(core::GridModel& grid, const QList<ImportEntry>& entries, const AlgorexImportOptions& options,
                                const AlgorexImportTexts& texts)
{
    // The highest address in the table from GridModel::FixedRows down; with none present it stays
    // 0, so the first new row gets 1.
    std::int64_t highest = 0;
    for (int r = core::GridModel::FixedRows; r < grid.Rows(); ++r)
        highest = std::max<std::int64_t>(highest, core::leadingInt(grid.text(r, kColAddMB)));

    core::ImportMerge merge;
    merge.rowKey = [](const core::GridModel& g, int row) {
        return keyOf({core::leadingInt(g.text(row, kColArea)), core::leadingInt(g.text(row, kColSection)),
                      core::leadingInt(g.text(row, kColZone)), core::leadingInt(g.text(row, kColElement))});
    };
    merge.entryKey = [&](int e) { return entries[e].isFileRow ? QString() : keyOf(entries[e].addr); };
    // A point already in the table only has its description replaced; its address and other cells
    // stay.
    merge.updateRow = [&](core::GridModel& g, int row, int e) { g.setText(row, kColDescription, entries[e].descriptionText); };
    merge.newRow = [&](core::GridModel& g, int row, int e) {
        const ImportEntry& p = entries[e];
        g.setText(row, kColNo, QString::number(row));
        g.setText(row, kColType, texts.element);
        for (int i = 0; i < 4; ++i)
            g.setText(row, kColArea + i, QString::number(p.addr[static_cast<std::size_t>(i)]));
        g.setText(row, kColES, texts.input);
        g.setText(row, kColAD, texts.analogue);
        g.setText(row, kColActive, texts.yes);
        if (options.assignAddress)
            g.setText(row, kColAddMB, QString::number(++highest));
        g.setText(row, kColDescription, p.descriptionText);
    };
    return core::mergeImport(grid, static_cast<int>(entries.size()), merge, options.merge);
}

} // namespace orv::gw::algorexprn
