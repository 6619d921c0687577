#pragma once

#include "core/columns.h"
#include "core/datarows.h"
#include "core/registermap.h"
#include "gateways/common/gridfault.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <string_view>

namespace orv::core {
class EditBox;
class GridModel;
class Services;
} // namespace orv::core

// The M-Bus point table over a grid model: the gateway's own rows and three rows per meter
// built in place, the measurement rows the user adds, the keys and menus by column, the check
// before saving and the data file MBus.dat.
namespace orv::gw::mbus {

enum MBusColumn : int {
    kColNo = 0,
    kColDev = 1,
    kColCod = 2,
    kColReg = 3,
    kColSignal = 4,
    kColFormat = 5,
    kColAddMB = 6,
    kColES = 7,
    kColAD = 8,
    kColActive = 9,
    kNumColumns = 10,
};

// The data version of MBus.dat.
inline constexpr const char* kMBusDataVersion = "TREND.1.0";

// The kinds of row by their code: 0 to 5 are built by the table, 6 are the user's.
inline constexpr int kCodErrorCom = 0;
inline constexpr int kCodeForceBus = 1;
inline constexpr int kCodA80 = 2;
inline constexpr int kCodA81 = 3;
inline constexpr int kCodeForceElement = 4;
inline constexpr int kCodStatus = 5;
inline constexpr int kCodeMeasure = 6;
inline constexpr int kNumCodes = 7;

// The names of the codes; a code cell holds the number, "-" and the name.
inline constexpr std::array<core::TableText, kNumCodes> kMBusCodes{core::LangKey("ErrorComunicacion"),
                                                                   core::LangKey("ForzarLecturaBus"),
                                                                   core::LangKey("A60"),
                                                                   core::LangKey("A81"),
                                                                   core::LangKey("ForzarLecturaElemento"),
                                                                   "Status M-Bus",
                                                                   core::LangKey("Medida")};

// The formats by number (0 is none); a format above 3 takes two registers.
inline constexpr std::array<std::string_view, 8> kMBusFormats{"",
                                                              "1-1 bit",
                                                              "2-16 bits unsigned",
                                                              "3-16 bits signed * 10",
                                                              "4-32 bits unsigned MB",
                                                              "5-32 bits float MB",
                                                              "6-32 bits unsigned LSB..MSB",
                                                              "7-32 bits float LSB..MSB"};
inline constexpr int kFloatFormat = 5;

// The text of a code cell ("6-" and the translated name) and of a format cell.
QString codeText(int code, const core::Language& language);
QString formatText(int format);

// The largest data record number of a meter.
inline constexpr int kMaxRecord = 1000;

// One register-map entry: the function index 0 stands for an ordinary register (1024). False
// when the register lies outside the map: nothing is stored.
bool EmpaquetaRegistro(core::RegisterMap& map, int registerNo, int formatCode, int writing, int indice);

// What a right click on the grid opens.
enum class MBusPopup { None, Edit, Cod, Fmt, Enum, SiNo };

class MBusPoints {
public:
    // The grid and the changed flag belong to the caller (the form's grid widget, or a plain
    // model in tests) and must outlive the table.
    MBusPoints(core::GridModel& grid, bool& modified, core::Services& services);

    core::GridModel& grid() { return m_grid; }
    const core::Columnas& gridColumns() const { return mColumnas; }

    // Builds the columns and the 4 + 3N fixed rows, inactive and without a register.
    void ConfigGrid(int machineCount, int maxRegisters);
    // Fixed rows by key: device & "-" & code ("0-3", "2-5").
    const QHash<QString, int>& mFilasFijas() const { return m_fixedRows; }
    // A row whose code cell starts with 6.
    bool isMeasure(int gridRow) const;

    // Reads MBus.dat into the table ConfigGrid built: a row of a fixed key fills that row
    // (register, Activa, format, name), any other is appended in file order. A row with a
    // number that has no item is reported once.
    void CargaDat();
    // Puts `rows`, as Datos_Lee read them into `report`, on the table ConfigGrid built as
    // CargaDat does, without a box: `report` then names every line the table leaves out.
    void leftOutLines(const core::DataRows& rows, core::LoadReport& report);
    // Writes every row; false after the failure was reported.
    bool GrabaDat() const;

    // The first fault of the table; on the way every row of a code up to 4 gets the 1-bit format.
    // `deviceList` is the number of meters measurement rows may name.
    std::optional<GridFault> ValidaDatos(int deviceList, int maxRegisters);

    // Whether a key typed on the current cell may go on to the editor. Locked columns and
    // Activa take none, the device cell only on a measurement row, the register column only
    // digits and Enter.
    bool keyAllowed(int keyAscii) const;

    // A right click on a grid cell (row above 0): moves the current cell or row as the column
    // wants and returns the menu to open; `stopped` when nothing at all happens (the row number
    // of a fixed row), so that a pending edit is left alone too.
    MBusPopup rightClick(int row, int col, bool& stopped);
    int mColPopup() const { return m_colPopup; }
    // A menu's choice written into column mColPopup of the selection.
    void assignMenu(const QString& caption);
    // The largest value numbering may write into a column.
    int enumerateMaximum(int col, int maxRegisters) const;

    // A measurement row below the current one, current at its device cell.
    void insertPoint();
    // Deletes the current row when it is a measurement row; otherwise tells the user why not.
    bool Elimina(core::EditBox& txtEdit);

private:
    core::DataRowLoad dataRowLoad();
    void filaFija(int gridRow, int deviceNo, int codeValue, const QString& itemName, int formatCode, int es, int ad);

    core::GridModel& m_grid;
    bool& m_modified;
    core::Services& m_s;
    core::Columnas mColumnas;
    QHash<QString, int> m_fixedRows;
    int m_colPopup = 0;
};

} // namespace orv::gw::mbus
