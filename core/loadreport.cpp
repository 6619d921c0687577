/*
 * Collects the numbers of damaged lines while a file loads and builds one translated message about
 * them once loading ends. Each add passes through note, which ignores repeats and tracks the
 * smallest number noted. The text-taking add stores that line's shown text at once. The
 * number-only add defers quoting until firstText scans the text given to setSource. The free
 * functions are line checks that readers use to decide what counts as damage.
 */
#include "core/loadreport.h"

#include "core/ansi.h"
#include "core/services.h"
#include "core/text.h"

#include <QDir>

namespace orv::core {

namespace {

// What of a damaged line the box shows: enough to find it in an editor.
constexpr qsizetype kShownLength = 80;

const QChar kCr = QLatin1Char('\r');

bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// Whether a text begins, after its blanks, with a number: a digit, or a sign or point before one.
bool beginsWithNumber(QStringView text)
{
    // Only spaces are skipped, and a sign must come before the point: " -.5" and "+7" begin with a
    // number, but ".-5" and "-x" do not.
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    if (i < text.size() && text[i] == QLatin1Char('.'))
        ++i;
    return i < text.size() && isDigit(text[i]);
}

} // namespace

bool LoadReport::note(int lineNumber)
{
    if (m_lines.contains(lineNumber))
        return false;
    // The first line is the smallest number, not the earliest noted: noting 9 and then 4 makes 4
    // the first.
    const bool first = m_lines.isEmpty() || lineNumber < m_firstLine;
    if (first)
        m_firstLine = lineNumber;
    m_lines.insert(lineNumber);
    return first;
}

void LoadReport::add(int lineNumber, const QString& text)
{
    // A repeated line, or one after the current first, leaves the stored first text as it is.
    if (!note(lineNumber))
        return;
    m_firstText = shownLine(text);
    m_firstInSource = false;
}

void LoadReport::add(int lineNumber)
{
    if (!note(lineNumber))
        return;
    m_firstText.clear();
    m_firstInSource = true;
}

QString LoadReport::firstText() const
{
    if (!m_firstInSource)
        return m_firstText;
    // Looked up once, for the box: the lines noted by number cost nothing while the file loads.
    LineCursor lines(m_source);
    QStringView line;
    // Lines count from 1; a first line beyond the end of the source quotes nothing.
    for (int n = 1; lines.next(&line); ++n) {
        if (n == m_firstLine)
            return shownLine(line);
    }
    return {};
}

QString LoadReport::text(Services& s) const
{
    if (m_lines.isEmpty())
        return {};
    QString out = s.Traduce(QStringLiteral("AlgunDatoIncorrecto"));
    if (!m_path.isEmpty())
        out += kCr + QDir::toNativeSeparators(m_path);
    // count() is the number of distinct lines noted.
    out += kCr + s.Traduce(QStringLiteral("LineasNoLeidas")) + QString::number(count()) + kCr
           + s.Traduce(QStringLiteral("PrimeraLineaNoLeida")) + QString::number(m_firstLine) + QStringLiteral(": ") + firstText();
    if (m_leftOut == LeftOut::OfTable)
        out += kCr + s.Traduce(QStringLiteral("LineasOmitidasTabla"));
    else if (m_leftOut == LeftOut::OfTableAndFile)
        out += kCr + s.Traduce(QStringLiteral("LineasOmitidas"));
    return out;
}

QString LoadReport::show(Services& s) const
{
    const QString shown = text(s);
    if (!shown.isEmpty())
        s.dialogs.notice(shown, 3);
    return shown;
}

QString shownLine(QStringView line)
{
    QString shown;
    const QStringView start = line.left(kShownLength);
    shown.reserve(start.size());
    for (const QChar ch : start) {
        const char16_t code = ch.unicode();
        // Only the first 80 characters are kept; code 0x01 shows as "\x01" and 0x85 as "\x85".
        if (ch == QLatin1Char('\t'))
            shown += QLatin1Char(' ');
        else if (code < 0x20 || (code >= 0x7f && code < 0xa0))
            shown += QStringLiteral("\\x%1").arg(static_cast<int>(code), 2, 16, QLatin1Char('0'));
        else
            shown += ch;
    }
    return shown;
}

bool noTableRow(QStringView line)
{
    return !isBlank(line) && !line.contains(QLatin1Char('\t')) && !beginsWithNumber(line);
}

bool noDataRow(QStringView line)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    // Only the first cell is judged, so later cells may hold any text.
    const QStringView first = tab < 0 ? line : line.left(tab);
    return !isBlank(first) && !beginsWithNumber(first);
}

void showNoPoints(Services& s, const QString& path)
{
    s.dialogs.notice(s.Traduce(QStringLiteral("FicheroSinPuntos")) + kCr + QDir::toNativeSeparators(path), 3);
}

} // namespace orv::core
