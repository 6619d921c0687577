/*
 * Reads and writes KnxSettings against the project's settings file. load takes each [KNX] and
 * [MODBUS] key with its default, turning flags into bools and the byte order and version names
 * into list indexes. save rebuilds every entry in a fixed order and passes them to
 * EscribeIniProyecto in one call. The Modbus side's own keys come from loadModbusSide and
 * modbusSideEntries, both driven by knxParams.
 */
#include "gateways/knx/knxsettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"
#include "gateways/knx/knxcatalog.h"

namespace orv::gw::knx {

namespace {

const QString kModbus = QStringLiteral("MODBUS");

// A key is true when its text's leading integer is nonzero; def is the text used when the key is
// missing, so "1" makes the flag default to true.
bool flag(const core::Settings& s, const QString& section, const QString& key, const char* def)
{
    return core::leadingInt(s.LeeIniProyecto(section, key, QString::fromLatin1(def))) != 0;
}

// The entry whose name is the stored text; the first entry when none is.
template <typename Table> int entryNamed(const Table& table, const QString& stored)
{
    // The comparison is exact and case-sensitive; with duplicate names the lowest index wins.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (stored == QLatin1String(table[i].name))
            return static_cast<int>(i);
    }
    return 0;
}

} // namespace

const ModbusSideParams& knxParams()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.otherTimeoutKey = inactivityTimeoutKey();
        p.outOfListNoChoice = true;
        return p;
    }();
    return params;
}

QString knxTypeName()
{
    return QStringLiteral("KNX");
}

KnxSettings KnxSettings::load(const core::Settings& settings)
{
    const QString knx = knxTypeName();
    KnxSettings k;
    k.PhyAdd = settings.LeeIniProyecto(knx, QStringLiteral("PhyAdd"), k.PhyAdd);
    k.UpdateOnResetoErrEIB = flag(settings, knx, QStringLiteral("UpdateOnResetoErrEIB"), "0");
    // Read as an integer with default 4 and kept as its decimal text, while the other [KNX] text
    // keys keep their stored text.
    k.tS_DelayUpdateBus = QString::number(settings.LeeIniProyectoEntero(knx, QStringLiteral("tS_DelayUpdateBus"), 4));
    k.tS_ChekEIB = settings.LeeIniProyecto(knx, QStringLiteral("tS_ChekEIB"), k.tS_ChekEIB);
    k.tMS_WaitUpdate = settings.LeeIniProyecto(knx, QStringLiteral("tMS_WaitUpdate"), k.tMS_WaitUpdate);
    k.tMS_WaitInConect = settings.LeeIniProyecto(knx, QStringLiteral("tMS_WaitInConect"), k.tMS_WaitInConect);

    k.side = loadModbusSide(settings, knxParams());
    const int order = core::listIndex(settings.LeeIniProyecto(kModbus, QStringLiteral("ByteOrder32"), QStringLiteral("0")));
    // Any index below 0, or at or above the item count, loads as -1 (no choice); with three items,
    // a stored 5 gives -1.
    k.ByteOrder32 = order >= 0 && order < byteOrderItems().size() ? order : -1;
    k.DetecChangeWriteMB = flag(settings, kModbus, QStringLiteral("DetecChangeWriteMB"), "1");
    k.BitAccessMB = flag(settings, kModbus, QStringLiteral("BitAccessMB"), "0");
    k.GatewayVersion = entryNamed(kCapacities, settings.LeeIniProyecto(kModbus, QStringLiteral("GatewayVersion"),
                                                                       QString::fromLatin1(kCapacities[0].name)));
    k.FwVersion = entryNamed(
        kFirmwares, settings.LeeIniProyecto(kModbus, QStringLiteral("FwVersion"), QString::fromLatin1(kFirmwares[0].name)));
    return k;
}

bool KnxSettings::save(const core::Settings& settings) const
{
    const QString knx = knxTypeName();
    QList<core::IniEntry> entries{
        {knx, QStringLiteral("PhyAdd"), PhyAdd},
        {knx, QStringLiteral("UpdateOnResetoErrEIB"), core::flagText(UpdateOnResetoErrEIB)},
        {knx, QStringLiteral("tS_DelayUpdateBus"), tS_DelayUpdateBus},
    };
    for (const auto& [key, value] : modbusSideEntries(knxParams(), side))
        entries.append({kModbus, key, value});
    // Only an index inside the list gets its item text; -1 or any other outside index gets an
    // empty text.
    const QString order = ByteOrder32 >= 0 && ByteOrder32 < byteOrderItems().size() ? byteOrderItems()[ByteOrder32] : QString();
    entries.append({kModbus, QStringLiteral("ByteOrder32"), core::listValue(ByteOrder32, order)});
    entries.append({kModbus, QStringLiteral("DetecChangeWriteMB"), core::flagText(DetecChangeWriteMB)});
    entries.append({kModbus, QStringLiteral("BitAccessMB"), core::flagText(BitAccessMB)});
    // The capacity index goes straight to knxCapacity, while an unknown firmware index saves an
    // empty FwVersion name.
    entries.append({kModbus, QStringLiteral("GatewayVersion"), QString::fromLatin1(knxCapacity(GatewayVersion).name)});
    const auto firmware = knxFirmware(FwVersion);
    entries.append({kModbus, QStringLiteral("FwVersion"), QString::fromLatin1(firmware ? firmware->name : "")});
    // save's result is this single write's result.
    return settings.EscribeIniProyecto(entries);
}

} // namespace orv::gw::knx
