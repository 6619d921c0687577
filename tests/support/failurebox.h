#pragma once

#include <QString>

// How a failure box gives the system's description of a failure.
namespace orv::test {

// What the box's last line gives after "Error: ": empty where that line is another, or holds the
// label alone with the description left to a line of its own.
inline QString errorOnLastLine(const QString& text)
{
    const QString last = text.section(QLatin1Char('\r'), -1);
    return last.startsWith(QLatin1String("Error: ")) ? last.mid(7).trimmed() : QString();
}

} // namespace orv::test
