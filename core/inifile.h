#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// Reads and writes keys of an INI file: sections and keys match without regard to case,
// the first match wins, and a write keeps every other line of the file as it was.
namespace orv::core {

// One key to set: its section, its name and its value.
struct IniEntry {
    QString section;
    QString key;
    QString value;

    friend bool operator==(const IniEntry&, const IniEntry&) = default;
};

// Told each key a settings file is asked for, by its section and name as the caller wrote them,
// with the value the caller takes when the key is missing (a number read: its decimal text).
using IniReadLog = std::function<void(const QString& section, const QString& key, const QString& def)>;

// A settings file read once, for loads of many keys: each read answers as IniFile::read and
// IniFile::readInt answer on the same file.
class IniValues {
public:
    QString read(const QString& section, const QString& key, const QString& def) const;
    int readInt(const QString& section, const QString& key, int def) const;

    // Each later read is told to `log` (empty: to nobody).
    void setReadLog(IniReadLog log) { m_log = std::move(log); }

private:
    friend class IniFile;
    const QString* find(const QString& section, const QString& key) const;

    // Folded section name -> folded key name -> the first stored value (trimmed, uncut).
    QHash<QString, QHash<QString, QString>> m_values;
    IniReadLog m_log;
};

class IniFile {
public:
    static constexpr int kMaxValue = 254;

    explicit IniFile(QString path) : m_path(std::move(path)) { }

    const QString& path() const { return m_path; }

    // The stored value cut at 254 characters; `def` when the key (or file) is missing;
    // empty when the key is present with an empty value.
    QString read(const QString& section, const QString& key, const QString& def) const;

    // The number the stored text begins with; `def` when the key is missing.
    int readInt(const QString& section, const QString& key, int def) const;

    // The whole file parsed once; a missing file gives no keys.
    IniValues values() const;

    // Sets the key, creating the file and the section when missing. The file is replaced
    // in one step. A CR or LF in the value is written as a blank, so a value never splits its
    // line. Returns the system's error text, empty on success.
    QString write(const QString& section, const QString& key, const QString& value) const;

    // Sets many keys in one replacement of the file: each placed in order as write() places
    // it. On failure the file stays as it was. Returns the system's error text, empty on success.
    QString write(const QList<IniEntry>& entries) const;

private:
    bool find(const QString& section, const QString& key, QString* value) const;

    QString m_path;
};

} // namespace orv::core
