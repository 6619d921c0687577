/*
 * Saves a grid as tab-separated text in one write and loads it back, with each outcome gathered in
 * a SideTableResult. The report functions turn that result into the user's boxes. sideTablePath
 * ties both operations to the project folder. A read sorts its lines before it touches the grid,
 * so damaged lines become faults rather than rows.
 */
#include "core/sidetable.h"

#include "core/ansi.h"
#include "core/files.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/text.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace orv::core {

namespace {

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Row 0, the title row, is written too, and every row ends with CR LF, the last row included.
QByteArray sideTableBytes(const GridModel& grid)
{
    QByteArray bytes;
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            if (c > 0)
                bytes += '\t';
            appendCell(bytes, grid.text(r, c));
        }
        bytes += "\r\n";
    }
    return bytes;
}

SideTableResult writeSideTable(const QString& path, const GridModel& grid)
{
    SideTableResult result;
    result.path = path;
    const OneStepWrite written = writeFileInOneStep(path, sideTableBytes(grid));
    if (!written.written) {
        // A file that opened but failed to write counts as WriteFailed; any other failure counts
        // as OpenFailed.
        result.status = written.opened ? SideTableResult::WriteFailed : SideTableResult::OpenFailed;
        result.error = written.error;
    }
    return result;
}

SideTableResult readSideTable(const QString& path, GridModel& grid, const LineCheck& damaged, LoadReport::LeftOut leftOut)
{
    SideTableResult result;
    result.path = path;
    // Checked before opening, so a missing file is told apart from one that cannot be opened.
    if (!QFileInfo(path).isFile()) {
        result.status = SideTableResult::NotFound;
        return result;
    }
    const TextFile file = readAnsiLines(path);
    if (!file.ok) {
        result.status = SideTableResult::OpenFailed;
        result.error = file.error;
        return result;
    }
    // An empty file, or one holding only the title line, leaves the grid untouched and returns Ok
    // with no faults.
    if (file.lines.size() <= 1)
        return result;
    result.faults.setPath(path);
    result.faults.leaveOut(leftOut);
    // The damaged lines are sorted out first, so that the rows go in at once.
    std::vector<qsizetype> rows;
    rows.reserve(static_cast<std::size_t>(file.lines.size() - 1));
    for (qsizetype i = 1; i < file.lines.size(); ++i) {
        const QString& line = file.lines[i];
        if ((grid.Cols() >= 2 && noTableRow(line)) || (damaged && damaged(line)))
            result.faults.add(static_cast<int>(i) + 1, line);
        else
            rows.push_back(i);
    }
    // The batch lasts to the end of the function, and all kept rows are inserted in one call after
    // the current last row.
    GridModel::Batch batch(grid);
    const int first = grid.Rows();
    grid.insertRows(first, static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QString& line = file.lines[rows[r]];
        const int row = first + static_cast<int>(r);
        int col = 0;
        qsizetype start = 0;
        // Into two columns, "a\tb\tc" gives "a" and "b" and drops "c". A line with fewer fields,
        // such as "a", fills column 0 from the whole rest of the line and leaves the other columns
        // as insertRows made them.
        while (col < grid.Cols()) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
            grid.setText(row, col, line.mid(start, tab < 0 ? -1 : tab - start));
            if (tab < 0)
                break;
            start = tab + 1;
            ++col;
        }
    }
    return result;
}

QString sideTablePath(const QString& fileName, const Services& services)
{
    return pathNoCase(services.project.PathProyecto, fileName);
}

void reportWrite(const SideTableResult& result, Services& services)
{
    if (result.ok())
        return;
    // A failed open is worded as "cannot save"; a failed write gets the general error text.
    const QString first = services.Traduce(result.status == SideTableResult::OpenFailed ? QStringLiteral("NoSePuedeGrabar")
                                                                                        : QStringLiteral("HaOcurridoUnError"));
    const QString cr = QStringLiteral("\r");
    // Message, path and system error are joined by CR and shown in the program's box with icon 3.
    services.dialogs.notice(first + cr + shownPath(result.path) + cr + errorLine(result.error), 3, services.app.title);
}

void reportRead(const SideTableResult& result, Services& services)
{
    const QString cr = QStringLiteral("\r");
    // The box of left-out lines comes before any failure box.
    result.faults.show(services);
    if (result.status == SideTableResult::NotFound) {
        // A missing file gets an exclamation box asking for a correct selection; any other failure
        // gets a critical box carrying the system error.
        services.dialogs.systemBox(services.Traduce(QStringLiteral("NoSeEncuentraFicheroConf")) + cr + shownPath(result.path) + cr
                                       + services.Traduce(QStringLiteral("SeleccioneCorrectamente")),
                                   services.app.title, SysIcon::Exclamation, SysButtons::Ok);
    } else if (!result.ok()) {
        services.dialogs.systemBox(services.Traduce(QStringLiteral("ErrorAlAbrirFichero")) + cr + shownPath(result.path) + cr
                                       + errorLine(result.error),
                                   services.app.title, SysIcon::Critical, SysButtons::Ok);
    }
}

} // namespace orv::core
