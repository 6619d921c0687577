#pragma once

#include <QString>

// Reads and writes keys of an INI file: sections and keys match without regard to case,
// the first match wins, and a write keeps every other line of the file as it was.
namespace orv::core {

class IniFile {
public:
    static constexpr int kMaxValue = 254;

    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // The stored value cut at 254 characters; `def` when the key (or file) is missing;
    // empty when the key is present with an empty value.
    QString read(const QString& section, const QString& key, const QString& def) const;

    // The number the stored text begins with; `def` when the key is missing.
    int readInt(const QString& section, const QString& key, int def) const;

    // Sets the key, creating the file and the section when missing. The file is replaced
    // in one step. Returns the system's error text, empty on success.
    QString write(const QString& section, const QString& key, const QString& value) const;

private:
    bool find(const QString& section, const QString& key, QString* value) const;

    QString m_path;
};

} // namespace orv::core
