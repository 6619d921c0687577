#include "gateways/knx/knxcheck.h"

#include "core/gridmodel.h"
#include "core/language.h"
#include "gateways/knx/knxaddress.h"
#include "gateways/knx/knxtable.h"

#include <QHash>
#include <QSet>

namespace orv::gw::knx {

namespace {

using core::LangKey;

constexpr int kIconoAlerta = 3;

KnxFault fault(int row, int col, QString text)
{
    return {{{std::move(text), kIconoAlerta}}, row, col};
}

KnxFault fault(int row, int col, const KnxMessages& messages, const core::Language& language)
{
    KnxFault f{{}, row, col};
    for (const KnxMessage& m : messages)
        f.messages.push_back({m.shown(language), kIconoAddress});
    return f;
}

// What the first register of a point holds, by Modbus address.
enum RegisterUse { kPoint = 0, kSecondOf32 = 1, kBits = 2 };

qint64 bitKey(int address, int bit)
{
    return (static_cast<qint64>(address) << 32) | static_cast<quint32>(bit);
}

} // namespace

std::optional<KnxFault> ValidaGruposEIB(KnxTable& table)
{
    core::GridModel& grid = table.grid();
    const core::Language& language = table.language();
    const auto tr = [&](core::LangKey key) { return language.Traduce(QString::fromLatin1(key.key)); };
    const bool ampliado = table.firmware().grupoAmpliado;
    QSet<int> grupos;
    QSet<int> actualizados;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!table.activa(r) || table.numero(r, kColTipo) == kTipoErrorCom)
            continue;
        const QString g = table.texto(r, kColGrupo);
        const QString lista = table.texto(r, kColEscucha);
        const QString fr = table.texto(r, kColR);
        const QString fw = table.texto(r, kColW);
        const QString ft = table.texto(r, kColT);
        const QString fu = table.texto(r, kColU);

        std::optional<KnxFault> found;
        const auto check = [&]() -> std::optional<KnxFault> {
            if (g.isEmpty() && (!fr.isEmpty() || !ft.isEmpty() || fu == QLatin1String("U")))
                return fault(r, kColGrupo, tr(LangKey("EIB1")));
            if (fr.isEmpty() && fw.isEmpty() && ft.isEmpty() && fu.isEmpty())
                return fault(r, kColGrupo, tr(LangKey("EIB2")));
            if (fw.isEmpty() && !fu.isEmpty())
                return fault(r, kColGrupo, tr(LangKey("EIB3")));
            const KnxAddress grupo = TextoAGrupoEIB(g, ampliado);
            if (!grupo.accepted())
                return fault(r, kColGrupo, grupo.refusal, language);
            const int v = grupo.value;
            if (v != 0) {
                if (grupos.contains(v))
                    return fault(r, kColGrupo, tr(LangKey("Grupo")) + QStringLiteral("EIB: ") + g + tr(LangKey("Repetido")));
                grupos.insert(v);
            }
            if (!lista.isEmpty()) {
                const KnxListCheck escucha = ValidaListaGrupos(lista, v, ampliado);
                if (escucha.code != KnxListCheck::Accepted)
                    return fault(r, kColEscucha, escucha.messages, language);
                if (fw.isEmpty())
                    return fault(r, kColEscucha, tr(LangKey("EIB4")));
            } else if (v == 0) {
                return fault(r, kColEscucha, tr(LangKey("EIB5")));
            } else if (fu == QLatin1String("U2")) {
                return fault(r, kColEscucha, tr(LangKey("EIB6")));
            }
            if (!fu.isEmpty()) {
                const bool propio = fu == QLatin1String("U");
                QString resto = lista;
                const int actualiza = propio ? v : ExtraeGrupoLista(resto);
                if (actualizados.contains(actualiza))
                    return fault(r, propio ? kColGrupo : kColEscucha, tr(LangKey("EIB7")));
                actualizados.insert(actualiza);
            }
            const int eis = table.numero(r, kColEIS);
            const KnxEis* tipo = knxEis(eis);
            if (!tipo || !tipo->accepted)
                return fault(r, kColEIS, QStringLiteral("EIS: ") + QString::number(eis) + tr(LangKey("EIB8")));
            return std::nullopt;
        };
        found = check();
        if (found) {
            if (!grid.isRowVisible(r))
                grid.setRowHeight(r, grid.rowHeight(0));
            return found;
        }
    }
    return std::nullopt;
}

std::optional<KnxFault> ValidaDatos(KnxTable& table)
{
    if (auto f = ValidaGruposEIB(table))
        return f;

    core::GridModel& grid = table.grid();
    const core::Language& language = table.language();
    const auto tr = [&](core::LangKey key) { return language.Traduce(QString::fromLatin1(key.key)); };
    const auto header = [&](int col) { return grid.text(0, col); };
    const int maxAddMB = table.maxAddMB();
    const int maxPuntos = table.capacity().maxPuntos;
    const auto rangeFault = [&](int r, int address) {
        return fault(r, kColAddMB, header(kColAddMB) + QLatin1Char(':') + QString::number(address) + QStringLiteral("  ")
                                       + tr(LangKey("A82")) + QStringLiteral(". 1..") + QString::number(maxAddMB));
    };

    QHash<int, int> registros; // address -> RegisterUse
    QSet<qint64> bits;         // (address, bit number) of format-4 points
    int puntos = 0;
    const auto check = [&](int r) -> std::optional<KnxFault> {
        table.UpdateRow(r);
        const int a = table.numero(r, kColAddMB);
        if (a > maxAddMB || a < 1)
            return rangeFault(r, a);
        const QString addMB = header(kColAddMB) + QLatin1Char(':') + QString::number(a);

        const int formato = table.numero(r, kColFormato);
        const bool esBits = formato == kFormatoBits;
        const QString bitTexto = table.texto(r, kColBit);
        const int bit = table.numero(r, kColBit);
        // Bits are told apart by their number ("1", "01" and "1.0" are one bit); an empty Bit
        // cell is no bit and is refused below.
        const auto bitRepetido = [&] { return !bitTexto.isEmpty() && bits.contains(bitKey(a, bit)); };
        const auto anotaBit = [&] {
            if (!bitTexto.isEmpty())
                bits.insert(bitKey(a, bit));
        };
        const auto it = registros.constFind(a);
        if (it != registros.constEnd()) {
            if (*it == kSecondOf32)
                return fault(r, kColAddMB, addMB + QLatin1Char(' ') + tr(LangKey("A78")));
            if (*it == kPoint || !esBits)
                return fault(r, kColAddMB, addMB + tr(LangKey("repetida")));
            if (bitRepetido())
                return fault(r, kColAddMB, addMB + QLatin1Char('b') + bitTexto + QStringLiteral(", bit duplicated"));
            anotaBit();
        } else {
            registros.insert(a, esBits ? kBits : kPoint);
            if (esBits)
                anotaBit();
        }

        ++puntos;
        const KnxFormat* format = knxFormat(formato);
        if (!format)
            return fault(r, kColFormato, header(kColFormato) + QLatin1Char(':') + table.texto(r, kColFormato)
                                             + QLatin1Char(' ') + tr(LangKey("novalido")));
        if (format->registers == 2) {
            ++puntos;
            // The second register must lie within the map as the first does.
            if (a + 1 > maxAddMB)
                return rangeFault(r, a + 1);
            if (registros.contains(a + 1))
                return fault(r, kColAddMB, addMB + QLatin1Char(' ') + tr(LangKey("A79")));
            registros.insert(a + 1, kSecondOf32);
        }
        if (puntos > maxPuntos)
            return fault(r, kColAddMB, tr(LangKey("A46")) + QLatin1Char(' ') + QString::number(puntos) + QStringLiteral("  ")
                                           + QStringLiteral(" Max.") + QString::number(maxPuntos));
        const KnxEis* eis = knxEis(table.numero(r, kColEIS));
        if (eis && eis->wide && formato <= 3)
            return fault(r, kColEIS, tr(LangKey("A135")));
        if (esBits) {
            if (table.firmware().index == 0)
                return fault(r, kColFormato, QStringLiteral("Format 4 not valid for firmware V.41.0.x"));
            if (bitTexto.isEmpty())
                return fault(r, kColBit, header(kColBit) + QStringLiteral(": ")
                                             + QStringLiteral("A bit whithin the Modbus word must be specified"));
            if (bit < 0 || bit > 15)
                return fault(r, kColBit, header(kColBit) + QStringLiteral(": ")
                                             + QStringLiteral("Must be a value between 0 and 15"));
        }
        return std::nullopt;
    };

    core::GridModel::Batch batch(grid);
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!table.activa(r))
            continue;
        if (auto f = check(r)) {
            f->messages.front().text =
                tr(LangKey("Senyales")) + QStringLiteral(".") + QLatin1Char('\r') + f->messages.front().text;
            return f;
        }
    }
    return std::nullopt;
}

} // namespace orv::gw::knx
