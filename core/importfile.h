#pragma once

#include <QByteArrayView>

// The text of a file exported by a panel maker's tool, as the point importers take it.
namespace orv::core {

class LoadReport;

// The whole lines of an import file: its bytes up to its last line end (CR or LF). A last line
// that no line end closes was cut short (a file copied or saved only in part, or cut inside a
// field): unless it is blank, it is noted in `report` (its line number as an editor counts
// lines) and left out, so that half a line never becomes a point.
QByteArrayView wholeLines(QByteArrayView bytes, LoadReport* report);

} // namespace orv::core
