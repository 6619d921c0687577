#include "core/inifile.h"

#include "core/ansi.h"
#include "core/text.h"

#include <QFile>
#include <vector>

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

// A name as the case-insensitive comparison sees it: each character case-folded on its own,
// which is what QString::compare(..., Qt::CaseInsensitive) does.
QString folded(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[i + 1]));
            out.append(QChar::highSurrogate(folded));
            out.append(QChar::lowSurrogate(folded));
            ++i;
        } else {
            out.append(QChar(QChar::toCaseFolded(c.unicode())));
        }
    }
    return out;
}

QStringList loadLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return splitLines(fromAnsi(f.readAll()));
}

// A file's lines with what each one is, so that placing many keys compares folded names
// instead of taking every line apart again for each key.
class IniLines {
public:
    explicit IniLines(QStringList lines) : m_lines(std::move(lines))
    {
        m_meta.reserve(static_cast<std::size_t>(m_lines.size()));
        for (const QString& line : std::as_const(m_lines))
            m_meta.push_back(metaOf(line));
    }

    // Sets one key as IniFile::write does: in the first section of that name, replacing the
    // key's first line there, else after the section's last non-blank line; a missing section
    // is appended with the key.
    void place(const QString& section, const QString& key, QString value)
    {
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString entry = key.trimmed() + QLatin1Char('=') + value;
        const QString wantedSection = folded(section.trimmed());
        const QString wantedKey = folded(key.trimmed());
        qsizetype sectionLine = -1;
        qsizetype lastInSection = -1; // last non-blank line of the matching section
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const Meta& m = m_meta[static_cast<std::size_t>(i)];
            if (m.kind == Kind::Section) {
                if (sectionLine >= 0)
                    break; // only the first matching section is written
                if (m.name == wantedSection) {
                    sectionLine = i;
                    lastInSection = i;
                }
                continue;
            }
            if (sectionLine < 0)
                continue;
            if (m.kind == Kind::Key && m.name == wantedKey) {
                set(i, entry);
                return;
            }
            if (m.kind != Kind::Blank)
                lastInSection = i;
        }
        if (sectionLine < 0) {
            insert(m_lines.size(), QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
            insert(m_lines.size(), entry);
        } else {
            insert(lastInSection + 1, entry);
        }
    }

    const QStringList& lines() const { return m_lines; }

private:
    enum class Kind { Other, Blank, Section, Key };
    struct Meta {
        Kind kind = Kind::Other;
        QString name; // folded section or key name
    };

    static Meta metaOf(const QString& line)
    {
        const QString sec = sectionOf(line);
        if (!sec.isNull())
            return {Kind::Section, folded(sec)};
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0)
            return {Kind::Key, folded(line.left(eq).trimmed())};
        return {line.trimmed().isEmpty() ? Kind::Blank : Kind::Other, {}};
    }

    void set(qsizetype i, const QString& line)
    {
        m_lines[i] = line;
        m_meta[static_cast<std::size_t>(i)] = metaOf(line);
    }

    void insert(qsizetype i, const QString& line)
    {
        m_lines.insert(i, line);
        m_meta.insert(m_meta.begin() + i, metaOf(line));
    }

    QStringList m_lines;
    std::vector<Meta> m_meta;
};

} // namespace

const QString* IniValues::find(const QString& section, const QString& key) const
{
    const auto s = m_values.constFind(folded(section.trimmed()));
    if (s == m_values.cend())
        return nullptr;
    const auto k = s->constFind(folded(key.trimmed()));
    return k == s->cend() ? nullptr : &*k;
}

QString IniValues::read(const QString& section, const QString& key, const QString& def) const
{
    const QString* value = find(section, key);
    return (value ? *value : def).left(IniFile::kMaxValue);
}

int IniValues::readInt(const QString& section, const QString& key, int def) const
{
    const QString* value = find(section, key);
    return value ? leadingInt(*value) : def;
}

IniValues IniFile::values() const
{
    IniValues result;
    QHash<QString, QString>* current = nullptr;
    for (const QString& line : loadLines(m_path)) {
        const QString sec = sectionOf(line);
        if (!sec.isNull()) {
            current = &result.m_values[folded(sec)];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq < 0)
            continue;
        const QString key = folded(line.left(eq).trimmed());
        if (!current->contains(key)) // the first match wins, as for single reads
            current->insert(key, line.mid(eq + 1).trimmed());
    }
    return result;
}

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
    return write(QList<IniEntry>{{section, key, value}});
}

QString IniFile::write(const QList<IniEntry>& entries) const
{
    IniLines lines(loadLines(m_path));
    for (const IniEntry& e : entries)
        lines.place(e.section, e.key, e.value);
    return writeAnsiLines(m_path, lines.lines());
}

} // namespace orv::core
