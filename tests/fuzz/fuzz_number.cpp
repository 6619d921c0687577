// Reads the leading number of arbitrary text, as every reader of files and gateway replies
// does, and compares it with the C library's correctly rounded conversion of the same
// characters: the value read must be the double nearest to the decimal written.
#include "core/text.h"
#include "fuzzsupport.h"
#include "shell/link/receiveparser.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace {

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters of the leading number: blanks skipped, a sign, digits with an optional
// fraction, and an exponent only when it has digits. Empty when no digit comes.
std::string numberPrefix(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && digit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && digit(text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && digit(text[j])) {
            while (j < text.size() && digit(text[j]))
                ++j;
            i = j;
        }
    }
    return text.substr(start, i - start);
}

// The C library's reading in the "C" locale, whatever locale the process runs in.
double reference(const std::string& prefix)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return prefix.empty() ? 0.0 : strtod_l(prefix.c_str(), nullptr, c);
}

// Equal, or both beyond the normal range near zero (how far below it is not the readers' care).
bool same(double got, double want)
{
    if (std::fabs(want) < DBL_MIN)
        return std::fabs(got) < DBL_MIN;
    return got == want;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double want = reference(numberPrefix(text));
    const double got = orv::core::leadingNumber(QString::fromLatin1(text.data(), static_cast<qsizetype>(size)));
    if (!same(got, want)) {
        std::fprintf(stderr, "leadingNumber(\"%s\") = %.17g, nearest double %.17g\n", text.c_str(), got, want);
        FUZZ_CHECK(same(got, want));
    }
    // The same reader over the bytes themselves, as the link hands them on.
    FUZZ_CHECK(orv::core::leadingNumber(QByteArrayView(text.data(), static_cast<qsizetype>(size))) == got);
    // The link's own reader of values and counts: the same number, or NaN past the doubles.
    const double received = orv::shell::receivedNumber(QByteArrayView(text.data(), static_cast<qsizetype>(size)));
    FUZZ_CHECK(std::isfinite(want) ? same(received, want) : std::isnan(received));
    return 0;
}
