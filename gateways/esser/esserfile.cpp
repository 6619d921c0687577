#include "gateways/esser/esserfile.h"

#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/registermap.h"
#include "core/text.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/esser/essersettings.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orv::gw::esser {

namespace {

std::int64_t whole(const QString& text)
{
    return core::roundHalfEven(core::leadingNumber(text));
}

struct Punto {
    std::int64_t addMB;
    std::int64_t id;
};

// The address table's kind and write flag of status row types 1..6.
constexpr int kStatusKind[kEsserStatusRows + 1] = {0, 3, 3, 3, 3, 1, 2};

} // namespace

const core::FrameVariant& esserFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame = core::frameRow(kEsser, core::standardHeader(), {I::blanks(64)},
        core::classicBlock(), {I::int32("EsserTimeout"), I::mode(), I::blanks(2)}, 201);
    return frame;
}

std::int64_t idPunto(double dzc, double zona, double detector)
{
    return core::roundHalfEven(dzc * 16777216.0 + zona * 256.0 + detector);
}

EsserImage esserFile(const EsserSettings& s, const core::GridModel& grid, const QDateTime& when)
{
    EsserImage image;
    core::FrameBytes& out = image.content;
    core::RegisterMap tabla(kEsserMaxAddress);
    std::array<std::int64_t, kEsserStatusRows + 1> especial;
    especial.fill(-1);
    std::vector<Punto> puntos;
    bool fueraDeTabla = false;
    const auto empaqueta = [&](std::int64_t addMB, int kind, bool writable, int index) {
        if (!tabla.contains(static_cast<int>(std::clamp<std::int64_t>(addMB, 0, kEsserMaxAddress + 1)))) {
            fueraDeTabla = true;
            return false;
        }
        tabla.set(static_cast<int>(addMB), core::EmpaquetaRegistro(kind, writable, index));
        return true;
    };
    for (int r = 1; r < grid.Rows(); ++r) {
        if (core::leadingNumber(grid.text(r, kEsserColActiva)) == 0)
            continue;
        const std::int64_t tipo = whole(grid.text(r, kEsserColTipo));
        const std::int64_t addMB = whole(grid.text(r, kEsserColAddMB));
        if (tipo == 0) {
            puntos.push_back({addMB, idPunto(core::leadingNumber(grid.text(r, kEsserColDzc)),
                                             core::leadingNumber(grid.text(r, kEsserColZona)),
                                             core::leadingNumber(grid.text(r, kEsserColDetector)))});
        } else if (tipo >= 1 && tipo <= kEsserStatusRows) {
            // The last active row of a type gives the address the header holds.
            if (empaqueta(addMB, kStatusKind[tipo], tipo >= 5, 0))
                especial[static_cast<std::size_t>(tipo)] = addMB;
        }
    }
    if (puntos.empty()) {
        image.sinPuntos = true;
        return image;
    }
    // Points of one identifier keep their table order.
    std::stable_sort(puntos.begin(), puntos.end(), [](const Punto& a, const Punto& b) { return a.id < b.id; });
    // Points are packed after the status rows: a point takes over a status row's address.
    for (std::size_t k = 0; k < puntos.size(); ++k)
        empaqueta(puntos[k].addMB, 0, true, static_cast<int>(k));

    core::FrameValues values;
    values.modbus = blockValues(s.side, esserParams());
    values.numbers.insert(QStringLiteral("EsserTimeout"), std::max<std::int64_t>(0, values.modbus.keepAlive));
    core::writeFrame(out, esserFileFrame(), QStringLiteral("Esser"), when, values);

    out.fill(31, '\0');
    out.byte(QStringLiteral("RS485"), s.rs485);
    out.int32(QStringLiteral("Baudios"), whole(esserBauds().value(s.baudios)));
    out.byte(QStringLiteral("Bits"), s.bits);
    out.byte(QStringLiteral("Paridad"), s.paridad);
    out.int16(QStringLiteral("TimeoutError"), whole(s.timeoutError));
    out.int16(QStringLiteral("TimeoutStatus"), whole(s.timeoutStatus));
    out.fill(12, ' ');
    // The header lists types 1, 2, 4 and 3, in that order.
    for (const int tipo : {1, 2, 4, 3})
        out.int16(QStringLiteral("AddMB"), especial[static_cast<std::size_t>(tipo)]);
    for (std::size_t i = 0; i < s.codes.size(); ++i)
        out.byte(esserCodeKey(static_cast<int>(i)), s.codes[i] ? 1 : 0);
    out.byte(QString(), 0);
    out.int16(QStringLiteral("NPuntos"), static_cast<std::int64_t>(puntos.size()));
    for (const Punto& p : puntos) {
        out.int16(QStringLiteral("AddMB"), p.addMB);
        out.int32(QStringLiteral("IdPunto"), p.id);
    }
    image.senales = static_cast<int>(puntos.size())
        + static_cast<int>(std::count_if(especial.begin() + 1, especial.end(), [](std::int64_t a) { return a != -1; }));
    out.int16(QStringLiteral("NSenyales"), image.senales);
    for (const core::RegisterMap::Cell& cell : tabla.used()) {
        out.int16(QStringLiteral("AddMB"), cell.registro - 1);
        out.uint16(QStringLiteral("AddMB"), cell.value);
    }
    if (fueraDeTabla)
        out.fail(QStringLiteral("AddMB"), 0);
    return image;
}

} // namespace orv::gw::esser
