#include "core/language.h"

#include "core/ansi.h"
#include "core/appinfo.h"
#include "core/dialogs.h"
#include "core/settings.h"
#include "core/text.h"

#include <QDir>
#include <QFile>

namespace orv::core {

namespace {

// The header's language names: every field followed by a TAB, up to the field "Software".
QStringList languagesOf(const QString& header)
{
    QStringList names;
    const QStringList fields = header.split(QLatin1Char('\t'));
    // The last field has no TAB after it and never names a language.
    for (qsizetype i = 1; i + 1 < fields.size(); ++i) {
        if (fields[i] == QLatin1String("Software"))
            break;
        names << trimBlanks(fields[i]);
    }
    return names;
}

// Walks `count` fields from the start, wrapping around; returns the first and the last walked.
void walkFields(const QString& line, int count, QString* key, QString* text)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    const qsizetype k = fields.size();
    *key = fields[0];
    *text = fields[static_cast<qsizetype>(count - 1) % k];
}

} // namespace

Language::LoadResult Language::CargaIdioma(const Settings& settings)
{
    IdiomaActual = settings.LeeIniAppEntero(QStringLiteral("Configuracion"), QStringLiteral("Language"), 0);
    const QString own = QDir(m_app.programDir).filePath(m_app.title + QStringLiteral(".LNG"));
    QString path = own;
    if (!QFile::exists(own) || !QFile(own).open(QIODevice::ReadOnly)) {
        m_dialogs.systemBox(QStringLiteral("File not found. ") + QDir::toNativeSeparators(own), m_app.title, SysIcon::Critical,
                            SysButtons::Ok);
        path = QDir(m_app.programDir).filePath(QStringLiteral("RESOURCES.LNG"));
    }
    return loadFile(path, own);
}

Language::LoadResult Language::loadFile(const QString& path, const QString& reportedPath)
{
    const auto fatal = [&] {
        m_dialogs.systemBox(QStringLiteral("Error or File not found. ") + QDir::toNativeSeparators(reportedPath), m_app.title,
                            SysIcon::Critical, SysButtons::Ok);
        return LoadResult::Fatal;
    };
    const TextFile file = readAnsiLines(path);
    Idiomas.clear();
    m_texts.clear();
    if (!file.ok || file.lines.isEmpty() || trimBlanks(file.lines.first()).isEmpty())
        return fatal();
    Idiomas = languagesOf(file.lines.first());
    if (Idiomas.isEmpty())
        return fatal();
    // A stored index outside the file's languages reads the first language.
    if (IdiomaActual < 0 || IdiomaActual >= Idiomas.size())
        IdiomaActual = 0;

    for (qsizetype i = 1; i < file.lines.size(); ++i) {
        const QString& line = file.lines[i];
        if (line.startsWith(QLatin1Char('*')) || trimBlanks(line).isEmpty())
            continue;
        QString key;
        QString text;
        walkFields(line, IdiomaActual + 2, &key, &text);
        if (text.isEmpty())
            text = QStringLiteral("???");
        const QString folded = key.toUpper();
        if (m_texts.contains(folded)) {
            m_dialogs.notice(QStringLiteral("Duplicated register in ") + QDir::toNativeSeparators(reportedPath)
                                 + QLatin1Char('\r') + key,
                             3, m_app.title);
            continue;
        }
        m_texts.insert(folded, text);
    }
    return LoadResult::Loaded;
}

QString Language::Traduce(const QString& key) const
{
    const auto it = m_texts.constFind(key.toUpper());
    if (it != m_texts.constEnd())
        return it.value();
    // Reported once per key: a box at every lookup would re-enter the event loop from any caller.
    const QString folded = key.toUpper();
    if (!m_reported.contains(folded)) {
        m_reported.insert(folded);
        m_dialogs.notice(QStringLiteral("No text found for Key: ") + key, 3);
    }
    return QStringLiteral("???");
}

} // namespace orv::core
