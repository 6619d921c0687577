/*
 * Checks the Modbus registers that a table's active points take, one point per add call. It keeps
 * a mark per address and a running register count across calls and never resets them, so one
 * RegisterCheck serves one pass over a table. add stops at the first broken rule, and any marks it
 * has already set stay in place.
 */
#include "gateways/common/registercheck.h"

#include "core/language.h"
#include "core/text.h"

#include <algorithm>

namespace orv::gw {

RegisterCheck::RegisterCheck(const core::Language& language, const QString& addressTitle, const QString& formatTitle,
                             int maxRegisters)
    : m_lang(language), m_addressTitle(addressTitle), m_formatTitle(formatTitle), m_max(maxRegisters),
      m_a82(QStringLiteral("  ") + language.Traduce(QStringLiteral("A82")) + QStringLiteral(". 1..")
            + QString::number(maxRegisters)),
      m_used(static_cast<std::size_t>(std::max(maxRegisters, 0)) + 2, kFree)
{
}

std::optional<RegisterCheck::Fault> RegisterCheck::add(const QString& address, const QString& format)
{
    const std::int64_t a = core::roundHalfEven(core::leadingNumber(address));
    const QString prefix = m_addressTitle + QLatin1Char(':') + QString::number(a);
    if (a < 1 || a > m_max)
        return Fault{prefix + m_a82, Cell::Address};
    const auto at = static_cast<std::size_t>(a);
    if (m_used[at] == kSecond)
        return Fault{prefix + QLatin1Char(' ') + m_lang.Traduce(QStringLiteral("A78")), Cell::Address};
    if (m_used[at] == kFirst)
        return Fault{prefix + m_lang.Traduce(QStringLiteral("repetida")), Cell::Address};
    // The address is marked and counted before the format is read, so a point whose format is
    // refused still holds its first register against later points.
    m_used[at] = kFirst;
    ++m_registers;

    const std::int64_t f = core::roundHalfEven(core::leadingNumber(format));
    if (f < 1 || f > 7)
        return Fault{m_formatTitle + QLatin1Char(':') + format + QLatin1Char(' ') + m_lang.Traduce(QStringLiteral("novalido")),
                     Cell::Format};
    // Formats 4..7 take two registers, and the second one is counted before it is checked. For
    // example, a=10 with f=5 marks 10 as kFirst and 11 as kSecond. A later point at 11 then gets
    // the A78 fault, and one at 10 gets "repetida".
    if (f > 3) {
        ++m_registers;
        if (m_used[at + 1] != kFree)
            return Fault{prefix + QLatin1Char(' ') + m_lang.Traduce(QStringLiteral("A79")), Cell::Address};
        m_used[at + 1] = kSecond;
    }
    if (m_registers > m_max)
        return Fault{QStringLiteral("Regs ModBus:") + QString::number(m_registers) + m_a82, Cell::Address};
    return std::nullopt;
}

} // namespace orv::gw
