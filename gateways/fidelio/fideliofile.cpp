/*
 * Turns the Fidelio point table and settings into the gateway file's bytes, then writes and
 * reports that file. fidelioFile walks the active grid rows, takes the communication-error row's
 * register and the rooms, sorts the rooms and checks the register count. Only then does it lay out
 * the frame, the time-outs, the PMS address and port, and one room and register pair per point.
 * fidelioImage supplies the time-outs and the current time from the services. writeFidelioFile
 * turns a refused image into a notice and a ready one into a file with a summary, and
 * generateFidelioFile chains the two.
 */
#include "gateways/fidelio/fideliofile.h"

#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/modbusside.h"
#include "gateways/fidelio/fideliosettings.h"
#include "gateways/fidelio/fideliopoints.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace orv::gw::fidelio {

namespace {

const QString kTypeName = QStringLiteral("Fidelio");

// Reads a cell as a whole number: its leading number passed through core::roundHalfEven.
std::int64_t whole(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

} // namespace

const core::FrameVariant& fidelioFileFrame()
{
    using I = core::FrameItem;
    // Built once on the first call and returned to every caller after that.
    static const core::FrameVariant frame =
        core::frameRow(kFidelio, core::standardHeader(), {I::blanks(64)}, core::classicBlock(),
                       {I::nuls(1), I::keepAlive(), I::mode(), I::blanks(5)}, 205);
    return frame;
}

QString roomField(int row)
{
    // For grid row 3 this gives "Room 3"; the form's field lookup matches the same text back to
    // row 3's room cell.
    return QStringLiteral("Room %1").arg(row);
}

FidelioImage fidelioFile(const FidelioSettings& s, const FidelioTimeouts& t, int maxRegisters, const core::GridModel& grid,
                         const QDateTime& when)
{
    FidelioImage result;
    // -1 stands for no active communication-error row and is written as is into ErrorCom.
    std::int64_t errorCom = -1;
    std::vector<core::OrderPair> rooms; // grid row, room
    // Row 0 is the header, so data starts at row 1; a row whose active cell reads 0 is left out.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (core::leadingNumber(grid.text(r, kColActive)) == 0)
            continue;
        if (whole(grid.text(r, kColType)) == kCommErrorType) {
            errorCom = whole(grid.text(r, kColAddMB)) - 1; // a later active error row replaces it
            continue;
        }
        // A room beyond 32 bits sorts at the end of the range; its record fails below.
        const std::int64_t room = whole(grid.text(r, kColRoom));
        rooms.push_back({r, static_cast<std::int32_t>(std::clamp<std::int64_t>(room, std::numeric_limits<std::int32_t>::min(),
                                                                               std::numeric_limits<std::int32_t>::max()))});
    }
    // Sorts the row and room pairs; the rooms are written to the file in this order.
    core::OrdenaPares(rooms);
    result.pointCount = static_cast<int>(rooms.size());
    // The error row takes a register of its own: three active rooms and an error row give 4, which
    // a limit of 3 refuses.
    result.regs = result.pointCount + (errorCom >= 0 ? 1 : 0);
    // The limit is checked before the empty case, so a lone error row with a limit of 0 reports
    // too many registers rather than no points.
    if (result.regs > maxRegisters) {
        result.outcome = FidelioImage::DemasiadosRegistros;
        return result;
    }
    if (result.pointCount == 0) {
        result.outcome = FidelioImage::NoPoints;
        return result;
    }

    core::FrameBytes& out = result.content;
    // Starts from the Modbus side's frame, built with the same parameters the form's panel uses,
    // stamped with the type name and the given time.
    out = modbusFrame(s.side, fidelioModbusParams(), fidelioFileFrame(), kTypeName, when);
    // The hidden time-outs come brought into their ranges.
    out.time(QStringLiteral("TmoutWaitInit_sec"), t.waitInit, core::TimeField::Int16);
    out.time(QStringLiteral("TmoutConnectTCP_sec"), t.connectTcp, core::TimeField::Int16);
    out.time(QStringLiteral("TmoutResponse_sec"), t.response, core::TimeField::Int16);
    // The field keeps a text without a number until it is left, which the gateway reads as 0; a
    // sign it would read as a long wait.
    writeTime(out, QStringLiteral("TmoutCheckActive_sec"), s.checkInterval, core::TimeField::Int16, TimeText::IsZero);
    out.fill(6, '\0');
    out.text16(s.pmsIp);
    writeCarried(out, QStringLiteral("PMS Port"), s.pmsPort, 4, kPortNumber);
    out.int16(QStringLiteral("ErrorCom"), errorCom);
    out.fill(8, '\0');
    out.int16(QStringLiteral("Puntos"), result.pointCount);
    for (const core::OrderPair& p : rooms) {
        // The room is read again from the cell without clamping, so an out-of-range value reaches
        // the int32 field named after its grid row.
        out.int32(roomField(p.gridRow), whole(grid.text(p.gridRow, kColRoom)));
        // The register goes in one lower than the cell, as ErrorCom does: a cell of 5 is stored as
        // 4.
        out.int16(QStringLiteral("AddMB"), whole(grid.text(p.gridRow, kColAddMB)) - 1);
    }
    return result;
}

FidelioImage fidelioImage(core::Services& services, const FidelioSettings& settings, int maxRegisters,
                          const core::GridModel& grid)
{
    // Takes the time-outs from the stored settings and the time from the services' clock.
    return fidelioFile(settings, fidelioTimeouts(services.settings), maxRegisters, grid, services.clock.now());
}

std::optional<core::GeneratedFile> writeFidelioFile(core::Services& services, const FidelioImage& f, int maxRegisters,
                                                    const core::FieldNamer& describe)
{
    // Only a Ready image goes on to be written; each refusal shows a notice and returns no file.
    switch (f.outcome) {
    case FidelioImage::Ready: break;
    case FidelioImage::DemasiadosRegistros:
        // The notice is the translated A46 text followed by the register count, " Max." and the
        // limit, e.g. "... 40 Max.32".
        services.dialogs.notice(services.Traduce(QStringLiteral("A46")) + QLatin1Char(' ') + QString::number(f.regs)
                                    + QStringLiteral(" Max.") + QString::number(maxRegisters),
                                3);
        return std::nullopt;
    case FidelioImage::NoPoints:
        services.dialogs.notice(services.Traduce(QStringLiteral("NoEncontradoSenyales")), 3);
        return std::nullopt;
    }
    const core::GeneratedFile file =
        core::writeGatewayFile(services, services.project.PathProyecto, kTypeName, f.content, describe);
    core::FileSummary summary;
    // With 3 rooms and an error row the lead reads as the translated Puntos text, 3, then "
    // Regs.ModBus:4".
    summary.lead = services.Traduce(QStringLiteral("Puntos")) + QString::number(f.pointCount) + QStringLiteral(" Regs.ModBus:")
                   + QString::number(f.regs);
    summary.lengthKey = QStringLiteral("BytesFichero");
    core::reportGatewayFile(services, file, summary);
    return file;
}

std::optional<core::GeneratedFile> generateFidelioFile(core::Services& services, const FidelioSettings& settings,
                                                       int maxRegisters, const core::GridModel& grid,
                                                       const core::FieldNamer& describe)
{
    // Builds the image and writes it in one call, with the same refusals as writeFidelioFile.
    return writeFidelioFile(services, fidelioImage(services, settings, maxRegisters, grid), maxRegisters, describe);
}

} // namespace orv::gw::fidelio
