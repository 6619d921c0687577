#pragma once

#include "core/datafile.h"

#include <QString>

namespace orv::core {
class LoadReport;
class Services;
} // namespace orv::core

// The KNX point table in the project's KNX.dat: the current layout "RUZ.2.0" with the Bit
// column, and the older "RUZ.1.0" without it, which loads into the same table and is saved in
// the current layout.
namespace orv::gw::knx {

class KnxTable;

// Where a layout keeps the cells that moved when the Bit column came in; the cells of the
// grid columns 1..11 stand at their own numbers in both.
struct KnxDataLayout {
    const char* version;
    int fields; // columns, the row number included
    int bit;    // -1: none
    int rw;
    int active;
};
inline constexpr KnxDataLayout kLayoutActual{"RUZ.2.0", 15, 12, 13, 14};
inline constexpr KnxDataLayout kOldLayout{"RUZ.1.0", 14, -1, 12, 13};

// The layout of a data version text: the older one when it holds "RUZ.1.0".
const KnxDataLayout& knxLayout(const QString& version);

// The project's data file as rows (Datos_Lee) and the layout it was read in; false after the
// reader's message, one box however the file failed.
bool LeeDatosKnx(core::Services& services, core::DataRows& dataRows, const KnxDataLayout*& layout,
                 core::LoadReport* report = nullptr);

// A stored cell, "" when the row is too short for it.
QString celdaKnx(const core::DataRows& dataRows, int gridRow, int column);

// Loads KNX.dat into a table just built by ConfigGrid: a type-0 line fills the fixed row, every
// data line is appended. A damaged line (text where the row number belongs, a type without rows,
// a list number without its item) is left out, the fixed row keeping what it showed; the
// damaged lines are told in one box once the table is loaded. A line whose last cells were left
// out loads with those cells empty. False when the file could not be read (after its one box).
bool CargaDat(core::Services& services, KnxTable& table);
// Puts `datos`, as LeeDatosKnx read them in `layout` into `report`, on the table as CargaDat does,
// without a box: `report` then names every line the table leaves out.
void placeRows(KnxTable& table, const core::DataRows& datos, const KnxDataLayout& layout, core::LoadReport& report);

// Saves every row of the table in the current layout, in one replacement of KNX.dat.
bool GrabaDat(core::Services& services, const KnxTable& table);

} // namespace orv::gw::knx
