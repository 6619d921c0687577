#include "gateways/knx/knxfile.h"

#include "core/frame.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/registermap.h"
#include "core/services.h"
#include "gateways/knx/knxaddress.h"
#include "gateways/knx/knxsettings.h"
#include "gateways/knx/knxtable.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace orv::gw::knx {

namespace {

using core::LangKey;

constexpr int kIconoAviso = 2;
constexpr int kIconoAlto = 3;

// One group address the gateway handles: found first as a row's own address (pass 1) or only
// in a listening list (pass 2).
struct Par {
    int fila;
    int valor;
    bool escucha;
};

// A listening address of a row, in the order found.
struct Escucha {
    int fila;
    int valor;
};

struct Registro {
    int grupo = 0;
    int registro = -1;
    int inicioEscucha = -1;
    int numEscucha = 0;
    int indicadores = 0;
    int eis = 0;
    int actualiza = 0;
    int bit = 0;
    std::vector<int> oyentes; // records of the rows that listen to this group
};

enum class Entrada { Fallo, Guardada, Ocupada };

// Stores a point's map entry. A call fails on an address outside the map or an entry that does
// not fit its 16 bits; a bit point on a register an earlier point holds stores nothing.
Entrada EmpaquetaRegistro(core::RegisterMap& map, int address, int format, int access, int index)
{
    if (!map.contains(address) || format < 0 || format > 15 || index < 0 || index > 0xFFF)
        return Entrada::Fallo;
    const std::int32_t value = core::EmpaquetaRegistro(format, access != 0, index);
    if (value > 0xFFFF)
        return Entrada::Fallo;
    if (format == kFormatoBits && map.at(address) != 0)
        return Entrada::Ocupada;
    map.set(address, value);
    return Entrada::Guardada;
}

class Generador {
public:
    Generador(const KnxSettings& settings, const KnxTable& table, KnxFileResult& out)
        : m_settings(settings), m_table(table), m_grid(table.grid()), m_out(out)
    {
    }

    void run(const QDateTime& when)
    {
        if (!recogeGrupos() || !construyeRegistros() || !recogeOyentes() || !construyeEscucha() || !construyeMapa())
            return;
        escribe(when);
    }

private:
    QString tr(LangKey key) const { return m_table.language().Traduce(QString::fromLatin1(key.key)); }

    bool stop(QString text, int icon = kIconoAlto)
    {
        m_out.messages.push_back({std::move(text), icon});
        m_out.stopped = true;
        return false;
    }
    bool inesperado(int n) { return stop(QStringLiteral("Unexpected error ") + QString::number(n), kIconoSistema); }

    bool participa(int r) const
    {
        return m_table.numero(r, kColActiva) != 0 && m_table.numero(r, kColTipo) != kTipoErrorCom;
    }

    bool recogeGrupos()
    {
        QSet<int> vistos;
        for (const bool escucha : {false, true}) {
            for (int r = 1; r < m_grid.Rows(); ++r) {
                if (!participa(r))
                    continue;
                QString lista = escucha ? m_table.texto(r, kColEscucha) : m_table.texto(r, kColGrupo) + QLatin1Char(',');
                while (!lista.isEmpty()) {
                    const int v = ExtraeGrupoLista(lista);
                    if (v < 0)
                        break;
                    if (v > 0 && escucha)
                        m_escuchas.push_back({r, v});
                    if (v == 0 || !vistos.contains(v)) {
                        m_pares.push_back({r, v, escucha});
                        if (v > 0)
                            vistos.insert(v);
                    }
                }
            }
        }
        if (m_pares.empty())
            return stop(tr(LangKey("EIB36")));
        return true;
    }

    bool construyeRegistros()
    {
        std::vector<core::ParOrden> orden;
        orden.reserve(m_pares.size());
        for (std::size_t i = 0; i < m_pares.size(); ++i)
            orden.push_back({static_cast<std::int32_t>(i), m_pares[i].valor});
        core::OrdenaPares(orden);

        m_registros.resize(orden.size());
        for (std::size_t k = 0; k < orden.size(); ++k) {
            const Par& par = m_pares[static_cast<std::size_t>(orden[k].fila)];
            Registro& reg = m_registros[k];
            reg.grupo = par.valor;
            if (m_primerReal < 0 && par.valor != 0)
                m_primerReal = static_cast<int>(k);
            const int indice = static_cast<int>(k);
            if (par.valor != 0) {
                if (m_porValor.contains(par.valor))
                    return inesperado(1);
                m_porValor.insert(par.valor, indice);
            }
            if (par.escucha) {
                reg.indicadores = 4;
                continue;
            }
            // A group-address cell that holds a list gives its row several own groups.
            if (m_porFila.contains(par.fila))
                return inesperado(2);
            m_porFila.insert(par.fila, indice);
            const int r = par.fila;
            const auto set = [&](int col) { return !m_table.texto(r, col).isEmpty(); };
            reg.indicadores = (set(kColR) ? 8 : 0) + (set(kColW) ? 4 : 0) + (set(kColT) ? 2 : 0) + (set(kColU) ? 1 : 0);
            reg.eis = m_table.numero(r, kColEIS);
            reg.bit = m_table.numero(r, kColBit);
            if (m_table.texto(r, kColU) == QLatin1String("U2")) {
                QString lista = m_table.texto(r, kColEscucha);
                reg.actualiza = ExtraeGrupoLista(lista);
            } else {
                reg.actualiza = reg.grupo;
            }
        }
        m_out.G = static_cast<int>(m_registros.size());
        return true;
    }

    bool recogeOyentes()
    {
        int conflictos = 0;
        for (const Escucha& e : m_escuchas) {
            const auto g = m_porValor.constFind(e.valor);
            if (g == m_porValor.constEnd())
                return inesperado(5);
            const auto i = m_porFila.constFind(e.fila);
            if (i == m_porFila.constEnd())
                return inesperado(6);
            Registro& escuchado = m_registros[static_cast<std::size_t>(*g)];
            const Registro& propio = m_registros[static_cast<std::size_t>(*i)];
            escuchado.oyentes.push_back(*i);
            if (escuchado.eis == 0)
                escuchado.eis = propio.eis;
            else if (propio.eis != 0 && propio.eis != escuchado.eis)
                ++conflictos;
        }
        if (conflictos > 0)
            m_out.messages.push_back({tr(LangKey("EIB37")) + QString::number(conflictos) + tr(LangKey("EIB38")), kIconoAviso});
        return true;
    }

    bool construyeEscucha()
    {
        const KnxCapacity& capacity = m_table.capacity();
        for (Registro& reg : m_registros) {
            const int c = static_cast<int>(reg.oyentes.size());
            if (c > capacity.maxPorGrupo)
                return stop(tr(LangKey("EIB39")) + QString::number(c) + QStringLiteral(" Max.")
                            + QString::number(capacity.maxPorGrupo));
            if (c > 0) {
                reg.numEscucha = c;
                reg.inicioEscucha = m_out.L;
                m_out.L += c;
            }
        }
        if (m_out.L > capacity.maxAsociaciones)
            return stop(tr(LangKey("EIB40")) + QString::number(m_out.L) + QStringLiteral(" Max.")
                        + QString::number(capacity.maxAsociaciones));
        return true;
    }

    bool construyeMapa()
    {
        for (int r = 1; r < m_grid.Rows(); ++r) {
            if (m_table.numero(r, kColActiva) == 0)
                continue;
            const int tipo = m_table.numero(r, kColTipo);
            const int address = m_table.numero(r, kColAddMB);
            const int formato = m_table.numero(r, kColFormato);
            const int acceso = m_table.numero(r, kColRW);
            // The group record names the register even when a bit point leaves the entry to an
            // earlier one; only a failed call leaves it without.
            Entrada entrada = Entrada::Fallo;
            if (tipo != kTipoErrorCom) {
                const int indice = m_porFila.value(r, -1);
                entrada = EmpaquetaRegistro(m_mapa, address, formato, acceso, indice);
                if (entrada != Entrada::Fallo)
                    m_registros[static_cast<std::size_t>(indice)].registro = address;
            } else {
                entrada = EmpaquetaRegistro(m_mapa, address, formato, acceso, 0);
                if (entrada != Entrada::Fallo)
                    m_errorRegistro = address;
            }
            const bool guardada = entrada == Entrada::Guardada;
            ++m_out.P;
            if (guardada) {
                ++m_out.M;
                if (formato > kFormatoBits) {
                    ++m_out.P;
                    ++m_out.M;
                }
            }
        }
        // The entries actually held: a later point on an earlier one's register replaces it.
        m_out.N = static_cast<int>(m_mapa.used().size());
        const int maxPuntos = m_table.capacity().maxPuntos;
        if (m_out.P > maxPuntos)
            return stop(tr(LangKey("A46")) + QLatin1Char(' ') + QString::number(m_out.P) + QStringLiteral(" Max.")
                        + QString::number(maxPuntos));
        return true;
    }

    void escribe(const QDateTime& when)
    {
        const KnxFirmware& firmware = m_table.firmware();
        const ModbusSideParams& params = knxParams();
        core::FrameValues values;
        values.modbus = blockValues(m_settings.side, params);
        values.numbers.insert(QStringLiteral("DetecChangeWriteMB"), m_settings.DetecChangeWriteMB ? 1 : 0);
        values.numbers.insert(QStringLiteral("BitAccessMB"), m_settings.BitAccessMB ? 1 : 0);
        core::FrameBytes& out = m_out.content;
        core::writeFrame(out, knxFileFrames()[firmware.index], knxTypeName(), when, values);
        // A hand-edited file skips the form's range checks: these fit their fields but no gateway
        // takes them.
        if (values.modbus.port < 1 || values.modbus.port > 65535)
            out.fail(QStringLiteral("Port"), 0);
        if (values.modbus.slave < 1 || values.modbus.slave > 255)
            out.fail(QStringLiteral("Slave"), 0);

        const auto atLeast = [](const QString& text, std::int64_t min) { return std::max(fieldNumber(text), min); };
        const int reset = m_settings.UpdateOnResetoErrEIB ? 1 : 0;
        out.int32(QStringLiteral("tS_ChekEIB"), atLeast(m_settings.tS_ChekEIB, 5));
        out.int32(QStringLiteral("tMS_WaitUpdate"), atLeast(m_settings.tMS_WaitUpdate, 50));
        for (int i = 0; i < 3; ++i)
            out.int32(QStringLiteral("tMS_WaitUpdate"), atLeast(m_settings.tMS_WaitUpdate, 100));
        out.int32(QStringLiteral("tMS_WaitInConect"), atLeast(m_settings.tMS_WaitInConect, 6000));
        out.byte(QStringLiteral("UpdateOnResetoErrEIB"), reset);
        out.int32(QStringLiteral("PhyAdd"), DirFisicaEIBAValor(m_settings.PhyAdd));
        out.byte(QStringLiteral("UpdateOnResetoErrEIB"), reset);
        out.int16(QStringLiteral("AddMB"), m_errorRegistro);
        out.byte(QStringLiteral("tS_DelayUpdateBus"), std::min<std::int64_t>(fieldNumber(m_settings.tS_DelayUpdateBus), 9));
        out.byte(QStringLiteral("ByteOrder32"), m_settings.ByteOrder32);
        out.fill(11, ' ');

        out.int16(QStringLiteral("G"), m_primerReal);
        out.int16(QStringLiteral("G"), m_out.G);
        for (const Registro& reg : m_registros) {
            out.uint16(QStringLiteral("Grupo"), reg.grupo);
            out.int16(QStringLiteral("AddMB"), reg.registro);
            out.int16(QStringLiteral("L"), reg.inicioEscucha);
            out.byte(QStringLiteral("L"), reg.numEscucha);
            out.byte(QStringLiteral("R/W/T/U"), reg.indicadores);
            out.byte(QStringLiteral("EIS"), reg.eis);
            out.byte(QStringLiteral("Reservado"), 0);
            out.uint16(QStringLiteral("Grupo"), reg.actualiza);
            if (firmware.index != 0)
                out.byte(QStringLiteral("Bit"), reg.bit);
        }
        out.int16(QStringLiteral("L"), m_out.L);
        for (const Registro& reg : m_registros) {
            for (const int oyente : reg.oyentes)
                out.int16(QStringLiteral("L"), oyente);
        }
        if (firmware.index != 0)
            out.int16(QStringLiteral("P"), m_out.P);
        out.int16(QStringLiteral("N"), m_out.N);
        for (const core::RegisterMap::Cell& cell : m_mapa.used()) {
            out.int16(QStringLiteral("AddMB"), cell.registro - 1);
            out.uint16(QStringLiteral("AddMB"), cell.value);
        }
    }

    const KnxSettings& m_settings;
    const KnxTable& m_table;
    const core::GridModel& m_grid;
    KnxFileResult& m_out;

    std::vector<Par> m_pares;
    std::vector<Escucha> m_escuchas;
    std::vector<Registro> m_registros;
    QHash<int, int> m_porValor; // group value -> record
    QHash<int, int> m_porFila;  // row -> its own group's record
    int m_primerReal = -1;
    int m_errorRegistro = -1;
    core::RegisterMap m_mapa{m_table.firmware().index != 0 ? 10000 : m_table.capacity().maxPuntos};
};

} // namespace

const std::vector<core::FrameVariant>& knxFileFrames()
{
    static const std::vector<core::FrameVariant> frames = [] {
        using I = core::FrameItem;
        const std::vector<I> head{I::byte("DetecChangeWriteMB"), I::keepAlive(), I::mode()};
        auto first = head;
        first.push_back(I::blanks(2));
        auto later = head;
        later.push_back(I::byte("BitAccessMB"));
        later.push_back(I::blanks(1));
        const std::vector<I> b64{I::blanks(64)};
        std::vector<core::FrameVariant> t;
        t.push_back(core::frameVariantOf(
            core::frameRow(kKnx, core::standardHeader(), b64, core::classicBlock(), first, 202), 0, "firmware 0"));
        t.push_back(core::frameVariantOf(
            core::frameRow(kKnx, core::doubleDashHeader("-V.2.0 "), b64, core::classicBlock(), later, 202), 1,
            "firmware 1"));
        t.push_back(core::frameVariantOf(
            core::frameRow(kKnx, core::doubleDashHeader("-V.3.0 "), b64, core::classicBlock(), later, 202), 2,
            "firmware 2"));
        return t;
    }();
    return frames;
}

QString KnxFileResult::lead(const core::Language& language) const
{
    return language.Traduce(QStringLiteral("Grupos")) + QStringLiteral(" KNX:") + QString::number(G)
        + QStringLiteral(" Add.Listen:") + QString::number(L) + QStringLiteral(". ")
        + language.Traduce(QStringLiteral("Puntos")) + QString::number(P) + QStringLiteral(" Regs.ModBus:")
        + QString::number(M);
}

KnxFileResult GeneraFicheroKnx(const KnxSettings& settings, const KnxTable& table, const QDateTime& when)
{
    KnxFileResult result;
    Generador(settings, table, result).run(when);
    return result;
}

core::GeneratedFile GeneraFichero(core::Services& services, const KnxSettings& settings, const KnxTable& table)
{
    const KnxFileResult result = GeneraFicheroKnx(settings, table, services.clock.now());
    for (const KnxFault::Message& m : result.messages) {
        if (m.icon == kIconoSistema)
            services.dialogs.systemBox(m.text, services.app.title, core::SysIcon::None, core::SysButtons::Ok);
        else
            services.dialogs.notice(m.text, m.icon);
    }
    if (result.stopped)
        return {};
    core::FileSummary summary;
    summary.lead = result.lead(services.language);
    summary.lengthKey = QStringLiteral("BytesFichero");
    summary.closingKey = QStringLiteral("A20");
    return core::GeneraFicheroQuenderlin(services, knxTypeName(), result.content, summary);
}

} // namespace orv::gw::knx
