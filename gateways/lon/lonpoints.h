#pragma once

#include "core/columns.h"
#include "core/datarows.h"
#include "gateways/common/gridfault.h"
#include "gateways/common/rowclipboard.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <string_view>

namespace orv::core {
class GridModel;
class Services;
} // namespace orv::core

// The LON points table over a grid model: its seventeen columns and menus, the communication-
// error rows of the gateway and of each device, the Modbus access that follows the NV access,
// the row commands, the check before saving and the data file LON.dat.
namespace orv::gw::lon {

enum LonColumn : int {
    kColNo = 0,
    kColDisp = 1,
    kColSnvt = 2,
    kColSnvtName = 3,
    kColIdx = 4,
    kColOffset = 5,
    kColDataType = 6,
    kColA = 7,
    kColB = 8,
    kColC = 9,
    kColFilter = 10,
    kColNvRW = 11,
    kColDescription = 12,
    kColFormat = 13,
    kColAddMB = 14,
    kColRW = 15,
    kColActive = 16,
    kNumColumns = 17,
};

// The data version of LON.dat.
inline constexpr const char* kLonDataVersion = "RUZ.1.0";

// The menus' texts, one table each for the grid, the gateway file and the viewer; a cell holds
// the whole text and is read by its leading number.
inline constexpr std::array<std::string_view, 8> kLonDataTypes{"0-8bit sig",  "1-8bit unsig",  "2-16bit sig",   "3-16bit unsig",
                                                               "4-32bit sig", "5-32bit unsig", "6-32bit float", "7-bit field"};
inline constexpr std::array<std::string_view, 3> kNvAccess{"R", "W", "RW"};
// The Modbus formats by number; 0 and 4 are not offered (a loaded 4 is a two-register point).
inline constexpr std::array<std::string_view, 8> kLonFormats{
    "", "1-16 bits unsigned", "2-16 bits signed", "3-16 bits signed * 10",
    "", "5-32 bits unsigned", "6-32 bits signed", "7-32 bits float"};
inline constexpr std::array<std::string_view, 3> kModbusAccess{"0-R", "1-RW", "2-W"};

QString lonText(std::string_view text);

// The widths the NV detail columns (5 to 10) get when shown; 0 for every other column.
inline constexpr std::array<int, kNumColumns> kHiddenWidth{0, 0, 0, 0, 0, 600, 1000, 400, 400, 400, 500, 0, 0, 0, 0, 0, 0};

// What a right click on a data row opens.
enum class LonPopup { None, Edit, Enum, Snvt, DataType, NvRW, Formato, SiNo };

class LonPoints {
public:
    // The grid and the changed flag belong to the caller (the form's grid widget, or a plain
    // model in tests) and must outlive the table.
    LonPoints(core::GridModel& grid, bool& modified, core::Services& services);

    core::GridModel& grid() { return m_grid; }
    const core::GridModel& grid() const { return m_grid; }
    const core::Columnas& gridColumns() const { return mColumnas; }
    bool& modified() { return m_modified; }

    // Builds the columns and the communication-error rows: row 1 the gateway's own, row n + 1
    // device n's; any other row is dropped.
    void ConfigGrid(int machineCount, int maxRegisters);
    // Communication-error row of a key ("0--2" the gateway's, "3--1" device 3's) -> grid row.
    const QHash<QString, int>& mFilasErrorCom() const { return m_commErrorRows; }
    // Drops the communication-error rows of the devices above `machineCount`, for which
    // ConfigGrid builds none; false when the table had none of them.
    bool dropDevicesAbove(int machineCount);
    // A row whose SNVT cell reads -1 or less.
    bool isCommErrorRow(int gridRow) const;

    // The Modbus access that follows a row's SNVT index and NV access.
    static QString modbusAccess(const QString& snvt, const QString& nvAccess);
    // Sets the row's Modbus access cell; nothing outside the data rows. The changed flag is
    // left alone.
    void UpdateRow(int fila);
    // UpdateRow on each visible row of the selection.
    void UpdateSelectedRows();

    // A right click on a data cell: moves the current cell or selection as the column wants
    // and returns the menu to open; `stopped` when a communication-error row keeps the column
    // from acting (nothing moved).
    LonPopup rightClick(int row, int col, bool& stopped);
    int mColPopup() const { return m_colPopup; }
    // A menu's choice written into column mColPopup of the selection.
    void assignMenu(const QString& caption);
    // The largest value numbering may write into a column.
    int enumerateMaximum(int col, int maxMachines, int maxRegisters) const;

    // Whether a key typed on the grid may reach the cell at all.
    bool keyAllowed(int row, int col) const;

    // Shows the NV detail columns when hidden, hides them when shown.
    void ShowHide();
    bool detailsVisible() const;

    // Insert: a new row after the current one with the defaults of a point; it becomes current
    // in the device column.
    void insertPoint();
    // Cut, Copy and Paste of the current row's cells 1..16; Cut and Paste change the table.
    void Corta();
    void Copia();
    void Pega();
    bool pasteAvailable() const { return m_clipboard.disponible(); }
    RowClipboard& clipboard() { return m_clipboard; }

    // The first fault of the active rows; each active row's Modbus access is brought up to date
    // as it is checked.
    std::optional<GridFault> ValidaDatos(int machineCount, int maxRegisters);
    // The first active row whose device lies above `machineCount`, with the fault ValidaDatos
    // gives that row; none when no row names such a device.
    std::optional<GridFault> firstRowAbove(int machineCount) const;

    // Reads LON.dat into the table built by ConfigGrid: lines of a communication-error row fill
    // that row, the others are appended. A line with a step that fails is reported once.
    void CargaDat();
    // Puts `rows`, as Datos_Lee read them into `report`, on the table built by ConfigGrid as
    // CargaDat does, without a box: `report` then names every line the table leaves out.
    void leftOutLines(const core::DataRows& rows, core::LoadReport& report);
    // Writes every row; false after the failure was reported.
    bool GrabaDat() const;

private:
    core::DataRowLoad dataRowLoad();
    // The fault of active row r whose device lies outside 1..machineCount.
    std::optional<GridFault> deviceFault(int r, int machineCount) const;

    core::GridModel& m_grid;
    bool& m_modified;
    core::Services& m_s;
    core::Columnas mColumnas;
    QHash<QString, int> m_commErrorRows;
    int m_colPopup = 0;
    RowClipboard m_clipboard;
};

} // namespace orv::gw::lon
