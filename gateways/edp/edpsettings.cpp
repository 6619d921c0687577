/*
 * Reads and writes the EDP gateway's project settings. A Reader takes the "EDP" section's values
 * once and turns texts into numbers or list indices. load fills an EdpSettings, using defaults for
 * missing keys. save writes back the editable values, with the Modbus side and the gateway version
 * under "MODBUS". The Modbus parameters and choice lists are built once and shared by load and
 * save, so list indices mean the same in both.
 */
#include "gateways/edp/edpsettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

#include <algorithm>

namespace orv::gw::edp {

namespace {

const QString kSection = QStringLiteral("EDP");
const QString kModbus = QStringLiteral("MODBUS");

// The bits of the coil mask and their keys; bit 3's key says Disable although its state is
// Disconnect.
constexpr const char* kCoilKeys[8] = {"Coil_Fire", "Coil_PreAlarm", "Coil_Trouble", "Coil_Disable",
                                      "Coil_Test", "Coil_TAL",      "Coil_Active",  "Coil_Unknown"};

QString listText(const QStringList& items, int index)
{
    // An index outside the list, such as -1 for no choice, gives an empty text.
    return index >= 0 && index < items.size() ? items[index] : QString();
}

class Reader {
public:
    explicit Reader(const core::Settings& s) : m_values(s.projectValues(kSection)) { }

    QString text(const QString& key, const QString& def) const { return m_values.read(kSection, key, def); }
    // The default goes in as text, so a missing key parses to def.
    int whole(const QString& key, int def) const { return core::leadingDigits(text(key, QString::number(def)), true); }
    int listChoice(const QString& key, int def, const QStringList& items) const
    {
        const int index = core::listIndex(text(key, QString::number(def)));
        // -1 marks a stored index the list cannot hold, such as 7 for the five baud rates.
        return index >= 0 && index < items.size() ? index : -1;
    }

private:
    core::IniValues m_values;
};

} // namespace

const ModbusSideParams& edpModbusParams()
{
    // Built on first use from the three-option defaults and kept for every later call.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.outOfListNoChoice = true;
        p.ip = QStringLiteral("192.168.0.246");
        p.baudDefault = 3;
        p.timeoutHelp = QStringLiteral("Time without activity to send KeepALive packet, if 0 never send (0..65535 s)");
        return p;
    }();
    return params;
}

const QStringList& edpBauds()
{
    static const QStringList items{QStringLiteral("600"), QStringLiteral("9600"), QStringLiteral("19200"),
                                   QStringLiteral("38400"), QStringLiteral("57600")};
    return items;
}

const QStringList& edpVersions()
{
    static const QStringList items{QStringLiteral("3K"), QStringLiteral("6K"), QStringLiteral("9K")};
    return items;
}

int maxPointsOfVersion(const QString& version, int previous)
{
    // Only the leading number counts, so "6K" gives 6000; any other version keeps the previous
    // maximum.
    switch (core::leadingInt(version)) {
    case 3: return 3000;
    case 6: return 6000;
    case 9: return 9000;
    default: return previous;
    }
}

EdpSettings EdpSettings::load(const core::Settings& settings)
{
    const Reader r(settings);
    EdpSettings e;
    e.timeoutError = QString::number(r.whole(QStringLiteral("TimeoutError"), 30));
    e.txDelay = QString::number(r.whole(QStringLiteral("TxDelay"), 5));
    e.rs485 = r.listChoice(QStringLiteral("RS485"), 0, rs485Items());
    e.baudios = r.listChoice(QStringLiteral("Baudios"), 2, edpBauds());
    // Kept as stored, whatever its size: the writer refuses what its byte cannot carry rather than
    // carry another number in its place.
    e.maxRepsEdp = core::roundHalfEven(core::leadingNumber(r.text(QStringLiteral("MaxRepsEDP"), QStringLiteral("5"))));
    e.bitmap = core::leadingInt(r.text(QStringLiteral("Bitmap"), QStringLiteral("1"))) != 0;
    e.resynchTime = QString::number(r.whole(QStringLiteral("ResynchTime"), 60));
    for (std::size_t i = 0; i < kEdpStates.size(); ++i)
        e.priorities[i] = r.whole(QString::fromLatin1(kEdpStates[i].key), kEdpStates[i].defaultPriority);
    e.readHiddenKeys(settings);
    e.side = loadModbusSide(settings, edpModbusParams());
    const QString version = settings.LeeIniProyecto(kModbus, QStringLiteral("GatewayVersion"), QStringLiteral("6K"));
    // A stored version that is not in the list falls back to "6K".
    e.gatewayVersion = edpVersions().contains(version) ? version : QStringLiteral("6K");
    return e;
}

void EdpSettings::readHiddenKeys(const core::Settings& settings)
{
    const Reader r(settings);
    disableFromZtoD = r.whole(QStringLiteral("DisableFromZtoD"), 0) == 1;
    disableFromDtoZ = r.whole(QStringLiteral("DisableFromDtoZ"), 0) == 1;
    // ENETReqTime is capped at 32, and smaller values pass through unchanged.
    enetReqTime = std::min(r.whole(QStringLiteral("ENETReqTime"), 20), 32);
    coilMask = 0;
    // Each coil key with a nonzero value sets its bit, so Coil_Fire and Coil_Test both on give
    // 0b10001 = 17.
    for (int bit = 0; bit < 8; ++bit) {
        if (core::leadingNumber(r.text(QString::fromLatin1(kCoilKeys[bit]), QStringLiteral("0"))) != 0)
            coilMask = static_cast<std::uint8_t>(coilMask | (1u << bit));
    }
}

bool EdpSettings::save(const core::Settings& settings) const
{
    // The priorities, MaxRepsEDP and the hidden keys are read by load but not written here.
    QList<core::IniEntry> entries{
        {kSection, QStringLiteral("TimeoutError"), timeoutError},
        {kSection, QStringLiteral("TxDelay"), txDelay},
        {kSection, QStringLiteral("Baudios"), core::listValue(baudios, listText(edpBauds(), baudios))},
        {kSection, QStringLiteral("RS485"), core::listValue(rs485, listText(rs485Items(), rs485))},
        {kSection, QStringLiteral("Bitmap"), core::flagText(bitmap)},
        {kSection, QStringLiteral("ResynchTime"), resynchTime},
    };
    for (const auto& [key, value] : modbusSideEntries(edpModbusParams(), side))
        entries.append({kModbus, key, value});
    entries.append({kModbus, QStringLiteral("GatewayVersion"), gatewayVersion});
    // The result is that of one INI write holding all the entries.
    return settings.EscribeIniProyecto(entries);
}

} // namespace orv::gw::edp
