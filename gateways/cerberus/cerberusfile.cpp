#include "gateways/cerberus/cerberusfile.h"

#include "core/ansi.h"
#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/helpers.h"
#include "core/registermap.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/cerberus/cerberuspoints.h"

#include <QHash>
#include <limits>
#include <vector>

namespace orv::gw::cerberus {

namespace {

// Every register the W layout writes belongs to points of kind 2.
constexpr int kTipo = 2;
// The clock registers 1..7 come first in the W point table.
constexpr int kRegistrosFecha = 7;

struct Registro {
    std::int64_t registro = 0;
    int codigo = 0;
    std::uint16_t elemento = 0;
    int estacion = 0;
};

struct Estacion {
    int primeraFila;
    int posicionEnGrupo; // where the first row stands among the rows of its sector and DMS
};

double numero(const core::GridModel& grid, int row, int col)
{
    return core::leadingNumber(grid.text(row, col));
}

std::int64_t entero(const core::GridModel& grid, int row, int col)
{
    return core::roundHalfEven(numero(grid, row, col));
}

// A value whose field could not take it is written as 0, as the gateway has always had it.
std::int64_t oCero(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return v < lo || v > hi ? 0 : v;
}

// The element as the record carries it: its low 15 bits, bit 15 for a value above 32767.
std::uint16_t elementoDe(std::uint32_t value)
{
    return static_cast<std::uint16_t>((value & 0x7FFFu) | (value > 0x7FFFu ? 0x8000u : 0u));
}

std::uint32_t valorElemento(const core::GridModel& grid, int row)
{
    return valorHex(core::trimBlanks(grid.text(row, kColADF)));
}

// The rows that may form one station: the same sector text exactly and the same DMS value.
QString claveGrupo(const QString& sector, double dms)
{
    return sector + QChar(0x1F) + numberText(dms);
}

class Colector {
public:
    Colector(const CerberusSettings& s, const core::GridModel& grid) : m_s(s), m_grid(grid), m_mapa(kRegistrosW) {}

    void recoge()
    {
        const bool w = m_s.variant == Variant::W;
        if (w) {
            for (int r = 0; r < kRegistrosFecha; ++r) {
                empaqueta(r + 1, true, r + 1);
                m_registros.push_back({});
            }
        }
        QHash<QString, int> estacionPorClave;
        for (int row = 1; row < m_grid.Rows(); ++row) {
            if (numero(m_grid, row, kColActiva) == 0)
                continue;
            const double csx = numero(m_grid, row, kColCSX);
            const std::int64_t csxEntero = core::roundHalfEven(csx);
            const QString& sector = m_grid.text(row, kColSector);
            const double dms = numero(m_grid, row, kColDMS);
            std::vector<int>& grupo = m_grupos[claveGrupo(sector, dms)];
            grupo.push_back(row);

            if (w ? csxEntero == 1 : csx == 1.0) {
                // The last such row gives the register; in W each also takes its map entry.
                m_hayErrorCom = true;
                m_errorCom = entero(m_grid, row, kColAddMB) - 1;
                if (w)
                    empaqueta(m_errorCom + 1, false, 0);
            } else if (w && csxEntero == 2) {
                Registro reg;
                reg.codigo = codigo(2, row);
                m_registros.push_back(reg);
                m_registros.back().registro = empaqueta(entero(m_grid, row, kColAddMB),
                                                        entero(m_grid, row, kColES) != 0,
                                                        static_cast<int>(m_registros.size()));
                ++m_sincronizacion;
            } else {
                const QString clave = core::trimBlanks(sector) + numberText(dms);
                if (!estacionPorClave.contains(clave)) {
                    estacionPorClave.insert(clave, static_cast<int>(m_estaciones.size()));
                    m_estaciones.push_back({row, static_cast<int>(grupo.size()) - 1});
                }
            }
        }
    }

    // The station records and their points, station after station.
    void escribeEstaciones(core::FrameBytes& out)
    {
        const bool w = m_s.variant == Variant::W;
        out.int16(QStringLiteral("Estaciones"), static_cast<std::int64_t>(m_estaciones.size()));
        std::vector<core::ParOrden> pares;
        for (std::size_t e = 0; e < m_estaciones.size(); ++e) {
            const Estacion& est = m_estaciones[e];
            const QString& sector = m_grid.text(est.primeraFila, kColSector);
            const double dms = numero(m_grid, est.primeraFila, kColDMS);
            const QString codigoSector = CodigoSector(sector);
            const QByteArray letra = codigoSector.isEmpty() ? QByteArray(" ") : core::toAnsi(codigoSector.left(1));
            out.raw(letra.left(1));
            out.int16(QStringLiteral("DMS"), oCero(core::roundHalfEven(dms), INT16_MIN, INT16_MAX));
            const auto primero = static_cast<std::int64_t>(m_registros.size());

            const std::vector<int>& grupo = m_grupos[claveGrupo(sector, dms)];
            pares.clear();
            for (std::size_t i = static_cast<std::size_t>(est.posicionEnGrupo); i < grupo.size(); ++i) {
                const std::uint32_t v = valorElemento(m_grid, grupo[i]);
                const auto clave = static_cast<std::int32_t>(std::min<std::uint32_t>(v, INT32_MAX));
                pares.push_back({grupo[i], clave});
            }
            core::OrdenaPares(pares);
            for (const core::ParOrden& par : pares) {
                const int row = par.fila;
                Registro reg;
                reg.codigo = codigo(oCero(entero(m_grid, row, kColCSX), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), row);
                reg.elemento = elementoDe(valorElemento(m_grid, row));
                reg.estacion = static_cast<int>(e);
                if (w)
                    reg.registro = empaqueta(entero(m_grid, row, kColAddMB), entero(m_grid, row, kColES) != 0,
                                             static_cast<int>(m_registros.size()) + 1);
                else
                    reg.registro = entero(m_grid, row, kColAddMB) - 1;
                m_registros.push_back(reg);
            }
            out.int16(QStringLiteral("Primero"), primero);
            out.int16(QStringLiteral("Ultimo"), static_cast<std::int64_t>(m_registros.size()) - 1);
        }
    }

    void escribePuntos(core::FrameBytes& out) const
    {
        const bool w = m_s.variant == Variant::W;
        out.int16(QStringLiteral("Puntos"), static_cast<std::int64_t>(m_registros.size()));
        for (const Registro& reg : m_registros) {
            out.int16(QStringLiteral("AddMB"), reg.registro);
            out.byte(QStringLiteral("CSX"), reg.codigo);
            out.uint16(QStringLiteral("ADF"), reg.elemento);
            if (w)
                out.byte(QStringLiteral("Estacion"), reg.estacion);
        }
    }

    // Every used register in ascending order; the count is the number of entries that follow.
    void escribeMapa(core::FrameBytes& out) const
    {
        const std::vector<core::RegisterMap::Cell> usados = m_mapa.used();
        out.int16(QStringLiteral("Registros"), static_cast<std::int64_t>(usados.size()));
        for (const core::RegisterMap::Cell& c : usados) {
            out.int16(QStringLiteral("Registro"), c.registro - 1);
            out.uint16(QStringLiteral("Registro"), c.value);
        }
    }

    bool hayPuntos() const { return m_sincronizacion > 0 || !m_estaciones.empty(); }
    bool hayErrorCom() const { return m_hayErrorCom; }
    std::int64_t errorCom() const { return m_errorCom; }
    int estaciones() const { return static_cast<int>(m_estaciones.size()); }
    // The W layout's records: the clock's, the synchronisation points and every station point.
    qsizetype registrosW() const
    {
        qsizetype n = kRegistrosFecha + m_sincronizacion;
        for (const Estacion& est : m_estaciones) {
            const auto it = m_grupos.constFind(claveGrupo(m_grid.text(est.primeraFila, kColSector),
                                                          numero(m_grid, est.primeraFila, kColDMS)));
            n += static_cast<qsizetype>(it->size()) - est.posicionEnGrupo;
        }
        return n;
    }
    int registros() const { return static_cast<int>(m_registros.size()); }

private:
    // The register of a Modbus address, stored in the map with its point; 0 for an address the
    // map does not cover.
    std::int64_t empaqueta(std::int64_t address, bool writable, int recordNumber)
    {
        if (address < 1 || address > kRegistrosW)
            return 0;
        const int index = recordNumber > 0 ? recordNumber - 1 : 0;
        m_mapa.set(static_cast<int>(address), core::EmpaquetaRegistro(kTipo, writable, index));
        return address - 1;
    }

    // A code the layout's table lacks is carried as 0.
    int codigo(std::int64_t csx, int row) const
    {
        int cod = -1;
        DameCSX(m_s.variant, static_cast<int>(csx), m_grid.text(row, kColSector), m_grid.text(row, kColADF), cod);
        return cod < 0 ? 0 : cod;
    }

    const CerberusSettings& m_s;
    const core::GridModel& m_grid;
    core::RegisterMap m_mapa;
    std::vector<Registro> m_registros;
    std::vector<Estacion> m_estaciones;
    QHash<QString, std::vector<int>> m_grupos;
    int m_sincronizacion = 0;
    bool m_hayErrorCom = false;
    std::int64_t m_errorCom = -1;
};

QString itemAt(const QStringList& items, int index)
{
    return index >= 0 && index < items.size() ? items[index] : QString();
}

void escribeMapaDeValores(core::FrameBytes& out, const QString& field, std::span<const LineaMapa> lines,
                          const std::vector<int>& values)
{
    out.byte(field, static_cast<std::int64_t>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.byte(field, i < values.size() ? values[i] : lines[i].defecto);
}

} // namespace

const std::vector<core::FrameVariant>& cerberusFileFrames()
{
    static const std::vector<core::FrameVariant> frames = [] {
        using I = core::FrameItem;
        core::BlockVariant b = core::classicBlock(1);
        b.parityZero = true;
        return std::vector<core::FrameVariant>{
            core::frameVariantOf(
                core::frameRow(kCerberusMK7022, core::standardHeader(), {I::blanks(64)}, b, {I::blanks(7)}, 201), 0,
                "RUZ.1.0"),
            core::frameVariantOf(core::frameRow(kCerberusMK7022, core::versionHeader("-V.2.0 "), {I::blanks(64)},
                                     core::classicBlock(), {I::mode(), I::blanks(6)}, 201),
                1, "RUZ.2.0"),
        };
    }();
    return frames;
}

FicheroCerberus cerberusFile(const CerberusSettings& s, const core::GridModel& grid, std::int64_t tuning,
                             const QDateTime& when)
{
    FicheroCerberus result;
    Colector colector(s, grid);
    colector.recoge();
    result.estaciones = colector.estaciones();
    if (!colector.hayPuntos()) {
        result.resultado = FicheroCerberus::SinPuntos;
        return result;
    }
    const bool w = s.variant == Variant::W;
    if (w && colector.registrosW() > kMaxRegistrosW) {
        result.resultado = FicheroCerberus::DemasiadosRegistros;
        return result;
    }
    if (w && result.estaciones > kMaxEstacionesW) {
        result.resultado = FicheroCerberus::DemasiadasEstaciones;
        return result;
    }

    const ModbusSideParams params = cerberusModbusParams(s.variant);
    core::FrameValues values;
    values.modbus = blockValues(s.side, params);
    core::FrameBytes& out = result.content;
    core::writeFrame(out, cerberusFileFrames()[w ? 1 : 0], cerberusTypeName(), when, values);

    const QString baud = itemAt(baudiosPanel(), s.baudios);
    if (baud.isEmpty())
        out.fail(QStringLiteral("Baudios"), 4);
    else
        out.int32(QStringLiteral("Baudios"), core::leadingInt(baud));
    out.byte(QStringLiteral("Bits"), s.bits);
    out.byte(QStringLiteral("Paridad"), s.paridad);
    out.byte(QStringLiteral("TimeoutBetweenBytesTx_ms"), tuning);
    out.int16(QStringLiteral("TimeoutErrCom_ms"), fieldNumber(s.timeout));
    out.int16(QStringLiteral("AddMB"), colector.errorCom());
    out.fill(3, ' ');
    escribeMapaDeValores(out, QStringLiteral("E-"), estadosDe(s.variant), s.estados);
    if (w)
        escribeMapaDeValores(out, QStringLiteral("C-"), comandosDe(s.variant), s.comandos);
    colector.escribeEstaciones(out);
    colector.escribePuntos(out);
    if (w)
        colector.escribeMapa(out);

    result.registros = colector.registros();
    result.puntos = result.registros + (colector.hayErrorCom() ? 1 : 0) + (w ? 4 : 0);
    return result;
}

std::optional<core::GeneratedFile> generateCerberusFile(core::Services& services, const CerberusSettings& settings,
                                                       const core::GridModel& grid)
{
    const std::int64_t tuning =
        services.settings.LeeIniProyectoEntero(cerberusTypeName(), QStringLiteral("TimeoutBetweenBytesTx_ms"), 0);
    const FicheroCerberus f = cerberusFile(settings, grid, tuning, services.clock.now());
    switch (f.resultado) {
    case FicheroCerberus::Listo:
        break;
    case FicheroCerberus::SinPuntos:
        services.dialogs.notice(services.Traduce(QStringLiteral("NPuntosConfigurados>0")), 2);
        return std::nullopt;
    case FicheroCerberus::DemasiadosRegistros:
        services.dialogs.notice(services.Traduce(QStringLiteral("MaxPuntosFicheroCerberus"))
                                + QString::number(kMaxRegistrosW), 2);
        return std::nullopt;
    case FicheroCerberus::DemasiadasEstaciones:
        services.dialogs.notice(services.Traduce(QStringLiteral("MaxEstacionesFicheroCerberus"))
                                + QString::number(kMaxEstacionesW), 2);
        return std::nullopt;
    }
    const core::GeneratedFile file =
        core::writeGatewayFile(services, services.project.PathProyecto, cerberusTypeName(), f.content);
    core::FileSummary summary;
    summary.lead = services.Traduce(QStringLiteral("Puntos")) + QString::number(f.puntos) + QStringLiteral(". \r");
    core::reportGatewayFile(services, file, summary);
    return file;
}

} // namespace orv::gw::cerberus
