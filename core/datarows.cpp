/*
 * Reads a type's data file and places its lines on the point grid. placeDataRows first gives each
 * line a target (a fixed row, a new row, or none when the report already holds its line), grows
 * the grid once for all new rows, then fills each row through the type's own cells and
 * FilaMB_Muestra. Each row is saved with RowTexts first, so a line that fails is put back and
 * reported. The grid is then cut to the rows used, and the numbering and the report box follow in
 * the order load.numbering asks for.
 */
#include "core/datarows.h"

#include "core/gridmodel.h"
#include "core/loadreport.h"

#include <vector>

namespace orv::core {

const QString& dataCell(const QStringList& row, int col)
{
    static const QString empty;
    // Column `col` counts from 1 because Datos_Lee drops the row-number cell, so column 1 is
    // row[0]. Column 0 or a column past the end gives the static empty string, so the returned
    // reference stays valid.
    return hasDataCell(row, col) ? row[col - 1] : empty;
}

void reportDamagedRow(LoadReport& report, qsizetype index)
{
    report.add(dataLineNumber(index));
}

RowTexts::RowTexts(const GridModel& grid, int row) : m_row(row)
{
    m_cells.reserve(grid.Cols());
    for (int c = 0; c < grid.Cols(); ++c)
        m_cells << grid.text(row, c);
}

void RowTexts::restore(GridModel& grid) const
{
    for (int c = 0; c < m_cells.size(); ++c) {
        // Only cells that differ are set back.
        if (grid.text(m_row, c) != m_cells[c])
            grid.setText(m_row, c, m_cells[c]);
    }
}

CellReader dataTable(const DataRows& rows)
{
    // The reader keeps a reference to `rows`, so it must not outlive them; it takes (col, line)
    // while dataCell takes (line, col).
    return [&rows](int col, int line) { return dataCell(rows, line, col); };
}

bool loadDataRows(Services& s, GridModel& grid, const DataRowLoad& load)
{
    DataRows rows;
    LoadReport report;
    if (!Datos_Lee(s, load.protocol, load.version, rows, &report))
        return false;
    placeDataRows(s, grid, load, rows, report);
    return true;
}

void placeDataRows(Services& s, GridModel& grid, const DataRowLoad& load, const DataRows& rows, LoadReport& report, bool show)
{
    constexpr int kLeftOut = -1;
    GridModel::Batch batch(grid);
    const int lines = static_cast<int>(rows.size());
    // The fixed row each line refreshes, 0 for a row of its own at the end; the rows of lines no
    // fixed row takes go there in file order.
    std::vector<int> target(static_cast<std::size_t>(lines));
    int added = 0;
    for (int a = 0; a < lines; ++a) {
        int f = kLeftOut;
        // Lines Datos_Lee already noted are left out. Without a fixedRow function, every other
        // line gets a new row.
        if (!report.contains(dataLineNumber(a)))
            f = load.fixedRow ? load.fixedRow(rows, a) : 0;
        target[static_cast<std::size_t>(a)] = f;
        added += f == 0 ? 1 : 0;
    }
    int next = grid.Rows();
    // Room for every new row at once; what damaged lines leave unused is cut at the end.
    grid.setRows(next + added);

    const CellReader cells = dataTable(rows);
    const ModbusCells& mb = load.modbus;
    for (int a = 0; a < lines; ++a) {
        int r = target[static_cast<std::size_t>(a)];
        if (r == kLeftOut)
            continue;
        const bool isNew = r == 0;
        if (isNew)
            r = next;
        const RowTexts before(grid, r);
        if (isNew) {
            if (load.numbering.numbers == RowNumbers::FileLine)
                grid.setText(r, load.numbering.col, QString::number(a + 1));
            else if (load.numbering.numbers == RowNumbers::GridRow)
                grid.setText(r, load.numbering.col, QString::number(r));
        }
        // ownCells runs first; when it returns false, FilaMB_Muestra is not called. Fixed rows
        // read E/S and A/D from esFixed and adFixed.
        const bool whole = (!load.ownCells || load.ownCells(rows, a, r, isNew))
                           && FilaMB_Muestra(grid, cells, *load.columns, r, a, mb.slave, mb.addMB, isNew ? mb.es : mb.esFixed,
                                             isNew ? mb.ad : mb.adFixed, mb.active);
        if (whole) {
            // `next` moves on only after a whole line, so a failed new row stays blank and is
            // reused by the next line.
            next += isNew ? 1 : 0;
            continue;
        }
        before.restore(grid);
        reportDamagedRow(report, a);
    }
    grid.setRows(next);
    if (show && load.numbering.reportAt == ReportMoment::AfterRows)
        report.show(s);
    if (load.numbering.numbers == RowNumbers::Renumbered) {
        // Renumbering starts below the fixed rows, so the title rows keep their texts.
        for (int r = GridModel::FixedRows; r < grid.Rows(); ++r)
            grid.setText(r, load.numbering.col, QString::number(r));
    }
    if (show && load.numbering.reportAt == ReportMoment::AfterNumbering)
        report.show(s);
}

} // namespace orv::core
