#pragma once

#include "shell/model/signaltable.h"

namespace orv::fuzz {

// The signal table a target's builder fills, emptied for the rebuild. The program keeps one
// table and rebuilds it in place, so the storage of the list before stays; here it stays from
// the input before, and a list of a few hundred entries no longer maps and faults in fresh pages
// for every input.
inline shell::SignalTable& rebuiltSignalTable()
{
    static shell::SignalTable table;
    table.clear();
    return table;
}

} // namespace orv::fuzz
