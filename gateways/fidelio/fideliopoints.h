#pragma once

#include "core/columns.h"
#include "core/datarows.h"
#include "gateways/common/gridfault.h"
#include "gateways/common/rowclipboard.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orv::core {
class GridModel;
class Services;
} // namespace orv::core

// The Fidelio point table over a grid model: its eight columns, the fixed communication-error
// row, the rows of room check-in points, the row commands, the check before saving and the
// data file Fidelio.dat.
namespace orv::gw::fidelio {

enum FidelioColumn : int {
    kColNo = 0,
    kColType = 1,
    kColName = 2,
    kColRoom = 3,
    kColFormat = 4,
    kColAddMB = 5,
    kColRW = 6,
    kColActive = 7,
    kNumColumns = 8,
};

// The data version of Fidelio.dat.
inline constexpr const char* kFidelioDataVersion = "1.0";
// The signal type of the communication-error row and of a room's check-in state.
inline constexpr int kCommErrorType = 0;
inline constexpr int kCheckInType = 1;

// "1-CheckIn1Out0", "1-16 bits unsigned", "0-R".
QString checkInText();
QString formatText();
QString readText();

// Whether a line of Fidelio.dat (its cells after the row number) belongs to the one
// communication-error row: its type reads as 0. Every other line is a row of its own.
bool commErrorLine(const QStringList& textLine);

// What a right click on the grid opens.
enum class FidelioPopup { None, Edit, Enum, SiNo };

class FidelioPoints {
public:
    // The grid and the changed flag belong to the caller (the form's grid widget, or a plain
    // model in tests) and must outlive the table.
    FidelioPoints(core::GridModel& grid, bool& modified, core::Services& services);

    core::GridModel& grid() { return m_grid; }
    const core::Columnas& gridColumns() const { return mColumnas; }

    // "0-" and the translated "ErrorComunicacion".
    QString errorTypeCaption() const;

    // Builds the columns and the table with its communication-error row (row 1, inactive).
    void ConfigGrid();

    // The row defaults of the signal type: the error row's Room emptied, and "0-R" as R/W for
    // types 0 and 1; other types keep theirs. The changed flag is left alone.
    void AjustaLecturaEscritura(int fila);

    // A right click on the grid, judged by the current cell before the click: moves the
    // current cell as the column wants and returns the menu to open.
    FidelioPopup rightClick(int row, int col);
    int mColPopup() const { return m_colPopup; }
    // The Activa menu's choice written into column mColPopup of the selection.
    void assignYesNo(const QString& caption);
    // The largest value numbering may write into a column.
    static int enumerateMaximum(int col, int maxRegisters);

    // A key typed on the grid: false when the table took it (`openEditor` then says whether the
    // cell editor opens with it); true leaves it to the grid's common handling.
    bool gridKey(int key, bool& openEditor);

    // Insert: a new inactive room point after the current row; it becomes current in the type
    // column.
    void insertPoint();
    // Cut, Copy and Paste of the current row's cells 1..7; Cut and Paste change the table.
    RowClipboard& clipboard() { return m_clipboard; }

    // The first fault of the active rows; the row defaults are applied to each active row as
    // it is checked.
    std::optional<GridFault> ValidaDatos(int maxRegisters);

    // Reads Fidelio.dat into the table built by ConfigGrid: a line of type 0 fills the error
    // row, the others are appended. A damaged line is left out, and the damaged lines are told
    // in one box.
    void CargaDat();
    // Puts `rows`, as Datos_Lee read them into `report`, on the table built by ConfigGrid as
    // CargaDat does, without a box: `report` then names every line the table leaves out.
    void leftOutLines(const core::DataRows& rows, core::LoadReport& report);
    // Writes every row, inactive ones included; false after the failure was reported.
    bool GrabaDat() const;

private:
    core::DataRowLoad dataRowLoad();

    core::GridModel& m_grid;
    bool& m_modified;
    core::Services& m_s;
    core::Columnas mColumnas;
    int m_commErrorRow = 0; // mFilaTipo's "K0"; 0 when the table has none
    int m_colPopup = 0;
    RowClipboard m_clipboard;
};

} // namespace orv::gw::fidelio
