/*
 * Reads and writes the Ziton ZP3 settings, builds its gateway file and checks the groups table.
 * ZitonSettings::load and save move values between the settings file and the ZitonSettings struct
 * that the form fills. zitonFile writes those values and the grid rows, taken through
 * zitonGroupRows, into one byte frame. validateGroups works on the same grid before a save, with
 * its own rules for which rows count.
 */
#include "gateways/ziton/ziton.h"

#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/inifile.h"
#include "core/language.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/firepanelsettings.h"

#include <QSet>
#include <algorithm>

namespace orv::gw::ziton {

namespace {

// The type's own keys, the device state list and the Modbus side keys that save writes under their
// own section.
const QString kSection = QStringLiteral("ZitonZP3");
const QString kStates = QStringLiteral("DeviceStatus");
const QString kModbus = QStringLiteral("MODBUS");

// A stored list value: -1 no choice, any other index outside the list the first entry.
int listKey(const core::Settings& s, const QString& key, const QStringList& items)
{
    // The number before the stored text is the index, so "-1 ()" reads as -1; an absent key reads
    // as "0", the first entry.
    return firePanelListIndex(core::leadingDigits(s.LeeIniProyecto(kSection, key, QStringLiteral("0")), true), items.size(),
                              true);
}

// An id as the file carries it: three digits, or nothing when it has not three (so that the
// field fails instead of moving what follows).
QByteArray threeDigits(const QString& text)
{
    // For example, "7" gives "007" and "12.5" rounds half-even to 12, giving "012"; "1000" or a
    // negative number gives empty bytes.
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(text));
    if (v < 0 || v > 999)
        return {};
    return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')).toLatin1();
}

struct GroupCells {
    int group;
    int loop;
    int point;
};
GroupCells groupCells(const QString& group, const QString& loop, const QString& point)
{
    // The cells as 16-bit integers from their leading digits; zitonFile and validateGroups both
    // parse through here.
    return {core::leadingInt16(group), core::leadingInt16(loop), core::leadingInt16(point)};
}

} // namespace

const ModbusSideParams& zitonZp3Params()
{
    // Built once on first use: the fire panels' parameters with only the IP replaced.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = firePanelParams();
        p.ip = QStringLiteral("192.168.100.246");
        return p;
    }();
    return params;
}

const core::FrameVariant& zitonFileFrame()
{
    using I = core::FrameItem;
    // Built once: the panel id's three bytes sit in the frame's filler, followed by one NUL and 28
    // blanks.
    static const core::FrameVariant frame =
        core::frameRow(kZitonZp3, core::standardHeader(), {I::bytes("PanelNumber", 3), I::nuls(1), I::blanks(28)},
                       core::classicBlock(), {I::keepAlive(), I::mode(), I::blanks(2)}, 169);
    return frame;
}

const QStringList& zitonBaudItems()
{
    static const QStringList items{QStringLiteral("9600"),  QStringLiteral("14400"), QStringLiteral("19200"),
                                   QStringLiteral("28800"), QStringLiteral("38400"), QStringLiteral("57600")};
    return items;
}

ZitonSettings ZitonSettings::load(const core::Settings& s)
{
    ZitonSettings z;
    z.timeout = firePanelWholeKey(s, kSection, QStringLiteral("TimeoutErrCom_s"), 120);
    z.nCentral = firePanelWholeKey(s, kSection, QStringLiteral("NCentral"), 1);
    z.nPanel = firePanelWholeKey(s, kSection, QStringLiteral("NPanel"), 1);
    z.baudios = listKey(s, QStringLiteral("Baudios"), zitonBaudItems());
    z.parityIndex = listKey(s, QStringLiteral("Paridad"), parityChoices());
    z.bits = listKey(s, QStringLiteral("Bits"), panelBitsItems());
    // The section read once; a hand-edited count beyond what a list can show is cut there
    // rather than reading keys for ever.
    const core::IniValues stored = s.projectValues(kStates);
    // A missing or non-numeric Num reads as "0", so the list is empty.
    const int n =
        std::min(core::leadingDigits(stored.read(kStates, QStringLiteral("Num"), QStringLiteral("0")), true), kZitonMaxStates);
    for (int i = 1; i <= n; ++i) {
        const QString t = stored.read(kStates, QStringLiteral("T%1").arg(i), QString());
        // The code is the number the text begins with; for example, "012-Fire" gives 12. A missing
        // T key gives empty text.
        z.states.push_back({t, core::leadingInt(t)});
    }
    z.side = loadModbusSide(s, zitonZp3Params());
    return z;
}

bool ZitonSettings::save(const core::Settings& settings) const
{
    // The time-out keeps only its leading number; the two ids are written as typed.
    QList<core::IniEntry> entries{
        {kSection, QStringLiteral("TimeoutErrCom_s"), numberText(core::leadingNumber(timeout))},
        {kSection, QStringLiteral("NCentral"), nCentral},
        {kSection, QStringLiteral("NPanel"), nPanel},
        {kSection, QStringLiteral("Baudios"), firePanelListValue(baudios, zitonBaudItems())},
        {kSection, QStringLiteral("Paridad"), firePanelListValue(parityIndex, parityChoices())},
        {kSection, QStringLiteral("Bits"), firePanelListValue(bits, panelBitsItems())},
    };
    // Num is not rewritten here, because the form never changes how many states there are; only
    // the T keys are replaced, numbered from 1 in list order.
    for (std::size_t i = 0; i < states.size(); ++i)
        entries.append({kStates, QStringLiteral("T%1").arg(i + 1), states[i].text});
    for (const auto& [key, value] : modbusSideEntries(zitonZp3Params(), side))
        entries.append({kModbus, key, value});
    return settings.EscribeIniProyecto(entries);
}

std::vector<ZitonGroupRow> zitonGroupRows(const core::GridModel& grid)
{
    std::vector<ZitonGroupRow> rows;
    // Row 0 is the title row; the max keeps the reserve at 0 for a grid without rows.
    rows.reserve(static_cast<std::size_t>(std::max(grid.Rows() - 1, 0)));
    for (int r = 1; r < grid.Rows(); ++r)
        rows.push_back({grid.text(r, 0), grid.text(r, 1), grid.text(r, 2)});
    return rows;
}

core::FrameBytes zitonFile(const ZitonSettings& z, const std::vector<ZitonGroupRow>& groups, const QDateTime& when)
{
    core::FrameValues values;
    values.modbus = blockValues(z.side, zitonZp3Params());
    values.bytes.insert(QStringLiteral("PanelNumber"), threeDigits(z.nPanel));
    core::FrameBytes out;
    core::writeFrame(out, zitonFileFrame(), QStringLiteral("ZitonZP3"), when, values);

    // The gateway id follows the frame as exactly three bytes, then one NUL.
    out.exact(QStringLiteral("NCentral"), threeDigits(z.nCentral), 3);
    out.fill(1, '\0');
    writePanelLine(out, QStringLiteral("ZitonZP3"), zitonBaudItems(), z.baudios, z.bits, z.parityIndex);
    writeTime(out, QStringLiteral("TimeoutErrCom_s"), z.timeout, core::TimeField::Int32, TimeText::IsZero);
    // The states go in as raw bytes: a count and codes, never characters of a code page.
    out.byte(QStringLiteral("DeviceStatus"), static_cast<std::int64_t>(z.states.size()));
    for (std::size_t i = 0; i < z.states.size(); ++i)
        out.byte(QStringLiteral("T%1").arg(i + 1), z.states[i].code);
    // Only the rows the check looks at reach the gateway.
    std::vector<GroupCells> used;
    for (const ZitonGroupRow& row : groups) {
        const GroupCells c = groupCells(row.group, row.loop, row.point);
        // A row with a blank or non-numeric loop or point parses to 0 and is left out.
        if (c.group > 0 && c.loop != 0 && c.point != 0)
            used.push_back(c);
    }
    // The record count comes first, then two int16 values per record.
    out.int16(QStringLiteral("Groups"), static_cast<std::int64_t>(used.size()));
    for (const GroupCells& c : used) {
        // The point register counts 128 per loop from 0. For example, loop 2, point 5 gives 128 +
        // 4 = 132, and loop 1, point 1 gives 0.
        out.int16(QStringLiteral("Point"), (c.loop - 1) * 128 + (c.point - 1));
        out.int16(QStringLiteral("Group"), c.group);
    }
    return out;
}

std::optional<GridFault> validateGroups(const core::GridModel& grid, const core::Language& language)
{
    const auto tr = [&language](const char* key) { return language.Traduce(QString::fromLatin1(key)); };
    QSet<QString> pairs;
    int count = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        // Rows whose group id is not a positive number are skipped and not counted, like blank
        // rows.
        if (core::leadingNumber(grid.text(r, 0)) <= 0)
            continue;
        const GroupCells c = groupCells(grid.text(r, 0), grid.text(r, 1), grid.text(r, 2));
        // The checks run group, point, then loop, so a row wrong in both point and loop is
        // reported at the point column (2).
        if (c.group < kZitonFirstGroup || c.group > kZitonLastGroup)
            return GridFault{tr("A120"), r, 0};
        if (c.point < 1 || c.point > 127)
            return GridFault{tr("ElPuntoDebeSerNumeroEntre") + QStringLiteral(" 1") + tr("y") + QStringLiteral("127."), r, 2};
        if (c.loop < 1 || c.loop > 4)
            return GridFault{tr("ElLazoDebeSerNumeroEntre") + QStringLiteral(" 1") + tr("y") + QStringLiteral("4."), r, 1};
        // For example, loop 2, point 5 gives "2K5"; the separator keeps pairs such as (1, 23) and
        // (12, 3) apart.
        const QString key = QStringLiteral("%1K%2").arg(c.loop).arg(c.point);
        if (pairs.contains(key)) {
            // The second occurrence is reported, at its loop column.
            return GridFault{tr("Lazo") + QStringLiteral(":%1 - Punto:%2").arg(c.loop).arg(c.point) + tr("repetido"), r, 1};
        }
        pairs.insert(key);
        ++count;
    }
    // The count is checked only after every row has passed, so any range or duplicate fault is
    // reported first; the fault names no cell.
    if (count > kZitonMaxGroups)
        return GridFault{tr("A130") + QString::number(count), 0, -1};
    return std::nullopt;
}

} // namespace orv::gw::ziton
