#include "gateways/common/registercheck.h"

#include "core/language.h"
#include "core/text.h"

#include <algorithm>

namespace orv::gw {

RegisterCheck::RegisterCheck(const core::Language& language, const QString& addressTitle, const QString& formatTitle,
                             int maxRegistros)
    : m_lang(language), m_addressTitle(addressTitle), m_formatTitle(formatTitle), m_max(maxRegistros),
      m_a82(QStringLiteral("  ") + language.Traduce(QStringLiteral("A82")) + QStringLiteral(". 1..")
            + QString::number(maxRegistros)),
      m_usadas(static_cast<std::size_t>(std::max(maxRegistros, 0)) + 2, kLibre)
{
}

std::optional<RegisterCheck::Fault> RegisterCheck::add(const QString& address, const QString& format)
{
    const std::int64_t a = core::roundHalfEven(core::leadingNumber(address));
    const QString prefijo = m_addressTitle + QLatin1Char(':') + QString::number(a);
    if (a < 1 || a > m_max)
        return Fault{prefijo + m_a82, Cell::Address};
    const auto at = static_cast<std::size_t>(a);
    if (m_usadas[at] == kSegundo)
        return Fault{prefijo + QLatin1Char(' ') + m_lang.Traduce(QStringLiteral("A78")), Cell::Address};
    if (m_usadas[at] == kPrimero)
        return Fault{prefijo + m_lang.Traduce(QStringLiteral("repetida")), Cell::Address};
    m_usadas[at] = kPrimero;
    ++m_registros;

    const std::int64_t f = core::roundHalfEven(core::leadingNumber(format));
    if (f < 1 || f > 7)
        return Fault{m_formatTitle + QLatin1Char(':') + format + QLatin1Char(' ') + m_lang.Traduce(QStringLiteral("novalido")),
                     Cell::Format};
    if (f > 3) {
        ++m_registros;
        if (m_usadas[at + 1] != kLibre)
            return Fault{prefijo + QLatin1Char(' ') + m_lang.Traduce(QStringLiteral("A79")), Cell::Address};
        m_usadas[at + 1] = kSegundo;
    }
    if (m_registros > m_max)
        return Fault{QStringLiteral("Regs ModBus:") + QString::number(m_registros) + m_a82, Cell::Address};
    return std::nullopt;
}

} // namespace orv::gw
