#include "core/datafile.h"

#include "core/ansi.h"
#include "core/files.h"
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/services.h"
#include "core/text.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <optional>

namespace orv::core {

namespace {

const QChar kCr = QLatin1Char('\r');
const QChar kTab = QLatin1Char('\t');

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The writer's and the readers' failure boxes.
void saveFailed(Services& s, const char* key, const QString& path, const QString& error)
{
    s.dialogs.notice(s.Traduce(QString::fromLatin1(key)) + kCr + shown(path) + kCr + errorLine(error), 3);
}

void errorBox(Services& s, const QString& text)
{
    s.dialogs.systemBox(text, s.app.title, SysIcon::Critical, SysButtons::Ok);
}

// A whole text file of the project folder, with the path its messages show.
struct ProjectText {
    QString path;
    QString text;
};

// Reads a text file of the project folder. `missingAdvice` follows the path in the box shown
// when there is no such file. After a failure, `failure` (when given) gets the system's
// description of it, for a caller that tells the failure again in its own box.
std::optional<ProjectText> readProjectFile(Services& s, const QString& name, const QString& missingAdvice,
                                           const QString& folder = {}, QString* failure = nullptr)
{
    const QString dir = folder.isEmpty() ? s.project.PathProyecto : folder;
    const QString found = findFileNoCase(dir, name);
    if (found.isEmpty()) {
        const QString path = QDir(dir).filePath(name);
        s.dialogs.systemBox(s.Traduce(QStringLiteral("NoSeEncuentraFicheroConf")) + kCr + shown(path) + kCr + missingAdvice,
                            s.app.title, SysIcon::Exclamation, SysButtons::Ok);
        // The system's own words for a file that is not there.
        if (failure)
            *failure = readAnsiText(path).error;
        return std::nullopt;
    }
    AnsiText file = readAnsiText(found);
    if (!file.ok) {
        errorBox(s, s.Traduce(QStringLiteral("ErrorAlAbrirFichero")) + kCr + shown(found) + kCr + errorLine(file.error));
        if (failure)
            *failure = file.error;
        return std::nullopt;
    }
    return ProjectText{found, std::move(file.text)};
}

QString dataFileName(const Services& s, int protocolo, const char* extension)
{
    return s.protocols.NombreProtocolo(protocolo) + QLatin1String(extension);
}

// The next line, empty past the end of the text.
QStringView nextLine(LineCursor& lines)
{
    QStringView line;
    return lines.next(&line) ? line : QStringView();
}

// Reads the data file and checks its first line; nothing after a failure message.
std::optional<ProjectText> openDataFile(Services& s, int protocolo)
{
    const QString name = s.protocols.NombreProtocolo(protocolo);
    std::optional<ProjectText> file = readProjectFile(s, dataFileName(s, protocolo, ".DAT"),
                                                      s.Traduce(QStringLiteral("DelProtocolo")) + name + kCr
                                                          + s.Traduce(QStringLiteral("SeleccioneCorrectamente")));
    if (!file)
        return std::nullopt;
    LineCursor lines(file->text);
    const QStringView line1 = nextLine(lines);
    if (!line1.contains(QString::number(protocolo) + QLatin1Char('-') + name.toUpper())) {
        errorBox(s, s.Traduce(QStringLiteral("ElFicheroDeConfiguracionDe")) + name + s.Traduce(QStringLiteral("NoEsElCorrecto"))
                        + kCr + shown(file->path) + kCr + shownLine(line1));
        return std::nullopt;
    }
    return file;
}

// Splits a table line at its TABs into `count` cells, the first `skip` cells dropped; missing
// cells stay empty, cells beyond `count` are ignored.
QStringList cellsOf(QStringView line, qsizetype skip, qsizetype count)
{
    QStringList row(count);
    qsizetype field = 0;
    qsizetype start = 0;
    while (field - skip < count) {
        const qsizetype tab = line.indexOf(kTab, start);
        const qsizetype end = tab < 0 ? line.size() : tab;
        if (tab < 0 && start >= line.size())
            break; // a line without its final TAB ends with its last cell
        if (field >= skip)
            row[field - skip] = line.mid(start, end - start).toString();
        ++field;
        if (tab < 0)
            break;
        start = tab + 1;
    }
    return row;
}

// Whether a line holds fewer than `columns` cells, counted as the reader splits them (a final
// TAB ends its cell and starts none). A line of nothing but blanks and TABs has lost nothing.
bool cutRow(QStringView line, qsizetype columns)
{
    qsizetype tabs = 0;
    bool text = false;
    for (const QChar ch : line) {
        if (ch == kTab)
            ++tabs;
        else if (ch != QLatin1Char(' '))
            text = true;
    }
    if (!text)
        return false;
    const qsizetype found = line.endsWith(kTab) ? tabs : tabs + 1;
    return found < columns;
}

} // namespace

DataRows gridRowsOf(const GridModel& grid)
{
    DataRows rows;
    rows.reserve(grid.Rows());
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        cells.reserve(grid.Cols());
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.text(r, c);
        rows << cells;
    }
    return rows;
}

bool Datos_Graba(Services& s, int protocolo, const QString& version, const DataRows& grid, bool todas)
{
    const QString name = s.protocols.NombreProtocolo(protocolo);
    const QString path = pathNoCase(s.project.PathProyecto, dataFileName(s, protocolo, ".dat"));

    qsizetype columns = 0;
    for (const QStringList& row : grid)
        columns = std::max(columns, row.size());

    QByteArray bytes;
    bytes += "PROTOCOLO=" + QByteArray::number(protocolo) + '-' + toAnsi(name.toUpper()) + "\r\n";
    bytes += "VERSION=" + toAnsi(version) + "\r\n";
    bytes += "CAMPOS=" + QByteArray::number(columns) + "\r\n";
    for (qsizetype r = 0; r < grid.size(); ++r) {
        const QStringList& row = grid[r];
        // The title row always goes out: readers skip the fourth line whatever it holds.
        if (!todas && r > 0) {
            const QString last = columns > 0 && columns <= row.size() ? row[columns - 1] : QString();
            if (leadingNumber(trimBlanks(last)) == 0.0)
                continue;
        }
        for (qsizetype c = 0; c < columns; ++c) {
            if (c < row.size())
                appendCell(bytes, row[c]);
            bytes += '\t';
        }
        bytes += "\r\n";
    }

    // Written beside the old file and swapped in at the end, so a failure never leaves half a table.
    const OneStepWrite written = writeFileInOneStep(path, bytes);
    if (!written.written) {
        saveFailed(s, written.opened ? "HaOcurridoUnError" : "NoSePuedeGrabar", path, written.error);
        return false;
    }
    return true;
}

bool Datos_Lee(Services& s, int protocolo, const QString& version, DataRows& datos, LoadReport* report)
{
    const std::optional<ProjectText> file = openDataFile(s, protocolo);
    if (!file)
        return false;
    const QString name = s.protocols.NombreProtocolo(protocolo);
    const auto versionFailed = [&](QStringView line) {
        errorBox(s, s.Traduce(QStringLiteral("LaVersionDelFicheroDeConfiguracionDe")) + name
                        + s.Traduce(QStringLiteral("NoEsCorrecta")) + kCr + shown(file->path) + kCr + shownLine(line));
        return false;
    };
    LineCursor lines(file->text);
    nextLine(lines);
    const QStringView line2 = nextLine(lines);
    if (!line2.contains(version))
        return versionFailed(line2);

    // A column count outside 2..kMaxDataColumns can only come from a damaged file.
    const QStringView line3 = nextLine(lines);
    const QLatin1String fields("CAMPOS=");
    if (!line3.startsWith(fields))
        return versionFailed(line3);
    const double announced = leadingNumber(line3.mid(fields.size()));
    if (!(announced >= 2.0 && announced <= kMaxDataColumns))
        return versionFailed(line3);
    const auto cells = static_cast<qsizetype>(roundHalfEven(announced)) - 1;

    nextLine(lines); // the title row
    // Counted before anything is filled: a damaged file must not exhaust the memory first.
    LineCursor probe = lines;
    QStringView line;
    qsizetype count = 0;
    while (probe.next(&line))
        ++count;
    if (count > kMaxDataCells / cells)
        return versionFailed(line3);
    if (report) {
        report->setPath(file->path);
        report->setSource(file->text);
        report->leaveOut(LoadReport::LeftOut::OfTableAndFile);
    }
    // The writer ends every line: a last line without its end that stops short of a whole row is
    // what a full disk or a broken-off copy leaves, its last cell cut.
    const bool lastLineEnded = file->text.endsWith(QLatin1Char('\n')) || file->text.endsWith(kCr);
    DataRows rows;
    rows.reserve(count);
    while (lines.next(&line)) {
        // Every row the writer saves starts with its number: text in its place came from
        // elsewhere. A row whose last cells were left out is no damage; its cells read empty.
        const bool cut = !lastLineEnded && rows.size() == count - 1 && cutRow(line, cells + 1);
        if (report && (noDataRow(line) || cut))
            report->add(dataLineNumber(rows.size()), line.toString());
        rows.append(cellsOf(line, 1, cells));
    }
    datos = std::move(rows);
    return true;
}

namespace {

// Tabla_Lee's reading. Lines that no row can hold, or that `damaged` refuses, are noted in
// `faults`; with `leaveOut` they give no row.
bool readTable(Services& s, int columnas, const QString& fichero, DataRows& datos, bool conPrimera, const QString& carpeta,
               LoadReport& faults, const LineCheck& damaged, bool leaveOut, QString* failure = nullptr)
{
    const std::optional<ProjectText> file =
        readProjectFile(s, fichero, s.Traduce(QStringLiteral("SeleccioneCorrectamente")), carpeta, failure);
    if (!file)
        return false;
    const qsizetype count = std::max(columnas, 0);
    // Only where the first cell is kept does a line's text before its first TAB belong to the
    // table; where it is dropped, a line without TAB holds no cell at all and is no row.
    const bool checked = conPrimera && count >= 2;
    LineCursor lines(file->text);
    nextLine(lines); // the title line
    faults.setPath(file->path);
    DataRows rows;
    QStringView line;
    for (int lineNumber = 2; lines.next(&line); ++lineNumber) {
        if ((checked && noTableRow(line)) || (damaged && damaged(line))) {
            faults.add(lineNumber, line.toString());
            if (leaveOut)
                continue;
        }
        rows.append(cellsOf(line, conPrimera ? 0 : 1, count));
    }
    datos = std::move(rows);
    return true;
}

} // namespace

bool Tabla_Lee(Services& s, int columnas, const QString& fichero, DataRows& datos, bool conPrimera, const QString& carpeta,
               QString* failure)
{
    LoadReport faults;
    if (!readTable(s, columnas, fichero, datos, conPrimera, carpeta, faults, {}, false, failure))
        return false;
    faults.show(s);
    return true;
}

bool Tabla_Lee(Services& s, int columnas, const QString& fichero, DataRows& datos, LoadReport& report, const LineCheck& damaged)
{
    return readTable(s, columnas, fichero, datos, true, {}, report, damaged, true);
}

QString VersionDatosProtocolo(Services& s, int protocolo, bool* opened)
{
    const std::optional<ProjectText> file = openDataFile(s, protocolo);
    if (opened)
        *opened = file.has_value();
    if (!file)
        return {};
    LineCursor lines(file->text);
    nextLine(lines);
    QStringView line2 = nextLine(lines);
    const qsizetype tab = line2.indexOf(kTab);
    if (tab >= 0)
        line2.truncate(tab);
    const qsizetype eq = line2.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : trimBlanks(line2.mid(eq + 1));
}

} // namespace orv::core
