/*
 * Bounds-checked lookups into the firmware and capacity tables declared alongside, and the form
 * caption that joins translated words with a capacity's point, group and association limits.
 */
#include "gateways/knx/knxcatalog.h"

#include "core/language.h"

namespace orv::gw::knx {

std::optional<KnxFirmware> knxFirmware(int index)
{
    if (index < 0 || index >= static_cast<int>(kFirmwares.size()))
        return std::nullopt;
    return kFirmwares[static_cast<std::size_t>(index)];
}

// Any index other than 0 or 2, whether negative or past the end, yields entry 1, so the reference
// always points into kCapacities.
const KnxCapacity& knxCapacity(int index)
{
    // By list position: the entries' first letters do not tell them apart ("V-Udadi").
    if (index == 0 || index == 2)
        return kCapacities[static_cast<std::size_t>(index)];
    return kCapacities[1];
}

QString knxCaption(const core::Language& language, const QString& protocolName, const KnxCapacity& capacity)
{
    return language.Traduce(QStringLiteral("Configuracion")) + QLatin1Char(' ') + protocolName + QStringLiteral(" - Max.Points:")
           + QString::number(capacity.maxPoints) + QLatin1Char(' ') + language.Traduce(QStringLiteral("Grupos"))
           + QStringLiteral("KNX:") + QString::number(capacity.maxGroups) + QLatin1Char(' ')
           + language.Traduce(QStringLiteral("EIB43")) + QStringLiteral("KNX:") + QString::number(capacity.maxAssociations);
}

} // namespace orv::gw::knx
