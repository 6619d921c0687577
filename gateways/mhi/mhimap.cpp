/*
 * Builds the fixed MHI register map once and makes the signal list from it. buildMap pairs each
 * text row with its address: unit rows get the formula text with k = 1..14, and general rows get
 * 2995..3000. Carga_Senyales reads [MHI] from the saved project. It adds the six general signals,
 * then fourteen signals for each active unit.
 */
#include "gateways/mhi/mhimap.h"

#include "core/inifile.h"
#include "core/services.h"
#include "core/text.h"
#include "shell/model/signaltable.h"

#include <algorithm>

namespace orv::gw::mhi {

namespace {

struct RowText {
    const char* accessCode;
    const char* descriptionText;
    const char* valueList;
};

// Register u x 20 + k of every unit, k = 1..14 in order; 15..20 of each block are unused.
constexpr RowText kUnitRows[kMhiUnitRows] = {
    {"R", "Communication status", "0-Ok, 1-Error"},
    {"RW", "On/Off", "0-Off, 1-On"},
    {"RW", "Mode", "0-Cool, 1-Heat, 2-Fan, 3-Auto, 4-Dry"},
    {"RW", "SetPoint", "16..30\u00BAC"},
    {"RW", "Fan speed", "0-Lo, 1-Me, 2-Hi, 3-Powerful"},
    {"RW", "Remocon Lock", "0-Unlock, 1-Lock"},
    {"RW", "Louver", "0-Swing, 1-Pos, 2-Pos, 3-Pos, 4-Pos"},
    {"R", "Room temperature", "0..30\u00BAC"},
    {"R", "Filter Sign status", "0-Off, 1-On"},
    {"R", "Error Code", "0-Not error, 1..99 error code"},
    {"R", "Compressor status", "0-Off, 1-On"},
    {"W", "Filter Sign Reset", "1-Reset (Reading always 0)"},
    {"W", "Remocon Error reset", "1-Reset (Reading always 0)"},
    {"R", "Thermo On/Off (Inverter only)", "0-Off, 1-On"},
};

// Registers 2995..3000: the gateway's own state, then commands to every unit at once.
constexpr RowText kGeneralRows[kMhiGeneralRows] = {
    {"R", "HW Communication Status", "0-Ok, 1-Failure"},       {"W", "On/Off_All", "0-Off, 1-On"},
    {"W", "Mode_All", "0-Cool, 1-Heat, 2-Fan, 3-Auto, 4-Dry"}, {"W", "SetPoint_All", "16..30\u00BAC"},
    {"W", "Fan speed_All", "0-Lo, 1-Me, 2-Hi, 3-Powerful"},    {"W", "Remocon Lock_All", "0-Unlock, 1-Lock"},
};

// The value list is read as UTF-8 because it carries the degree sign; the other texts are Latin-1.
MhiMapRow toRow(const QString& addr, const RowText& t)
{
    return {addr, QString::fromLatin1(t.accessCode), QString::fromLatin1(t.descriptionText), QString::fromUtf8(t.valueList)};
}

MhiMap buildMap()
{
    MhiMap m;
    for (int k = 1; k <= kMhiUnitRows; ++k)
        m.unitNo[static_cast<std::size_t>(k - 1)] =
            toRow(QStringLiteral("( IndoorUnit[0..127]  * 20 ) + ") + QString::number(k), kUnitRows[k - 1]);
    for (int j = 1; j <= kMhiGeneralRows; ++j)
        m.general[static_cast<std::size_t>(j - 1)] = toRow(QString::number(kMhiGeneralFirst + j - 1), kGeneralRows[j - 1]);
    return m;
}

shell::RegSenyal entry(const MhiMapRow& row, int address, const QString& device)
{
    shell::RegSenyal s;
    s.AddMB = address;
    s.Nombre = row.descriptionText;
    s.Referencia = row.accessCode;
    s.Formato = row.valueList;
    s.Dispositivo = device;
    return s;
}

} // namespace

const MhiMap& mhiMap()
{
    // A function-local static, so the build runs only on the first call and every later call
    // returns the same object.
    static const MhiMap map = buildMap();
    return map;
}

QString mhiUnitAddress(int unit)
{
    // Zero-padded to three decimal digits: 7 gives "007" and 127 gives "127".
    return QStringLiteral("%1").arg(unit, 3, 10, QLatin1Char('0'));
}

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    const QString section = services.protocols.NombreProtocolo(kMhi);
    services.project.FicheroConfProyecto = section;
    const core::IniValues ini = services.settings.projectValues(section);
    // The type's own key, not the version the form keeps under [MODBUS]: normally absent, so
    // every unit number is scanned.
    const int limit = core::leadingInt16(ini.read(section, QStringLiteral("GatewayVersion"), QStringLiteral("128")));
    // Clamped to 0..128. A stored 48 scans units 0..47, 200 scans all 128, and a negative value
    // scans none.
    const int scanned = std::clamp(limit, 0, kMhiUnits);
    // The same key form MhiSettings writes: unit 5's tick is read from "D5-Active".
    const auto key = [](int u, const char* field) { return QLatin1Char('D') + QString::number(u) + QLatin1String(field); };
    std::vector<int> units;
    for (int u = 0; u < scanned; ++u) {
        if (ini.readInt(section, key(u, "-Active"), 0) != 0)
            units.push_back(u);
    }
    const MhiMap& map = mhiMap();
    // Reserves room for the entries already in the table, plus the six general entries and
    // fourteen per active unit.
    table.reserve(table.NumSenyales() + kMhiGeneralRows + static_cast<int>(units.size()) * kMhiUnitRows);
    for (int j = 0; j < kMhiGeneralRows; ++j)
        table.addWithKey(entry(map.general[static_cast<std::size_t>(j)], kMhiGeneralFirst + j,
                               j == 0 ? QStringLiteral("Zodudaz") : QStringLiteral("To apply to all IU")));
    for (const int u : units) {
        // Unit 7 named Hall gives "IU007 - Hall"; a missing name leaves "IU007 - ".
        const QString device =
            QStringLiteral("IU") + mhiUnitAddress(u) + QStringLiteral(" - ") + ini.read(section, key(u, "-Name"), QString());
        for (int k = 1; k <= kMhiUnitRows; ++k)
            table.addWithKey(entry(map.unitNo[static_cast<std::size_t>(k - 1)], u * 20 + k, device));
    }
}

} // namespace orv::gw::mhi
