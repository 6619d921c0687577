#pragma once

#include "core/datafile.h"
#include "core/loadreport.h"

#include <QStringView>
#include <optional>

namespace orv::core {
class Services;
}

// The register maps that come into a project with a type's template (EVSE, IEC, Atersa):
// tab-separated lines after a title line, each a register whose first cell is its Modbus
// address. What a line must hold to name a register, and the reading of such a map for a signal
// list; the map tab shows the same file with the same rule.
namespace orv::gw {

// How a map writes its addresses: in decimal, or also as "&H" and hexadecimal digits, the cell
// holding the number alone; or a decimal number the cell begins with, whatever follows it (a
// cell without one reads 0).
enum class AddressForm { Decimal, DecimalOrHex, LeadingDecimal };

// The address the first cell of a map line names, taken to the nearest whole number (halves to
// the even one): 0 for a blank cell; nothing for a cell that is no number of that form (text
// after the number included, but for LeadingDecimal) or whose number lies outside the register
// space, 0 to 32767.
std::optional<int> mapAddress(QStringView cell, AddressForm form);

// The text of a line before its first TAB.
QStringView firstCell(QStringView line);

// Reads the project's map `fileName` for a signal list: every line after the title as a row of
// four cells, in file order, but for the lines that no row can hold or that `damaged` refuses,
// which give no row. The map tab tells those lines each time the form opens, and the program
// never writes a map: the list, rebuilt far more often, leaves them out without a second box.
// False when the file could not be read (after its message).
bool readRegisterMap(core::Services& services, const QString& fileName, const core::LineCheck& damaged, core::DataRows& rows);

} // namespace orv::gw
