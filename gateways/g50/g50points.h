#pragma once

#include "core/columns.h"

#include <QString>
#include <span>

namespace orv::core {
class GridModel;
class Language;
class Services;
} // namespace orv::core

// The fixed points table of the Mitsubishi G50 type: the 24 properties every group of a
// controller offers, with the rule of their Modbus address, their access, name and values,
// kept in the type's data file for the signal list.
namespace orv::gw::g50 {

inline constexpr int kG50Properties = 24;
inline constexpr int kG50Cols = 6;

// The name of property 3, the set point: in tenths of a degree with the half-degree option.
QString setpointName(const core::Language& language, bool halfDegree);

// The table's columns: titles, widths, alignments and helps.
std::span<const core::ColumnDef> g50Columns();
// The title row and the 24 property rows of a grid whose columns are set; row 1, column 1 current.
void g50Rows(core::GridModel& grid, const core::Language& language, bool halfDegree);
// Columns and rows.
void g50ConfigGrid(core::GridModel& grid, core::Columnas& gridColumns, const core::Language& language, bool halfDegree);

// The data file: the whole table, 28 lines. False after a failure message.
bool g50GrabaDat(core::Services& services, const core::GridModel& grid);

} // namespace orv::gw::g50
