/*
 * Reads the Atersa register map file into four fixed blocks of fifty rows and turns it into
 * signal-table entries for the devices stored as active. Carga_Senyales reads the device count and
 * each device's active flag and type from the project's settings. It then reads the map file,
 * using damagedMapLine to check each line, and, when some device is active, passes the rows to
 * atersaMap and the blocks to addAtersaSignals. A device's block is chosen by the position of its
 * type in deviceTypes, so the file's markers must follow that list's order.
 */
#include "gateways/atersa/atersamap.h"

#include "core/inifile.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/atersa/atersasettings.h"
#include "gateways/common/registermapfile.h"
#include "shell/model/signaltable.h"

#include <algorithm>

namespace orv::gw::atersa {

namespace {

// Device numbers a stored "NDevs" may name: the signal keys carry three digits, and a damaged
// count must not stall the rebuild looking up keys that are not there.
constexpr int kMaxDevices = 999;

// The prefix of a description that opens the next block; rows carrying it are never registers.
const QLatin1String kMarker("<<<");

} // namespace

bool damagedMapLine(QStringView line)
{
    const QList<QStringView> cells = line.split(u'\t');
    // A marker row opens its block by its description alone.
    if (cells.size() > 2 && core::trimBlanks(cells[2]).startsWith(kMarker))
        return false;
    // Any other line is damaged when mapAddress rejects its first cell as a leading-decimal
    // address; split always gives at least one cell, so cells[0] exists even for an empty line.
    return !mapAddress(cells[0], AddressForm::LeadingDecimal);
}

AtersaMap atersaMap(const core::DataRows& rows)
{
    AtersaMap map;
    // block counts the markers seen so far (0 before the first); row counts the register rows
    // since the last marker. Both are 1-based when a row is stored.
    int block = 0;
    int row = 0;
    for (const QStringList& cells : rows) {
        const QString description = core::trimBlanks(cells.value(2));
        if (description.isEmpty())
            continue;
        if (description.startsWith(kMarker)) {
            ++block;
            row = 0;
            continue;
        }
        ++row;
        // Rows before the first marker, in a fifth or later block, or past the 50th of a block are
        // counted but dropped; e.g. the 51st row of block 2 is skipped, and the next marker still
        // opens block 3.
        if (block < 1 || block > kBlocks || row > kRowsPerBlock)
            continue;
        AtersaMapRow& r = map[static_cast<std::size_t>(block - 1)][static_cast<std::size_t>(row - 1)];
        // A row whose address cell reads 0 becomes the end mark that addAtersaSignals stops at.
        r.address = core::leadingInt16(cells.value(0));
        r.coding = cells.value(1);
        r.description = cells.value(2);
        r.values = cells.value(3);
    }
    return map;
}

void addAtersaSignals(shell::SignalTable& table, const AtersaMap& map, const std::vector<ActiveDevice>& devices)
{
    for (const ActiveDevice& d : devices) {
        // The type's position in deviceTypes is its block index; a stored type text outside the
        // list gives -1 and no entries.
        const qsizetype type = deviceTypes().indexOf(d.type);
        if (type < 0)
            continue;
        // e.g. device 7 of type MET is shown as "7-MET".
        const QString device = QString::number(d.number) + QLatin1Char('-') + d.type;
        for (const AtersaMapRow& r : map[static_cast<std::size_t>(type)]) {
            // Blocks are filled from their start and unfilled slots keep address 0, so the first
            // zero ends the device's rows.
            if (r.address == 0)
                break;
            shell::RegSenyal e;
            e.Dispositivo = device;
            e.Slave = d.number;
            e.AddMB = r.address;
            e.Nombre = r.description;
            e.Atributo1 = r.values;
            e.Atributo2 = r.coding;
            e.Referencia = QStringLiteral("R");
            table.addWithKey(std::move(e), true);
        }
    }
}

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    const QString type = s.protocols.NombreProtocolo(kAtersa);
    s.project.FicheroConfProyecto = type;
    const core::IniValues ini = s.settings.projectValues(type);
    // NDevs is read as text: its leading number is rounded half to even, then clamped to
    // 0..kMaxDevices, so a negative or unreadable count gives no devices.
    const std::int64_t stored =
        core::roundHalfEven(core::leadingNumber(ini.read(type, QStringLiteral("NDevs"), QStringLiteral("0"))));
    const int count = static_cast<int>(std::clamp<std::int64_t>(stored, 0, kMaxDevices));
    std::vector<ActiveDevice> devices;
    // Each device from 1 to the count is probed; a device without a stored type takes the first of
    // deviceTypes.
    for (int n = 1; n <= count; ++n) {
        if (ini.readInt(type, deviceKey(n, QStringLiteral("-Active")), 0) != 0)
            devices.push_back({n, ini.read(type, deviceKey(n, QStringLiteral("-Type")), deviceTypes().front())});
    }

    core::DataRows rows;
    // A map that cannot be read leaves no rows, so atersaMap gives all-zero blocks and no signals
    // are added.
    if (!readRegisterMap(s, type + QStringLiteral(".dat"), damagedMapLine, rows))
        rows.clear();
    // The map is read before this check, so its read still runs when no device is active.
    if (devices.empty())
        return;
    addAtersaSignals(table, atersaMap(rows), devices);
}

} // namespace orv::gw::atersa
