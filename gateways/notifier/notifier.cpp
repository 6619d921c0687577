/*
 * Holds the Notifier ID3000 gateway's settings logic: its Modbus parameters, file frame and panel
 * lists, the load and save of [NotifierID3000] and [MODBUS], the reading and checking of the
 * events table, and the gateway file writer. notifierFile scans the events table, lays down the
 * shared Modbus frame, then appends the panel part field by field, turning the poll cadence into a
 * count of interframe periods. notifierCadenceFits runs that same writer on an empty table, so the
 * cadence is judged by the writer's own rule. validateEvents is the stricter table check the form
 * runs before a save.
 */
#include "gateways/notifier/notifier.h"

#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/firepanelsettings.h"

#include <algorithm>

namespace orv::gw::notifier {

namespace {

// Section names in the settings file: the panel's own keys and the Modbus side's keys.
const QString kSection = QStringLiteral("NotifierID3000");
const QString kModbus = QStringLiteral("MODBUS");

// A stored list value: its leading number as the index; outside the list, the first entry.
int listKey(const core::Settings& s, const QString& key, const QStringList& items)
{
    // The stored text is cut to its leading digits before the lookup, so "3" and "3x" both give
    // index 3; with the six baud rates a stored 9 gives index 0.
    return firePanelListIndex(core::leadingDigits(s.LeeIniProyecto(kSection, key, QStringLiteral("0")), true), items.size(),
                              false);
}

std::int64_t cell(const QString& text)
{
    // A grid cell as a whole number: its leading number rounded half to even, so "2.5" gives 2 and
    // "3.5" gives 4.
    return core::roundHalfEven(core::leadingNumber(text));
}

} // namespace

const ModbusSideParams& notifierId3000Params()
{
    static const ModbusSideParams params = [] {
        // Starts from the fire panels' shared parameters and overrides only the keys and texts set
        // below.
        ModbusSideParams p = firePanelParams();
        // The field keeps the keep-alive label and help but edits the inactivity time-out,
        // which is what this gateway's file carries.
        p.timeoutKey = QStringLiteral("tmoutInactivity_sec");
        p.otherTimeoutKey.clear();
        p.ipLabel = QStringLiteral("IP Gateway");
        p.routerHelp = QStringLiteral("Router");
        p.bothHelp = QStringLiteral("TCP + RTU active");
        return p;
    }();
    return params;
}

const core::FrameVariant& notifierFileFrame()
{
    using I = core::FrameItem;
    // Built once; the frame ends at 168 bytes, the offset where notifierFile appends the panel
    // part.
    static const core::FrameVariant frame = core::frameRow(kNotifierId3000, core::standardHeader(), {I::blanks(32)},
                                                           core::classicBlock(1), {I::mode(), I::blanks(5)}, 168);
    return frame;
}

const QStringList& notifierProtocolItems()
{
    static const QStringList items{QStringLiteral("Full Duplex"), QStringLiteral("Half Duplex")};
    return items;
}

const QStringList& notifierBaudItems()
{
    static const QStringList items{QStringLiteral("600"),  QStringLiteral("1200"), QStringLiteral("2400"),
                                   QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200")};
    return items;
}

NotifierSettings NotifierSettings::load(const core::Settings& s)
{
    // Each line reads one key with its default; the list keys go through listKey, so every index
    // is inside its list.
    NotifierSettings n;
    n.panel = firePanelWholeKey(s, kSection, QStringLiteral("Panel"), 1);
    n.timeoutPolling = firePanelWholeKey(s, kSection, QStringLiteral("TimeoutPolling"), 1000);
    n.timeoutInterframe = firePanelWholeKey(s, kSection, QStringLiteral("TimeoutInterframe"), 500);
    n.timeoutPollCadence = firePanelWholeKey(s, kSection, QStringLiteral("TimeoutPollCadence"), 10);
    n.stsBitCoded = firePanelCheck(s, kSection, QStringLiteral("StsBitCoded"));
    n.parityIndex = listKey(s, QStringLiteral("Paridad"), parityChoices());
    n.bits = listKey(s, QStringLiteral("Bits"), panelBitsItems());
    n.baudios = listKey(s, QStringLiteral("Baudios"), notifierBaudItems());
    n.protocolo = listKey(s, QStringLiteral("Protocolo"), notifierProtocolItems());
    n.changeBitOrder = firePanelCheck(s, kSection, QStringLiteral("ChangeBitOrder"));
    n.cmdToSector = firePanelCheck(s, kSection, QStringLiteral("CMDtoSector"));
    n.auxAct = firePanelCheck(s, kSection, QStringLiteral("AuxActReq"));
    // The two hand-set keys are read as text and cut to their leading digits, giving 0 when no
    // digits lead.
    n.resetBitAlarm =
        core::leadingDigits(firePanelWholeKey(s, kSection, QStringLiteral("ResetBitAlarmWhenEventEndAlarm"), 0), true);
    n.zone3Digits = core::leadingDigits(firePanelWholeKey(s, kSection, QStringLiteral("Zone3Digits"), 0), true);
    n.side = loadModbusSide(s, notifierId3000Params());
    return n;
}

bool NotifierSettings::save(const core::Settings& settings) const
{
    // Check values are written as their numbers, so a kept 2 is saved back as 2.
    const auto check = [](int v) { return QString::number(v); };
    // Panel and TimeoutPolling keep the field text as typed, while the interframe and cadence are
    // stored as their leading numbers; the two hand-set keys are not among the entries.
    QList<core::IniEntry> entries{
        {kSection, QStringLiteral("Panel"), panel},
        {kSection, QStringLiteral("TimeoutPolling"), timeoutPolling},
        {kSection, QStringLiteral("TimeoutInterframe"), numberText(core::leadingNumber(timeoutInterframe))},
        {kSection, QStringLiteral("TimeoutPollCadence"), numberText(core::leadingNumber(timeoutPollCadence))},
        {kSection, QStringLiteral("StsBitCoded"), check(stsBitCoded)},
        {kSection, QStringLiteral("Baudios"), firePanelListValue(baudios, notifierBaudItems())},
        {kSection, QStringLiteral("Bits"), firePanelListValue(bits, panelBitsItems())},
        {kSection, QStringLiteral("Paridad"), firePanelListValue(parityIndex, parityChoices())},
        {kSection, QStringLiteral("Protocolo"), firePanelListValue(protocolo, notifierProtocolItems())},
        {kSection, QStringLiteral("ChangeBitOrder"), check(changeBitOrder)},
        {kSection, QStringLiteral("CMDtoSector"), check(cmdToSector)},
        {kSection, QStringLiteral("AuxActReq"), check(auxAct)},
    };
    // The [MODBUS] keys follow the panel keys, and all go to the file in one write.
    for (const auto& [key, value] : modbusSideEntries(notifierId3000Params(), side))
        entries.append({kModbus, key, value});
    return settings.EscribeIniProyecto(entries);
}

std::vector<NotifierEventRow> notifierEventRows(const core::GridModel& grid)
{
    std::vector<NotifierEventRow> rows;
    // Row 0 is the title row, so an n-row grid gives n-1 event rows; the max with 0 keeps an empty
    // grid from asking for a negative size.
    rows.reserve(static_cast<std::size_t>(std::max(grid.Rows() - 1, 0)));
    for (int r = 1; r < grid.Rows(); ++r)
        rows.push_back({grid.text(r, 0), grid.text(r, 1)});
    return rows;
}

NotifierEventScan scanNotifierEvents(bool bitCoded, const std::vector<NotifierEventRow>& rows)
{
    NotifierEventScan scan;
    if (bitCoded) {
        // Bit-coded status returns no listed pairs at all and the same fixed values whatever the
        // table holds.
        scan.fixed = {2, 0, 1, 2, 3};
        return scan;
    }
    for (const NotifierEventRow& row : rows) {
        const std::int64_t v = cell(row.value);
        const std::int64_t e = cell(row.event);
        // An event that is no byte is neither listed nor one of the fixed events (the check
        // refuses it before a file is made).
        if (e < 0 || e > 255)
            continue;
        // A pair is listed only for a value of 0..254 and an event below 128, and no more than 42
        // pairs; a value of 255 is never listed, but it still sets a fixed event below.
        if (v >= 0 && v < 255 && e < 128 && scan.list.size() < static_cast<std::size_t>(kMaxNotifierEvents))
            scan.list.emplace_back(static_cast<int>(e), static_cast<int>(v));
        // The value the gateway uses: 255 takes the event number itself and 254 becomes 0; e.g.
        // event 23 with value 255 gives 23, with 254 gives 0, with 7 gives 7.
        const std::int64_t effective = v == 255 ? e : v == 254 ? 0 : v;
        // Only events 3, 23, 24, 34 and 35 fill a fixed slot; a later row with the same event
        // overwrites the earlier one, and an event missing from the table leaves its slot at 0.
        const auto* it = std::find(kNotifierFixedEvents.begin(), kNotifierFixedEvents.end(), e);
        if (it != kNotifierFixedEvents.end())
            scan.fixed[static_cast<std::size_t>(it - kNotifierFixedEvents.begin())] = effective;
    }
    return scan;
}

bool notifierCadenceFits(const NotifierSettings& settings)
{
    // The writer's own judgement, on a file with no events: they do not bear on the cadence.
    const core::FrameBytes file = notifierFile(settings, {}, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    return !file.failedFields().contains(QStringLiteral("TimeoutPollCadence"));
}

core::FrameBytes notifierFile(const NotifierSettings& n, const std::vector<NotifierEventRow>& rows, const QDateTime& when)
{
    // A check value of 1 or 2 both count as bit-coded.
    const NotifierEventScan scan = scanNotifierEvents(n.stsBitCoded != 0, rows);
    core::FrameBytes out =
        modbusFrame(n.side, notifierId3000Params(), notifierFileFrame(), QStringLiteral("NotifierID3000"), when);

    out.byte(QStringLiteral("AuxActReq"), n.auxAct);
    out.byte(QStringLiteral("Panel"), fieldNumber(n.panel));
    out.byte(QStringLiteral("Protocolo"), n.protocolo);
    writePanelLine(out, kSection, notifierBaudItems(), n.baudios, n.bits, n.parityIndex);
    writeChoice(out, storedField(kSection, QStringLiteral("Paridad")), n.parityIndex); // the gateway reads it twice
    writeTime(out, QStringLiteral("TimeoutPolling"), n.timeoutPolling, core::TimeField::Int16, TimeText::IsZero);
    // The cadence counts interframe periods of the value the file carries.
    const QString interframeKey = QStringLiteral("TimeoutInterframe");
    const QString cadenceKey = QStringLiteral("TimeoutPollCadence");
    const std::int64_t interframe = fieldNumber(n.timeoutInterframe);
    // Failed fields counted before and after the interframe write tell whether it was taken; when
    // it failed, written is 0 and the cadence has no period to count in.
    const qsizetype before = out.failedFields().size();
    writeTime(out, interframeKey, n.timeoutInterframe, core::TimeField::Int16, TimeText::IsZero);
    const std::int64_t written = out.failedFields().size() == before ? interframe : 0;
    // The cadence is in seconds and the interframe in ms, hence the factor 1000; e.g. 10 s over
    // 500 ms gives 10000 / 500 = 20 periods, and over 300 ms the division truncates 33.3 to 33.
    const std::int64_t cadence = core::roundHalfEven(core::leadingNumber(n.timeoutPollCadence) * 1000.0);
    // The largest count the Int16 time field can hold.
    const std::int64_t countMax = core::timeShape(core::TimeField::Int16).storedMax;
    if (written == 0) {
        // No period to count in: the interframe time is what to mend, not the hidden cadence.
        out.fail({interframeKey, core::FieldFault::OutOfRange, 1, countMax, n.timeoutInterframe}, 2);
    } else if (const std::int64_t periods = cadence / written; periods >= 0 && periods <= countMax) {
        out.time(cadenceKey, periods, core::TimeField::Int16);
    } else {
        // The count is judged as written. Within the form's ranges a count of a cadence that is not
        // negative fits: what lies outside them is what to mend.
        const bool interframeOut = written < kNotifierInterframeRange.first || written > kNotifierInterframeRange.second;
        // A negative cadence is always blamed on the cadence itself; otherwise an interframe
        // outside 100..10000 ms is blamed first, e.g. 50 ms, since it lies below 100.
        if (interframeOut && cadence >= 0)
            out.fail({interframeKey, core::FieldFault::OutOfRange, kNotifierInterframeRange.first,
                      kNotifierInterframeRange.second, n.timeoutInterframe},
                     0);
        else
            out.fail({cadenceKey, core::FieldFault::OutOfRange, 0, countMax * written / 1000, n.timeoutPollCadence}, 0);
        // Two zero bytes stand where the count would be, so the fields after it keep their
        // offsets.
        out.fill(2, '\0');
    }
    out.byte(QStringLiteral("StsBitCoded"), n.stsBitCoded);
    out.byte(QStringLiteral("ResetBitAlarmWhenEventEndAlarm"), n.resetBitAlarm);
    out.byte(QStringLiteral("Zone3Digits"), n.zone3Digits);
    out.byte(QStringLiteral("ChangeBitOrder"), n.changeBitOrder);
    out.byte(QStringLiteral("CMDtoSector"), n.cmdToSector);
    // The count of listed pairs, then each pair as an event byte and a value byte, then the five
    // fixed values; the pairs are the 2n in the file's length.
    out.int16(QStringLiteral("Events"), static_cast<std::int64_t>(scan.list.size()));
    for (const auto& [event, value] : scan.list) {
        out.byte(QStringLiteral("Event"), event);
        out.byte(QStringLiteral("ModBus value"), value);
    }
    for (std::size_t i = 0; i < scan.fixed.size(); ++i)
        out.byte(QStringLiteral("Event %1").arg(kNotifierFixedEvents[i]), scan.fixed[i]);
    return out;
}

std::optional<GridFault> validateEvents(const core::GridModel& grid, const QString& a82)
{
    const auto range = [&](int row, int col, std::int64_t v) {
        // The message is the column's title, the number that failed and a82, pointing at the cell
        // that failed.
        return GridFault{grid.text(0, col) + QLatin1Char(':') + QString::number(v) + QLatin1Char(' ') + a82, row, col};
    };
    int count = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        // Values may be 0..255 here, though the writer lists only 0..254; a 255 passes and acts
        // through the fixed events.
        const std::int64_t v = cell(grid.text(r, 0));
        if (v < 0 || v > 255)
            return range(r, 0, v);
        const std::int64_t e = cell(grid.text(r, 1));
        // Events above 127 are refused, tighter than the writer's 0..255 byte check.
        if (e < 0 || e > 127)
            return range(r, 1, e);
        // Counted before the comparison, so the 43rd data row is the one reported, in column 1.
        if (++count > kMaxNotifierEvents) {
            return GridFault{QStringLiteral("Too much events defined:%1. Max:%2").arg(count).arg(kMaxNotifierEvents), r, 1};
        }
    }
    return std::nullopt;
}

} // namespace orv::gw::notifier
