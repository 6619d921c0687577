#pragma once

#include "core/columns.h"
#include "core/datarows.h"
#include "gateways/common/gridfault.h"

#include <QString>
#include <array>
#include <optional>

namespace orv::core {
class GridModel;
class Language;
class Services;
} // namespace orv::core

// The Algorinet points table and its two side tables: columns, the 23 point types and what each
// fixes in its row, the five fixed rows, the data file, and the check OK makes over all three.
namespace orv::gw::algorinet {

enum Columna {
    kColNo = 0,
    kColType = 1, // the type's caption, "22-Element"
    kColCentral = 2,
    kColZone = 3, // "Zone/Dev"
    kColElement = 4,
    kColDescription = 5,
    kColAddMB = 6,
    kColES = 7,
    kColAD = 8,
    kColActive = 9,
    kColumnCount = 10,
};

// Columns of the event/state table (.sts) and of the command table (.cmd).
enum ColumnaTabla { kColValue = 0, kColCode = 1, kColTableText = 2, kColAppliesTo = 3, kTableColumnCount = 4 };

// The grids of the form, in the order of their changed flags.
enum Tabla { kPointTable = 0, kEventTable = 1, kCommandTable = 2 };

// The version line the point table saves and every reader of its data file looks for.
inline constexpr char kAlgorinetDataVersion[] = "RUZ.1.0";

inline constexpr int kFixedRows = 5;   // types 1..5, Modbus addresses 1..5
inline constexpr int kMaxAddMB = 5000; // the caption's "Max. Puntos"
inline constexpr int kMaxType = 23;
inline constexpr int kMaxCentral = 127;
inline constexpr int kMaxZone = 32000;
inline constexpr int kMaxElement = 999;
// The typed-length limit of the side tables' editors.
inline constexpr int kTableLength = 37;

// The address columns a point type gives a value; the others hold "-".
enum class AppliesTo { Nothing, Central, Zona, Elemento };

struct TipoPunto {
    const char* caption; // as shown in the menu and stored in the Tipo cell
    bool enMenu;         // offered by the type menu (types 6..23)
    int codeValue;       // the panel's event code; -1 none
    int es;              // E/S item: 0 "0-Ent", 1 "1-Sal", 2 "2-E/S"
    int ad;              // A/D item: 0 "0-Ana", 1 "1-Dig"
    AppliesTo appliesTo;
};

// Index = type number; entry 0 only names a type 0 read from a file.
inline constexpr std::array<TipoPunto, kMaxType + 1> kPointTypes{{
    {"0", false, -1, 0, 0, AppliesTo::Nothing},
    {"1-Communication Error", false, -1, 0, 0, AppliesTo::Nothing},
    {"2-Command has been rejected", false, -1, 0, 0, AppliesTo::Nothing},
    {"3-Command Reset control panel", false, 82, 2, 0, AppliesTo::Nothing},
    {"4-Command Silence buzzer", false, 253, 2, 0, AppliesTo::Nothing},
    {"5-Command Update Statuses", false, -1, 2, 0, AppliesTo::Nothing},
    {"6-Panel reset", true, 82, 0, 1, AppliesTo::Central},
    {"7-Panel authorization on", true, 126, 0, 1, AppliesTo::Central},
    {"8-Panel earthing", true, 53, 0, 1, AppliesTo::Central},
    {"9-Panel general fault", true, 48, 0, 1, AppliesTo::Central},
    {"10-Panel mains fault", true, 50, 0, 1, AppliesTo::Central},
    {"11-Panel stand-by battery fault", true, 51, 0, 1, AppliesTo::Central},
    {"12-Panel external consumer fault (fuse)", true, 56, 0, 1, AppliesTo::Central},
    {"13-Panel fault serial interface", true, 58, 0, 1, AppliesTo::Central},
    {"14-Panel fault ADM/ADMPRO-loop", true, 60, 0, 1, AppliesTo::Central},
    {"15-Panel network fault", true, 61, 0, 1, AppliesTo::Central},
    {"16-Panel member fault", true, 62, 0, 1, AppliesTo::Central},
    {"17-Panel FWI input fault extinguishing system", true, 63, 0, 1, AppliesTo::Central},
    {"18-Panel FWI input fault redundant alarm line for GSSnet", true, 59, 0, 1, AppliesTo::Central},
    {"19-Panel FWI input sabotage fire brigade key safe", true, 46, 0, 1, AppliesTo::Central},
    {"20-Panel FWI input activation extinguishing system", true, 104, 0, 1, AppliesTo::Central},
    {"21-Zone/Device", true, -1, 2, 0, AppliesTo::Zona},
    {"22-Element", true, -1, 2, 0, AppliesTo::Elemento},
    {"23-Actuation Element", true, -1, 2, 0, AppliesTo::Elemento},
}};

// The type of a Tipo cell: its leading number, rounded.
int typeOf(const QString& cell);
// The number of a cell ("-", empty or no leading number: 0), rounded half to even.
std::int64_t numberOf(const QString& cell);

// The list texts the table writes, in the language in use.
struct AlgorinetCaptions {
    std::array<QString, 3> es;   // 0-Ent, 1-Sal, 2-E/S (translated)
    std::array<QString, 2> ad;   // 0-Ana, 1-Dig
    std::array<QString, 2> siNo; // 0-No, 1-Si (translated)

    static AlgorinetCaptions of(const core::Language& language);
};

// The first fault of the check: the message, the cell that gets the selection, and its table.
struct AlgorinetFault : GridFault {
    Tabla tbl;
};

// The points table of the form with its column descriptors, and the side tables' set-up.
class AlgorinetPoints {
public:
    explicit AlgorinetPoints(core::Services& services);

    const core::Columnas& gridColumns() const { return mColumnas; }
    const AlgorinetCaptions& captions() const { return m_captions; }

    // ConfigGrid: the ten columns and the five fixed rows (addresses 1..5, active).
    void ConfigGrid(core::GridModel& grid);
    // CargaDat: a fixed type's file row refreshes its fixed row's address and Activa (the last
    // one wins); the others follow from row 6 on. A row that cannot be shown whole is reported
    // and loading goes on.
    void CargaDat(core::GridModel& grid) const;
    // Puts `rows`, as Datos_Lee read them into `report`, on the table ConfigGrid built on `grid` as
    // CargaDat does, without a box: `report` then names every line the table leaves out.
    void leftOutLines(core::GridModel& grid, const core::DataRows& rows, core::LoadReport& report) const;
    // GrabaDat: every row, inactive ones included; false after the failure was reported.
    bool GrabaDat(const core::GridModel& grid) const;
    // UpdateRow: what the row's type fixes (E/S, A/D and the "-" of the address columns it
    // does not use). Nothing for the title row.
    void UpdateRow(core::GridModel& grid, int fila) const;

    // ValidaDatos over the three tables: the first fault, or none. Linear in the rows.
    std::optional<AlgorinetFault> ValidaDatos(const core::GridModel& pointRows, const core::GridModel& eventRows,
                                              const core::GridModel& commandRows) const;

private:
    core::DataRowLoad dataRowLoad(core::GridModel& grid) const;

    core::Services& m_s;
    AlgorinetCaptions m_captions;
    core::Columnas mColumnas;
};

// CargaTabla's set-up of a side table: four columns, the title row alone, no row numbers.
void configureTable(core::GridModel& grid, core::Columnas& gridColumns, Tabla tbl, const core::Language& language);
// The side table's file name: "Algorinet.sts" or "Algorinet.cmd".
QString tableFile(Tabla tbl);

} // namespace orv::gw::algorinet
