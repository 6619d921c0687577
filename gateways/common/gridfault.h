#pragma once

#include <QString>

namespace orv::gw {

// The first rule a grid's check finds broken: what the user is told and the cell that gets the
// focus. A column of -1 names no cell: the current row stays and column 1 becomes current.
struct GridFault {
    QString message;
    int row = 0;
    int col = 0;
};

} // namespace orv::gw
