/*
 * Reads and writes the MHI configuration in the project settings. [MHI] holds the line's list
 * positions, the three timings and each unit's tick and name; [MODBUS] holds the Modbus side and
 * the gateway version. load falls back to a default key by key and turns out-of-list positions or
 * an unknown version into no choice. save gathers every key and passes them all to
 * EscribeIniProyecto in one call, returning its result.
 */
#include "gateways/mhi/mhisettings.h"

#include "core/inifile.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::mhi {

namespace {

const QString kSection = QStringLiteral("MHI");
const QString kModbus = QStringLiteral("MODBUS");

// Unit keys count from 0: unit 0 gives "D0-Name" and "D0-Active".
QString unitKey(int unit, const char* field)
{
    return QLatin1Char('D') + QString::number(unit) + QLatin1String(field);
}

// A stored position outside the list leaves it without a choice.
int listChoice(const core::IniValues& ini, const QString& key, const char* def, const QStringList& items)
{
    // The index read from the stored text (def when the key is absent) is kept only if it lies
    // inside the list; otherwise it becomes -1.
    const int index = core::listIndex(ini.read(kSection, key, QString::fromLatin1(def)));
    return index >= 0 && index < items.size() ? index : -1;
}

QString listText(int index, const QStringList& items)
{
    // Passes listValue the index along with the list's text at it, or an empty text when the index
    // is outside the list, as -1 is.
    return core::listValue(index, index >= 0 && index < items.size() ? items[index] : QString());
}

} // namespace

const ModbusSideParams& mhiModbusParams()
{
    // Built once on first use from the shared three-option parameters.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.outOfListNoChoice = true;
        p.baudItems = modbusBaudList(6);
        p.routerHelp = QStringLiteral("Router");
        return p;
    }();
    return params;
}

const QStringList& mhiBauds()
{
    // The rates of the Modbus side's serial line.
    return mhiModbusParams().baudItems;
}

const QStringList& mhiVersions()
{
    // Order matters: when [MODBUS] has no GatewayVersion, load falls back to the first entry,
    // "48AC".
    static const QStringList items{QStringLiteral("48AC"), QStringLiteral("128AC")};
    return items;
}

MhiSettings MhiSettings::load(const core::Settings& settings)
{
    const core::IniValues ini = settings.projectValues(kSection);
    MhiSettings m;
    // The timings are read as numbers and held as field texts. Their defaults (2000, 500 and 60)
    // are each field's lower bound.
    m.timeoutPolling = QString::number(ini.readInt(kSection, QStringLiteral("TimeoutPolling"), 2000));
    m.timeoutInterframe = QString::number(ini.readInt(kSection, QStringLiteral("TimeoutInterframe"), 500));
    m.timeoutMonitoring = QString::number(ini.readInt(kSection, QStringLiteral("TimeoutMonitoring"), 60));
    m.rs485 = listChoice(ini, QStringLiteral("RS485"), "0", rs485Items());
    m.baudios = listChoice(ini, QStringLiteral("Baudios"), "4", mhiBauds());
    m.bits = listChoice(ini, QStringLiteral("Bits"), "0", bitsItems());
    m.parityIndex = listChoice(ini, QStringLiteral("Paridad"), "0", parityChoices());
    for (int u = 0; u < kMhiUnits; ++u) {
        MhiUnit& unit = m.units[static_cast<std::size_t>(u)];
        // A missing name is built from the address, so unit 7 becomes "Indoor Unit 007".
        unit.name = ini.read(kSection, unitKey(u, "-Name"), QStringLiteral("Indoor Unit ") + mhiUnitAddress(u));
        unit.active = ini.readInt(kSection, unitKey(u, "-Active"), 0) != 0;
    }
    m.side = loadModbusSide(settings, mhiModbusParams());
    const QString version =
        settings.projectValues(kModbus).read(kModbus, QStringLiteral("GatewayVersion"), mhiVersions().front());
    // A stored version that is in neither list entry becomes empty.
    m.gatewayVersion = mhiVersions().contains(version) ? version : QString();
    return m;
}

bool MhiSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> all;
    const auto add = [&all](const QString& section, const QString& key, const QString& value) {
        all.append({section, key, value});
    };
    add(kSection, QStringLiteral("RS485"), listText(rs485, rs485Items()));
    add(kSection, QStringLiteral("Baudios"), listText(baudios, mhiBauds()));
    add(kSection, QStringLiteral("Bits"), listText(bits, bitsItems()));
    add(kSection, QStringLiteral("Paridad"), listText(parityIndex, parityChoices()));
    // Only each timing's leading number is saved, so trailing letters the form let through are
    // dropped; "2500 ms" is saved from 2500.
    add(kSection, QStringLiteral("TimeoutPolling"), numberText(core::leadingNumber(timeoutPolling)));
    add(kSection, QStringLiteral("TimeoutInterframe"), numberText(core::leadingNumber(timeoutInterframe)));
    add(kSection, QStringLiteral("TimeoutMonitoring"), numberText(core::leadingNumber(timeoutMonitoring)));
    // Always the whole list, however many units are ticked; never read back.
    add(kSection, QStringLiteral("NDevs"), QString::number(kMhiUnits));
    // All 128 units are written every time, ticked or not, so a name is kept while its unit is
    // unticked.
    for (int u = 0; u < kMhiUnits; ++u) {
        const MhiUnit& unit = units[static_cast<std::size_t>(u)];
        add(kSection, unitKey(u, "-Active"), core::flagText(unit.active));
        add(kSection, unitKey(u, "-Name"), unit.name);
    }
    for (const auto& [key, value] : modbusSideEntries(mhiModbusParams(), side))
        add(kModbus, key, value);
    add(kModbus, QStringLiteral("GatewayVersion"), gatewayVersion);
    return settings.EscribeIniProyecto(all);
}

// Unit numbers from 0 in ascending order, as mhiFile writes them after NDevs.
std::vector<int> MhiSettings::activeUnits() const
{
    std::vector<int> out;
    for (int u = 0; u < kMhiUnits; ++u) {
        if (units[static_cast<std::size_t>(u)].active)
            out.push_back(u);
    }
    return out;
}

} // namespace orv::gw::mhi
