#pragma once

#include "core/datarows.h"
#include "core/gridmodel.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The signal builders that read a point table from the project's data file: the file is read
// once, and each active row is handed to the type's own entry mapping.
namespace orv::gw {

// How a row's Activa cell reads as active; the types keep the reading their point tables use.
enum class ActiveCell {
    NonZero,       // its leading number is not 0: "0.4" is active
    RoundsNonZero, // that number rounded to the even whole is not 0: "0.4" is not
    Int16NonZero,  // as RoundsNonZero, and a number beyond 16 bits is not active either
};

// One line of the data file as the entry mapping reads it: cell(c) is column c of the point
// table, empty where the line has no such cell.
struct DataLine {
    const QStringList& cells;
    const QString& operator()(int col) const { return core::dataCell(cells, col); }
};

bool isActiveCell(const QString& active, ActiveCell rule);

// Notes in `report` every line of `rows` (as Datos_Lee read them into `report`) that the type's
// point table leaves out when it loads them, without a box.
using LeftOutLines = std::function<void(const core::DataRows& rows, core::LoadReport& report)>;

// The lines `points` leaves out as its form loads them, learnt on a table of its own: for the
// point tables that ConfigGrid builds on the grid they are given. `points` must outlive the call.
template <class Points> LeftOutLines tableLeftOut(Points& points)
{
    return [&points](const core::DataRows& rows, core::LoadReport& report) {
        core::GridModel grid;
        points.ConfigGrid(grid);
        points.leftOutLines(grid, rows, report);
    };
}

// Reads the data file of type `protocol` (`version` looked for within its version line) and hands
// every row whose cell `colActiva` is active to `entry`, in file order; a line no point row can
// come from (text where the row number belongs), or one that `leftOut` notes, gives none. False
// when the file could not be read (after its message).
bool forEachActiveRow(core::Services& s, shell::SignalTable& table, int protocol, const QString& version, int colActiva,
                      ActiveCell rule, const std::function<void(const DataLine& cell)>& entry, const LeftOutLines& leftOut = {});

} // namespace orv::gw
