#pragma once

#include "gateways/common/modbusside.h"

namespace orv::core {
class Settings;
}

// The Modbus groups of the Kilsen, Notifier ID3000, SIA and Ziton ZP3 forms: the fire panels'
// shared group with what each type changes (the Esser set is in its own folder).
namespace orv::gw {

// "8-P-1", the time-out field on the keep-alive time-out, the inactivity time-out read and kept.
const ModbusSideParams& kilsenParams();
const ModbusSideParams& siaParams();
// As Kilsen, with the gateway's own address 192.168.100.246 by default.
const ModbusSideParams& zitonZp3Params();
// The field edits the inactivity time-out (the keep-alive key is neither read nor written);
// "IP Gateway", help "Router" and "TCP + RTU active".
const ModbusSideParams& notifierId3000Params();

// The data bits of the panels' own serial lines: "8", "7".
const QStringList& panelBitsItems();

// A stored list index as the panel lists take it: -1 is no choice where the list allows that;
// any other index outside the list, the first entry.
int firePanelListIndex(int stored, qsizetype count, bool noChoice);
// How a list choice is stored: "3 (9600)", or "-1 ()" without a choice.
QString firePanelListValue(int index, const QStringList& items);

// An integer key of a panel section as these forms read it: the decimal digits its value begins
// with (after an optional sign), as text; `def` when the key is missing.
QString firePanelWholeKey(const core::Settings& settings, const QString& section, const QString& key, int def);
// A check box's stored value: 0, 1 or 2 (shown partially checked); any other value reads as 0.
int firePanelCheck(const core::Settings& settings, const QString& section, const QString& key);

} // namespace orv::gw
