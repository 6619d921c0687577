/*
 * Feeds signal builders from the project's data file: it is read once through Datos_Lee, the
 * optional leftOut callback may add lines to the damage report, then each unreported row whose
 * active cell passes isActiveCell goes to entry, in file order.
 */
#include "gateways/common/datafilesignals.h"

#include "core/datafile.h"
#include "core/loadreport.h"
#include "core/text.h"
#include "shell/model/signaltable.h"

namespace orv::gw {

bool isActiveCell(const QString& active, ActiveCell rule)
{
    switch (rule) {
    case ActiveCell::NonZero: return core::leadingNumber(active) != 0;
    case ActiveCell::RoundsNonZero: return core::roundHalfEven(core::leadingNumber(active)) != 0;
    case ActiveCell::Int16NonZero: return core::leadingInt16(active) != 0;
    }
    return false;
}

bool forEachActiveRow(core::Services& s, shell::SignalTable& table, int protocol, const QString& version, int colActiva,
                      ActiveCell rule, const std::function<void(const DataLine& cell)>& entry, const LeftOutLines& leftOut)
{
    core::DataRows rows;
    core::LoadReport damaged;
    if (!core::Datos_Lee(s, protocol, version, rows, &damaged))
        return false;
    // Called before the loop, so lines it adds to damaged are skipped along with those Datos_Lee
    // reported.
    if (leftOut)
        leftOut(rows, damaged);
    table.reserve(table.NumSenyales() + static_cast<int>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& row = rows[i];
        // entry gets a reference into the local rows, valid only during that call.
        if (!damaged.contains(core::dataLineNumber(i)) && isActiveCell(core::dataCell(row, colActiva), rule))
            entry(DataLine{row});
    }
    return true;
}

} // namespace orv::gw
