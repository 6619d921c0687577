#pragma once

#include "core/columns.h"

// The R/W lists of a point's Modbus side, by the direction's number, shared by the point
// tables and the signal viewer of the types that offer them. A list position is the direction
// (keyed "K" + the number), so entry n reads as the text of direction n.
namespace orv::gw {

// Read, read and write, write: 0, 1 and 2.
inline constexpr core::ListItemDef kAccesoR_RW_W[] = {{"0-R"}, {"1-RW"}, {"2-W"}};

// Read and read-write alone: 0 and 2, no direction 1.
inline constexpr core::ListItemDef kAccesoR_RW[] = {{"0-R", "K0"}, {"2-RW", "K2"}};

} // namespace orv::gw
