/*
 * Generates the LonWorks gateway file as bytes. GeneraFicheroLon does the work in four stages. It
 * first turns the devices switched on into entries, then orders the active grid rows: readable
 * points device by device, then write and error rows in grid order. It refuses on empty or
 * oversized lists, and otherwise appends the shared frame, the node and timing block, the device
 * entries, one record per point and the used register map cells. Bad field values are stored as
 * failures in the content and do not stop the writing. GeneraFichero loads the tuning keys, shows
 * any refusal and passes the content on to be written.
 */
#include "gateways/lon/lonfile.h"

#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "core/registermap.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsettings.h"

#include <vector>

namespace orv::gw::lon {

namespace {

// The settings section that LonTuning::load reads its keys from.
const QString kSection = QStringLiteral("LON");

// A cell's or a field's number as every integer field takes it.
std::int64_t numberAt(const QString& text)
{
    // Rounding goes half to even, so a value of 2.5 becomes 2 and 3.5 becomes 4.
    return core::roundHalfEven(core::leadingNumber(text));
}

// Returns the value of one hexadecimal digit of either case, or -1 for any other character; parHex
// stops at the first -1.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// One entry of the file per device switched on, kept in device-number order.
struct DeviceEntry {
    int number;         // the device's number in the list
    QByteArray address; // six bytes
    // This stays -1 unless a row of this device has SNVT -1; that row then sets it to the
    // zero-based Modbus register.
    std::int64_t errorRegister = -1;
};

// The rows of the grid as the writer reads them.
class Rows {
public:
    // Holds only a reference, so the grid must outlive the Rows object.
    explicit Rows(const core::GridModel& grid) : m_grid(grid) { }
    int count() const { return m_grid.Rows(); }
    const QString& cell(int r, int c) const { return m_grid.text(r, c); }
    std::int64_t num(int r, int c) const { return numberAt(cell(r, c)); }
    bool active(int r) const { return num(r, kColActive) != 0; }
    // Matches only the exact texts "R" and "RW"; "W" and any other text count as not readable.
    bool readable(int r) const { return cell(r, kColNvRW) == QLatin1String("R") || cell(r, kColNvRW) == QLatin1String("RW"); }
    std::int64_t deviceNo(int r) const { return num(r, kColDisp); }
    std::int64_t snvt(int r) const { return num(r, kColSnvt); }

private:
    const core::GridModel& m_grid;
};

// SNVT -1 marks a device's error row and -2 the gateway's error row; neither gets a point record,
// only zero filler of a record's size.
bool errorRow(std::int64_t snvt)
{
    return snvt == -1 || snvt == -2;
}

} // namespace

// The frame is built once, on the first call, and every later call gets that same object.
const core::FrameVariant& lonFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame =
        core::frameRow(kLon, core::standardHeader(), {I::blanks(64)}, core::classicBlock(),
                       {I::byte("ByteOrder32"), I::keepAlive(), I::mode(), I::blanks(1)}, 201);
    return frame;
}

// Each key falls back to the field's own default. Values pass through int on reading, so stored
// numbers beyond int's range are not kept.
LonTuning LonTuning::load(const core::Settings& settings)
{
    LonTuning t;
    const auto read = [&settings](const char* key, std::int64_t def) {
        return static_cast<std::int64_t>(
            settings.LeeIniProyectoEntero(kSection, QString::fromLatin1(key), static_cast<int>(def)));
    };
    t.ltaRqRpTimeout = read("ltaRqRpTimeout", t.ltaRqRpTimeout);
    t.lnkTimeoutMs = read("lnkTimeoutMs", t.lnkTimeoutMs);
    t.lnkRetries = read("lnkRetries", t.lnkRetries);
    t.ssResetTimeMs = read("ssResetTimeMs", t.ssResetTimeMs);
    t.resetTimeMs = read("resetTimeMs", t.resetTimeMs);
    t.lonRetries = read("lonRetries", t.lonRetries);
    t.targetSubnet = read("targetSubnet", t.targetSubnet);
    return t;
}

// Examples: "A7" gives 167, "Az" gives 10 (the first digit alone), "zA" gives 0 and an empty view
// gives 0.
int parHex(QStringView pair)
{
    const int high = pair.isEmpty() ? -1 : hexDigit(pair[0]);
    if (high < 0)
        return 0;
    const int low = pair.size() < 2 ? -1 : hexDigit(pair[1]);
    return low < 0 ? high : high * 16 + low;
}

// The padding guarantees twelve characters, and characters past the twelfth are ignored. "1A2B"
// gives 1A 2B 00 00 00 00; an odd "ABC" gives AB C0 00 00 00 00, because the pad supplies the low
// digit.
QByteArray sixBytesHex(const QString& text)
{
    const QString padded = text + QStringLiteral("000000000000");
    QByteArray out(6, '\0');
    for (int k = 0; k < 6; ++k)
        out[k] = static_cast<char>(parHex(QStringView(padded).mid(2 * k, 2)));
    return out;
}

QString LonFileResult::lead() const
{
    // The R figure is R1 minus RW, so readable points with RW access appear only under RW.
    return QStringLiteral("Devs:%1  LON-> Tot:%2 R:%3 W:%4 RW:%5").arg(D).arg(P).arg(R1 - RW).arg(W).arg(RW);
}

// Returns early with a refusal text and partly built content when a device has no readable point,
// when no point is found, or when the points exceed maxRegisters. A caller must check refusal
// before using content.
LonFileResult GeneraFicheroLon(const LonSettings& settings, const LonTuning& tuning, const core::GridModel& grid,
                               int maxRegisters, const QDateTime& when, const core::Language& language)
{
    LonFileResult result;
    const Rows rows(grid);
    const DeviceList& devices = settings.devices;
    // Any addressing value other than 1 is treated as Neuron-ID addressing.
    const int addressing = settings.addressing == 1 ? 1 : 0;

    std::vector<DeviceEntry> entries;
    // Indexed by device number, so slot 0 is never filled and a device switched off keeps -1.
    std::vector<int> position(static_cast<std::size_t>(devices.count()) + 1, -1); // device number -> entry
    core::FrameBytes addresses; // the address bytes of every entry, fields checked as they are formed
    for (int n = 1; n <= devices.count(); ++n) {
        if (!devices.on(n))
            continue;
        DeviceEntry e{n, {}};
        if (addressing == 0) {
            const QString id = devices.field(n, kNeuronId);
            // The address is built even from an invalid Neuron-ID; the fault is recorded in the
            // content and generation goes on.
            e.address = sixBytesHex(id);
            if (!isNeuronIdText(id))
                result.content.fail(QStringLiteral("D%1-NId").arg(n), 0, core::FieldFault::NotValid);
        } else {
            // With Subnet/Node addressing the six bytes are the subnet, the node and four zero
            // bytes. Range failures of the two bytes are copied into the content.
            core::FrameBytes a;
            a.byte(QStringLiteral("D%1-Sb").arg(n), numberAt(devices.field(n, kSubnet)));
            a.byte(QStringLiteral("D%1-Nd").arg(n), numberAt(devices.field(n, kNode)));
            a.fill(4, '\0');
            for (const core::FailedField& f : a.failures())
                result.content.fail(f, 0);
            e.address = a.bytes();
        }
        position[static_cast<std::size_t>(n)] = static_cast<int>(entries.size());
        entries.push_back(e);
    }
    // Device 0 counts as in use, so its points are kept; any other number must be a device
    // switched on.
    const auto inUse = [&](std::int64_t n) {
        return n == 0 || (n >= 1 && n <= devices.count() && position[static_cast<std::size_t>(n)] >= 0);
    };

    // Readable points device by device (each device's in grid order, gathered in one pass),
    // then everything else in grid order.
    std::vector<std::vector<int>> readables(entries.size());
    // Row 0 is the header, so rows start at 1.
    for (int r = 1; r < rows.count(); ++r) {
        if (!rows.active(r) || !rows.readable(r))
            continue;
        const std::int64_t n = rows.deviceNo(r);
        // Readable points must belong to a device switched on. The second pass takes only
        // non-readable and error rows, so a readable row of device 0 gets no record.
        if (n < 1 || n > devices.count() || position[static_cast<std::size_t>(n)] < 0)
            continue;
        readables[static_cast<std::size_t>(position[static_cast<std::size_t>(n)])].push_back(r);
    }
    std::vector<int> list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DeviceEntry& e = entries[i];
        const std::size_t before = list.size();
        for (const int r : readables[i]) {
            // RW is counted for every readable row of the device, error rows included, before they
            // are filtered out.
            if (rows.cell(r, kColNvRW) == QLatin1String("RW"))
                ++result.RW;
            if (!errorRow(rows.snvt(r)))
                list.push_back(r);
        }
        // A device switched on with no readable non-error point refuses the whole file, and the
        // message names that device's number.
        if (list.size() == before) {
            result.refusal = language.Traduce(QStringLiteral("NoSenyalesEntradaDispositivo")) + QString::number(e.number)
                             + language.Traduce(QStringLiteral("RevisarConfiguracionODesactivarDispositivo"));
            return result;
        }
    }
    // The first R1 records of the list are the readable points.
    result.R1 = static_cast<int>(list.size());
    int errorRows = 0;
    // This pass adds the rows the first pass left out: non-readable rows, and error rows whether
    // or not they are readable. Each row therefore enters the list once.
    for (int r = 1; r < rows.count(); ++r) {
        if (!rows.active(r) || !inUse(rows.deviceNo(r)))
            continue;
        if (!rows.readable(r) || errorRow(rows.snvt(r))) {
            list.push_back(r);
            if (errorRow(rows.snvt(r)))
                ++errorRows;
        }
    }
    result.P = static_cast<int>(list.size());
    result.D = static_cast<int>(entries.size());
    // For example, P 10, R1 6 and 2 error rows give W 2.
    result.W = result.P - result.R1 - errorRows;
    if (result.P == 0) {
        result.refusal = language.Traduce(QStringLiteral("NoEncontradoSenyales"));
        return result;
    }
    if (result.P > maxRegisters) {
        result.refusal = language.Traduce(QStringLiteral("DemasiadosPuntos")) + QString::number(result.P)
                         + QStringLiteral(" Max.") + QString::number(maxRegisters);
        return result;
    }

    // Records, the map and the error registers.
    core::RegisterMap map(maxRegisters);
    // Stays -1, and is written as such, when no row has SNVT -1 or -2... rather, when no row has
    // SNVT -2.
    std::int64_t gatewayError = -1;
    core::FrameBytes records;
    for (int k = 0; k < result.P; ++k) {
        const int r = list[static_cast<std::size_t>(k)];
        const std::int64_t addMB = rows.num(r, kColAddMB);
        const std::int64_t formatCode = rows.num(r, kColFormat);
        // A format the entry cannot hold, or a register outside the map, fails the file.
        if (formatCode < 0 || formatCode > 7)
            records.fail(QStringLiteral("Format"), 0);
        else if (addMB < 1 || addMB > maxRegisters
                 || !map.set(static_cast<int>(addMB),
                             core::EmpaquetaRegistro(static_cast<int>(formatCode), rows.num(r, kColRW) != 0, k)))
            records.fail(QStringLiteral("AddMB"), 0);
        const std::int64_t snvt = rows.snvt(r);
        // When several error rows match, the last one in list order sets the register.
        if (snvt == -1) {
            const std::int64_t n = rows.deviceNo(r);
            if (n >= 1 && n <= devices.count() && position[static_cast<std::size_t>(n)] >= 0)
                entries[static_cast<std::size_t>(position[static_cast<std::size_t>(n)])].errorRegister = addMB - 1;
        } else if (snvt == -2) {
            gatewayError = addMB - 1;
        }
        // An error row takes 17 zero bytes, the size of a point record: five int16 pairs of 2
        // bytes, three bytes and two more int16s add up to 17.
        if (errorRow(snvt)) {
            records.fill(17, '\0');
            continue;
        }
        const std::int64_t n = rows.deviceNo(r);
        // A device number that has no entry (device 0 included) is written as entry 0.
        const int pos = n >= 1 && n <= devices.count() ? position[static_cast<std::size_t>(n)] : -1;
        records.int16(QStringLiteral("Dev"), pos < 0 ? 0 : pos);
        records.int16(QStringLiteral("Idx"), rows.num(r, kColIdx));
        records.byte(QStringLiteral("Offset"), rows.num(r, kColOffset));
        records.byte(QStringLiteral("Data type"), rows.num(r, kColDataType));
        records.byte(QStringLiteral("Filter"), rows.num(r, kColFilter));
        records.int16(QStringLiteral("a"), rows.num(r, kColA));
        records.int16(QStringLiteral("b"), rows.num(r, kColB));
        records.int16(QStringLiteral("c"), rows.num(r, kColC));
        records.int16(QStringLiteral("SNVT"), snvt);
        // Registers are written zero-based: grid register 1 becomes 0.
        records.int16(QStringLiteral("AddMB"), addMB - 1);
    }

    // From here on the output order is fixed: frame, node and timing block, devices, counts,
    // records, then the register map.
    core::FrameBytes& out = result.content;
    core::FrameValues values;
    values.modbus = blockValues(settings.side, lonParams());
    values.numbers.insert(QStringLiteral("ByteOrder32"), settings.side.byteOrder);
    core::writeFrame(out, lonFileFrame(), QStringLiteral("LON"), when, values);

    out.byte(QStringLiteral("Subnet"), numberAt(settings.subnet));
    out.byte(QStringLiteral("Node"), numberAt(settings.node));
    // The domain bytes have no field name, so a bad domain text records no failure.
    out.raw(sixBytesHex(settings.domain));
    out.byte(QStringLiteral("LenDomain"), numberAt(settings.lenDomain));
    out.time(QStringLiteral("ltaRqRpTimeout"), tuning.ltaRqRpTimeout, core::TimeField::Byte);
    out.time(QStringLiteral("lnkTimeoutMs"), tuning.lnkTimeoutMs, core::TimeField::Int16);
    // Two unnamed zero bytes sit between the link timeout and the link retries.
    out.int16(QString(), 0);
    out.byte(QStringLiteral("lnkRetries"), tuning.lnkRetries);
    out.time(QStringLiteral("ssResetTimeMs"), tuning.ssResetTimeMs, core::TimeField::Int16);
    writeTime(out, QStringLiteral("TimeoutPoll"), settings.timeoutPoll, core::TimeField::Int32, TimeText::IsZero);
    out.time(QStringLiteral("resetTimeMs"), tuning.resetTimeMs, core::TimeField::Int16);
    out.byte(QStringLiteral("Addressing"), addressing);
    // The gateway error register, or -1 when there is no gateway error row.
    out.int16(QStringLiteral("AddMB"), gatewayError);
    out.byte(QString(), settings.detecChangeWriteMB ? 1 : 0);
    out.fill(3, '\0');
    // Retries are capped at 11, so a stored 15 is written as 11.
    out.byte(QStringLiteral("lonRetries"), std::min<std::int64_t>(tuning.lonRetries, 11));
    out.byte(QStringLiteral("targetSubnet"), tuning.targetSubnet);
    out.fill(8, '\0');

    // A device count, then 8 bytes per entry: 6 address bytes and the int16 error register.
    out.int16(QString(), result.D);
    for (const DeviceEntry& e : entries) {
        out.raw(e.address);
        out.int16(QStringLiteral("AddMB"), e.errorRegister);
    }
    // The counts come before the records: R1 readable records, then P records in all.
    out.int16(QString(), result.R1);
    out.int16(QString(), result.P);
    out.raw(records.bytes());
    // Failures collected while writing records are moved into the content, so the caller sees them
    // with the rest.
    for (const core::FailedField& f : records.failures())
        out.fail(f, 0);
    // The number of used cells, then for each cell its zero-based register and packed value.
    const std::vector<core::RegisterMap::Cell> used = map.used();
    out.int16(QString(), static_cast<std::int64_t>(used.size()));
    for (const core::RegisterMap::Cell& c : used) {
        out.int16(QString(), c.registerNo - 1);
        out.uint16(QString(), c.value);
    }
    return result;
}

core::GeneratedFile GeneraFichero(core::Services& services, const LonSettings& settings, const core::GridModel& grid,
                                  int maxRegisters, const core::FieldNamer& describe)
{
    const LonFileResult result = GeneraFicheroLon(settings, LonTuning::load(services.settings), grid, maxRegisters,
                                                  services.clock.now(), services.language);
    // A refusal is shown and an empty result returned; nothing is written.
    if (!result.refusal.isEmpty()) {
        services.dialogs.notice(result.refusal, 3);
        return {};
    }
    core::FileSummary summary;
    summary.lead = result.lead();
    summary.lengthKey = QStringLiteral("BytesFichero");
    return core::GeneraFicheroQuenderlin(services, QStringLiteral("LON"), result.content, summary, describe);
}

} // namespace orv::gw::lon
