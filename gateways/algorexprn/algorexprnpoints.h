#pragma once

#include "core/columns.h"
#include "core/datarows.h"
#include "gateways/common/gridfault.h"

#include <QString>
#include <array>
#include <optional>

namespace orv::core {
class GridModel;
class Services;
} // namespace orv::core

// The two tables of the Algorex printer-port form: the points (the panel's elements with their
// Modbus addresses and the three fixed rows of the dialler, the power supply and the battery)
// and the text identifiers the gateway recognises in the printed lines.
namespace orv::gw::algorexprn {

enum Columna {
    kColNo = 0,
    kColType = 1,
    kColArea = 2,
    kColSection = 3,
    kColZone = 4,
    kColElement = 5,
    kColDescription = 6,
    kColAddMB = 7,
    kColES = 8,
    kColAD = 9,
    kColActive = 10,
    kColumnCount = 11,
};

// The identifiers table's columns.
enum ColumnaId {
    kIdType = 0,
    kIdCat = 1,
    kIdId = 2,
    kIdReference = 3,
    kIdText = 4,
    kIdStatus = 5,
    kIdColumnCount = 6,
};

// The version line the point table saves and every reader of its data file looks for.
inline constexpr char kAlgorexPrnDataVersion[] = "RUZ.1.0";
inline constexpr int kMaxAddress = 4000;
inline constexpr int kFixedTypes = 3; // types 2, 3 and 4, one row each

// The point types by number, "0-Err.com" .. "4-Battery" (never translated).
QString typeText(int type);
inline constexpr int kTypeCount = 5;

// The points table: its column descriptors, the fixed rows, the data file and the check.
class AlgorexPoints {
public:
    explicit AlgorexPoints(core::Services& services);

    const core::Columnas& gridColumns() const { return mColumnas; }
    // The grid row of a fixed type (2, 3 or 4); 0 for any other.
    int filaFija(int type) const;

    // ConfigGrid: columns, titles and help lines, then the three fixed rows.
    void ConfigGrid(core::GridModel& grid);
    // CargaDat: the rows of the data file; a missing or foreign file leaves the fixed rows (its
    // message has been shown), a damaged line is left out and told in one box.
    void CargaDat(core::GridModel& grid);
    // Puts `rows`, as Datos_Lee read them into `report`, on the table ConfigGrid built on `grid` as
    // CargaDat does, without a box: `report` then names every line the table leaves out.
    void leftOutLines(core::GridModel& grid, const core::DataRows& rows, core::LoadReport& report);
    // GrabaDat: every row, inactive ones included; false after the failure was reported.
    bool GrabaDat(const core::GridModel& grid) const;
    // ValidaDatos: the first fault of the active rows, top to bottom.
    std::optional<GridFault> ValidaDatos(const core::GridModel& grid) const;
    // The cells of a row Insert makes: an element row, input, analogue, active.
    void newRow(core::GridModel& grid, int gridRow) const;

    // The captions the table writes into cells (translated where they are keys).
    QString es(int i) const;   // 0-Ent, 1-Sal, 2-E/S
    QString siNo(int i) const; // 0-No, 1-Si

private:
    core::DataRowLoad dataRowLoad(core::GridModel& grid);

    core::Services& m_s;
    core::Columnas mColumnas;
};

// The identifiers table: six columns, the title row alone; only "Text Id to use" is typed in.
void ConfigTablaIds(core::GridModel& grid, core::Columnas& gridColumns, core::Services& services);

} // namespace orv::gw::algorexprn
