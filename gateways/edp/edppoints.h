#pragma once

#include "core/columns.h"
#include "core/datarows.h"
#include "core/datafile.h"
#include "gateways/common/gridfault.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>

namespace orv::core {
class GridModel;
class Language;
class LoadReport;
class Services;
} // namespace orv::core

// The EDP point table: its columns, the two status rows, the rule that keeps each row
// consistent with its kind, the data file it is kept in and the check made before saving.
namespace orv::gw::edp {

enum Columna {
    kColNo = 0,
    kColType = 1, // "0-Data", or a status row's number and name
    kColPanel = 2,
    kColZone = 3, // loop, control group or zone
    kColDetector = 4,
    kColEdpType = 5, // "1-P" .. "5-D"
    kColSignal = 6,  // panel signal, panel points only
    kColDescription = 7,
    kColAddMB = 8,
    kColES = 9, // derived from the row
    kColActive = 10,
    kColumnCount = 11,
};

// The texts the table writes into cells (also the captions of the form's menus), in the
// language in use.
struct EdpCaptions {
    QString type0;                // "0-Data"
    std::array<QString, 5> dzc;   // the EDP types
    std::array<QString, 10> psig; // the panel signals
    std::array<QString, 2> siNo;  // 0-No, 1-Si
    std::array<QString, 3> es;    // 0-Ent, 1-Sal, 2-E/S

    static EdpCaptions of(const core::Language& language);
};

// Cells 0..10 of one row.
using EdpRow = std::array<QString, kColumnCount>;

// Empties what does not belong to the row's kind and derives its E/S: a status row keeps its
// description, address and activity only; a detector alone has a detector number; a panel
// point has a signal and no zone, the others a zone and no signal.
void rowRule(EdpRow& row, const EdpCaptions& captions);

// The point table of the EDP form: column descriptors, status rows, loading, saving, the row
// rule and the check.
class EdpPoints {
public:
    explicit EdpPoints(core::Services& services);

    const core::Columnas& gridColumns() const { return mColumnas; }
    core::Columnas& gridColumns() { return mColumnas; }
    const EdpCaptions& captions() const { return m_captions; }
    // mFilasEstado: the grid row of the status row of a data type (1 or 2); 0 for none.
    int stateRow(int type) const { return mFilasEstado.value(type, 0); }

    // Columns, titles, help lines and the two status rows, inactive and without an address.
    void ConfigGrid(core::GridModel& grid);
    // Appends the rows of the data file (the current layout or the older nine-cell one); a
    // status row's line fills its address, activity and description. A damaged line is left out
    // and told in one box, and loading goes on.
    void CargaDat(core::GridModel& grid);
    // Puts `rows`, as Datos_Lee read them into `report`, on the table ConfigGrid built on `grid` as
    // CargaDat does, without a box: `report` then names every line the table leaves out.
    void leftOutLines(core::GridModel& grid, const core::DataRows& rows, core::LoadReport& report);
    // Every row, inactive ones included; false after the failure was reported.
    bool GrabaDat(const core::GridModel& grid) const;
    // The row rule on row `fila` (nothing for the title row).
    void UpdateRow(core::GridModel& grid, int fila) const;
    // Every active row through the row rule and the checks, in one pass; the first fault.
    std::optional<GridFault> ValidaDatos(core::GridModel& grid, int maxPoints) const;

private:
    core::DataRowLoad dataRowLoad(core::GridModel& grid);

    // The rows of the older layout, already read: its data rows only, as stored.
    void CargaDatAntiguo(core::GridModel& grid, const core::DataRows& dataRows, core::LoadReport& report);

    core::Services& m_s;
    EdpCaptions m_captions;
    core::Columnas mColumnas;
    QHash<int, int> mFilasEstado;
};

// "A number as a whole": blanks, an optional sign, digits with an optional fraction, blanks;
// nothing else.
std::optional<double> integerNumber(const QString& text);

} // namespace orv::gw::edp
