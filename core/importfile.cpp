#include "core/importfile.h"

#include "core/ansi.h"
#include "core/loadreport.h"

#include <algorithm>

namespace orv::core {

QByteArrayView wholeLines(QByteArrayView bytes, LoadReport* report)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] != '\r' && bytes[end - 1] != '\n')
        --end;
    const QByteArrayView cut = bytes.sliced(end);
    if (std::all_of(cut.begin(), cut.end(), [](char c) { return c == ' '; }))
        return bytes;
    if (report) {
        // CR LF ends one line, CR or LF alone one each.
        int line = 1;
        for (qsizetype i = 0; i < end; ++i) {
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == end || bytes[i + 1] != '\n')))
                ++line;
        }
        report->add(line, fromAnsi(cut.toByteArray()));
    }
    return bytes.first(end);
}

} // namespace orv::core
