/*
 * Reads and writes the Esser settings. load takes each [Esser] key with a default: list keys
 * become indices bounded by firePanelListIndex, time-outs come from firePanelWholeKey, and codes
 * come from their leading digits. The Modbus side is read through esserParams. entries rebuilds
 * the same key names for writing, and save hands them all to one EscribeIniProyecto call.
 * esserCodeKey gives both directions the code key names.
 */
#include "gateways/esser/essersettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/firepanelsettings.h"

namespace orv::gw::esser {

namespace {

const QString kSection = QStringLiteral("Esser");
const QString kModbus = QStringLiteral("MODBUS");

int listKey(const core::Settings& s, const QString& key, const QStringList& items)
{
    // A missing key reads as "0", so it yields index 0; the stored index is then bounded by the
    // list's size.
    const int stored = core::listIndex(s.LeeIniProyecto(kSection, key, QStringLiteral("0")));
    return orv::gw::firePanelListIndex(stored, items.size(), false);
}

} // namespace

const ModbusSideParams& esserParams()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p = firePanelParams();
        p.baudNote = QStringLiteral("8-N-1");
        return p;
    }();
    return params;
}

const QStringList& esserCodes()
{
    static const QStringList items{QStringLiteral("FIRE (1)"),      QStringLiteral("TAL (2)"),     QStringLiteral("ACTIV (3)"),
                                   QStringLiteral("TEST (4)"),      QStringLiteral("TROUBLE (5)"), QStringLiteral("PREALARM (6)"),
                                   QStringLiteral("DISCONNECT (7)")};
    return items;
}

QString esserCodeKey(int index)
{
    const QString text = esserCodes().value(index);
    // "FIRE (1)" gives "COD_FIRE" and "DISCONNECT (7)" gives "COD_DISCONNECT".
    return QStringLiteral("COD_") + text.left(text.indexOf(QStringLiteral(" (")));
}

const QStringList& esserBauds()
{
    static const QStringList items{QStringLiteral("600"), QStringLiteral("1200"), QStringLiteral("2400")};
    return items;
}

EsserSettings EsserSettings::load(const core::Settings& settings)
{
    EsserSettings e;
    e.timeoutError = orv::gw::firePanelWholeKey(settings, kSection, QStringLiteral("TimeoutError"), 20);
    e.timeoutStatus = orv::gw::firePanelWholeKey(settings, kSection, QStringLiteral("TimeoutStatus"), 8);
    e.rs485 = listKey(settings, QStringLiteral("RS485"), rs485Items());
    e.baudios = listKey(settings, QStringLiteral("Baudios"), esserBauds());
    e.parityIndex = listKey(settings, QStringLiteral("Paridad"), parityChoices());
    e.bits = listKey(settings, QStringLiteral("Bits"), orv::gw::panelBitsItems());
    for (int i = 0; i < kEsserCodes; ++i) {
        const auto c = static_cast<std::size_t>(i);
        // The default is the flag the struct starts with, so missing keys leave FIRE, TAL and
        // ACTIV on.
        const QString def = core::flagText(e.codes[c]);
        // Any leading number other than 0 turns the code on: "1" or "5" is on, "0" is off.
        e.codes[c] = core::leadingDigits(settings.LeeIniProyecto(kSection, esserCodeKey(i), def), true) != 0;
    }
    e.side = loadModbusSide(settings, esserParams());
    return e;
}

QList<core::IniEntry> EsserSettings::entries() const
{
    // Each list key is written from its index and its list's text, through firePanelListValue.
    const auto list = [](const char* key, int index, const QStringList& items) {
        return core::IniEntry{kSection, QString::fromLatin1(key), orv::gw::firePanelListValue(index, items)};
    };
    QList<core::IniEntry> out{
        {kSection, QStringLiteral("TimeoutError"), timeoutError},
        {kSection, QStringLiteral("TimeoutStatus"), timeoutStatus},
        list("Baudios", baudios, esserBauds()),
        list("Paridad", parityIndex, parityChoices()),
        list("Bits", bits, orv::gw::panelBitsItems()),
        list("RS485", rs485, rs485Items()),
    };
    // One key per code, "1" or "0", named as load reads them.
    for (int i = 0; i < kEsserCodes; ++i)
        out.append({kSection, esserCodeKey(i), core::flagText(codes[static_cast<std::size_t>(i)])});
    // The Modbus pairs go under [MODBUS], not [Esser].
    for (const auto& [key, value] : modbusSideEntries(esserParams(), side))
        out.append({kModbus, key, value});
    return out;
}

bool EsserSettings::save(const core::Settings& settings) const
{
    return settings.EscribeIniProyecto(entries());
}

} // namespace orv::gw::esser
