#pragma once

#include "gateways/common/modbusside.h"

namespace orv::core {
class Settings;
}

// What the settings of the fire-panel types (Esser, Kilsen, Notifier ID3000, SIA, Ziton ZP3)
// share: the base of their Modbus groups, the lists of their panels' serial lines and how their
// panel sections read whole numbers and check boxes.
namespace orv::gw {

// The number of a text with its blanks skipped, whole numbers by their leading digits with their
// sign, the inactivity time-out read and kept; each type's settings finish their own set.
ModbusSideParams firePanelParams();

// The data bits of the panels' own serial lines: "8", "7".
const QStringList& panelBitsItems();

// A stored list index as the panel lists take it: -1 is no choice where the list allows that;
// any other index outside the list, the first entry.
int firePanelListIndex(int stored, qsizetype count, bool noChoice);
// How a list choice is stored: "3 (9600)", or "-1 ()" without a choice.
QString firePanelListValue(int index, const QStringList& items);

// The panel line's baud rate (the number its list item shows), data bits and parity as the
// fire panels' files carry them, each named as storedField names it: the Modbus side has keys of
// the same names. No choice fails its field as not valid.
void writePanelLine(core::FrameBytes& out, const QString& typeName, const QStringList& baudItems, int baudios, int bits,
                    int parityIndex);

// An integer key of a panel section as these forms read it: the decimal digits its value begins
// with (after an optional sign), as text; `def` when the key is missing.
QString firePanelWholeKey(const core::Settings& settings, const QString& section, const QString& key, int def);
// A check box's stored value: 0, 1 or 2 (shown partially checked); any other value reads as 0.
int firePanelCheck(const core::Settings& settings, const QString& section, const QString& key);

} // namespace orv::gw
