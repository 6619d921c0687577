/*
 * Converts between QString and Windows-1252 bytes, one byte per character, and reads and writes
 * whole text files in that form. Bytes below 0x80 and from 0xA0 up map to the same code point.
 * Bytes 0x80..0x9F go through kHigh, and encodeOne searches the same table, so decoding and then
 * encoding any byte gives that byte back. The line readers hand out views into the caller's
 * string, so that string must outlive the lines taken from it. Files are written through
 * QSaveFile, so a failed write leaves the old file in place.
 */
#include "core/ansi.h"

#include <cerrno>

#include <QFile>
#include <QSaveFile>
#include <array>

namespace orv::core {

namespace {

// 0x80..0x9F; the five bytes the code page leaves undefined map to the C1 control of the
// same value so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The index of the matching entry gives the byte 0x80 + i. A code point absent from kHigh,
    // such as U+0080 or a CJK character, falls through to '?'.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString fromAnsi(const QByteArray& bytes)
{
    QString out;
    // The result has exactly one QChar per byte and is written in place through data() rather than
    // appended.
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Example: byte 0x41 stays U+0041, while byte 0x85 becomes whatever kHigh[5] holds.
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray toAnsi(QStringView text)
{
    QByteArray out;
    appendAnsi(out, text);
    return out;
}

void appendAnsi(QByteArray& out, QStringView text)
{
    // Empty text leaves `out` untouched, without even a resize.
    if (text.isEmpty())
        return;
    const qsizetype at = out.size();
    // Grows `out` once by one byte per UTF-16 unit, so a character outside the BMP, which is two
    // surrogate units, becomes two '?' bytes.
    out.resize(at + text.size());
    char* d = out.data() + at;
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = encodeOne(text[i].unicode());
}

bool LineCursor::next(QStringView* line)
{
    const qsizetype n = m_text.size();
    // Once m_pos reaches the end the cursor is exhausted, so a text ending in a line break yields
    // no trailing empty line.
    if (m_pos >= n)
        return false;
    for (qsizetype i = m_pos; i < n; ++i) {
        const char16_t c = m_text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            *line = m_text.mid(m_pos, i - m_pos);
            // CR LF is consumed as a single break, and a lone CR or LF as one. Example: in
            // "a\r\nb" the line is "a" and m_pos jumps from 1 to 3.
            m_pos = (c == u'\r' && i + 1 < n && m_text[i + 1] == u'\n') ? i + 2 : i + 1;
            return true;
        }
    }
    *line = m_text.mid(m_pos);
    // The last line may lack a line end; it is still returned.
    m_pos = n;
    return true;
}

// Written straight into the file's bytes: a table of thousands of cells makes no string per cell.
void appendCell(QByteArray& out, QStringView cell)
{
    const auto blank = [](QChar ch) {
        return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
    };
    qsizetype b = 0;
    qsizetype e = cell.size();
    while (b < e && blank(cell[b]))
        ++b;
    while (e > b && blank(cell[e - 1]))
        --e;
    // An empty or all-blank cell appends nothing at all.
    if (b == e)
        return;
    const qsizetype at = out.size();
    appendAnsi(out, cell.sliced(b, e - b));
    // No other character of the code page is written as one of these bytes.
    for (char* d = out.data() + at; d != out.data() + out.size(); ++d) {
        // The scan starts at `at`, so bytes already in `out`, such as earlier cells and their TAB
        // separators, are left alone.
        if (*d == '\t' || *d == '\r' || *d == '\n')
            *d = ' ';
    }
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    LineCursor cursor(text);
    QStringView line;
    while (cursor.next(&line))
        lines.append(line.toString());
    return lines;
}

AnsiText readAnsiText(const QString& path)
{
    AnsiText result;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        result.error = f.errorString();
        return result;
    }
    const QByteArray bytes = f.readAll();
    // The error state is checked after readAll, so a read that failed partway is reported as an
    // error and no text is returned.
    if (f.error() != QFileDevice::NoError) {
        result.error = f.errorString();
        return result;
    }
    result.text = fromAnsi(bytes);
    result.ok = true;
    return result;
}

TextFile readAnsiLines(const QString& path)
{
    AnsiText whole = readAnsiText(path);
    TextFile result;
    result.ok = whole.ok;
    result.error = std::move(whole.error);
    if (whole.ok)
        result.lines = splitLines(whole.text);
    return result;
}

QString writeAnsiLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    // Every line, the last included, gets CR LF. Lines without embedded breaks therefore come back
    // unchanged through splitLines, apart from characters that became '?'.
    for (const QString& line : lines) {
        bytes += toAnsi(line);
        bytes += "\r\n";
    }
    return writeInOneStep(path, bytes);
}

OneStepWrite writeFileInOneStep(const QString& path, const QByteArray& bytes)
{
    OneStepWrite result;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        result.error = f.errorString();
        return result;
    }
    // Set only after the open succeeds, so a caller can tell a file that could not be created from
    // a write that failed later.
    result.opened = true;
    // A short write (a full disk, a size limit) can pass the buffered write and the commit
    // unnoticed: the size on disk is checked before the new file replaces the old one.
    if (f.write(bytes) != bytes.size() || !f.flush() || f.size() != bytes.size()) {
        // errno is captured before errorString or cancelWriting can change it. It supplies the
        // message when Qt recorded no error, as when only the size check failed.
        const int shortWrite = errno;
        result.error = f.error() != QFileDevice::NoError ? f.errorString() : qt_error_string(shortWrite);
        // Drops the temporary file, so the old file stays as it was.
        f.cancelWriting();
        return result;
    }
    if (!f.commit()) {
        result.error = f.errorString();
        return result;
    }
    // True only after the commit has put the new file in place.
    result.written = true;
    return result;
}

// Unlike LineCursor, a lone CR does not end a line here. Example: "a\r\n\nb" visits "a" and "b"
// and skips the empty line between them.
void forEachExportLine(QStringView text, const std::function<void(QStringView line)>& visit)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            visit(line);
        // When there is no LF, end is text.size(), so start moves past the end and the loop stops.
        start = end + 1;
    }
}

} // namespace orv::core
