#pragma once

#include "core/datafile.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Atersa map file (Atersa.dat, from the type's template): one block of Modbus registers per
// device type, each opened by a row whose description begins "<<<", and the signal list made
// from it for the ticked devices.
namespace orv::gw::atersa {

inline constexpr int kBlocks = 4; // CICLO, MET, SIEL, CSP, by the order of their markers
inline constexpr int kRowsPerBlock = 50;

struct AtersaMapRow {
    int address = 0; // 0: the block's rows end here
    QString coding;
    QString description;
    QString values;
};

using AtersaBlock = std::array<AtersaMapRow, kRowsPerBlock>;
using AtersaMap = std::array<AtersaBlock, kBlocks>;

// A line of Atersa.dat that names no register: a row (not a marker) whose address cell begins
// with a number outside the 16-bit register space (negative, or beyond 32767). An address
// without a number reads 0 and ends its block's rows; text after the number is not read; a row
// without a description has no place in a block: all of them are rows of the map as it stands.
// The map tab tells the damaged lines; neither it nor the signal list takes them.
bool damagedMapLine(QStringView line);

// The blocks of the map file's rows (cells: address, coding, description, values). Rows with
// an empty description, rows before the first marker or after a fifth, and rows past the 50th
// of a block are passed over.
AtersaMap atersaMap(const core::DataRows& rows);

// A ticked device as the signal list takes it.
struct ActiveDevice {
    int number;
    QString type; // as stored
};

// Appends one entry per block row of each device's type, in device order and then row order,
// each keyed and queried "VA" + device "%03d" + "-" + address "%05d". A device's rows end at
// the first row with address 0; a type text other than the four gives no rows.
void addAtersaSignals(shell::SignalTable& table, const AtersaMap& map, const std::vector<ActiveDevice>& devices);

// The signal list of the open project from its saved settings ([Atersa] NDevs, D<n>-Active,
// D<n>-Type; a device without a stored type is a "CICLO") and its map file; a map file that
// cannot be read is reported and gives no rows. Damaged lines (damagedMapLine, or no table row)
// give no row, without a box (the map tab tells them): they neither take a place in their block
// nor end it.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::atersa
