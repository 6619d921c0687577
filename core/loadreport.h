#pragma once

#include <QSet>
#include <QString>

namespace orv::core {

class Services;

// Gathers the lines of a file that could not be read whole while the file loads, and tells of
// them in one box once the loading is over: how many there were and the first of them.
class LoadReport {
public:
    explicit LoadReport(QString path = {}) : m_path(std::move(path)) {}

    // The file the box names; set by the reader that opened it when the caller did not know it.
    void setPath(const QString& path) { m_path = path; }
    const QString& path() const { return m_path; }

    // Line `lineNumber` (1-based, as an editor shows it) could not be read; its text is shown
    // when it is the first. A line noted twice counts once.
    void add(int lineNumber, const QString& text);
    // The file holds nothing that could be loaded; told in the same box.
    void setEmpty() { m_empty = true; }

    int count() const { return static_cast<int>(m_lines.size()); }
    bool empty() const { return m_empty; }

    // The box, once, when anything was noted; the text it shows (empty: nothing shown).
    QString show(Services& s) const;
    QString text(Services& s) const;

private:
    QString m_path;
    QSet<int> m_lines; // only the damaged ones: a sound file costs nothing here
    int m_firstLine = 0;
    QString m_firstText;
    bool m_empty = false;
};

} // namespace orv::core
