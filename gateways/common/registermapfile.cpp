#include "gateways/common/registermapfile.h"

#include "core/text.h"

#include <algorithm>
#include <limits>

namespace orv::gw {

namespace {

// "&H" and at least one hexadecimal digit, nothing after them.
bool hexNumber(QStringView text)
{
    if (text.size() < 3 || text[0] != QLatin1Char('&') || text[1].toUpper() != QLatin1Char('H'))
        return false;
    const QStringView digits = text.sliced(2);
    return std::all_of(digits.begin(), digits.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    });
}

} // namespace

std::optional<int> mapAddress(QStringView cell, AddressForm form)
{
    const QString text = core::trimBlanks(cell);
    if (text.isEmpty())
        return 0;
    const bool hex = form == AddressForm::DecimalOrHex && hexNumber(text);
    if (!hex && form != AddressForm::LeadingDecimal && !core::wholeTextNumber(text))
        return std::nullopt;
    const std::int64_t v = core::roundHalfEven(hex ? core::leadingNumberOrHex(text) : core::leadingNumber(text));
    // No register lies below 0: a negative address would become a signal the gateway has not.
    if (v < 0 || v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

QStringView firstCell(QStringView line)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    return tab < 0 ? line : line.first(tab);
}

bool readRegisterMap(core::Services& s, const QString& fileName, const core::LineCheck& damaged, core::DataRows& rows)
{
    core::LoadReport told; // by the map tab
    return core::Tabla_Lee(s, 4, fileName, rows, told, damaged);
}

} // namespace orv::gw
