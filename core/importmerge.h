#pragma once

#include <QString>
#include <functional>

// Puts the points an importer read into a point table: new points become rows at the bottom,
// points already in the table may get their description refreshed.
namespace orv::core {

class GridModel;

// The importers' three check boxes.
struct ImportOptions {
    bool addAll = false;           // "Add all the points": even those already in the table
    bool addNew = true;            // "Add only the new points"
    bool updateDescription = true; // "Update description of actual points"
};

struct ImportCounts {
    int added = 0;
    int updated = 0;
};

// What the type gives the merge.
struct ImportMerge {
    // The key of a data row of the table; an empty key leaves the row out of the index.
    std::function<QString(const GridModel& grid, int row)> rowKey;
    // The key of import entry `entry`; an empty key passes the entry over.
    std::function<QString(int entry)> entryKey;
    // Fills the new row `row` from `entry`; called in entry order.
    std::function<void(GridModel& grid, int row, int entry)> newRow;
    // Refreshes the existing row `row` from `entry`.
    std::function<void(GridModel& grid, int row, int entry)> updateRow;
    // For an entry that becomes several rows: how many (unset: one each, through newRow), and
    // what fills part 0, 1, ... of them in place of newRow.
    std::function<int(int entry)> rowsOf;
    std::function<void(GridModel& grid, int row, int entry, int part)> newPart;
};

// Merges entries 0 .. entries - 1 into the table. Every data row is indexed by its key (the
// upper of two rows with one key wins); an entry not found is added when `addAll` or `addNew`
// is set, an entry found is added again with `addAll`, else updated with `updateDescription`.
// New rows never enter the index, so two entries with one key both become rows. The new rows
// are appended in one step; `added` counts rows.
ImportCounts mergeImport(GridModel& grid, int entries, const ImportMerge& merge, const ImportOptions& options);

// A cell of a point's identity as the merge compares it: a whole number as its rounded decimal
// text, so that "07" and "7" are one zone; any other text trimmed of blanks, as it stands.
QString numericKey(const QString& cell);

// The importers' closing message: "New points:" n ". Updated points: " m.
QString importText(const ImportCounts& counts);

} // namespace orv::core
