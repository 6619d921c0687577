/*
 * Reads and writes a Cerberus MK7022 configuration in the project's ini keys: the type's own
 * section, named by cerberusTypeName(), and the shared "MODBUS" section. load reads each list
 * choice by its leading number, the time-out as a number kept as text, and the state and command
 * maps line by line with each line's default. entries() writes the same keys back in a fixed
 * order, the type's keys first and the Modbus side's last, and save hands all of them to the
 * project ini writer in one call. The W and plain layouts differ in their state map, in having
 * commands and CharSet, and in their Modbus side parameters.
 */
#include "gateways/cerberus/cerberussettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::cerberus {

namespace {

const QString kModbus = QStringLiteral("MODBUS");

QString itemAt(const QStringList& items, int index)
{
    // An index outside the list gives an empty item text, so entries() still writes a key when a
    // list index was set beyond its list.
    return index >= 0 && index < items.size() ? items[index] : QString();
}

// A list value read by its leading number; one outside the list chooses the first item.
int listChoice(const core::IniValues& values, const QString& key, const QStringList& items)
{
    // A missing key reads as "0". A negative index or one past the end falls back to 0: a stored
    // "5" against the three baud rates chooses "600".
    const int index = core::listIndex(values.read(cerberusTypeName(), key, QStringLiteral("0")));
    return index >= 0 && index < items.size() ? index : 0;
}

// The values of a map; one that does not fit its byte takes the line's default, so that the
// gateway file can always carry the map.
std::vector<int> readMap(const core::IniValues& values, const QString& prefix, std::span<const MapLine> lines)
{
    std::vector<int> out;
    out.reserve(lines.size());
    for (const MapLine& line : lines) {
        const int v = values.readInt(cerberusTypeName(), prefix + QString::fromLatin1(line.keyValue), line.defecto);
        // A stored value outside 0..255, such as 300 or -1 for W's "Alarm" line, is replaced by
        // that line's default of 1.
        out.push_back(v >= 0 && v <= 255 ? v : line.defecto);
    }
    return out;
}

void writeMap(std::vector<core::IniEntry>& out, const QString& prefix, std::span<const MapLine> lines,
              const std::vector<int>& values)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // When `values` is shorter than the map, as with a default-built CerberusSettings whose
        // vectors are empty, each missing position is written as its line's default; values past
        // the map's end are not written.
        const int v = i < values.size() ? values[i] : lines[i].defecto;
        out.push_back({cerberusTypeName(), prefix + QString::fromLatin1(lines[i].keyValue), QString::number(v)});
    }
}

} // namespace

QString cerberusTypeName()
{
    return QStringLiteral("CerberusMK7022");
}

std::span<const MapLine> statesOf(Variant variant)
{
    // The W map has 15 lines and the plain map has 18; the line order is the key order that
    // readMap and writeMap follow.
    if (variant == Variant::W)
        return kStatesW;
    return kStatesPlain;
}

std::span<const MapLine> commandsOf(Variant variant)
{
    if (variant == Variant::W)
        return kCommands;
    // The plain layout gets an empty span, so readMap returns an empty vector and writeMap writes
    // no "C-" keys.
    return {};
}

QString nombreLinea(const MapLine& textLine)
{
    // {"Disabled", "/Impaired"} is shown as "Disabled/Impaired".
    return QString::fromLatin1(textLine.keyValue) + QString::fromLatin1(textLine.sufijo);
}

const QStringList& baudiosPanel()
{
    // The list is built once, on the first call; the indexes stored in `baudios` and `bits` point
    // into it.
    static const QStringList items{QStringLiteral("600"), QStringLiteral("1200"), QStringLiteral("2400")};
    return items;
}

const QStringList& bitsPanel()
{
    static const QStringList items{QStringLiteral("8"), QStringLiteral("7")};
    return items;
}

namespace {

ModbusSideParams cerberusSide(bool wVariant)
{
    // Both layouts start from the three-option parameters with an editable inactivity time-out; W
    // uses them unchanged.
    ModbusSideParams p = threeOptionParams();
    editInactivityTimeout(p);
    if (wVariant)
        return p;
    // No parity and no time-out field: the inactivity time-out goes back as it was read.
    p.mode = ModbusMode::TwoOptions;
    p.parity = false;
    p.timeoutField = false;
    p.baudNote = QStringLiteral("8-N-1");
    return p;
}

} // namespace

const ModbusSideParams& cerberusModbusParams(Variant variant)
{
    // Both objects are function-local statics, built together on the first call whichever layout
    // is asked for, so the returned reference stays valid for the rest of the program.
    static const ModbusSideParams w = cerberusSide(true);
    static const ModbusSideParams plain = cerberusSide(false);
    return variant == Variant::W ? w : plain;
}

CerberusSettings CerberusSettings::load(const core::Settings& settings, Variant variant)
{
    const core::IniValues values = settings.projectValues(cerberusTypeName());
    CerberusSettings c;
    c.variant = variant;
    c.baudios = listChoice(values, QStringLiteral("Baudios"), baudiosPanel());
    c.parityIndex = listChoice(values, QStringLiteral("Paridad"), parityChoices());
    c.bits = listChoice(values, QStringLiteral("Bits"), bitsPanel());
    // The time-out is read as an integer with 0 as its default and kept as the field's text;
    // entries() turns that text back into its leading number.
    c.timeout = QString::number(values.readInt(cerberusTypeName(), QStringLiteral("TimeoutErrCom_ms"), 0));
    c.stateRows = readMap(values, QStringLiteral("E-"), statesOf(variant));
    c.commandRows = readMap(values, QStringLiteral("C-"), commandsOf(variant));
    // CharSet is read only for W; the plain layout keeps 0, and entries() never writes it for
    // plain.
    if (variant == Variant::W)
        c.charSet = core::leadingInt(values.read(cerberusTypeName(), QStringLiteral("CharSet"), QStringLiteral("0")));
    // The Modbus side is read with the same layout parameters that entries() later uses to write
    // it.
    c.side = loadModbusSide(settings, cerberusModbusParams(variant));
    return c;
}

std::vector<core::IniEntry> CerberusSettings::entries() const
{
    const QString section = cerberusTypeName();
    std::vector<core::IniEntry> out;
    // Each list key is written with core::listValue, which is given both the chosen index and its
    // item text.
    const auto list = [&](const char* key, int index, const QStringList& items) {
        out.push_back({section, QString::fromLatin1(key), core::listValue(index, itemAt(items, index))});
    };
    list("Baudios", baudios, baudiosPanel());
    list("Paridad", parityIndex, parityChoices());
    list("Bits", bits, bitsPanel());
    // Only the leading number of the field's text is written, so any trailing text typed after it
    // is dropped.
    out.push_back({section, QStringLiteral("TimeoutErrCom_ms"), numberText(core::leadingNumber(timeout))});
    if (variant == Variant::W)
        out.push_back({section, QStringLiteral("CharSet"), QString::number(charSet)});
    writeMap(out, QStringLiteral("E-"), statesOf(variant), stateRows);
    writeMap(out, QStringLiteral("C-"), commandsOf(variant), commandRows);
    // The Modbus keys go under "MODBUS", after every key of the type's own section.
    for (const auto& [key, value] : modbusSideEntries(cerberusModbusParams(variant), side))
        out.push_back({kModbus, key, value});
    return out;
}

bool CerberusSettings::save(const core::Settings& settings) const
{
    const std::vector<core::IniEntry> all = entries();
    // The vector is copied into a QList for EscribeIniProyecto, and its result is returned
    // unchanged.
    return settings.EscribeIniProyecto(QList<core::IniEntry>(all.begin(), all.end()));
}

} // namespace orv::gw::cerberus
