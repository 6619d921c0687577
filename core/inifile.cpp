#include "core/inifile.h"

#include "core/ansi.h"
#include "core/text.h"

#include <QFile>
#include <QHash>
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

// A file's lines with what each one is, and where each section's keys stand, so that placing
// many keys costs one look-up each instead of a pass over the file. Lines a placement adds
// wait in blocks beside the line they follow and join the file when its lines are asked for.
class IniLines {
public:
    explicit IniLines(QStringList lines) : m_lines(std::move(lines)) { index(); }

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
        const Meta written = metaOf(entry);
        if (written.kind != Kind::Key || written.name != wantedKey) {
            // A key whose line would read back as another key or as a section header: placed
            // by a pass over the whole file, which sees the file as that line changes it.
            placeByScan(wantedSection, wantedKey, section, entry);
            return;
        }
        auto it = m_sections.find(wantedSection);
        if (it == m_sections.end()) {
            Section added;
            added.block = newBlock(kAtEnd);
            m_blocks[static_cast<std::size_t>(added.block)].lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']')
                                                                  << entry;
            added.keys.insert(wantedKey, Where{-1, added.block, 1});
            m_sections.insert(wantedSection, added);
            return;
        }
        Section& s = *it;
        const auto k = s.keys.constFind(wantedKey);
        if (k != s.keys.cend()) {
            if (k->block < 0)
                m_lines[k->line] = entry;
            else
                m_blocks[static_cast<std::size_t>(k->block)].lines[k->at] = entry;
            return;
        }
        if (s.block < 0)
            s.block = newBlock(s.last);
        QStringList& block = m_blocks[static_cast<std::size_t>(s.block)].lines;
        s.keys.insert(wantedKey, Where{-1, s.block, block.size()});
        block << entry;
    }

    const QStringList& lines()
    {
        flush();
        return m_lines;
    }

private:
    enum class Kind { Other, Blank, Section, Key };
    struct Meta {
        Kind kind = Kind::Other;
        QString name; // folded section or key name
    };
    // A key's line: a line of the file, or line `at` of a block of added lines.
    struct Where {
        qsizetype line = -1;
        int block = -1;
        qsizetype at = 0;
    };
    // The first section of a name: the line after which its new keys go, its block of them.
    struct Section {
        qsizetype last = -1;
        int block = -1;
        QHash<QString, Where> keys; // folded key -> its first line in the section
    };
    struct Block {
        qsizetype after = 0; // the file's line it follows; kAtEnd for a new section
        QStringList lines;
    };
    static constexpr qsizetype kAtEnd = -1;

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

    int newBlock(qsizetype after)
    {
        m_blocks.push_back(Block{after, {}});
        return static_cast<int>(m_blocks.size()) - 1;
    }

    void index()
    {
        m_sections.clear();
        Section* current = nullptr;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const Meta m = metaOf(m_lines[i]);
            if (m.kind == Kind::Section) {
                // Only the first section of a name is written; the later ones are left alone.
                current = nullptr;
                if (!m_sections.contains(m.name)) {
                    current = &m_sections[m.name];
                    current->last = i;
                }
                continue;
            }
            if (!current)
                continue;
            if (m.kind == Kind::Key && !current->keys.contains(m.name))
                current->keys.insert(m.name, Where{i, -1, 0});
            if (m.kind != Kind::Blank)
                current->last = i;
        }
    }

    // Takes the added lines into the file's lines.
    void flush()
    {
        if (m_blocks.empty())
            return;
        std::vector<int> after(static_cast<std::size_t>(m_lines.size()), -1);
        qsizetype added = 0;
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            added += m_blocks[b].lines.size();
            if (m_blocks[b].after != kAtEnd)
                after[static_cast<std::size_t>(m_blocks[b].after)] = static_cast<int>(b);
        }
        QStringList lines;
        lines.reserve(m_lines.size() + added);
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            lines << std::move(m_lines[i]);
            if (const int b = after[static_cast<std::size_t>(i)]; b >= 0)
                lines << m_blocks[static_cast<std::size_t>(b)].lines;
        }
        for (const Block& b : m_blocks) {
            if (b.after == kAtEnd)
                lines << b.lines;
        }
        m_lines = std::move(lines);
        m_blocks.clear();
        index();
    }

    void placeByScan(const QString& wantedSection, const QString& wantedKey, const QString& section, const QString& entry)
    {
        flush();
        qsizetype sectionLine = -1;
        qsizetype lastInSection = -1; // last non-blank line of the matching section
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const Meta m = metaOf(m_lines[i]);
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
                m_lines[i] = entry;
                index();
                return;
            }
            if (m.kind != Kind::Blank)
                lastInSection = i;
        }
        if (sectionLine < 0) {
            m_lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << entry;
        } else {
            m_lines.insert(lastInSection + 1, entry);
        }
        index();
    }

    QStringList m_lines;
    QHash<QString, Section> m_sections; // folded name -> the first section of that name
    std::vector<Block> m_blocks;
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
    if (m_log)
        m_log(section, key, def);
    const QString* value = find(section, key);
    return (value ? *value : def).left(IniFile::kMaxValue);
}

int IniValues::readInt(const QString& section, const QString& key, int def) const
{
    if (m_log)
        m_log(section, key, QString::number(def));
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
