#pragma once

#include <QFile>
#include <QString>

namespace orv::core {
class Clock;
class Services;
} // namespace orv::core

// Appends what a console or bus viewer shows to its log file in the project folder, each
// line stamped with the time it was shown.
namespace orv::shell {

class ViewerLog {
public:
    explicit ViewerLog(const core::Clock& clock) : m_clock(clock) { }

    // The lines that open and close each logged stretch; the window shows them through its
    // own line path, so they follow the same rules as any other line.
    static QString startLine();
    static QString stopLine();

    // Opens `name` in the open project's folder for appending, creating it when missing (an
    // existing file of that name in another letter case is the one used). False without a
    // project (nothing said) or when the file cannot be opened (the user is told why).
    bool opens(core::Services& services, const QString& name);

    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_file.fileName(); }

    // "yyyy/mm/dd hh:nn:ss", a blank, the line and CR LF, in Windows-1252. Buffered: the
    // window flushes once per batch of lines.
    void write(const QString& line);
    void flush();
    void close();

private:
    const core::Clock& m_clock;
    QFile m_file;
};

} // namespace orv::shell
