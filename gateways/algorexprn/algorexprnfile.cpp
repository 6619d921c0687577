#include "gateways/algorexprn/algorexprnfile.h"

#include "core/ansi.h"
#include "core/charset.h"
#include "core/frame.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/algorexprn/algorexprnpoints.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace orv::gw::algorexprn {

namespace {

constexpr qsizetype kTextBytes = 38;

std::int32_t clampInt32(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A cell's number within 32 bits: a larger one fits no field of the file either, and the sums
// made of it (the sort key, the register) stay exact.
std::int64_t numero(const QString& cell)
{
    return clampInt32(core::roundHalfEven(core::leadingNumber(cell)));
}

struct Grupo {
    std::int64_t area;
    int first; // index of its first point entry
    int last;
};

struct Entrada {
    std::int64_t clave;
    std::int64_t registro;
};

} // namespace

const core::FrameVariant& algorexprnFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame = core::frameRow(kAlgorexPrn, core::versionHeader("-V.1.1 "), {I::blanks(64)},
        core::classicBlock(), {I::mode(), I::blanks(6)}, 201);
    return frame;
}

QByteArray textoIdentificador(const QString& cell, int charSet)
{
    QByteArray bytes = core::toAnsi(cell);
    bytes.truncate(core::cutAtCharacter(charSet, bytes, kTextBytes - 1));
    if (charSet == 177 || charSet == 178)
        bytes = core::toAnsi(core::InvierteOrdenPalabras(core::fromAnsi(bytes)));
    bytes.append(kTextBytes - bytes.size(), '\0');
    return bytes;
}

AlgorexImage algorexPrnFile(const AlgorexPrnSettings& s, const core::GridModel& g, const core::GridModel& ids,
                            const QDateTime& when)
{
    AlgorexImage image;
    // The active rows by area, in grid order; the anchor of an area is its first active element
    // row, and the anchors keep their grid order. A special register takes its lowest active row.
    QHash<std::int64_t, std::vector<int>> rowsOfArea;
    std::vector<int> anchors;
    QHash<std::int64_t, bool> anchored;
    std::array<std::int64_t, 3> special{-1, -1, -1}; // dialler, power supply, battery
    for (int r = core::GridModel::FixedRows; r < g.Rows(); ++r) {
        if (core::leadingNumber(g.text(r, kColActiva)) == 0)
            continue;
        const std::int64_t tipo = numero(g.text(r, kColTipo));
        const std::int64_t area = numero(g.text(r, kColArea));
        rowsOfArea[area].push_back(r);
        if (tipo == 1 && !anchored.value(area)) {
            anchored.insert(area, true);
            anchors.push_back(r);
        }
        if (tipo >= 2 && tipo <= 4)
            special[static_cast<std::size_t>(tipo - 2)] = numero(g.text(r, kColAddMB)) - 1;
    }

    // One group per anchor: the anchor, then the rows of its area below it, sorted by their
    // panel address; equal keys keep their grid order.
    std::vector<Grupo> grupos;
    std::vector<Entrada> entradas;
    std::vector<int> filas;
    std::vector<std::int64_t> claves;
    std::vector<core::ParOrden> pares;
    for (const int anchor : anchors) {
        const std::int64_t area = numero(g.text(anchor, kColArea));
        filas.assign(1, anchor);
        for (const int r : rowsOfArea.constFind(area).value()) {
            if (r > anchor)
                filas.push_back(r);
        }
        claves.clear();
        pares.clear();
        for (const int r : filas) {
            claves.push_back((numero(g.text(r, kColSection)) * 1000 + numero(g.text(r, kColZona))) * 100
                             + numero(g.text(r, kColElemento)));
            pares.push_back({static_cast<std::int32_t>(claves.size() - 1), clampInt32(claves.back())});
        }
        core::OrdenaPares(pares);
        Grupo grupo{area, static_cast<int>(entradas.size()), 0};
        for (const core::ParOrden& p : pares) {
            const auto k = static_cast<std::size_t>(p.fila);
            entradas.push_back({claves[k], numero(g.text(filas[k], kColAddMB)) - 1});
        }
        grupo.last = static_cast<int>(entradas.size()) - 1;
        grupos.push_back(grupo);
    }
    image.puntos = static_cast<int>(entradas.size());
    image.areas = static_cast<int>(grupos.size());

    core::FrameBytes& out = image.content;
    core::FrameValues values;
    values.modbus = blockValues(s.side, algorexPrnModbusParams());
    core::writeFrame(out, algorexprnFileFrame(), algorexPrnTypeName(), when, values);

    if (s.baudios >= 0 && s.baudios < printerBauds().size())
        out.int32(QStringLiteral("Baudios"), printerBauds()[s.baudios].toInt());
    else
        out.fail(QStringLiteral("Baudios"), 4);
    out.byte(QStringLiteral("Bits"), s.bits);
    out.byte(QStringLiteral("Paridad"), s.paridad);
    out.byte(QString(), 0);
    out.int16(QStringLiteral("TimeoutErrCom_ms"), s.timeoutErrCom);
    out.int16(QString(), -1);
    out.fill(3, ' ');
    out.int16(QStringLiteral("NA"), image.areas);
    for (const Grupo& grupo : grupos) {
        out.byte(QStringLiteral("Area"), grupo.area);
        out.int16(QStringLiteral("NA"), grupo.first);
        out.int16(QStringLiteral("NA"), grupo.last);
    }
    out.int16(QStringLiteral("NP"), image.puntos);
    for (const Entrada& e : entradas) {
        out.int32(QStringLiteral("Section"), e.clave);
        out.int16(QStringLiteral("AddMB"), e.registro);
    }
    out.byte(QString(), '$');
    for (int row = 0; row < kCatStsRows; ++row)
        out.int16(catStsKey(row), s.values[static_cast<std::size_t>(row)]);
    out.int16(QString(), 0); // the Error category has one status
    out.int16(QString(), 0);
    for (const QString& c : s.statusChars)
        out.byte(QString(), c.isEmpty() ? 0 : static_cast<unsigned char>(core::toAnsi(QStringView(c).left(1)).at(0)));

    std::array<std::vector<int>, 3> tablas;
    for (int r = core::GridModel::FixedRows; r < ids.Rows(); ++r) {
        const std::int64_t tipo = numero(ids.text(r, kIdTipo));
        tablas[tipo == 1 ? 0 : tipo == 2 ? 1 : 2].push_back(r);
    }
    for (const std::vector<int>& tabla : tablas) {
        out.int16(QStringLiteral("Text Id"), static_cast<std::int64_t>(tabla.size()));
        for (const int r : tabla) {
            const std::int64_t status = numero(ids.text(r, kIdStatus)) - 1;
            out.byte(QString(), status >= 0 && status <= 255 ? status : 0);
            out.raw(textoIdentificador(ids.text(r, kIdText), s.charSet));
        }
    }
    out.int16(QStringLiteral("2-Dialer"), special[0]);
    out.int16(QStringLiteral("3-Pwr.Supply"), special[1]);
    out.int16(QStringLiteral("4-Battery"), special[2]);
    return image;
}

void GeneraFicheroAlgorex(core::Services& services, const AlgorexPrnSettings& settings, const core::GridModel& points,
                          const core::GridModel& ids)
{
    const AlgorexImage image = algorexPrnFile(settings, points, ids, services.clock.now());
    if (image.puntos == 0) {
        services.dialogs.notice(services.Traduce(QStringLiteral("NPuntosConfigurados>0")), 2);
        return;
    }
    core::FileSummary summary;
    summary.lead = services.Traduce(QStringLiteral("Puntos")) + QString::number(image.puntos) + QStringLiteral(". \r");
    core::GeneraFicheroQuenderlin(services, algorexPrnTypeName(), image.content, summary);
}

} // namespace orv::gw::algorexprn
