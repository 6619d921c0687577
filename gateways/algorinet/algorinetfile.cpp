#include "gateways/algorinet/algorinetfile.h"

#include "core/frame.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/algorinet/algorinetpoints.h"

#include <QByteArray>
#include <algorithm>
#include <map>
#include <vector>

namespace orv::gw::algorinet {

namespace {

constexpr int kBloque = 255;
constexpr char kSinUso = static_cast<char>(254);

struct Entrada {
    std::int64_t clave;
    std::int64_t zona;
    std::int64_t elemento; // -1: a type the file has no element for
    std::int64_t registro;
};

QByteArray bloque(const core::GridModel& tabla, std::int64_t minimo, std::int64_t maximo, bool porValor)
{
    QByteArray b(kBloque, kSinUso);
    for (int r = 1; r < tabla.Rows(); ++r) {
        const std::int64_t valor = numeroDe(tabla.text(r, kColValor));
        const std::int64_t codigo = numeroDe(tabla.text(r, kColCodigo));
        if (valor < minimo || valor > maximo || codigo < 0 || codigo > 254)
            continue;
        // Events: the value shown for the event; commands: the command sent for the value.
        const std::int64_t at = porValor ? valor : codigo;
        b[static_cast<qsizetype>(at)] = static_cast<char>(porValor ? codigo : valor);
    }
    return b;
}

} // namespace

const core::FrameVariant& algorinetFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame = core::frameRow(kAlgorinet, core::standardHeader(), {I::blanks(64)},
        core::classicBlock(), {I::keepAlive(), I::mode(), I::blanks(2)}, 201);
    return frame;
}

AlgorinetImage algorinetFile(const AlgorinetSettings& s, const core::GridModel& puntos, const core::GridModel& eventos,
                             const core::GridModel& comandos, const QDateTime& when)
{
    // Panel to its entries in table order; the map keeps the panels ascending.
    std::map<std::int64_t, std::vector<Entrada>> paneles;
    for (int r = 1; r < puntos.Rows(); ++r) {
        const int tipo = tipoDe(puntos.text(r, kColTipo));
        if (numeroDe(puntos.text(r, kColActiva)) == 0 || tipo <= kFilasFijas)
            continue;
        const std::int64_t zona = numeroDe(puntos.text(r, kColZona));
        const std::int64_t numero = numeroDe(puntos.text(r, kColElemento));
        Entrada e{0, tipo >= 21 ? zona : 0, -1, numeroDe(puntos.text(r, kColAddMB)) - kFilasFijas - 1};
        if (tipo <= 20)
            e.elemento = kTiposPunto[static_cast<std::size_t>(tipo)].codigo;
        else if (tipo <= 22)
            e.elemento = numero;
        else if (tipo == 23)
            e.elemento = numero + 1024;
        e.clave = zona * 10000 + std::max<std::int64_t>(e.elemento, 0);
        paneles[numeroDe(puntos.text(r, kColCentral))].push_back(e);
    }

    AlgorinetImage image;
    core::FrameBytes& out = image.content;
    core::FrameValues values;
    values.modbus = blockValues(s.side, algorinetModbusParams());
    core::writeFrame(out, algorinetFileFrame(), QStringLiteral("Algorinet"), when, values);
    out.int16(QStringLiteral("TimeoutResponse_ms"), fieldNumber(s.timeoutResponse));
    out.int16(QStringLiteral("PollRate_ms"), fieldNumber(s.pollRate));
    out.byte(QStringLiteral("debounceCmd"), s.debounceCmd);
    out.byte(QStringLiteral("maxRetries"), s.maxRetries);
    out.byte(QStringLiteral("Panel number"), 0);
    out.fill(3, '\0');
    out.raw(bloque(eventos, 0, 255, false));
    out.raw(bloque(comandos, 1, 254, true));
    std::int64_t n = 0;
    for (const auto& [panel, entradas] : paneles)
        n += static_cast<std::int64_t>(entradas.size());
    image.puntos = static_cast<int>(n);
    out.int16(QStringLiteral("NPuntos"), n);
    for (auto& [panel, entradas] : paneles) {
        std::stable_sort(entradas.begin(), entradas.end(),
                         [](const Entrada& a, const Entrada& b) { return a.clave < b.clave; });
        for (const Entrada& e : entradas) {
            out.byte(QStringLiteral("Central"), panel);
            out.int16(QStringLiteral("Zone/Dev"), e.zona);
            if (e.elemento >= 0)
                out.int16(QStringLiteral("Elemento"), e.elemento);
            else
                out.fail(QStringLiteral("Tipo"), 2);
            out.int16(QStringLiteral("AddMB"), e.registro);
        }
    }
    return image;
}

void GeneraFicheroAlgorinet(core::Services& services, AlgorinetSettings settings, const core::GridModel& puntos,
                            const core::GridModel& eventos, const core::GridModel& comandos)
{
    settings.leeClavesOcultas(services.settings);
    const AlgorinetImage image = algorinetFile(settings, puntos, eventos, comandos, services.clock.now());
    if (image.puntos == 0) {
        services.dialogs.notice(services.Traduce(QStringLiteral("NPuntosConfigurados>0")), 2);
        return;
    }
    core::FileSummary summary;
    // The five fixed signals count as points.
    summary.lead = services.Traduce(QStringLiteral("Puntos")) + QString::number(image.puntos + kFilasFijas)
        + QStringLiteral(". \r");
    core::GeneraFicheroQuenderlin(services, QStringLiteral("Algorinet"), image.content, summary);
}

} // namespace orv::gw::algorinet
