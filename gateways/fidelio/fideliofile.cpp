#include "gateways/fidelio/fideliofile.h"

#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/modbusside.h"
#include "gateways/fidelio/fideliosettings.h"
#include "gateways/fidelio/fideliopoints.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace orv::gw::fidelio {

namespace {

const QString kTypeName = QStringLiteral("Fidelio");

std::int64_t whole(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

} // namespace

const core::FrameVariant& fidelioFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame = core::frameRow(kFidelio, core::standardHeader(), {I::blanks(64)},
        core::classicBlock(), {I::nuls(1), I::keepAlive(), I::mode(), I::blanks(5)}, 205);
    return frame;
}

FicheroFidelio fidelioFile(const FidelioSettings& s, const FidelioTimeouts& t, int maxRegistros,
                           const core::GridModel& grid, const QDateTime& when)
{
    FicheroFidelio result;
    std::int64_t errorCom = -1;
    std::vector<core::ParOrden> habitaciones; // grid row, room
    for (int r = 1; r < grid.Rows(); ++r) {
        if (core::leadingNumber(grid.text(r, kColActiva)) == 0)
            continue;
        if (whole(grid.text(r, kColTipo)) == kTipoErrorCom) {
            errorCom = whole(grid.text(r, kColAddMB)) - 1; // a later active error row replaces it
            continue;
        }
        // A room beyond 32 bits sorts at the end of the range; its record fails below.
        const std::int64_t room = whole(grid.text(r, kColRoom));
        habitaciones.push_back({r, static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                       room, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max()))});
    }
    core::OrdenaPares(habitaciones);
    result.puntos = static_cast<int>(habitaciones.size());
    result.registros = result.puntos + (errorCom >= 0 ? 1 : 0);
    if (result.registros > maxRegistros) {
        result.resultado = FicheroFidelio::DemasiadosRegistros;
        return result;
    }
    if (result.puntos == 0) {
        result.resultado = FicheroFidelio::SinPuntos;
        return result;
    }

    core::FrameBytes& out = result.content;
    out = modbusFrame(s.side, fidelioModbusParams(), fidelioFileFrame(), kTypeName, when);
    out.int16(QStringLiteral("TmoutWaitInit_sec"), t.waitInit);
    out.int16(QStringLiteral("TmoutConnectTCP_sec"), t.connectTcp);
    out.int16(QStringLiteral("TmoutResponse_sec"), t.response);
    out.int16(QStringLiteral("TmoutCheckActive_sec"), fieldNumber(s.checkInterval));
    out.fill(6, '\0');
    out.text16(s.pmsIp);
    out.int32(QStringLiteral("PMS Port"), fieldNumber(s.pmsPort));
    out.int16(QStringLiteral("ErrorCom"), errorCom);
    out.fill(8, '\0');
    out.int16(QStringLiteral("Puntos"), result.puntos);
    for (const core::ParOrden& p : habitaciones) {
        out.int32(QStringLiteral("Room"), whole(grid.text(p.fila, kColRoom)));
        out.int16(QStringLiteral("AddMB"), whole(grid.text(p.fila, kColAddMB)) - 1);
    }
    return result;
}

std::optional<core::GeneratedFile> generateFidelioFile(core::Services& services, const FidelioSettings& settings,
                                                       int maxRegistros, const core::GridModel& grid)
{
    const FicheroFidelio f =
        fidelioFile(settings, fidelioTimeouts(services.settings), maxRegistros, grid, services.clock.now());
    switch (f.resultado) {
    case FicheroFidelio::Listo:
        break;
    case FicheroFidelio::DemasiadosRegistros:
        services.dialogs.notice(services.Traduce(QStringLiteral("A46")) + QLatin1Char(' ')
                                + QString::number(f.registros) + QStringLiteral(" Max.")
                                + QString::number(maxRegistros), 3);
        return std::nullopt;
    case FicheroFidelio::SinPuntos:
        services.dialogs.notice(services.Traduce(QStringLiteral("NoEncontradoSenyales")), 3);
        return std::nullopt;
    }
    const core::GeneratedFile file = core::writeGatewayFile(services, services.project.PathProyecto, kTypeName, f.content);
    core::FileSummary summary;
    summary.lead = services.Traduce(QStringLiteral("Puntos")) + QString::number(f.puntos) + QStringLiteral(" Regs.ModBus:")
        + QString::number(f.registros);
    summary.lengthKey = QStringLiteral("BytesFichero");
    core::reportGatewayFile(services, file, summary);
    return file;
}

} // namespace orv::gw::fidelio
