/*
 * Loads and saves the EVSEGE settings. The listening port, the keep-alive and the charger count
 * come from [EVSEGE], and the Modbus side comes from [MODBUS].
 */
#include "gateways/evsege/evsegesettings.h"

#include "core/inifile.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::evsege {

namespace {

const QString kSection = QStringLiteral("EVSEGE");

// Keeps only the text's leading number, turned back into text by numberText.
QString leadingText(const QString& text)
{
    return numberText(core::leadingNumber(text));
}

} // namespace

const ModbusSideParams& evsegeModbusParams()
{
    // The parameters are built once from hiddenSlaveParams, and every call shares them.
    static const ModbusSideParams params = hiddenSlaveParams();
    return params;
}

EvsegeSettings EvsegeSettings::load(const core::Settings& settings)
{
    const core::IniValues ini = settings.projectValues(kSection);
    EvsegeSettings e;
    // The stored port, or the default "9500", is cut down to its leading number as it is loaded.
    e.port = leadingText(ini.read(kSection, QStringLiteral("Port"), QStringLiteral("9500")));
    // Read as an integer, with 2000 when the key is missing, and held as text.
    e.keepAlive = QString::number(ini.readInt(kSection, QStringLiteral("tmoutKeepAlive_sec"), 2000));
    // NDevs is loaded here, but entries() never returns it, so a save never writes it.
    e.nDevs = ini.readInt(kSection, QStringLiteral("NDevs"), 2);
    e.side = loadModbusSide(settings, evsegeModbusParams());
    return e;
}

SettingEntries EvsegeSettings::entries() const
{
    // The keep-alive is written on every save, so a project gets it stored at its first one.
    return {{QStringLiteral("Port"), leadingText(port)}, {QStringLiteral("tmoutKeepAlive_sec"), leadingText(keepAlive)}};
}

bool EvsegeSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> all;
    // [EVSEGE] keys go first and the [MODBUS] keys after them, all in one list, so that a single
    // EscribeIniProyecto call writes them together.
    for (const auto& [key, value] : entries())
        all.append({kSection, key, value});
    for (const auto& [key, value] : modbusSideEntries(evsegeModbusParams(), side))
        all.append({QStringLiteral("MODBUS"), key, value});
    return settings.EscribeIniProyecto(all);
}

} // namespace orv::gw::evsege
