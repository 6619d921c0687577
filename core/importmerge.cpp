#include "core/importmerge.h"

#include "core/gridmodel.h"
#include "core/text.h"

#include <QHash>
#include <utility>
#include <vector>

namespace orv::core {

ImportCounts mergeImport(GridModel& grid, int entries, const ImportMerge& merge, const ImportOptions& options)
{
    // One pass over the table builds the index: each entry is then looked up in constant time
    // instead of searching the table.
    QHash<QString, int> index;
    index.reserve(grid.Rows());
    for (int r = GridModel::FixedRows; r < grid.Rows(); ++r) {
        const QString key = merge.rowKey(grid, r);
        if (!key.isEmpty() && !index.contains(key))
            index.insert(key, r);
    }

    // The rows are inserted before any text is written, so that the view hears of the new rows
    // once and of the texts once.
    std::vector<int> added;
    std::vector<std::pair<int, int>> updated; // row, entry
    for (int e = 0; e < entries; ++e) {
        const QString key = merge.entryKey(e);
        if (key.isEmpty())
            continue;
        const auto found = index.constFind(key);
        if (found == index.constEnd()) {
            if (options.addAll || options.addNew)
                added.push_back(e);
        } else if (options.addAll) {
            added.push_back(e);
        } else if (options.updateDescription) {
            updated.emplace_back(found.value(), e);
        }
    }
    ImportCounts counts;
    for (const int e : added)
        counts.added += merge.rowsOf ? merge.rowsOf(e) : 1;
    counts.updated = static_cast<int>(updated.size());
    GridModel::Batch batch(grid);
    const int first = grid.Rows();
    if (!added.empty())
        grid.insertRows(first, counts.added);
    for (const auto& [row, entry] : updated)
        merge.updateRow(grid, row, entry);
    int row = first;
    for (const int e : added) {
        if (!merge.rowsOf) {
            merge.newRow(grid, row++, e);
            continue;
        }
        for (int part = 0, parts = merge.rowsOf(e); part < parts; ++part)
            merge.newPart(grid, row++, e, part);
    }
    return counts;
}

QString numericKey(const QString& cell)
{
    const QString t = trimBlanks(cell);
    if (t.isEmpty())
        return t;
    const std::optional<double> n = wholeTextNumber(t);
    return n ? QString::number(roundHalfEven(*n)) : t;
}

QString importText(const ImportCounts& counts)
{
    return QStringLiteral("New points:") + QString::number(counts.added) + QStringLiteral(". Updated points: ")
           + QString::number(counts.updated);
}

} // namespace orv::core
