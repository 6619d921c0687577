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

// The Esser point table: its columns, the six panel status rows, the cells each row derives
// from its type, the data file it is kept in and the check made before saving.
namespace orv::gw::esser {

inline constexpr int kEsser = 30;
// The most Modbus addresses the table may use (1..3000).
inline constexpr int kEsserMaxAddress = 3000;
// The status rows, one of each type 1..6, in the order the table lists them.
inline constexpr int kEsserStatusRows = 6;

enum EsserColumna {
    kEsserColNo = 0,
    kEsserColType = 1,     // "0-Data", or a status row's number and name
    kEsserColZone = 2,     // zone or control number
    kEsserColDetector = 3, // detector within the zone
    kEsserColDzc = 4,      // "0-D", "1-Z", "2-C"
    kEsserColDescription = 5,
    kEsserColAddMB = 6,
    kEsserColES = 7,
    kEsserColAD = 8,
    kEsserColActive = 9,
    kEsserColumns = 10,
};

// The texts the table writes into cells (also the captions of the form's menus), in the
// language in use.
struct EsserCaptions {
    QString type0;               // "0-Data"
    std::array<QString, 3> dzc;  // "0-D", "1-Z", "2-C"
    std::array<QString, 2> siNo; // 0-No, 1-Si
    std::array<QString, 3> es;   // 0-Ent, 1-Sal, 2-E/S
    std::array<QString, 2> ad;   // "0-Ana", "1-Dig"

    static EsserCaptions of(const core::Language& language);
};

// The language key of status row type 1..6.
QString esserStatusKey(int type);

// The point table of the Esser form: column descriptors, status rows, loading, saving, the
// row rule and the check.
class EsserPoints {
public:
    explicit EsserPoints(core::Services& services);

    const core::Columnas& gridColumns() const { return mColumnas; }
    const EsserCaptions& captions() const { return m_captions; }

    // Columns, titles, help lines and the six status rows, inactive and without an address.
    void ConfigGrid(core::GridModel& grid);
    // The rows of the data file: a status record fills its status row's address, activity and
    // description wherever it stands; any other record becomes a row of its own. A record that
    // cannot be shown whole is reported once and loading goes on.
    void CargaDat(core::GridModel& grid);
    // Puts `rows`, as Datos_Lee read them into `report`, on the table ConfigGrid built on `grid` as
    // CargaDat does, without a box: `report` then names every line the table leaves out.
    void leftOutLines(core::GridModel& grid, const core::DataRows& rows, core::LoadReport& report);
    // Every row, inactive ones included; false after the failure was reported.
    bool GrabaDat(const core::GridModel& grid) const;
    // The cells row `fila` derives from its type (nothing for the title row).
    void UpdateRow(core::GridModel& grid, int fila) const;
    // Every active row through the checks, in one pass with one set of seen keys: the first fault.
    std::optional<GridFault> ValidaDatos(const core::GridModel& grid) const;

private:
    core::DataRowLoad dataRowLoad(core::GridModel& grid);

    core::Services& m_s;
    EsserCaptions m_captions;
    core::Columnas mColumnas;
};

} // namespace orv::gw::esser
