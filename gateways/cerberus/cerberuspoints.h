#pragma once

#include "core/columns.h"
#include "core/datarows.h"
#include "gateways/cerberus/cerberuscodes.h"
#include "gateways/common/gridfault.h"

#include <QHash>
#include <QString>
#include <optional>

namespace orv::core {
class GridModel;
class Services;
} // namespace orv::core

// The points table of the Cerberus MK7022 forms: its columns and fixed rows, the data file it is
// kept in and the check made before it is saved.
namespace orv::gw::cerberus {

// The grid's columns.
enum Columna {
    kColNo = 0,
    kColCSX = 1, // the DameCSX text; its leading number is the code
    kColSector = 2,
    kColDMS = 3,
    kColADF = 4, // four hexadecimal digits
    kColDescription = 5,
    kColAddMB = 6,
    kColES = 7,
    kColAD = 8,
    kColActive = 9,
    kColumnCount = 10,
};

// What sets the two layouts' tables apart.
struct Layout {
    Variant variant;
    const char* version;         // the data version read and written
    int filasFijas;              // rows 1.. hold the codes 1.. (the gateway's own points)
    bool descriptionWithoutCode; // a fixed row is described without its "1 " in front
    int csxWidth;                // twips
    int withListES;              // the E/S column's entry kind
    const char* dmsHelp;
    const char* adfRange; // follows the translated element help
    int addMin;           // the Modbus addresses a point may take
    int addMax;
    bool fixedRounded; // the fixed-row test takes the code to the nearest whole number
    bool sector15010;  // code 15010 is always of the basic sector "0"
};

inline constexpr Layout kLayoutW{Variant::W,       "RUZ.2.0", 2,    true, 4000, core::kFromList, "Station address. (1..999).",
                                 " (0001..FFFF).", 8,         6000, true, true};
inline constexpr Layout kLayoutPlain{Variant::Plain,   "RUZ.1.0", 1,    false, 3000, core::kLocked, "Station address. (0..999).",
                                     " (0000..FFFF).", 1,         5000, false, false};

constexpr const Layout& layoutOf(Variant variant)
{
    return variant == Variant::W ? kLayoutW : kLayoutPlain;
}

// The first rule a table breaks: what the user is told, the cell that gets the focus, and which
// rule it was.
struct ValidationFault : GridFault {
    enum Regla { CeldaVacia, Sector, Elemento, DMS, Combinacion, AddressOutOfRange, DireccionRepetida };
    Regla ruleRow;
};

// The points grid of one form: column descriptors, fixed rows, loading, saving and the check.
class CerberusPoints {
public:
    CerberusPoints(core::Services& services, Variant variant);

    const Layout& layout() const { return m_layout; }
    // mColumnas: what the grid editing reads (entry kinds, value lists, help lines).
    const core::Columnas& gridColumns() const { return mColumnas; }
    // mFilasFijas: the grid row of the fixed row of a code, 0 when the code has none.
    int filaFija(int csx) const { return mFilasFijas.value(csx, 0); }

    // Columns, titles, help and the fixed rows, inactive and without an address.
    void ConfigGrid(core::GridModel& grid);
    // Adds the points of the data file after the fixed rows; a line of a fixed row's code fills
    // only that row's description, address and Activa. A line that cannot be shown whole is
    // reported once and loading goes on.
    void CargaDat(core::GridModel& grid);
    // Puts `rows`, as Datos_Lee read them into `report`, on the table ConfigGrid built on `grid` as
    // CargaDat does, without a box: `report` then names every line the table leaves out.
    void leftOutLines(core::GridModel& grid, const core::DataRows& rows, core::LoadReport& report);
    // Writes every row, inactive ones included; false after the failure was reported.
    bool GrabaDat(const core::GridModel& grid);
    // The first rule an active row breaks, from the top; nothing when the table may be saved.
    // Sector and element cells of the examined rows are rewritten trimmed and in capitals.
    std::optional<ValidationFault> ValidaDatos(core::GridModel& grid) const;

private:
    core::DataRowLoad dataRowLoad(core::GridModel& grid);

    bool isFixed(QStringView csx) const;

    core::Services& m_s;
    const Layout& m_layout;
    core::Columnas mColumnas;
    QHash<int, int> mFilasFijas; // code -> grid row
};

} // namespace orv::gw::cerberus
