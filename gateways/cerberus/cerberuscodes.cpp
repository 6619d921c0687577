/*
 * Looks up CSX codes in kCsxRows and formats them. csxRow binary-searches the rows of a code and
 * takes the first one that is in the variant's layout and whose condition holds for the sector and
 * element. DameCSX turns that row into "code description" text, or "code ?" when no row matches.
 * valorHex and CodigoSector are the hex and sector-letter helpers.
 */
#include "gateways/cerberus/cerberuscodes.h"

#include <algorithm>

namespace orv::gw::cerberus {

// The lookup searches by code and tries the rows of a code in table order.
static_assert(std::is_sorted(kCsxRows.begin(), kCsxRows.end(), [](const CsxRow& a, const CsxRow& b) { return a.csx < b.csx; }));

namespace {

struct CodigoDeSector {
    char16_t sector;
    char16_t codeValue;
};

// Maps each sector letter to its code letter; CodigoSector returns any other text unchanged.
constexpr CodigoDeSector kSectores[] = {
    {u'A', u'W'}, // fire
    {u'B', u'L'}, // extinguishing
    {u'C', u'S'}, // intrusion
    {u'D', u'G'}, // gas
    {u'E', u'P'}, // building services
    {u'F', u'K'}, // concentrator
    {u'0', u'Z'}, // basic
};

int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

bool cumple(const CsxRow& gridRow, QStringView sector, QStringView adf)
{
    switch (gridRow.condition) {
    case Condition::Nothing: return true;
    case Condition::Elemento: {
        const std::uint32_t v = valorHex(adf);
        // Elemento accepts an element equal to either of the row's two values.
        return v == gridRow.value1 || v == gridRow.value2;
    }
    // Only the low byte counts: "1A05" tests 0x05.
    case Condition::ByteBajo: return (valorHex(adf) & 0xFFu) == gridRow.value1;
    case Condition::SectorB: return sector == u"B";
    }
    return false;
}

} // namespace

std::uint32_t valorHex(QStringView text)
{
    std::uint32_t value = 0;
    // Reads leading hex digits only, so "1Fx3" gives 0x1F; beyond eight digits the shift drops the
    // high bits.
    for (QChar ch : text) {
        const int d = hexDigit(ch);
        if (d < 0)
            break;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return value;
}

QString CodigoSector(QStringView sector)
{
    // Only one exact character is mapped, so "C" gives "S", while "c" and "CC" come back as they
    // are.
    if (sector.size() == 1) {
        for (const CodigoDeSector& s : kSectores) {
            if (sector.front() == QChar(s.sector))
                return QString(QChar(s.codeValue));
        }
    }
    return sector.toString();
}

const CsxRow* csxRow(Variant variant, int CSX, QStringView Sector, QStringView ADFstr)
{
    // lower_bound depends on the table being sorted, which the static_assert above enforces.
    const auto first = std::lower_bound(kCsxRows.begin(), kCsxRows.end(), CSX,
                                        [](const CsxRow& gridRow, int code) { return gridRow.csx < code; });
    for (auto it = first; it != kCsxRows.end() && it->csx == CSX; ++it) {
        if (enLayout(*it, variant) && cumple(*it, Sector, ADFstr))
            return &*it;
    }
    return nullptr;
}

QString DameCSX(Variant variant, int CSX, QStringView Sector, QStringView ADFstr, int& CodCSX)
{
    const CsxRow* gridRow = csxRow(variant, CSX, Sector, ADFstr);
    // CodCSX is -1 when no row matches.
    CodCSX = gridRow ? gridRow->codCSX : -1;
    // For example, code 1501 with no matching row gives "1501 ?".
    return QString::number(CSX)
           + (gridRow ? QLatin1Char(' ') + QString::fromLatin1(gridRow->descriptionText) : QStringLiteral(" ?"));
}

QString DameCSX(Variant variant, int CSX, QStringView Sector, QStringView ADFstr)
{
    int unused = 0;
    return DameCSX(variant, CSX, Sector, ADFstr, unused);
}

} // namespace orv::gw::cerberus
