#include "core/loadreport.h"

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

void LoadReport::add(int lineNumber, const QString& text)
{
    if (m_lines.contains(lineNumber))
        return;
    if (m_lines.isEmpty() || lineNumber < m_firstLine) {
        m_firstLine = lineNumber;
        QString shown = text.left(kShownLength);
        for (QChar& ch : shown) {
            if (ch == QLatin1Char('\t'))
                ch = QLatin1Char(' ');
            else if (ch.unicode() < 0x20)
                ch = QLatin1Char('?');
        }
        m_firstText = shown;
    }
    m_lines.insert(lineNumber);
}

QString LoadReport::text(Services& s) const
{
    if (m_lines.isEmpty())
        return {};
    QString out = s.Traduce(QStringLiteral("AlgunDatoIncorrecto"));
    if (!m_path.isEmpty())
        out += kCr + QDir::toNativeSeparators(m_path);
    return out + kCr + s.Traduce(QStringLiteral("LineasNoLeidas")) + QString::number(count()) + kCr
           + s.Traduce(QStringLiteral("PrimeraLineaNoLeida")) + QString::number(m_firstLine) + QStringLiteral(": ") + m_firstText;
}

QString LoadReport::show(Services& s) const
{
    const QString shown = text(s);
    if (!shown.isEmpty())
        s.dialogs.notice(shown, 3);
    return shown;
}

bool noTableRow(QStringView line)
{
    return !isBlank(line) && !line.contains(QLatin1Char('\t')) && !beginsWithNumber(line);
}

void showNoPoints(Services& s, const QString& path)
{
    s.dialogs.notice(s.Traduce(QStringLiteral("FicheroSinPuntos")) + kCr + QDir::toNativeSeparators(path), 3);
}

} // namespace orv::core
