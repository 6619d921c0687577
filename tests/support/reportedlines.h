#pragma once

#include "core/dialogs.h"
#include "core/services.h"

#include <QDir>
#include <vector>

// What the boxes of a loading said about damaged lines.
namespace orv::test {

// The number of lines a damaged-file box tells of: 0 for a box of another kind.
inline int reportedLines(core::Services& s, const QString& text)
{
    const QString head = s.Traduce(QStringLiteral("AlgunDatoIncorrecto"));
    const QString count = QLatin1Char('\r') + s.Traduce(QStringLiteral("LineasNoLeidas"));
    if (!text.startsWith(head))
        return 0;
    const qsizetype at = text.indexOf(count);
    if (at < 0)
        return 0;
    qsizetype end = at + count.size();
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.mid(at + count.size(), end - at - count.size()).toInt();
}

// The damaged-file boxes among `shown`, as the number of lines each told of.
inline std::vector<int> damagedFileBoxes(core::Services& s, const std::vector<core::ScriptedDialogs::Shown>& shown)
{
    std::vector<int> out;
    for (const auto& box : shown) {
        if (const int n = reportedLines(s, box.text))
            out.push_back(n);
    }
    return out;
}

// The one box of an import file of which no line could be read: every line counted, the first
// of them shown as `first` ("1: " and its text), and that the file holds no point.
inline QString noPointFileBox(core::Services& s, const QString& path, int lines, const QString& first)
{
    const auto tr = [&s](const char* key) { return s.Traduce(QString::fromLatin1(key)); };
    return tr("AlgunDatoIncorrecto") + u'\r' + QDir::toNativeSeparators(path) + u'\r' + tr("LineasNoLeidas")
           + QString::number(lines) + u'\r' + tr("PrimeraLineaNoLeida") + first + u'\r' + tr("FicheroSinPuntos");
}

} // namespace orv::test
