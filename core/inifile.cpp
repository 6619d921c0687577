#include "core/inifile.h"

#include "core/ansi.h"
#include "core/text.h"

#include <QFile>

namespace orv::core {

namespace {

// The section name of a "[name]" line, or a null string for other lines.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool keyMatches(const QString& line, const QString& key, qsizetype* eq)
{
    const qsizetype pos = line.indexOf(QLatin1Char('='));
    if (pos < 0)
        return false;
    if (line.left(pos).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    *eq = pos;
    return true;
}

QStringList loadLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return splitLines(fromAnsi(f.readAll()));
}

} // namespace

bool IniFile::find(const QString& section, const QString& key, QString* value) const
{
    const QStringList lines = loadLines(m_path);
    bool inSection = false;
    for (const QString& line : lines) {
        const QString sec = sectionOf(line);
        if (!sec.isNull()) {
            inSection = sec.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        qsizetype eq = 0;
        if (inSection && keyMatches(line, key, &eq)) {
            *value = line.mid(eq + 1).trimmed();
            return true;
        }
    }
    return false;
}

QString IniFile::read(const QString& section, const QString& key, const QString& def) const
{
    QString value;
    if (!find(section, key, &value))
        value = def;
    return value.left(kMaxValue);
}

int IniFile::readInt(const QString& section, const QString& key, int def) const
{
    QString value;
    if (!find(section, key, &value))
        return def;
    return leadingInt(value);
}

QString IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    QStringList lines = loadLines(m_path);
    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    qsizetype sectionLine = -1;
    qsizetype lastInSection = -1; // last non-blank line of the matching section
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString sec = sectionOf(lines[i]);
        if (!sec.isNull()) {
            if (sectionLine >= 0)
                break; // only the first matching section is written
            if (sec.compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        qsizetype eq = 0;
        if (keyMatches(lines[i], key, &eq)) {
            lines[i] = entry;
            return writeAnsiLines(m_path, lines);
        }
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionLine < 0) {
        lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        lines.append(entry);
    } else {
        lines.insert(lastInSection + 1, entry);
    }
    return writeAnsiLines(m_path, lines);
}

} // namespace orv::core
