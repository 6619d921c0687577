/*
 * Builds the MBus gateway's configuration image from the settings and the points table, then
 * writes it or refuses it. mbusFile first counts the used meters and the active rows, and checks
 * the device, row and per-meter point limits before anything is written. Rows of device 0 address
 * the gateway itself; other rows address a meter by its number. Registers go into a RegisterMap,
 * with status and command rows first and then the meters' points in ascending key. The image holds
 * the shared frame, the bus settings, one record per used meter with its 8-byte address, the
 * sorted point keys and the map's used cells. writeMBusFile turns a refused outcome into a notice
 * and otherwise hands the bytes to the common file writer.
 */
#include "gateways/mbus/mbusfile.h"

#include "core/frame.h"
#include "core/helpers.h"
#include "core/registermap.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/modbusside.h"
#include "gateways/mbus/mbuspoints.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace orv::gw::mbus {

namespace {

// The function indexes of the gateway's own commands.
constexpr int kOrdinary = 1024;
// These commands are placed with their own function index, and their register is kept in no
// record.
constexpr int kForceBus = 502;
constexpr int kA80 = 501;

std::int64_t whole(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

// A number for a parameter of int width; one beyond it becomes a value the map refuses.
int asInt(std::int64_t v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v)
                                                                                        : std::numeric_limits<int>::min();
}

// A meter's counts as its rows give them; -1 marks a register that no row placed, and it is the
// value written when the meter lacks that row.
struct Device {
    bool used = false;
    int regErrorCom = -1;
    int regEstado = -1;
    int numPuntos = 0;
};

// A counted row's register: its cell in the map and its position, or -1 when it lies outside.
struct RowRegister {
    int format = 0;
    int write = 0;
    int address = 0;
};

RowRegister rowRegister(const QStringList& row)
{
    // Reads the format, read/write and Modbus address cells, each as an int; a value beyond int
    // width goes in as one the map refuses.
    return {asInt(whole(row.value(kColFormat))), asInt(whole(row.value(kColES))), asInt(whole(row.value(kColAddMB)))};
}

int place(core::RegisterMap& map, const RowRegister& r, int index, int unset)
{
    // A placed register comes back zero-based, so address 40 gives 39. A refused one returns
    // `unset`, so a row that fails keeps the register an earlier row gave, while each later row
    // that fits replaces it.
    return EmpaquetaRegistro(map, r.address, r.format, r.write, index) ? r.address - 1 : unset;
}

// Direccion, 8 bytes: the primary address then zeros, or the secondary address's four parts.
void writeAddress(core::FrameBytes& out, const MBusDevice& d, int n, bool secondary)
{
    // As the device's fields take a text: trimmed, the letters in capitals ("lse" is LSE, "ff" the
    // wildcard), so that what OK passes is what goes into the file.
    const auto part = [&d](int field) { return core::trimBlanks(d.fields[static_cast<std::size_t>(field)]).toUpper(); };
    if (!secondary) {
        // A primary address must lie in 1..250 and fills one byte; seven zero bytes then pad the
        // address to 8 bytes.
        const QString& text = part(Primary);
        const std::int64_t primary = whole(text);
        if (primary >= 1 && primary <= 250)
            out.byte(deviceField(n, Primary), primary);
        else
            out.fail(deviceField(n, Primary), 1, core::numberTextFault(text));
        out.fill(7, '\0');
        return;
    }
    // The identification's decimal digits as BCD, least significant pair first.
    const QString id = part(Identif);
    const bool digits = id.size() == 8 && std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits) {
        QByteArray bcd;
        // Each pair of decimal digits, read as hex, is its own BCD byte: "12345678" gives 78 56 34
        // 12.
        for (int i = 6; i >= 0; i -= 2)
            bcd.append(static_cast<char>(id.mid(i, 2).toInt(nullptr, 16)));
        out.raw(bcd);
    } else {
        // Anything other than eight decimal digits fails the four identification bytes, and the
        // failure reads as empty when the text is blank.
        out.fail(deviceField(n, Identif), 4, core::isBlank(id) ? core::FieldFault::Empty : core::FieldFault::NotValid);
    }
    // A new device's manufacturer, version and medium are empty: any manufacturer (FF FF), and
    // version and medium 0.
    const QString maker = part(Fabricante);
    // An empty maker, or one of any length other than three characters, is also written as the
    // wildcard.
    if (maker == QLatin1String("FFF") || maker.size() != 3) {
        out.uint16(deviceField(n, Fabricante), 0xFFFF);
    } else if (std::all_of(maker.cbegin(), maker.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; })) {
        const auto letter = [&maker](int i) { return maker[i].unicode() - 64; };
        // Three capitals pack as 5-bit letters, with A as 1: "LSE" is 12*1024 + 19*32 + 5 = 12901.
        out.uint16(deviceField(n, Fabricante), letter(0) * 1024 + letter(1) * 32 + letter(2));
    } else {
        out.fail(deviceField(n, Fabricante), 2, core::FieldFault::NotValid);
    }
    for (const int field : {static_cast<int>(Version), static_cast<int>(Medio)}) {
        const QString t = part(field);
        // Empty writes 0 and "FF" writes 0xFF. Any other text must be a whole number from 0 to
        // 255; a number outside that range fails as out of range.
        if (t == QLatin1String("FF") || t.isEmpty()) {
            out.byte(deviceField(n, field), t.isEmpty() ? 0 : 0xFF);
            continue;
        }
        const std::optional<double> number = core::wholeTextNumber(t);
        const std::int64_t v = number ? core::roundHalfEven(*number) : -1;
        if (v >= 0 && v <= 255)
            out.byte(deviceField(n, field), v);
        else
            out.fail(deviceField(n, field), 1, number ? core::FieldFault::OutOfRange : core::numberTextFault(t));
    }
}

} // namespace

QString deviceField(int n, int field)
{
    static const char* const parts[] = {"Identif", "Fab", "Version", "Medio"};
    // The four address parts share the "-Add" key with the part named in brackets; Primary gets
    // "-Pri" and any other field gets "-Nombre".
    if (field >= Identif && field <= Medio)
        return deviceKey(n, QStringLiteral("-Add")) + QStringLiteral(" (") + QLatin1String(parts[field]) + u')';
    return deviceKey(n, field == Primary ? QStringLiteral("-Pri") : QStringLiteral("-Nombre"));
}

const core::FrameVariant& mbusFileFrame()
{
    // Built once, on first use, and then shared by every file.
    static const core::FrameVariant frame = [] {
        using I = core::FrameItem;
        core::HeaderVariant h = core::versionHeader("-V.1.1 ");
        h.nameInCapitals = false;
        return core::frameRow(kMBus, h, {I::blanks(60), I::keepAlive()}, core::classicBlock(),
                              {I::byte("ContinuousPoll"), I::byte("MBusSerialLine"), I::mode(), I::byte("PowerInMW"), I::nuls(1)},
                              199);
    }();
    return frame;
}

MBusFile mbusFile(const MBusFileInput& in, const QDateTime& when)
{
    MBusFile file;
    const MBusSettings& s = in.settings;
    const int n = static_cast<int>(s.devices.size());
    std::vector<Device> devices(static_cast<std::size_t>(n));
    for (int d = 0; d < n; ++d) {
        devices[static_cast<std::size_t>(d)].used = s.devices[static_cast<std::size_t>(d)].used;
        file.devices += devices[static_cast<std::size_t>(d)].used ? 1 : 0;
    }
    // Only used meters count against maxMachines, and this limit is checked before any row is
    // read.
    if (file.devices > in.limits.maxMachines) {
        file.outcome = MBusFile::TooManyDevices;
        return file;
    }

    core::RegisterMap map(in.limits.maxRegisters);
    int regGeneral = -1;
    int regA81 = -1;
    struct Point {
        int row;
        std::int64_t keyValue;
    };
    std::vector<Point> points;
    for (int i = 0; i < static_cast<int>(in.rows.size()); ++i) {
        const QStringList& row = in.rows[i];
        // A row whose active cell reads 0, or holds no number, is left out entirely: it is neither
        // counted nor placed.
        if (core::leadingNumber(row.value(kColActive)) == 0)
            continue;
        const double dev = core::leadingNumber(row.value(kColDev));
        const std::int64_t code = whole(row.value(kColCod));
        const RowRegister reg = rowRegister(row);
        // Device 0 addresses the gateway. Every such active row counts toward the limit, but only
        // four codes take a register; rows with other codes are counted and placed nowhere.
        if (dev == 0) {
            ++file.counted;
            if (code == kCodErrorCom)
                regGeneral = place(map, reg, kOrdinary, regGeneral);
            else if (code == kCodeForceBus)
                place(map, reg, kForceBus, -1);
            else if (code == kCodA80)
                place(map, reg, kA80, -1);
            else if (code == kCodA81)
                regA81 = place(map, reg, kOrdinary, regA81);
            continue;
        }
        // A row names a meter only by its exact number.
        if (dev != std::floor(dev) || dev < 1 || dev > n || !devices[static_cast<std::size_t>(dev) - 1].used)
            continue;
        const int number = static_cast<int>(dev);
        Device& device = devices[static_cast<std::size_t>(number - 1)];
        ++file.counted;
        if (code == kCodErrorCom) {
            device.regErrorCom = place(map, reg, kOrdinary, device.regErrorCom);
        } else if (code == kCodeForceElement) {
            // Placed with the meter's own number as its function index.
            place(map, reg, number, -1);
        } else if (code == kCodStatus) {
            device.regEstado = place(map, reg, kOrdinary, device.regEstado);
        } else {
            ++device.numPuntos;
            // Any other code is a point, and its key ranks the meter above the register: meter 3,
            // register 17 gives 2*65536 + 17 = 131089.
            points.push_back({i, core::roundHalfEven((dev - 1) * 65536 + core::leadingNumber(row.value(kColReg)))});
        }
    }
    file.points = static_cast<int>(points.size());
    // The limit applies to every counted row, gateway rows included, not only to the points.
    if (file.counted > in.limits.maxPoints) {
        file.outcome = MBusFile::TooManyRows;
        return file;
    }
    // Each point record is counted in one byte of its meter's record: more would disagree with it.
    for (int d = 0; d < n; ++d) {
        if (devices[static_cast<std::size_t>(d)].numPuntos > kMaxPointsPerDevice) {
            file.outcome = MBusFile::TooManyPoints;
            // The first meter over the limit is reported, numbered from 1.
            file.device = d + 1;
            return file;
        }
    }
    if (file.counted == 0) {
        file.outcome = MBusFile::NoCountedRow;
        return file;
    }

    // The points in ascending key, equal keys in table order; their cells go in after every other row's.
    std::vector<core::OrderPair> order(points.size());
    for (std::size_t p = 0; p < points.size(); ++p) {
        const std::int64_t k = points[p].keyValue;
        // Here gridRow indexes points, not the table. Keys beyond 32 bits are clamped for sorting
        // only; Clave is later written from the full key.
        order[p].gridRow = static_cast<std::int32_t>(p);
        order[p].keyValue = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(k, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    core::OrdenaPares(order);
    std::vector<int> registerNo(points.size(), 0);
    for (const core::OrderPair& p : order) {
        const RowRegister reg = rowRegister(in.rows[points[static_cast<std::size_t>(p.gridRow)].row]);
        // A point whose register cannot be placed records 0.
        registerNo[static_cast<std::size_t>(p.gridRow)] = place(map, reg, kOrdinary, 0);
    }

    core::FrameValues values;
    // The Modbus block and three named bytes go into the shared frame, which writes the header
    // with `when`.
    values.modbus = blockValues(s.side, mbusParams());
    values.numbers.insert(QStringLiteral("ContinuousPoll"), s.pollContinuos ? 1 : 0);
    values.numbers.insert(QStringLiteral("MBusSerialLine"), s.rs485);
    values.numbers.insert(QStringLiteral("PowerInMW"), whole(in.powerInMW));
    core::FrameBytes& out = file.content;
    core::writeFrame(out, mbusFileFrame(), QStringLiteral("MBus"), when, values);

    out.time(QStringLiteral("TimePollCycle"), fieldNumber(s.timePollCycle), core::TimeField::UInt16, 1, s.timePollCycle);
    out.byte(QStringLiteral("ReadOnStart"), s.readOnStart ? 1 : 0);
    const QStringList& bauds = mbusBaudItems();
    // The setting is an index into the baud list; an index outside the list writes 0.
    out.int32(QStringLiteral("Baudios"), s.baudios >= 0 && s.baudios < bauds.size() ? bauds[s.baudios].toInt() : 0);
    // The fields keep a text without a number until they are left, which the gateway reads as 0;
    // a sign it would read as a long wait.
    writeTime(out, QStringLiteral("TimeoutUD1"), s.timeoutUD1, core::TimeField::Int16, TimeText::IsZero);
    writeTime(out, QStringLiteral("TimeoutNKE"), s.timeoutNKE, core::TimeField::Int16, TimeText::IsZero);
    out.byte(QStringLiteral("SetBaud"), 0); // the gateway's baud-rate switch after SND_NKE is never offered
    out.byte(QStringLiteral("UseSecondAdd"), s.secondary ? 0 : 1);
    // Both are -1 when no device-0 row placed them.
    out.int16(QStringLiteral("ErrorComGeneral"), regGeneral);
    out.int16(QStringLiteral("A81"), regA81);
    out.byte(QStringLiteral("ResetAtStart"), s.resetAtStart ? 1 : 0);

    out.int16(QStringLiteral("Dispositivos"), file.devices);
    // Meters keep their position. An unused meter writes no record, yet each record's Indice is
    // its position among all meters, so with meter 2 unused, meter 3 writes Indice 2.
    for (int d = 1; d <= n; ++d) {
        const Device& device = devices[static_cast<std::size_t>(d - 1)];
        if (!device.used)
            continue;
        const MBusDevice& m = s.devices[static_cast<std::size_t>(d - 1)];
        writeAddress(out, m, d, s.secondary);
        out.int16(deviceKey(d, QStringLiteral("-RegErrorCom")), device.regErrorCom);
        // A value outside 0..255 writes 0.
        out.byte(deviceKey(d, QStringLiteral("-NextTele")), m.nextTele >= 0 && m.nextTele <= 255 ? m.nextTele : 0);
        out.byte(deviceKey(d, QStringLiteral("-NumPuntos")), device.numPuntos);
        out.int16(deviceKey(d, QStringLiteral("-Indice")), d - 1);
        out.int16(deviceKey(d, QStringLiteral("-RegEstado")), device.regEstado);
    }
    out.int16(QStringLiteral("Senyales"), file.points);
    // Points go in key order, each with the zero-based register its row got, or 0.
    for (const core::OrderPair& p : order) {
        const auto at = static_cast<std::size_t>(p.gridRow);
        out.int32(QStringLiteral("Clave"), points[at].keyValue);
        out.int16(QStringLiteral("Registro"), registerNo[at]);
    }
    out.int16(QStringLiteral("ModBus Addresses"), file.counted);
    // Each used cell of the map gives its zero-based register and then its value.
    for (const core::RegisterMap::Cell& cell : map.used()) {
        out.uint16(QStringLiteral("ModBus Addresses"), cell.registerNo - 1);
        out.uint16(QStringLiteral("AddMB ") + QString::number(cell.registerNo), cell.value);
    }
    return file;
}

QString mbusSummaryLead(const core::Services& s, const MBusFile& file)
{
    return s.Traduce(QStringLiteral("Dispositivos")) + u':' + QString::number(file.devices) + u' '
           + s.Traduce(QStringLiteral("Senyales")) + u':' + QString::number(file.points) + QStringLiteral(" ModBus Addresses:")
           + QString::number(file.counted);
}

MBusFile mbusImage(core::Services& services, const MBusSettings& settings, const core::DataRows& rows,
                   const VersionLimits& limits)
{
    // The power value comes from the project's ini file, "0" when it is absent.
    const QString power =
        services.settings.LeeIniProyecto(QStringLiteral("MBus"), QStringLiteral("PowerInMW"), QStringLiteral("0"));
    return mbusFile({settings, power, rows, limits}, services.clock.now());
}

core::GeneratedFile writeMBusFile(core::Services& services, const MBusFile& file, const VersionLimits& limits,
                                  const core::FieldNamer& describe)
{
    const QString type = QStringLiteral("MBus");
    core::GeneratedFile result;
    // The path is formed before any check, so every result, refused ones included, names MBus.Orvn
    // in the project folder.
    result.path = QDir(services.project.PathProyecto).filePath(type + QStringLiteral(".Orvn"));
    // Each refusal records its text as the result's error, shows it as a notice and returns
    // without writing a file.
    const auto stop = [&](const QString& text, int icon) {
        result.error = text;
        services.dialogs.notice(text, icon);
        return result;
    };
    switch (file.outcome) {
    case MBusFile::TooManyDevices:
        return stop(services.Traduce(QStringLiteral("X165")) + QString::number(file.devices) + QStringLiteral(" Max.")
                        + QString::number(limits.maxMachines),
                    3);
    case MBusFile::TooManyRows:
        // The key's text already ends in ": ".
        return stop(services.Traduce(QStringLiteral("DemasiadosPuntos")) + QString::number(file.counted), 3);
    case MBusFile::TooManyPoints:
        return stop(services.Traduce(QStringLiteral("DemasiadosPuntos")).trimmed() + QStringLiteral(" Dev.")
                        + QString::number(file.device) + QStringLiteral(" Max.") + QString::number(kMaxPointsPerDevice),
                    3);
    case MBusFile::NoCountedRow:
        // With no counted row, any existing MBus file is also removed, so no earlier file stays in
        // the project.
        core::removeGatewayFile(services.project.PathProyecto, type);
        return stop(services.Traduce(QStringLiteral("NoSeHaEncontradoSenyalActiva")), 2);
    case MBusFile::Ok: break;
    }
    core::FileSummary summary;
    summary.lead = mbusSummaryLead(services, file);
    summary.lengthKey = QStringLiteral("BytesFichero");
    // The summary's lead gives the three counts, and the common writer produces the file from the
    // bytes.
    return core::GeneraFicheroQuenderlin(services, type, file.content, summary, describe);
}

core::GeneratedFile generateMBusFile(core::Services& services, const MBusSettings& settings, const core::DataRows& rows,
                                     const VersionLimits& limits, const core::FieldNamer& describe)
{
    return writeMBusFile(services, mbusImage(services, settings, rows, limits), limits, describe);
}

} // namespace orv::gw::mbus
