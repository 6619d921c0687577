#pragma once

#include "core/loadreport.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>

// The text of a file exported by a panel maker's tool, as the point importers take it.
namespace orv::core {

class Services;

// Where the lines of an import file end: at CR, LF or CR LF, or only at CR and CR LF (a lone LF
// then stays inside its line).
enum class LineEnds { CrOrLf, CrOnly };

// Walks the lines of `bytes` as `ends` splits them, with their 1-based numbers as an editor
// counts them; a last line that no line end closes is walked too.
void forEachLine(QByteArrayView bytes, LineEnds ends, const std::function<void(int number, QByteArrayView line)>& visit);

// Whether the last line of an import file, which no line end closes, reads as a whole point of
// its importer: many editors save a file without the last line end, while a file copied or saved
// only in part, or cut inside a field, ends in half a line.
using ReadsWhole = std::function<bool(QByteArrayView lastLine)>;

// The lines of an import file its importer reads: its bytes up to its last line end, and the
// last line that no line end closes where `readsWhole` takes it for a whole point. One it does
// not was cut short: it is noted in `report` (its line number as an editor counts lines) and left
// out, so that half a line never becomes a point. What follows the last line end is no line when
// it holds nothing but blanks, tabs and the end-of-file byte 0x1A that older tools write: it is
// left out untold.
QByteArrayView wholeLines(QByteArrayView bytes, LoadReport* report, const ReadsWhole& readsWhole,
                          LineEnds ends = LineEnds::CrOrLf);

// For the ";"-separated exports whose third field is a point's address ending in a number (the
// Esser and EDP panels): whether a last line without its line end that reads as a point holds it
// whole. A ";" after the address shows the address whole; else the line ends in the address's
// last number, `lastNumber` its text, which a cut after the "/" leaves without a digit.
bool wholeAddressLine(QStringView line, QStringView lastNumber);

// What one import file tells once the list of its points is shown, in one box at most.
class ImportNotice {
public:
    explicit ImportNotice(const QString& path) : m_report(path) { }

    // Where the reader notes the file's cut last line.
    LoadReport& report() { return m_report; }

    // After reading `bytes` (split as `ends`): a file that gave no point could read none of its
    // lines, so every one that is not blank is noted beside the cut one.
    void read(QByteArrayView bytes, bool gavePoints, LineEnds ends = LineEnds::CrOrLf);

    // The box: the lines that could not be read, every one counted, and whether the file holds
    // no point; that alone for a file without text; none for a file read whole.
    void show(Services& s) const;

private:
    LoadReport m_report;
    bool m_noPoint = false;
};

} // namespace orv::core
