/*
 * Builds the BACnet gateway file content and writes it. bacnetFile collects the ticked devices
 * and, for each, gathers its active non-error grid rows sorted by object identifier into one point
 * list, where each device owns a contiguous run. It then walks the grid again to place every
 * active row's packed value in the Modbus register map. Next it writes the firmware's frame, the
 * optional network and identity fields, the timings, the device records, the point records and the
 * used registers, in that order. generateBacnetFile runs it with the project's timings and clock,
 * and then either tells why no file was made or writes the file and reports a summary.
 */
#include "gateways/bacnet/bacnetfile.h"

#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/helpers.h"
#include "core/registermap.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/bacnet/bacnetpoints.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/modbusside.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <vector>

namespace orv::gw::bacnet {

namespace {

// The section that holds the timing keys, and the type name given to the frame and the file.
const QString kTypeName = QStringLiteral("Bacnet");
// 2^22: the object type sits above the 22-bit instance, so type 2 with instance 5 gives
// 2*4194304+5 = 8388613.
constexpr std::int64_t kObjectTypeFactor = 4194304;

// The cell's leading number rounded half to even; e.g. "2.5" gives 2 and "3.5x" gives 4.
std::int64_t whole(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

// A text of exactly `width` bytes: cut, or padded with `pad`.
QByteArray padded(const QString& text, int width, char pad)
{
    QByteArray bytes = text.left(width).toLatin1();
    // left() keeps at most width characters and toLatin1 gives one byte each, so the pad count is
    // never negative.
    bytes.append(QByteArray(width - bytes.size(), pad));
    return bytes;
}

// A ticked device as the file records it.
struct Dispositivo {
    int numberAt = 0; // in the device list
    QString ip;
    QString port;
    std::int64_t instance = 0;
    std::int64_t state = -1; // the status register
    std::int64_t lectura = 0;
    // first is the index in pointRows of the device's first point and counter its number of
    // points; they are written as Primero, Ultimo and Puntos.
    int first = 0;
    int counter = 0;
};

// One point record: the object identifier, the Modbus address given to it on the second pass, and
// its property code.
struct Punto {
    std::int64_t object = 0;
    std::int64_t add = 0;
    std::int64_t propiedad = 0;
};

} // namespace

const std::vector<core::FrameVariant>& bacnetFileFrames()
{
    using I = core::FrameItem;
    // Both variants share the 64-blank field, the classic block and this tail, and differ only in
    // their header.
    static const std::vector<I> tail{I::byte("ByteOrder32"), I::mode(), I::blanks(5)};
    static const std::vector<core::FrameVariant> frames{
        core::frameVariantOf(core::frameRow(kBacnet, core::standardHeader(), {I::blanks(64)}, core::classicBlock(), tail, 201), 0,
                             "first firmware"),
        core::frameVariantOf(
            core::frameRow(kBacnet, core::doubleDashHeader("-V.2.0 "), {I::blanks(64)}, core::classicBlock(), tail, 201), 1,
            "other firmware"),
    };
    return frames;
}

// Each value is the key's leading integer, at least 100; e.g. a stored "50" gives 100, and an
// absent key gives 10000.
BacnetTimings bacnetTimings(const core::Settings& settings)
{
    static const char* const keys[] = {"TmWhois", "TmReadSystemStatus", "TmSuscriveCOV", "TmPolling", "TmRevSts"};
    BacnetTimings out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const QString text = settings.LeeIniProyecto(kTypeName, QString::fromLatin1(keys[i]), QStringLiteral("10000"));
        out[i] = std::max<std::int64_t>(core::leadingInt(text), 100);
    }
    return out;
}

BacnetImage bacnetFile(const BacnetSettings& s, int firmware, int maxRegisters, const BacnetTimings& timings,
                       const core::GridModel& grid, const QDateTime& when)
{
    BacnetImage result;
    const DeviceList& list = s.devices;
    std::vector<Dispositivo> deviceList;
    QHash<int, int> itemIndex; // device-list number -> device index
    // Only ticked devices get records; e.g. with devices 1 and 3 ticked, itemIndex maps 3 to
    // record 1.
    for (int n = 1; n <= list.count(); ++n) {
        if (!list.on(n))
            continue;
        itemIndex.insert(n, static_cast<int>(deviceList.size()));
        Dispositivo d;
        d.numberAt = n;
        d.ip = list.field(n, kIp);
        d.port = list.field(n, kPort);
        d.instance = whole(list.field(n, kInstance));
        d.lectura = whole(list.field(n, kReadMode));
        deviceList.push_back(d);
    }

    // A row is active when its active cell reads non-zero, and it is its device's
    // communication-error row when its type cell reads kErrorType.
    const auto active = [&grid](int r) { return core::leadingNumber(grid.text(r, kColActive)) != 0; };
    const auto esError = [&grid](int r) { return core::leadingNumber(grid.text(r, kColType)) == kErrorType; };
    std::vector<Punto> pointRows;
    QHash<int, int> pointOfRow; // grid row -> point index
    for (Dispositivo& d : deviceList) {
        std::vector<core::OrderPair> pares;
        // Grid row 0 is the header, so points start at row 1; a row belongs to a device when its
        // device cell reads that device's list number.
        for (int r = 1; r < grid.Rows(); ++r) {
            if (!active(r) || core::leadingNumber(grid.text(r, kColDisp)) != d.numberAt || esError(r))
                continue;
            const std::int64_t object = whole(grid.text(r, kColType)) * kObjectTypeFactor + whole(grid.text(r, kColInstance));
            // An identifier beyond 32 bits keeps its row out of order; its record fails below.
            pares.push_back(
                {r, static_cast<std::int32_t>(std::clamp<std::int64_t>(object, std::numeric_limits<std::int32_t>::min(),
                                                                       std::numeric_limits<std::int32_t>::max()))});
        }
        // The first ticked device without a point ends the build, and its list number is reported.
        if (pares.empty()) {
            result.outcome = BacnetImage::DispositivoSinPuntos;
            result.deviceNo = d.numberAt;
            return result;
        }
        // The pairs are sorted by their clamped identifier, so each device's point records follow
        // object order.
        core::OrdenaPares(pares);
        // Each device owns the run pointRows[first .. first+counter-1].
        d.first = static_cast<int>(pointRows.size());
        d.counter = static_cast<int>(pares.size());
        for (const core::OrderPair& p : pares) {
            pointOfRow.insert(p.gridRow, static_cast<int>(pointRows.size()));
            // The identifier is computed again here without the clamp, and the address is left at
            // 0 for the second pass to fill.
            pointRows.push_back(
                {whole(grid.text(p.gridRow, kColType)) * kObjectTypeFactor + whole(grid.text(p.gridRow, kColInstance)), 0,
                 whole(grid.text(p.gridRow, kColProperty))});
        }
    }
    // This is reached only when no device is ticked, since a ticked device without points has
    // already returned above.
    if (pointRows.empty()) {
        result.outcome = BacnetImage::NoPoints;
        return result;
    }

    core::FrameBytes& out = result.content;
    core::RegisterMap map(maxRegisters);
    bool outsideMap = false;
    // Second pass over every active row of a ticked device, error rows included, in grid order.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!active(r))
            continue;
        const auto dev = itemIndex.find(static_cast<int>(whole(grid.text(r, kColDisp))));
        // The lookup uses the rounded number, and the second test drops device cells that are not
        // that exact number; e.g. "2.4" rounds to 2, but 2.4 != 2.
        if (dev == itemIndex.end() || core::leadingNumber(grid.text(r, kColDisp)) != dev.key())
            continue;
        const std::int64_t add = whole(grid.text(r, kColAddMB));
        const std::int64_t formatCode = whole(grid.text(r, kColFormat));
        const bool writable = whole(grid.text(r, kColRW)) != 0;
        std::int32_t val = 0;
        // An error row packs point 0 with no device offset, and its address becomes the device's
        // ErrorCom value.
        if (esError(r)) {
            val = core::EmpaquetaRegistro(static_cast<int>(formatCode), writable, 0);
            deviceList[static_cast<std::size_t>(dev.value())].state = add;
            ++result.entryList;
        } else {
            // pointOfRow holds exactly the rows the first pass took, which are the active
            // non-error rows of ticked devices.
            const int pointEntry = pointOfRow.value(r);
            pointRows[static_cast<std::size_t>(pointEntry)].add = add;
            // The device index times 65536 is added to the packed value; e.g. device index 1 adds
            // 65536.
            val = core::EmpaquetaRegistro(static_cast<int>(formatCode), writable, pointEntry) + dev.value() * 65536;
        }
        // A register outside 1..maxRegisters, a format outside 1..7, or a set that returns false
        // marks the content as failed, while counting goes on.
        const bool cabe = add >= 1 && add <= maxRegisters && formatCode >= 1 && formatCode <= 7;
        if (!cabe || !map.set(static_cast<int>(add), val))
            outsideMap = true;
        // Formats 4 to 7 take two registers, and formats 1 to 3 take one.
        result.regs += formatCode > 3 ? 2 : 1;
    }
    result.pointCount = static_cast<int>(pointRows.size());
    // entryList already counts the error rows, so adding the points gives every entry.
    result.entryList += result.pointCount;

    const ModbusSideParams& params = bacnetParams();
    core::FrameValues values;
    values.modbus = blockValues(s.side, params);
    values.numbers.insert(QStringLiteral("ByteOrder32"), s.side.byteOrder);
    // Firmware 0 takes the first frame variant; any other value, 1 or -1, takes the second.
    core::writeFrame(out, bacnetFileFrames()[firmware == 0 ? 0 : 1], kTypeName, when, values);

    // Only the firmware with options carries the network addresses and, further on, the identity
    // fields.
    if (firmware == kFirmwareWithOptions) {
        out.text16(s.side.ip);
        out.text16(s.side.netMask);
        out.text16(s.side.gateway);
    }
    out.fill(2, ' ');
    static const char* const tiempos[] = {"TmWhois", "TmReadSystemStatus", "TmSuscriveCOV", "TmPolling", "TmRevSts"};
    for (std::size_t i = 0; i < timings.size(); ++i)
        out.time(QString::fromLatin1(tiempos[i]), timings[i], core::TimeField::Int32);
    if (firmware != 0) {
        // Minutes, as the gateway counts them in seconds.
        out.time(QStringLiteral("TmLifetimeSuscriveCOVmin"), core::leadingInt(s.lifeTime) * std::int64_t{60},
                 core::TimeField::Int32, 60, s.lifeTime);
        out.byte(QStringLiteral("GlobalPriorityWrite"), s.priority);
        out.byte(QStringLiteral("SecuencialComms"), s.sequential ? 1 : 0);
        out.byte(QStringLiteral("SendWhoIs2DirectIp"), s.whoIsDirect ? 1 : 0);
    }
    // The spare run is 21 spaces when the firmware-specific bytes above were written, and 8 when
    // they were not.
    out.fill(firmware != 0 ? 21 : 8, ' ');
    if (firmware == kFirmwareWithOptions) {
        out.uint16(QStringLiteral("VendorIdentifier"), kVendorIdentifier);
        // A negative device number is written as 0.
        out.int32(QStringLiteral("Device"), std::max<std::int64_t>(fieldNumber(s.device), 0));
        // The device name is trimmed, then cut or NUL-padded to 50 bytes; the vendor text is cut
        // or padded to 20.
        out.raw(padded(core::trimBlanks(s.deviceName), 50, '\0'));
        out.raw(padded(QString::fromLatin1(kVendorText), 20, '\0'));
    }

    out.int16(QStringLiteral("Maquinas"), static_cast<std::int64_t>(deviceList.size()));
    for (const Dispositivo& d : deviceList) {
        // Record names carry the list number, e.g. "M3-Port"; the IP is space-padded to 16 bytes.
        const QString m = QStringLiteral("M%1").arg(d.numberAt);
        out.raw(padded(d.ip, 16, ' '));
        writeCarried(out, m + QStringLiteral("-Port"), d.port, 2, kPortNumber);
        out.int32(m + QStringLiteral("-Device"), d.instance);
        // ErrorCom stays -1 when the device has no active error row.
        out.int16(m + QStringLiteral("-ErrorCom"), d.state);
        out.byte(m + QStringLiteral("-Lectura"), d.lectura);
        out.int16(m + QStringLiteral("-Primero"), d.first);
        // Ultimo is the index of the device's last point; e.g. first 4 with 3 points gives 6.
        out.int16(m + QStringLiteral("-Ultimo"), d.first + d.counter - 1);
        out.int16(m + QStringLiteral("-Puntos"), d.counter);
    }
    out.int16(QStringLiteral("Puntos"), result.pointCount);
    for (const Punto& p : pointRows) {
        out.int32(QStringLiteral("Object Type"), p.object);
        out.int16(QStringLiteral("AddMB"), p.add);
        out.byte(QStringLiteral("Property"), p.propiedad);
    }
    // Only the registers set in the map are written, each as its zero-based address followed by
    // its packed value.
    const std::vector<core::RegisterMap::Cell> usedItems = map.used();
    out.int16(QStringLiteral("Regs"), static_cast<std::int64_t>(usedItems.size()));
    for (const core::RegisterMap::Cell& c : usedItems) {
        out.int16(QStringLiteral("AddMB"), c.registerNo - 1);
        out.int32(QStringLiteral("AddMB"), c.value);
    }
    // The failure is recorded on AddMB after the whole content has been written.
    if (outsideMap)
        out.fail(QStringLiteral("AddMB"), 0);
    return result;
}

std::optional<core::GeneratedFile> generateBacnetFile(core::Services& services, const BacnetSettings& settings, int firmware,
                                                      int maxRegisters, const core::GridModel& grid,
                                                      const core::FieldNamer& describe)
{
    // The timings come from the project's settings and the time from the services' clock.
    const BacnetImage f =
        bacnetFile(settings, firmware, maxRegisters, bacnetTimings(services.settings), grid, services.clock.now());
    switch (f.outcome) {
    case BacnetImage::Ready: break;
    // Each failed outcome shows a notice and returns nothing, so no file is written.
    case BacnetImage::DispositivoSinPuntos:
        services.dialogs.notice(services.Traduce(QStringLiteral("NoSenyalesEntradaDispositivo")) + QString::number(f.deviceNo)
                                    + services.Traduce(QStringLiteral("RevisarConfiguracionODesactivarDispositivo")),
                                3);
        return std::nullopt;
    case BacnetImage::NoPoints:
        services.dialogs.notice(services.Traduce(QStringLiteral("NoEncontradoSenyales")), 3);
        return std::nullopt;
    }
    const core::GeneratedFile file =
        core::writeGatewayFile(services, services.project.PathProyecto, kTypeName, f.content, describe);
    core::FileSummary summary;
    // e.g. "Puntos:12 Regs.ModBus:14 Ent:13 Sal:0" with the labels translated; the output count is
    // always 0.
    summary.lead = services.Traduce(QStringLiteral("Puntos")) + QLatin1Char(':') + QString::number(f.pointCount)
                   + QStringLiteral(" Regs.ModBus:") + QString::number(f.regs) + QLatin1Char(' ')
                   + services.Traduce(QStringLiteral("Ent")) + QLatin1Char(':') + QString::number(f.entryList) + QLatin1Char(' ')
                   + services.Traduce(QStringLiteral("Sal")) + QStringLiteral(":0");
    summary.lengthKey = QStringLiteral("BytesFichero");
    core::reportGatewayFile(services, file, summary);
    return file;
}

} // namespace orv::gw::bacnet
