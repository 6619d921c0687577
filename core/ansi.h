#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Windows-1252 text: one byte per character, as the gateway and the stored files use it.
namespace orv::core {

QString fromAnsi(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray toAnsi(QStringView text);
// toAnsi(text) appended to `out`, without a byte array of its own.
void appendAnsi(QByteArray& out, QStringView text);

// Appends a table cell as a TAB-separated file of lines keeps it: a TAB, CR or LF would split the
// row or the line on reading, so each becomes a blank, and the cell goes out trimmed of blanks,
// encoded as toAnsi does.
void appendCell(QByteArray& out, QStringView cell);

// Splits a file's text into lines at CR LF, LF or a lone CR; no empty line is added
// for the final line end.
QStringList splitLines(const QString& text);

// Walks the lines of a text, split as splitLines does, as views: no copy per line.
class LineCursor {
public:
    explicit LineCursor(QStringView text) : m_text(text) { }
    // The next line; false after the last.
    bool next(QStringView* line);

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Walks the lines of an exported text as the importers read them: each line ends at LF, a CR
// right before it is not part of it, a last line without LF counts too, and empty lines are
// skipped.
void forEachExportLine(QStringView text, const std::function<void(QStringView line)>& visit);

struct TextFile {
    bool ok = false;
    QString error; // the system's description when !ok
    QStringList lines;
};

// Reads a whole Windows-1252 text file into lines.
TextFile readAnsiLines(const QString& path);

// Writes bytes in one step: the old file stays until the new one is complete. `opened` tells
// a file that could not be created from one that failed later, for the messages that differ.
struct OneStepWrite {
    bool written = false;
    bool opened = false;
    QString error; // the system's description when !written
};
OneStepWrite writeFileInOneStep(const QString& path, const QByteArray& bytes);

// The same, returning the system's error text, empty on success.
inline QString writeInOneStep(const QString& path, const QByteArray& bytes)
{
    return writeFileInOneStep(path, bytes).error;
}

// Reads a whole Windows-1252 text file as one text, for readers that walk it with LineCursor.
struct AnsiText {
    bool ok = false;
    QString error; // the system's description when !ok
    QString text;
};
AnsiText readAnsiText(const QString& path);

// Writes lines, each ended by CR LF, in one step: the old file stays until the new one is
// complete. Returns the system's error text, empty on success.
QString writeAnsiLines(const QString& path, const QStringList& lines);

} // namespace orv::core
