#include "core/loadreport.h"

#include "core/services.h"

#include <QDir>

namespace orv::core {

namespace {

// What of a damaged line the box shows: enough to find it in an editor.
constexpr qsizetype kShownLength = 80;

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
    if (m_lines.isEmpty() && !m_empty)
        return {};
    const QChar cr = QLatin1Char('\r');
    QString out = s.Traduce(!m_lines.isEmpty() ? QStringLiteral("AlgunDatoIncorrecto") : QStringLiteral("FicheroSinPuntos"));
    if (!m_path.isEmpty())
        out += cr + QDir::toNativeSeparators(m_path);
    if (!m_lines.isEmpty()) {
        out += cr + s.Traduce(QStringLiteral("LineasNoLeidas")) + QString::number(count()) + cr
            + s.Traduce(QStringLiteral("PrimeraLineaNoLeida")) + QString::number(m_firstLine) + QStringLiteral(": ")
            + m_firstText;
    }
    return out;
}

QString LoadReport::show(Services& s) const
{
    const QString shown = text(s);
    if (!shown.isEmpty())
        s.dialogs.MuestraMsgBox(shown, QString(), 3, 1, 1, s.Traduce(QStringLiteral("&Aceptar")));
    return shown;
}

} // namespace orv::core
