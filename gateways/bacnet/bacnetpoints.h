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

// The BACnet points table over a grid model: its ten columns and menus, the communication-
// error row of each device, the R/W access that follows the object type, the row commands, the
// check before saving and the data file Bacnet.dat.
namespace orv::gw::bacnet {

enum BacnetColumn : int {
    kColNo = 0,
    kColDisp = 1,
    kColType = 2,
    kColProperty = 3,
    kColSignal = 4,
    kColInstance = 5,
    kColFormat = 6,
    kColAddMB = 7,
    kColRW = 8,
    kColActive = 9,
    kNumColumns = 10,
};

// The data version of Bacnet.dat.
inline constexpr const char* kBacnetDataVersion = "1.0";

// A menu entry: the number a cell is read by and the whole text it holds.
struct CodeText {
    int code;
    std::string_view text;
};

// The object type of a device's communication-error row.
inline constexpr int kErrorType = 999;
// The object types of the type menu, in its order, after the error row's entry. "8-Device" is
// shown but not offered.
inline constexpr std::array<CodeText, 10> kObjectTypes{{{0, "0-Analog Input"},
                                                        {1, "1-Analog Output"},
                                                        {2, "2-Analog Value"},
                                                        {3, "3-Binary Input"},
                                                        {4, "4-Binary Output"},
                                                        {5, "5-Binary Value"},
                                                        {8, "8-Device"},
                                                        {13, "13-Multistate Input"},
                                                        {14, "14-Multistate Output"},
                                                        {19, "19-Multistate Value"}}};
inline constexpr int kDeviceType = 8;
inline constexpr std::array<CodeText, 1> kProperties{{{85, "85-Present Value"}}};
// The Modbus formats: 1 to 3 take one register, 5 to 7 two (7 a 32-bit float).
inline constexpr std::array<CodeText, 6> kFormats{{{1, "1-16 bits unsigned"},
                                                   {2, "2-16 bits signed"},
                                                   {3, "3-16 bits signed * 10"},
                                                   {5, "5-32 bits unsigned"},
                                                   {6, "6-32 bits signed"},
                                                   {7, "7-32 bits float"}}};
inline constexpr std::array<CodeText, 2> kAccess{{{0, "0-R"}, {2, "2-RW"}}};

QString bacnetText(std::string_view text);
// The text of a table's entry of that number; empty when there is none.
template <std::size_t N> QString textOf(const std::array<CodeText, N>& table, int code)
{
    for (const CodeText& e : table) {
        if (e.code == code)
            return bacnetText(e.text);
    }
    return {};
}

// What a right click on a data row opens.
enum class BacnetPopup { None, Edit, Enum, Type, Property, Formato, RW, SiNo };

// The highest object instance BACnet numbers (22 bits); a larger one would spill into the type.
inline constexpr int kMaxInstance = 4194303;

// The R/W cell a row gets from its object type and its present R/W: inputs are read-only;
// outputs and values are read-write when `force` (a type chosen), else keep "0-R" or "2-RW"
// (empty reads as "0-R"). Any other type, or an R/W of no entry, keeps `rw`.
QString accessByType(const QString& type, const QString& rw, bool force);

class BacnetPoints {
public:
    // The grid and the changed flag belong to the caller (the form's grid widget, or a plain
    // model in tests) and must outlive the table.
    BacnetPoints(core::GridModel& grid, bool& modified, core::Services& services);

    core::GridModel& grid() { return m_grid; }
    const core::GridModel& grid() const { return m_grid; }
    const core::Columnas& gridColumns() const { return mColumnas; }

    // The caption of the error row's type ("999-" and the translated text).
    QString errorTypeCaption() const;

    // Builds the columns and the communication-error rows: row n is device n's; any other
    // row is dropped.
    void ConfigGrid(int machineCount);
    // Communication-error row of a key ("3-999" device 3's) -> grid row.
    const QHash<QString, int>& mFilasErrorCom() const { return m_commErrorRows; }
    // Drops the communication-error rows of the devices above `machineCount`, for which
    // ConfigGrid builds none; false when the table had none of them.
    bool dropDevicesAbove(int machineCount);
    bool isCommErrorRow(int gridRow) const;

    // Sets the row's R/W cell from its object type; nothing outside the data rows. The changed
    // flag is left alone.
    void UpdateRow(int fila, bool force);
    // UpdateRow on each visible row of the selection.
    void UpdateSelectedRows(bool force);

    // A right click on a data cell, judged by the current cell before the click: moves the
    // current cell as the column wants and returns the menu to open; `stopped` when a
    // communication-error row keeps the column from acting (nothing moved).
    BacnetPopup rightClick(int row, int col, bool& stopped);
    int mColPopup() const { return m_colPopup; }
    // A menu's choice written into column mColPopup of the selection; a type makes outputs
    // read-write, an R/W keeps inputs read-only.
    void assignMenu(BacnetPopup menu, const QString& caption);
    // The largest value numbering may write into a column.
    static int enumerateMaximum(int col, int maxRegisters);

    // A key typed on the grid: false when the table took it (a device cell of an error row
    // drops it; the address and activation columns handle theirs, `openEditor` then says
    // whether the cell editor opens with it); true leaves it to the grid's common handling.
    bool gridKey(int key, bool& openEditor);

    // Insert: a new row after the current one with the defaults of a point; it becomes current
    // in the device column.
    void insertPoint();
    // Cut, Copy and Paste of the current row's cells 1..9; Cut and Paste change the table.
    void Corta();
    void Copia();
    void Pega();
    bool pasteAvailable() const { return m_clipboard.disponible(); }
    RowClipboard& clipboard() { return m_clipboard; }

    // The first fault of the active rows; each active row's R/W is brought up to date as it is
    // checked.
    std::optional<GridFault> ValidaDatos(int machineCount, int maxRegisters);
    // The first active row whose device lies above `machineCount`, with the fault ValidaDatos
    // gives that row; none when no row names such a device.
    std::optional<GridFault> firstRowAbove(int machineCount) const;

    // Reads Bacnet.dat into the table built by ConfigGrid: lines of a communication-error row
    // fill that row, the others are appended. A line with a step that fails is reported once.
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

} // namespace orv::gw::bacnet
