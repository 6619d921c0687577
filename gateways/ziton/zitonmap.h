#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Ziton ZP3 panel's Modbus register map: four fixed registers, the panel faults the settings
// file names, the loops' detector points and the group registers of the groups table.
namespace orv::gw::ziton {

// One row of the map tab: "#" (empty), address or formula, "R", signal, values.
using ZitonMapRow = std::array<QString, 5>;

// The n + 5 data rows for the saved [PanelFault] section.
std::vector<ZitonMapRow> zitonMapRows(const core::Services& services);

// The number of panel faults [PanelFault] Num gives, cut to what a register address can hold.
int zitonPanelFaults(const core::Services& services);

// Appends to the emptied table the registers of the saved configuration, keyed "VA" + address:
// registers 1..4, the panel faults, loops 1..4 points 1..127, then each group id of the saved
// groups table not listed yet. A missing or unreadable groups table is reported and adds no group.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

// The group entries a groups table's bytes add (its first line skipped): the first field of
// each line, a line without a TAB as 0, a number that is no 16-bit value skipped. A line the
// groups table leaves out (noTableRow) adds nothing.
void zitonGroupSignals(const QByteArray& grp, shell::SignalTable& table);

} // namespace orv::gw::ziton
