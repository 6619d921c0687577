/*
 * Turns the settings and the point grid into the bytes of the Cerberus gateway file. Collector
 * walks the active grid rows once, grouping them by sector text and DMS and noting the
 * communication error row, the W layout's synchronisation rows and the first row of each station.
 * writeStations then emits every station with its points ordered by OrdenaPares on their element
 * values, writePoints writes the records built so far, and in W writeMap writes the register map
 * that pack filled along the way. collect, writeStations and writePoints must run in that order,
 * since each adds to the records the next one reads. cerberusFile checks the counts and writes the
 * fields in file order.
 */
#include "gateways/cerberus/cerberusfile.h"

#include "core/ansi.h"
#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/helpers.h"
#include "core/registermap.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/common/carriedvalue.h"

#include <QHash>
#include <limits>
#include <vector>

namespace orv::gw::cerberus {

namespace {

// Every register the W layout writes belongs to points of kind 2.
constexpr int kType = 2;
// The clock registers 1..7 come first in the W point table.
constexpr int kDateRegisters = 7;

// One point record: registerNo is the 0-based register written as AddMB, codeValue the structure
// code, element the value elementOf packs, and station the index of the point's station record.
struct Registro {
    std::int64_t registerNo = 0;
    int codeValue = 0;
    std::uint16_t element = 0;
    int station = 0;
};

struct Station {
    int firstRow;
    int positionInGroup; // where the first row stands among the rows of its sector and DMS
};

double numberAt(const core::GridModel& grid, int row, int col)
{
    return core::leadingNumber(grid.text(row, col));
}

std::int64_t integer(const core::GridModel& grid, int row, int col)
{
    return core::roundHalfEven(numberAt(grid, row, col));
}

// A value whose field could not take it is written as 0, as the gateway has always had it.
std::int64_t orZero(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    // orZero(40000, INT16_MIN, INT16_MAX) gives 0, while -5 stays -5.
    return v < lo || v > hi ? 0 : v;
}

// The element as the record carries it: its low 15 bits, bit 15 for a value above 32767.
std::uint16_t elementOf(std::uint32_t value)
{
    // 0x12345 keeps 0x2345 and gains bit 15, giving 0xA345; 0x7FFF passes unchanged.
    return static_cast<std::uint16_t>((value & 0x7FFFu) | (value > 0x7FFFu ? 0x8000u : 0u));
}

std::uint32_t elementValue(const core::GridModel& grid, int row)
{
    return valorHex(core::trimBlanks(grid.text(row, kColADF)));
}

// The rows that may form one station: the same sector text exactly and the same DMS value.
QString groupKey(const QString& sector, double dms)
{
    // The 0x1F separator keeps sector "A1" with DMS 2 apart from sector "A" with DMS 12.
    return sector + QChar(0x1F) + numberText(dms);
}

class Collector {
public:
    Collector(const CerberusSettings& s, const core::GridModel& grid) : m_s(s), m_grid(grid), m_map(kRegistersW) { }

    void collect()
    {
        const bool w = m_s.variant == Variant::W;
        // The W file opens with seven clock records: addresses 1..7 are packed writable with
        // record numbers 1..7, and each record itself holds only zeros.
        if (w) {
            for (int r = 0; r < kDateRegisters; ++r) {
                pack(r + 1, true, r + 1);
                m_registers.push_back({});
            }
        }
        QHash<QString, int> stationByKey;
        // Row 0 is never read, and a row whose active column reads as 0 is left out of every
        // group, record and count.
        for (int row = 1; row < m_grid.Rows(); ++row) {
            if (numberAt(m_grid, row, kColActive) == 0)
                continue;
            const double csx = numberAt(m_grid, row, kColCSX);
            const std::int64_t csxInteger = core::roundHalfEven(csx);
            const QString& sector = m_grid.text(row, kColSector);
            const double dms = numberAt(m_grid, row, kColDMS);
            // Every active row joins its group before it is classified, the communication error
            // and synchronisation rows included.
            std::vector<int>& group = m_groups[groupKey(sector, dms)];
            group.push_back(row);

            // W compares the rounded code, so 1.4 counts as a communication error row there but
            // not in Plain; its map entry points at record index 0.
            if (w ? csxInteger == 1 : csx == 1.0) {
                // The last such row gives the register; in W each also takes its map entry.
                m_hasCommError = true;
                m_errorCom = integer(m_grid, row, kColAddMB) - 1;
                if (w)
                    pack(m_errorCom + 1, false, 0);
            } else if (w && csxInteger == 2) {
                Registro reg;
                // The record is pushed before pack, so the list size is its 1-based record number
                // in the map; an address outside the map leaves registerNo at 0.
                reg.codeValue = codeValue(2, row);
                m_registers.push_back(reg);
                m_registers.back().registerNo = pack(integer(m_grid, row, kColAddMB), integer(m_grid, row, kColES) != 0,
                                                     static_cast<int>(m_registers.size()));
                ++m_sync;
            } else {
                // The station key trims the sector; only the first row of each key starts a
                // station, noting how many rows of its group came before it.
                const QString keyValue = core::trimBlanks(sector) + numberText(dms);
                if (!stationByKey.contains(keyValue)) {
                    stationByKey.insert(keyValue, static_cast<int>(m_stations.size()));
                    m_stations.push_back({row, static_cast<int>(group.size()) - 1});
                }
            }
        }
    }

    // The station records and their points, station after station.
    void writeStations(core::FrameBytes& out)
    {
        const bool w = m_s.variant == Variant::W;
        out.int16(QStringLiteral("Estaciones"), static_cast<std::int64_t>(m_stations.size()));
        std::vector<core::OrderPair> pares;
        for (std::size_t e = 0; e < m_stations.size(); ++e) {
            const Station& est = m_stations[e];
            const QString& sector = m_grid.text(est.firstRow, kColSector);
            const double dms = numberAt(m_grid, est.firstRow, kColDMS);
            const QString codigoSector = CodigoSector(sector);
            // The letter is the first character of the sector's gateway code in ANSI, so "A" gives
            // "W"; an empty code gives a blank.
            const QByteArray letra = codigoSector.isEmpty() ? QByteArray(" ") : core::toAnsi(codigoSector.left(1));
            out.raw(letra.left(1));
            out.int16(QStringLiteral("DMS"), orZero(core::roundHalfEven(dms), INT16_MIN, INT16_MAX));
            // The index the station's first record will take: after the clock and synchronisation
            // records in W and after the records of earlier stations.
            const auto first = static_cast<std::int64_t>(m_registers.size());

            const std::vector<int>& group = m_groups[groupKey(sector, dms)];
            pares.clear();
            // The station takes every row of its group from its first row on, whatever their
            // codes; element values above INT32_MAX all get the sort key INT32_MAX.
            for (std::size_t i = static_cast<std::size_t>(est.positionInGroup); i < group.size(); ++i) {
                const std::uint32_t v = elementValue(m_grid, group[i]);
                const auto keyValue = static_cast<std::int32_t>(std::min<std::uint32_t>(v, INT32_MAX));
                pares.push_back({group[i], keyValue});
            }
            core::OrdenaPares(pares);
            for (const core::OrderPair& par : pares) {
                const int row = par.gridRow;
                Registro reg;
                reg.codeValue = codeValue(
                    orZero(integer(m_grid, row, kColCSX), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), row);
                reg.element = elementOf(elementValue(m_grid, row));
                reg.station = static_cast<int>(e);
                // pack gets this record's 1-based position, since it is pushed next: with 9
                // records already held, the address's map entry points at index 9. Plain writes
                // AddMB less 1 with no range check.
                if (w)
                    reg.registerNo = pack(integer(m_grid, row, kColAddMB), integer(m_grid, row, kColES) != 0,
                                          static_cast<int>(m_registers.size()) + 1);
                else
                    reg.registerNo = integer(m_grid, row, kColAddMB) - 1;
                m_registers.push_back(reg);
            }
            out.int16(QStringLiteral("Primero"), first);
            // Ultimo is inclusive; a station always holds its own first row, so Ultimo is never
            // below Primero.
            out.int16(QStringLiteral("Ultimo"), static_cast<std::int64_t>(m_registers.size()) - 1);
        }
    }

    // Writes every record, including the clock and synchronisation records in W; only W adds the
    // station byte.
    void writePoints(core::FrameBytes& out) const
    {
        const bool w = m_s.variant == Variant::W;
        out.int16(QStringLiteral("Puntos"), static_cast<std::int64_t>(m_registers.size()));
        for (const Registro& reg : m_registers) {
            out.int16(QStringLiteral("AddMB"), reg.registerNo);
            out.byte(QStringLiteral("CSX"), reg.codeValue);
            out.uint16(QStringLiteral("ADF"), reg.element);
            if (w)
                out.byte(QStringLiteral("Estacion"), reg.station);
        }
    }

    // Every used register in ascending order; the count is the number of entries that follow.
    void writeMap(core::FrameBytes& out) const
    {
        const std::vector<core::RegisterMap::Cell> usedItems = m_map.used();
        out.int16(QStringLiteral("Registros"), static_cast<std::int64_t>(usedItems.size()));
        for (const core::RegisterMap::Cell& c : usedItems) {
            // Map addresses are 1-based; the file carries them less 1.
            out.int16(QStringLiteral("Registro"), c.registerNo - 1);
            out.uint16(QStringLiteral("Registro"), c.value);
        }
    }

    bool hasPoints() const { return m_sync > 0 || !m_stations.empty(); }
    bool hasCommError() const { return m_hasCommError; }
    std::int64_t errorCom() const { return m_errorCom; }
    int stations() const { return static_cast<int>(m_stations.size()); }
    // The W layout's records: the clock's, the synchronisation points and every station point.
    qsizetype registersW() const
    {
        // Counts ahead of writeStations what it will add, so the limit is checked before anything
        // is written: a station at position 2 of a 5-row group adds 3.
        qsizetype n = kDateRegisters + m_sync;
        for (const Station& est : m_stations) {
            // The group is always found, since collect created it from this same row's sector and
            // DMS.
            const auto it =
                m_groups.constFind(groupKey(m_grid.text(est.firstRow, kColSector), numberAt(m_grid, est.firstRow, kColDMS)));
            n += static_cast<qsizetype>(it->size()) - est.positionInGroup;
        }
        return n;
    }
    int regs() const { return static_cast<int>(m_registers.size()); }

private:
    // The register of a Modbus address, stored in the map with its point; 0 for an address the
    // map does not cover.
    std::int64_t pack(std::int64_t address, bool writable, int recordNumber)
    {
        // Stores kind 2, the writable flag and the 0-based record index, then returns the 0-based
        // register: address 40 with record 9 stores index 8 and returns 39.
        if (address < 1 || address > kRegistersW)
            return 0;
        const int index = recordNumber > 0 ? recordNumber - 1 : 0;
        m_map.set(static_cast<int>(address), core::EmpaquetaRegistro(kType, writable, index));
        return address - 1;
    }

    // A code the layout's table lacks is carried as 0.
    int codeValue(std::int64_t csx, int row) const
    {
        // The sector and element texts let DameCSX choose among the rows of one code: 1702 with
        // element "ED" takes the ByteBajo row of 0xED, structure code 10.
        int cod = -1;
        DameCSX(m_s.variant, static_cast<int>(csx), m_grid.text(row, kColSector), m_grid.text(row, kColADF), cod);
        return cod < 0 ? 0 : cod;
    }

    const CerberusSettings& m_s;
    const core::GridModel& m_grid;
    core::RegisterMap m_map;
    std::vector<Registro> m_registers;
    std::vector<Station> m_stations;
    QHash<QString, std::vector<int>> m_groups;
    int m_sync = 0;
    bool m_hasCommError = false;
    std::int64_t m_errorCom = -1;
};

QString itemAt(const QStringList& items, int index)
{
    return index >= 0 && index < items.size() ? items[index] : QString();
}

// A count byte, then one byte per line of the type, using the line's default where the stored
// values run short.
void writeValueMap(core::FrameBytes& out, const QString& field, std::span<const MapLine> lines, const std::vector<int>& values)
{
    out.byte(field, static_cast<std::int64_t>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.byte(field, i < values.size() ? values[i] : lines[i].defecto);
}

} // namespace

const std::vector<core::FrameVariant>& cerberusFileFrames()
{
    // Built once; index 0 is the Plain layout's frame and index 1 the W layout's, as cerberusFile
    // picks them.
    static const std::vector<core::FrameVariant> frames = [] {
        using I = core::FrameItem;
        core::BlockVariant b = core::classicBlock(1);
        b.parityZero = true;
        return std::vector<core::FrameVariant>{
            core::frameVariantOf(core::frameRow(kCerberusMK7022, core::standardHeader(), {I::blanks(64)}, b, {I::blanks(7)}, 201),
                                 0, "RUZ.1.0"),
            core::frameVariantOf(core::frameRow(kCerberusMK7022, core::versionHeader("-V.2.0 "), {I::blanks(64)},
                                                core::classicBlock(), {I::mode(), I::blanks(6)}, 201),
                                 1, "RUZ.2.0"),
        };
    }();
    return frames;
}

// The checks run in order: no points, then in W too many records, then too many stations;
// result.stations is set even when a check fails. The fields after the header are written in file
// order, so their order must not change.
CerberusImage cerberusFile(const CerberusSettings& s, const core::GridModel& grid, std::int64_t tuning, const QDateTime& when)
{
    CerberusImage result;
    Collector collector(s, grid);
    collector.collect();
    result.stations = collector.stations();
    if (!collector.hasPoints()) {
        result.outcome = CerberusImage::NoPoints;
        return result;
    }
    const bool w = s.variant == Variant::W;
    if (w && collector.registersW() > kMaxRegistersW) {
        result.outcome = CerberusImage::DemasiadosRegistros;
        return result;
    }
    if (w && result.stations > kMaxStationsW) {
        result.outcome = CerberusImage::DemasiadasEstaciones;
        return result;
    }

    const ModbusSideParams params = cerberusModbusParams(s.variant);
    result.content = modbusFrame(s.side, params, cerberusFileFrames()[w ? 1 : 0], cerberusTypeName(), when);
    core::FrameBytes& out = result.content;

    // An index outside the baud list fails the field instead of writing a rate.
    const QString baud = itemAt(baudiosPanel(), s.baudios);
    if (baud.isEmpty())
        out.fail(QStringLiteral("Baudios"), 4);
    else
        out.int32(QStringLiteral("Baudios"), core::leadingInt(baud));
    // Data bits and parity go out as the combo indexes, not as their texts.
    out.byte(QStringLiteral("Bits"), s.bits);
    out.byte(QStringLiteral("Paridad"), s.parityIndex);
    out.time(QStringLiteral("TimeoutBetweenBytesTx_ms"), tuning, core::TimeField::Byte);
    // The field keeps a text without a number, which the panel reads as 0; a sign it would read
    // as a long wait.
    writeTime(out, QStringLiteral("TimeoutErrCom_ms"), s.timeout, core::TimeField::Int16, TimeText::IsZero);
    // -1 when the grid has no communication error row.
    out.int16(QStringLiteral("AddMB"), collector.errorCom());
    out.fill(3, ' ');
    writeValueMap(out, QStringLiteral("E-"), statesOf(s.variant), s.stateRows);
    if (w)
        writeValueMap(out, QStringLiteral("C-"), commandsOf(s.variant), s.commandRows);
    collector.writeStations(out);
    collector.writePoints(out);
    if (w)
        collector.writeMap(out);

    result.regs = collector.regs();
    // For W with 2 station points, 1 synchronisation point and an error row, regs is 7+1+2 = 10
    // and pointCount is 10+1+4 = 15.
    result.pointCount = result.regs + (collector.hasCommError() ? 1 : 0) + (w ? 4 : 0);
    return result;
}

CerberusImage cerberusImage(core::Services& services, const CerberusSettings& settings, const core::GridModel& grid)
{
    // The byte timeout comes from the project settings, 0 when unset, and the file's time from the
    // service clock.
    const std::int64_t tuning =
        services.settings.LeeIniProyectoEntero(cerberusTypeName(), QStringLiteral("TimeoutBetweenBytesTx_ms"), 0);
    return cerberusFile(settings, grid, tuning, services.clock.now());
}

std::optional<core::GeneratedFile> writeCerberusFile(core::Services& services, const CerberusImage& f,
                                                     const core::FieldNamer& describe)
{
    // Each failed outcome ends in a notice and no file; the limit notices append the limit.
    switch (f.outcome) {
    case CerberusImage::Ready: break;
    case CerberusImage::NoPoints:
        services.dialogs.notice(services.Traduce(QStringLiteral("NPuntosConfigurados>0")), 2);
        return std::nullopt;
    case CerberusImage::DemasiadosRegistros:
        services.dialogs.notice(services.Traduce(QStringLiteral("MaxPuntosFicheroCerberus")) + QString::number(kMaxRegistersW),
                                2);
        return std::nullopt;
    case CerberusImage::DemasiadasEstaciones:
        services.dialogs.notice(services.Traduce(QStringLiteral("MaxEstacionesFicheroCerberus")) + QString::number(kMaxStationsW),
                                2);
        return std::nullopt;
    }
    // Only a Ready image reaches the writer; the summary leads with the point count.
    const core::GeneratedFile file =
        core::writeGatewayFile(services, services.project.PathProyecto, cerberusTypeName(), f.content, describe);
    core::FileSummary summary;
    summary.lead = services.Traduce(QStringLiteral("Puntos")) + QString::number(f.pointCount) + QStringLiteral(". \r");
    core::reportGatewayFile(services, file, summary);
    return file;
}

std::optional<core::GeneratedFile> generateCerberusFile(core::Services& services, const CerberusSettings& settings,
                                                        const core::GridModel& grid, const core::FieldNamer& describe)
{
    return writeCerberusFile(services, cerberusImage(services, settings, grid), describe);
}

} // namespace orv::gw::cerberus
