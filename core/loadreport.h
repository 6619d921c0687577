#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>

namespace orv::core {

class Services;

// Gathers the lines of a file that could not be read whole while the file loads, and tells of
// them in one box once the loading is over: how many there were and the first of them.
class LoadReport {
public:
    explicit LoadReport(QString path = {}) : m_path(std::move(path)) { }

    // The file the box names; set by the reader that opened it when the caller did not know it.
    void setPath(const QString& path) { m_path = path; }
    const QString& path() const { return m_path; }

    // Line `lineNumber` (1-based, as an editor shows it) could not be read; its text is shown
    // when it is the first. A line noted twice counts once.
    void add(int lineNumber, const QString& text);
    // The same for a line of the text given to setSource, quoted from it: a reader that kept
    // only some of a line's cells still shows the line as the file holds it.
    void add(int lineNumber);
    // The whole text of the file, its first line numbered 1, for the lines noted by number alone.
    void setSource(const QString& text) { m_source = text; }

    int count() const { return static_cast<int>(m_lines.size()); }
    bool contains(int lineNumber) const { return m_lines.contains(lineNumber); }

    // What became of the noted lines, which the box tells: kept all the same, left out of the
    // table the file fills, or left out of it and so out of the file its next save writes. A
    // file the program only reads is never saved, and its box promises nothing about a save.
    enum class LeftOut { No, OfTable, OfTableAndFile };
    void leaveOut(LeftOut where) { m_leftOut = where; }

    // The box, once, when any line was noted; the text it shows (empty: nothing shown).
    QString show(Services& s) const;
    QString text(Services& s) const;

private:
    // Notes the line; true when it is now the first of the noted ones.
    bool note(int lineNumber);
    QString firstText() const;

    QString m_path;
    QSet<int> m_lines; // only the damaged ones: a sound file costs nothing here
    int m_firstLine = 0;
    QString m_firstText;
    bool m_firstInSource = false; // the first line is quoted from m_source when shown
    QString m_source;
    LeftOut m_leftOut = LeftOut::No;
};

// The start of a line of a file as a box shows it: enough to find it in an editor, a TAB as a
// blank and every other control character escaped (\x01), so that no raw byte of a damaged file
// reaches the screen.
QString shownLine(QStringView line);

// A line of a table kept by hand (a map or side table) that no row of it can hold: text without
// a single TAB that does not begin with a number. A blank line, a row whose last cells were left
// out and a number alone (the first cell of such a row) are no damage.
bool noTableRow(QStringView line);

// A reader's own rule for the lines of a table kept by hand, beside noTableRow: true for a line
// that no row of its table may be.
using LineCheck = std::function<bool(QStringView line)>;

// A line of a data file that no point row can come from: its first cell, the row number every
// saved row starts with, holds text that is not a number. A blank line, a row whose last cells
// were left out and an empty row-number cell are no damage.
bool noDataRow(QStringView line);

// Tells that the import file `path` holds no point, rather than leaving an empty list and an
// Import that does nothing.
void showNoPoints(Services& s, const QString& path);

} // namespace orv::core
