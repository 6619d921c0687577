#include "core/importfile.h"

#include "core/ansi.h"
#include "core/loadreport.h"
#include "core/services.h"

#include <algorithm>

namespace orv::core {

namespace {

// A byte that carries no text of a line: blanks and tabs, the end-of-file byte 0x1A, and an LF
// where LF ends no line.
bool noText(char c)
{
    return c == ' ' || c == '\t' || c == '\x1a' || c == '\n';
}

bool withoutText(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), noText);
}

bool endsLine(char c, LineEnds ends)
{
    return c == '\r' || (c == '\n' && ends == LineEnds::CrOrLf);
}

// Where the bytes after the last line end begin; 0 when no line end closes a line.
qsizetype afterLastLineEnd(QByteArrayView bytes, LineEnds ends)
{
    for (qsizetype i = bytes.size(); i > 0; --i) {
        const char c = bytes[i - 1];
        // With CR alone ending lines, an LF closes one only as the second byte of CR LF.
        if (endsLine(c, ends) || (c == '\n' && i >= 2 && bytes[i - 2] == '\r'))
            return i;
    }
    return 0;
}

} // namespace

void forEachLine(QByteArrayView bytes, LineEnds ends, const std::function<void(int number, QByteArrayView line)>& visit)
{
    qsizetype start = 0;
    int number = 1;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && !endsLine(bytes[end], ends))
            ++end;
        visit(number, bytes.sliced(start, end - start));
        if (end == bytes.size())
            break;
        start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
        ++number;
    }
}

QByteArrayView wholeLines(QByteArrayView bytes, LoadReport* report, const ReadsWhole& readsWhole, LineEnds ends)
{
    const qsizetype end = afterLastLineEnd(bytes, ends);
    const QByteArrayView last = bytes.sliced(end);
    if (withoutText(last))
        return bytes.first(end);
    if (readsWhole(last))
        return bytes;
    if (report) {
        int line = 0;
        forEachLine(bytes, ends, [&line](int number, QByteArrayView) { line = number; });
        report->add(line, fromAnsi(last.toByteArray()));
    }
    return bytes.first(end);
}

bool wholeAddressLine(QStringView line, QStringView lastNumber)
{
    return line.count(u';') >= 3
           || std::any_of(lastNumber.begin(), lastNumber.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void ImportNotice::read(QByteArrayView bytes, bool gavePoints, LineEnds ends)
{
    m_noPoint = !gavePoints;
    if (gavePoints)
        return;
    forEachLine(bytes, ends, [this](int number, QByteArrayView line) {
        if (!withoutText(line))
            m_report.add(number, fromAnsi(line.toByteArray()));
    });
}

void ImportNotice::show(Services& s) const
{
    if (m_report.count() == 0) {
        if (m_noPoint)
            showNoPoints(s, m_report.path());
        return;
    }
    QString text = m_report.text(s);
    if (m_noPoint)
        text += QLatin1Char('\r') + s.Traduce(QStringLiteral("FicheroSinPuntos"));
    s.dialogs.notice(text, 3);
}

} // namespace orv::core
