/*
 * Builds the EDP gateway file from the settings and the point table, and hands it to the shared
 * file writer. edpFile reads the grid rows once. Rows of type 1 and 2 give the two status
 * registers, and each active type-0 row gives one record, with pointCode packing its numbers and
 * accessKind giving its access bits. The records are sorted by code and written after the fixed
 * fields. edpImage reads the hidden keys before building, and writeEdpFile writes nothing when the
 * image has no point records.
 */
#include "gateways/edp/edpfile.h"

#include "core/frame.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/edp/edpvocabulary.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace orv::gw::edp {

namespace {

// Every number read from a point row passes through here, so the code, the register and the access
// bits all see the same rounded value.
std::int64_t whole(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

// One point record as the file takes it: the zero-based register, the packed code that also serves
// as the sort key, and the access byte.
struct Record {
    std::int64_t registerNo;
    std::optional<std::int64_t> codeValue; // none: the row makes no code
    int accessCode;
};

// Bit 3 marks a point the gateway may write to, bits 0 and 1 a panel point and a loop.
int accessKind(std::int64_t type, std::int64_t es)
{
    // Example: a panel point with es 0 gives 1 and with any other es gives 9. A loop gives 10,
    // which is bit 3 and bit 1. Types 3 to 5 give 8, and any other type gives 0.
    switch (type) {
    case 1: return es == 0 ? 1 : 9;
    case 2: return 10;
    case 3:
    case 4:
    case 5: return 8;
    default: return 0;
    }
}

} // namespace

const core::FrameVariant& edpFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame =
        core::frameRow(kEdp, core::standardHeader(), {I::blanks(64)}, core::newerBlock(), {I::blanks(7)}, 201);
    return frame;
}

std::optional<std::int64_t> pointCode(const EdpRow& row)
{
    const std::int64_t type = whole(row[kColEdpType]);
    const std::int64_t panel = whole(row[kColPanel]);
    std::int64_t zoneNo = whole(row[kColZone]);
    std::int64_t low = whole(row[kColDetector]);
    if (type == 2) {
        // A loop's number is written as it reads in hexadecimal: loop 111 is 0x111.
        bool ok = false;
        zoneNo = QString::number(zoneNo).toLongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
    }
    // A panel point's low byte comes from the signal column, read as an index into kPanelSignals.
    // An index outside that table gives no code.
    if (type == 1) {
        const std::int64_t s = whole(row[kColSignal]);
        if (s < 0 || s >= static_cast<std::int64_t>(kPanelSignals.size()))
            return std::nullopt;
        low = kPanelSignals[static_cast<std::size_t>(s)].code;
    }
    // A value out of range yields no code rather than being clipped.
    if (type < 1 || type > 5 || panel < 0 || panel > 63 || zoneNo < 0 || zoneNo > 0x3FFF || low < 0 || low > 255)
        return std::nullopt;
    // The fields sit in separate bit ranges: low in bits 0-7, type in 8-10, panel in 11-16 and
    // zone from 17 up. Example: type 3, panel 2, zone 5, detector 7 gives 655360 + 4096 + 768 + 7
    // = 660231.
    return zoneNo * 131072 + panel * 2048 + type * 256 + low;
}

EdpImage edpFile(const EdpSettings& e, const core::GridModel& grid, const QDateTime& when)
{
    EdpImage image;
    // Stays -1 when no active row names the register, and -1 is then what the status field
    // receives.
    std::int64_t errorCom = -1;
    std::int64_t generalAlarm = -1;
    std::vector<Record> records;
    QSet<std::int64_t> panels;
    for (int r = core::GridModel::FixedRows; r < grid.Rows(); ++r) {
        EdpRow row;
        for (int c = 0; c < kColumnCount && c < grid.Cols(); ++c)
            row[static_cast<std::size_t>(c)] = grid.text(r, c);
        // A row whose active cell reads as 0 is skipped whatever its type, so it gives neither a
        // status register nor a point.
        if (core::leadingNumber(row[kColActive]) == 0)
            continue;
        // The grid holds one-based register numbers and the file takes them zero-based, so 40
        // becomes 39.
        const std::int64_t registerNo = whole(row[kColAddMB]) - 1;
        // With several rows of type 1 or 2, the last such row wins.
        switch (whole(row[kColType])) {
        case 1: errorCom = registerNo; break;
        case 2: generalAlarm = registerNo; break;
        case 0: {
            // A point whose numbers make no code is still kept. It counts as a point and is
            // written with a failed code field.
            records.push_back({registerNo, pointCode(row), accessKind(whole(row[kColEdpType]), whole(row[kColES]))});
            panels.insert(whole(row[kColPanel]));
            break;
        }
        default: break;
        }
    }
    // The counts include points without a code. Those points sort as -1 and so come before every
    // coded point.
    image.pointCount = static_cast<int>(records.size());
    image.panels = static_cast<int>(panels.size());
    // Equal codes keep the order of their rows.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.codeValue.value_or(-1) < b.codeValue.value_or(-1); });

    // Everything after the shared Modbus frame is appended in sequence, so the order of the writes
    // below is the file layout.
    image.content = modbusFrame(e.side, edpModbusParams(), edpFileFrame(), QStringLiteral("EDP"), when);
    core::FrameBytes& out = image.content;
    // The panel line's lists share their keys with the Modbus side's: named by their section.
    writeChoice(out, storedField(QStringLiteral("EDP"), QStringLiteral("RS485")), e.rs485);
    // An index outside the baud list writes a 4-byte field marked NotValid instead of a rate.
    if (e.baudios >= 0 && e.baudios < edpBauds().size())
        out.int32(storedField(QStringLiteral("EDP"), QStringLiteral("Baudios")), edpBauds()[e.baudios].toInt());
    else
        out.fail(storedField(QStringLiteral("EDP"), QStringLiteral("Baudios")), 4, core::FieldFault::NotValid);
    out.fill(2, '\0');
    // Seconds as the gateway counts them, in milliseconds.
    writeTime(out, QStringLiteral("TimeoutError"), e.timeoutError, core::TimeField::Int32, TimeText::IsZero, 1000);
    // The field keeps a text without a number, which the gateway reads as 0.
    writeTime(out, QStringLiteral("TxDelay"), e.txDelay, core::TimeField::Int16, TimeText::IsZero);
    out.int16(QStringLiteral("ErrorComunicacion"), errorCom);
    out.int16(QStringLiteral("AlarmGen"), generalAlarm);
    out.byte(QStringLiteral("Bitmap"), e.bitmap ? 1 : 0);
    out.byte(QStringLiteral("MaxRepsEDP"), e.maxRepsEdp);
    out.byte(QStringLiteral("Coil"), e.coilMask);
    out.byte(QStringLiteral("DisableFromZtoD"), e.disableFromZtoD ? 1 : 0);
    out.byte(QStringLiteral("DisableFromDtoZ"), e.disableFromDtoZ ? 1 : 0);
    writeTime(out, QStringLiteral("ResynchTime"), e.resynchTime, core::TimeField::Int32, TimeText::IsZero, 1000);
    // A negative request time would ask the panel without pause: none is written instead.
    out.time(QStringLiteral("ENETReqTime"), std::clamp(e.enetReqTime, 0, 32) * std::int64_t{1000}, core::TimeField::Int16, 1000);
    out.fill(20, ' ');
    const std::array<std::uint8_t, 8> table = priorityTable(e.priorities);
    out.raw(QByteArray(reinterpret_cast<const char*>(table.data()), static_cast<qsizetype>(table.size())));
    // The count field never holds 0. An image with no records is still refused by writeEdpFile.
    out.int16(QStringLiteral("NPuntos"), std::max<std::int64_t>(1, image.pointCount));
    // Each record is the register, a 4-byte code field and the access byte, in sorted code order.
    for (const Record& rec : records) {
        out.int16(QStringLiteral("AddMB"), rec.registerNo);
        if (rec.codeValue)
            out.int32(QStringLiteral("EDP type"), *rec.codeValue);
        else
            out.fail(QStringLiteral("EDP type"), 4);
        out.byte(QStringLiteral("E/S"), rec.accessCode);
    }
    return image;
}

EdpImage edpImage(core::Services& services, EdpSettings settings, const core::GridModel& grid)
{
    // The hidden keys are read into this by-value copy, so the caller's settings stay untouched.
    settings.readHiddenKeys(services.settings);
    return edpFile(settings, grid, services.clock.now());
}

void writeEdpFile(core::Services& services, const EdpImage& image, const core::FieldNamer& describe)
{
    // Without a point record the user sees only the notice, and no file is written.
    if (image.pointCount == 0) {
        services.dialogs.notice(services.Traduce(QStringLiteral("NPuntosConfigurados>0")), 2);
        return;
    }
    core::FileSummary summary;
    summary.lead = services.Traduce(QStringLiteral("Puntos")) + QString::number(image.pointCount) + QStringLiteral(", Panels:")
                   + QString::number(image.panels) + QLatin1Char('\r');
    core::GeneraFicheroQuenderlin(services, QStringLiteral("EDP"), image.content, summary, describe);
}

void GeneraFicheroEdp(core::Services& services, EdpSettings settings, const core::GridModel& grid,
                      const core::FieldNamer& describe)
{
    writeEdpFile(services, edpImage(services, std::move(settings), grid), describe);
}

} // namespace orv::gw::edp
