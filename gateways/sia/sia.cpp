/*
 * Reads, writes and encodes the SIA gateway's settings. load parses the [SIA] section once,
 * normalises its integers and list indexes, and adds the Modbus side. save writes every key in one
 * replacement. siaFile turns a SiaSettings into gateway file bytes: the shared Modbus frame first,
 * then the SIA fields in the order written below. The type shares the fire panels' Modbus
 * parameters and list helpers.
 */
#include "gateways/sia/sia.h"

#include "core/ansi.h"
#include "core/frame.h"
#include "core/inifile.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/firepanelsettings.h"

namespace orv::gw::sia {

namespace {

const QString kSection = QStringLiteral("SIA");
const QString kModbus = QStringLiteral("MODBUS");

// Zone n's settings key; for example, zone 7 gives "Z7on".
QString zoneKey(int zone)
{
    return QStringLiteral("Z%1on").arg(zone);
}

} // namespace

// Built once on the first call and then shared by the form, load, save and the file.
const ModbusSideParams& siaParams()
{
    static const ModbusSideParams params = firePanelParams();
    return params;
}

const core::FrameVariant& siaFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame = core::frameRow(kSia, core::standardHeader(), {I::blanks(64)}, core::classicBlock(),
                                                           {I::keepAlive(), I::mode(), I::blanks(2)}, 201);
    return frame;
}

const QStringList& siaBaudItems()
{
    static const QStringList items{QStringLiteral("1200"), QStringLiteral("2400"),  QStringLiteral("4800"),
                                   QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")};
    return items;
}

SiaSettings SiaSettings::load(const core::Settings& s)
{
    const core::IniValues v = s.projectValues(kSection);
    const auto text = [&v](const char* key, const QString& def) { return v.read(kSection, QString::fromLatin1(key), def); };
    // The default is passed as text through the same read, so a missing key gives def.
    const auto whole = [&text](const char* key, int def) { return core::leadingDigits(text(key, QString::number(def)), true); };
    const auto list = [&whole](const char* key, const QStringList& items) {
        return firePanelListIndex(whole(key, 0), items.size(), true);
    };
    // Only 0, 1 and 2 are kept. Any other stored number, 5 for example, loads as 0.
    const auto check = [&whole](const char* key, int def) {
        const int c = whole(key, def);
        return c >= 0 && c <= 2 ? c : 0;
    };
    SiaSettings z;
    // The default password is a setting of the program, not of the code.
    z.pass = text("Pass", s.LeeIniApp(kSection, QStringLiteral("DefaultPass"), QStringLiteral("730918")));
    z.tmError = QString::number(whole("TmError", 6));
    z.tmInterFrame = QString::number(whole("TmInterFrame", 1));
    z.autoArm = check("autoArmGroups", 1);
    z.baudios = list("Baudios", siaBaudItems());
    z.parityIndex = list("Paridad", parityChoices());
    z.bits = list("Bits", panelBitsItems());
    z.pollDisabled = check("PollDisabled", 0);
    z.authTime = QString::number(whole("AuthTime", 270));
    for (int n = 1; n <= kSiaZones; ++n)
        z.zones[static_cast<std::size_t>(n - 1)] = whole(zoneKey(n).toLatin1().constData(), 0) != 0;
    z.reps = whole("Reps", 3);
    z.side = loadModbusSide(s, siaParams());
    return z;
}

bool SiaSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> entries{
        {kSection, QStringLiteral("Pass"), pass},
        {kSection, QStringLiteral("TmError"), tmError},
        {kSection, QStringLiteral("TmInterFrame"), tmInterFrame},
        {kSection, QStringLiteral("Baudios"), firePanelListValue(baudios, siaBaudItems())},
        {kSection, QStringLiteral("Paridad"), firePanelListValue(parityIndex, parityChoices())},
        {kSection, QStringLiteral("Bits"), firePanelListValue(bits, panelBitsItems())},
        {kSection, QStringLiteral("autoArmGroups"), QString::number(autoArm)},
        {kSection, QStringLiteral("PollDisabled"), QString::number(pollDisabled)},
        {kSection, QStringLiteral("AuthTime"), authTime},
    };
    for (int n = 1; n <= kSiaZones; ++n)
        entries.append({kSection, zoneKey(n), core::flagText(zones[static_cast<std::size_t>(n - 1)])});
    for (const auto& [key, value] : modbusSideEntries(siaParams(), side))
        entries.append({kModbus, key, value});
    // All entries, [MODBUS] included, go in a single write, whose result is returned.
    return settings.EscribeIniProyecto(entries);
}

bool siaPasswordFits(const QString& password)
{
    return password.size() <= kSiaPasswordMax;
}

core::FrameBytes siaFile(const SiaSettings& z, const QDateTime& when)
{
    core::FrameBytes out = modbusFrame(z.side, siaParams(), siaFileFrame(), QStringLiteral("SIA"), when);

    // A longer password would be cut: the gateway would ask for another one than the user's.
    if (siaPasswordFits(z.pass)) {
        QByteArray pass = core::toAnsi(z.pass);
        // Pads with NULs to 17 bytes; for example, "abc" becomes 3 bytes plus 14 NULs.
        pass.append(QByteArray(17 - pass.size(), '\0'));
        out.raw(pass);
    } else {
        // Marks the Pass field, 17 bytes wide, as failed.
        out.fail(QStringLiteral("Pass"), 17);
    }
    // No baud rate chosen is written as 0, as the gateway takes it; the other two lists have no such value.
    const QString section = QStringLiteral("SIA");
    // The chosen rate is written as its number, so index 3 writes 9600; index -1 writes 0.
    out.int32(storedField(section, QStringLiteral("Baudios")),
              z.baudios >= 0 && z.baudios < siaBaudItems().size() ? fieldNumber(siaBaudItems()[z.baudios]) : 0);
    writeChoice(out, storedField(section, QStringLiteral("Bits")), z.bits);
    writeChoice(out, storedField(section, QStringLiteral("Paridad")), z.parityIndex);
    writeTime(out, QStringLiteral("TmError"), z.tmError, core::TimeField::Byte);
    out.byte(QStringLiteral("Reps"), z.reps);
    // A text without a number, which these two fields keep as typed, counts as 0.
    writeTime(out, QStringLiteral("TmInterFrame"), z.tmInterFrame, core::TimeField::Byte, TimeText::IsZero);
    out.byte(QStringLiteral("autoArmGroups"), z.autoArm);
    out.byte(QStringLiteral("PollDisabled"), z.pollDisabled);
    writeTime(out, QStringLiteral("AuthTime"), z.authTime, core::TimeField::Int16, TimeText::IsZero);
    // Twelve NUL bytes sit between AuthTime and the zone flags.
    out.fill(12, '\0');
    // One byte per zone, 1 when ticked, so zone n is byte n-1 of the 512.
    QByteArray flags(kSiaZones, '\0');
    for (int k = 0; k < kSiaZones; ++k)
        flags[k] = z.zones[static_cast<std::size_t>(k)] ? '\1' : '\0';
    out.raw(flags);
    return out;
}

} // namespace orv::gw::sia
