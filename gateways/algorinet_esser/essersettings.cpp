/*
 * Loads and saves the Esser panel's serial line as four list indices in [Esser] and its Modbus
 * side in [MODBUS]. Each list key is read as an index and then checked against its list's size by
 * firePanelListIndex. entries turns each index back into the stored text with firePanelListValue
 * and appends the Modbus keys. save writes that whole list in a single call.
 */
#include "gateways/algorinet_esser/essersettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/algorinet_esser/esserparams.h"
#include "gateways/firepanels/firepanelparams.h"

namespace orv::gw::algorinet_esser {

namespace {

const QString kSection = QStringLiteral("Esser");
const QString kModbus = QStringLiteral("MODBUS");

int listKey(const core::Settings& s, const QString& key, const QStringList& items)
{
    // A missing key reads as "0", which is the first entry of the list.
    const int stored = core::listIndex(s.LeeIniProyecto(kSection, key, QStringLiteral("0")));
    // The list's size is passed so that the stored index can be checked against the list it
    // belongs to.
    return firepanels::firePanelListIndex(stored, items.size(), false);
}

} // namespace

const QStringList& esserBauds()
{
    // A stored Baudios value is an index into this list, so 0 means 600 and 2 means 2400;
    // reordering the list would change what saved files mean.
    static const QStringList items{QStringLiteral("600"), QStringLiteral("1200"), QStringLiteral("2400")};
    return items;
}

EsserSettings EsserSettings::load(const core::Settings& settings)
{
    EsserSettings e;
    e.rs485 = listKey(settings, QStringLiteral("RS485"), rs485Items());
    e.baudios = listKey(settings, QStringLiteral("Baudios"), esserBauds());
    e.paridad = listKey(settings, QStringLiteral("Paridad"), paridadItems());
    e.bits = listKey(settings, QStringLiteral("Bits"), firepanels::panelBitsItems());
    e.side = loadModbusSide(settings, esserParams());
    return e;
}

QList<core::IniEntry> EsserSettings::entries() const
{
    const auto list = [](const char* key, int index, const QStringList& items) {
        return core::IniEntry{kSection, QString::fromLatin1(key), firepanels::firePanelListValue(index, items)};
    };
    // The write order is Baudios, Paridad, Bits, RS485, which differs from the order load reads
    // them in; the keys themselves match.
    QList<core::IniEntry> out{
        list("Baudios", baudios, esserBauds()),
        list("Paridad", paridad, paridadItems()),
        list("Bits", bits, firepanels::panelBitsItems()),
        list("RS485", rs485, rs485Items()),
    };
    for (const auto& [key, value] : modbusSideEntries(esserParams(), side))
        out.append({kModbus, key, value});
    return out;
}

bool EsserSettings::save(const core::Settings& settings) const
{
    // entries is kept separate so that callers can get the same list without writing the file.
    return settings.EscribeIniProyecto(entries());
}

} // namespace orv::gw::algorinet_esser
