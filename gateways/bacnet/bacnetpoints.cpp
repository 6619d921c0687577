/*
 * Drives a ten-column grid of BACnet points. ConfigGrid must run first: it builds the columns and
 * one communication-error row per device, and records each row's key in m_commErrorRows. Loading,
 * dropping devices, right clicks, menus and typed keys then consult those rows so that they keep
 * type 999, their property and read-only access. The R/W cell is derived from the object type
 * through accessByType. UpdateRow calls it after menu choices, and ValidaDatos calls it again for
 * every active row. Reading and writing the data file goes through core helpers set up by
 * dataRowLoad.
 */
#include "gateways/bacnet/bacnetpoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/bacnet/bacnetsettings.h"
#include "gateways/common/devicelist.h"
#include "gateways/common/modbusaccess.h"
#include "gateways/common/modbusside.h"
#include "gateways/common/registercheck.h"

#include <QSet>
#include <algorithm>

namespace orv::gw::bacnet {

namespace {

using core::GridModel;
using core::LangKey;

constexpr int kLeft = GridModel::LeftCenter;
using core::kDataInteger;
using core::kDataInteger2;
using core::kDataText;
using core::kFreeEntry;
using core::kFromList;
using core::kLocked;

// Columns 1 to 6 and 8; 0, 7 and 9 are the common Modbus columns.
constexpr core::ColumnDef kColumns[] = {
    {LangKey("Disp"), 400, -1, kFreeEntry, kDataInteger, 0, LangKey("NMaquinaPertenecenSenyales"), {}},
    {"Object Type", 1700, kLeft, kLocked, 0, 0, LangKey("TipoObjetoBacnet"), {}},
    {"Property", 1500, kLeft, kLocked, 0, 0, LangKey("PropiedadBacnet"), {}},
    {LangKey("Senyal"), 3800, kLeft, kFreeEntry, kDataText, 0, LangKey("NombreSenyalIntegrar"), {}},
    {"Object instance", 1200, -1, kFreeEntry, kDataInteger2, 0, LangKey("NumeroInstanciaObjectType"), {}},
    {LangKey("Formato"), 1600, kLeft, kLocked, 0, 0, LangKey("FormatoCodifDatos..."), {}},
};
constexpr core::ColumnDef kColumnRW{"R/W", 600, kLeft, kFromList, 0, 0, LangKey("A136"), kAccesoR_RW};

// A number as the data file keeps it: the field's leading number in plain decimal.
QString numberForm(const QString& field)
{
    return numberText(core::leadingNumber(field));
}

// The key of device `disp`'s communication-error row, from its device and type cells.
QString errorKey(const QString& disp, const QString& type)
{
    // For example, device "3" with the error type caption "999-…" gives the key "3-999".
    return disp + QLatin1Char('-') + numberForm(type);
}

std::int64_t whole(const QString& cell)
{
    // The cell's leading number is rounded half to even, so "2.5" gives 2 and "3.5" gives 4.
    return core::roundHalfEven(core::leadingNumber(cell));
}

bool isInput(std::int64_t type)
{
    // These are the input codes of kObjectTypes: analog, binary and multistate input.
    return type == 0 || type == 3 || type == 13;
}

bool isOutputOrValue(std::int64_t type)
{
    // These are the output and value codes; the device type 8 and the error type 999 are in
    // neither set.
    return type == 1 || type == 2 || type == 4 || type == 5 || type == 14 || type == 19;
}

} // namespace

QString bacnetText(std::string_view text)
{
    // The table texts are narrow literals, and each byte becomes one character.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString accessByType(const QString& type, const QString& rw, bool force)
{
    // For example, type "1-Analog Output" with rw "2-RW" and force false gives whole(rw) = 2, so
    // the result is "2-RW". With rw empty the result is "0-R".
    const std::int64_t t = whole(type);
    if (isInput(t))
        return textOf(kAccess, 0);
    if (!isOutputOrValue(t))
        return rw;
    if (force)
        return textOf(kAccess, 2);
    // The clamp keeps the value inside int range before the cast. Codes -1, 1 and 3 have no entry,
    // give an empty text, and so rw is kept.
    const QString kept = textOf(kAccess, static_cast<int>(std::clamp<std::int64_t>(whole(rw), -1, 3)));
    return kept.isEmpty() ? rw : kept;
}

BacnetPoints::BacnetPoints(core::GridModel& grid, bool& modified, core::Services& services)
    : m_grid(grid), m_modified(modified), m_s(services)
{
}

QString BacnetPoints::errorTypeCaption() const
{
    return QString::number(kErrorType) + QLatin1Char('-') + m_s.Traduce(QStringLiteral("ErrorComunicacion"));
}

void BacnetPoints::ConfigGrid(int machineCount)
{
    const core::Language& lang = m_s.language;
    // The map is cleared because every data row is rebuilt; stale keys would send loaded lines to
    // the wrong rows.
    m_commErrorRows.clear();
    mColumnas = core::Columnas(kNumColumns);
    GridModel::Batch batch(m_grid);
    m_grid.setCols(kNumColumns);
    m_grid.setRows(GridModel::FixedRows);
    core::ColumnasMB_Crea(m_grid, mColumnas, lang, 0, kColAddMB, 0, 0, kColActive);
    // Grid column c takes entry c - 1 of kColumns, so column 1 uses entry 0 and column 6 uses
    // entry 5.
    for (int c = kColDisp; c <= kColFormat; ++c)
        core::applyColumn(m_grid, mColumnas[static_cast<std::size_t>(c)], c, kColumns[c - kColDisp], lang);
    core::applyColumn(m_grid, mColumnas[kColRW], kColRW, kColumnRW, lang);

    // Row 0 holds the titles, and rows 1 to machineCount become the error rows of devices 1 to
    // machineCount.
    m_grid.setRows(machineCount + 1);
    const QString error = m_s.Traduce(QStringLiteral("ErrorComunicacion"));
    const QString type = errorTypeCaption();
    const QString formatCode = textOf(kFormats, 1);
    const QString no = m_s.Traduce(QStringLiteral("0-No"));
    for (int r = 1; r <= machineCount; ++r) {
        m_grid.setText(r, kColNo, QString::number(r));
        m_grid.setText(r, kColDisp, QString::number(r));
        m_grid.setText(r, kColType, type);
        m_grid.setText(r, kColProperty, QStringLiteral("-"));
        m_grid.setText(r, kColSignal, error);
        m_grid.setText(r, kColInstance, QStringLiteral("-"));
        m_grid.setText(r, kColFormat, formatCode);
        m_grid.setText(r, kColRW, textOf(kAccess, 0));
        m_grid.setText(r, kColActive, no);
        // The key of each error row is recorded so that a file line with the same device and type
        // lands on this row.
        m_commErrorRows.insert(errorKey(QString::number(r), type), r);
    }
}

bool BacnetPoints::dropDevicesAbove(int machineCount)
{
    const QString type = errorTypeCaption();
    // The first function gives the key a device number would have; the second reads the key a grid
    // row actually holds from its cells.
    return core::removeDeviceRows(
        m_grid, m_modified, m_commErrorRows, machineCount, [&type](int d) { return errorKey(QString::number(d), type); },
        [this](int r) { return errorKey(m_grid.text(r, kColDisp), m_grid.text(r, kColType)); });
}

bool BacnetPoints::isCommErrorRow(int gridRow) const
{
    // A row is recognised by its type cell's leading number 999, not by the map, so any row typed
    // 999 counts.
    return gridRow >= 1 && gridRow < m_grid.Rows() && core::leadingNumber(m_grid.text(gridRow, kColType)) == kErrorType;
}

void BacnetPoints::UpdateRow(int fila, bool force)
{
    if (fila < 1 || fila >= m_grid.Rows())
        return;
    const QString rw = m_grid.text(fila, kColRW);
    const QString fresh = accessByType(m_grid.text(fila, kColType), rw, force);
    // The cell is written only when the text changes, which avoids needless grid updates.
    if (fresh != rw)
        m_grid.setText(fila, kColRW, fresh);
}

void BacnetPoints::UpdateSelectedRows(bool force)
{
    core::forEachSelectedRow(m_grid, [this, force](int r) { UpdateRow(r, force); });
}

BacnetPopup BacnetPoints::rightClick(int row, int col, bool& stopped)
{
    stopped = false;
    // A click outside the data rows, or outside the columns, opens nothing and leaves stopped
    // false.
    if (row < 1 || row >= m_grid.Rows() || col < 0 || col >= kNumColumns)
        return BacnetPopup::None;
    // The cell current before the click decides: its column is the one a menu acts on, and
    // its row whether an error row is protected.
    const int actual = m_grid.Col();
    const bool errorRow = m_grid.Row() > 0 && isCommErrorRow(m_grid.Row());
    // assignMenu later writes into this recorded column, not into the clicked one.
    m_colPopup = actual;
    // A click on the number column selects the whole row for the edit menu, unless the current row
    // is an error row.
    if (col == kColNo) {
        if (errorRow) {
            stopped = true;
            return BacnetPopup::None;
        }
        m_grid.setCurrent(row, kColDisp);
        m_grid.setSelection(row, 1, row, kNumColumns - 1);
        return BacnetPopup::Edit;
    }
    BacnetPopup menu = BacnetPopup::None;
    bool protectedRow = false;
    // Type, property and R/W are protected on error rows, while format, the numbered columns and
    // activation are not.
    switch (actual) {
    case kColType:
        menu = BacnetPopup::Type;
        protectedRow = true;
        break;
    case kColProperty:
        menu = BacnetPopup::Property;
        protectedRow = true;
        break;
    case kColFormat: menu = BacnetPopup::Formato; break;
    case kColDisp:
    case kColInstance:
    case kColAddMB: menu = BacnetPopup::Enum; break;
    case kColRW:
        menu = BacnetPopup::RW;
        protectedRow = true;
        break;
    case kColActive: menu = BacnetPopup::SiNo; break;
    default:
        // The signal column opens no menu; only the current cell moves, and only when data rows
        // exist.
        if (m_grid.Rows() > GridModel::FixedRows)
            m_grid.setCurrent(row, col);
        return BacnetPopup::None;
    }
    if (protectedRow && errorRow) {
        stopped = true;
        return BacnetPopup::None;
    }
    // The menu is offered only in the current column; a single row follows the click, a range
    // stays selected for the command.
    if (col != actual)
        return BacnetPopup::None;
    // When Row equals RowSel, the selection is a single row.
    if (m_grid.Row() == m_grid.RowSel())
        m_grid.setCurrent(row, col);
    return menu;
}

void BacnetPoints::assignMenu(BacnetPopup menu, const QString& caption)
{
    if (m_grid.Row() <= 0)
        return;
    // A device's communication-error row keeps its type, property and access: written over, it
    // would become a writable point and the device's status mapping would be lost.
    if (menu == BacnetPopup::Type || menu == BacnetPopup::Property || menu == BacnetPopup::RW)
        core::AsignaColumnaSeleccion(m_grid, m_colPopup, caption, m_modified, [this](int r) { return isCommErrorRow(r); });
    else
        core::AsignaColumnaSeleccion(m_grid, m_colPopup, caption, m_modified);
    // A chosen type forces outputs and values to "2-RW". An R/W choice, unforced, sets inputs back
    // to "0-R", so choosing "2-RW" on an input does not stick.
    if (menu == BacnetPopup::Type)
        UpdateSelectedRows(true);
    else if (menu == BacnetPopup::RW)
        UpdateSelectedRows(false);
}

int BacnetPoints::enumerateMaximum(int col, int maxRegisters)
{
    // Every column other than the Modbus address is numbered up to 1000000.
    return col == kColAddMB ? maxRegisters : 1000000;
}

bool BacnetPoints::gridKey(int key, bool& openEditor)
{
    openEditor = false;
    const int col = m_grid.Col();
    // Typing into an error row's device cell is swallowed.
    if (col == kColDisp && isCommErrorRow(m_grid.Row()))
        return false;
    if (col != kColAddMB && col != kColActive)
        return true;
    openEditor = core::Grid_KeyPressMB(m_grid, mColumnas, key, m_modified, 0, kColAddMB, 0, 0, kColActive);
    return false;
}

void BacnetPoints::insertPoint()
{
    // The defaults are device 1, "0-Analog Input", property 85, instance 0, format 1, and the list
    // items keyed "K0" for R/W and activation. A row inserted this way is never an error row.
    GridModel::Batch batch(m_grid);
    core::InsertaFilaGrid(m_grid, m_modified);
    const int r = m_grid.Row();
    m_grid.setText(r, kColDisp, QStringLiteral("1"));
    m_grid.setText(r, kColType, textOf(kObjectTypes, 0));
    m_grid.setText(r, kColProperty, textOf(kProperties, 85));
    m_grid.setText(r, kColInstance, QStringLiteral("0"));
    m_grid.setText(r, kColFormat, textOf(kFormats, 1));
    m_grid.setText(r, kColRW, *mColumnas[kColRW].Lista.item(QStringLiteral("K0")));
    m_grid.setText(r, kColActive, *mColumnas[kColActive].Lista.item(QStringLiteral("K0")));
    m_grid.setCurrent(r, kColDisp);
}

void BacnetPoints::Corta()
{
    m_clipboard.corta(m_grid, m_modified);
}

void BacnetPoints::Copia()
{
    m_clipboard.copia(m_grid);
}

void BacnetPoints::Pega()
{
    m_clipboard.pega(m_grid, m_modified);
}

std::optional<GridFault> BacnetPoints::deviceFault(int r, int machineCount) const
{
    // A device of 0, a negative one, or one above machineCount gets the device-number fault at the
    // device cell.
    const std::int64_t d = whole(m_grid.text(r, kColDisp));
    if (d >= 1 && d <= machineCount)
        return std::nullopt;
    return deviceNumberFault(m_s.language, r, kColDisp, machineCount);
}

std::optional<GridFault> BacnetPoints::firstRowAbove(int machineCount) const
{
    for (int r = 1; r < m_grid.Rows(); ++r) {
        // Only active rows count, that is rows whose activation cell has a leading number above 0.
        if (core::leadingNumber(m_grid.text(r, kColActive)) > 0 && whole(m_grid.text(r, kColDisp)) > machineCount)
            return deviceFault(r, machineCount);
    }
    return std::nullopt;
}

std::optional<GridFault> BacnetPoints::ValidaDatos(int machineCount, int maxRegisters)
{
    // A column's title is taken from the text of row 0.
    const auto title = [this](int col) { return m_grid.text(0, col); };
    // regs collects every active row's address and format; add returns a fault that names whether
    // the address or the format cell is at fault.
    RegisterCheck regs(m_s.language, title(kColAddMB), title(kColFormat), maxRegisters);
    QSet<QString> objects;
    const QString celdaVacia = m_s.Traduce(QStringLiteral("CeldaVacia"));
    GridModel::Batch batch(m_grid);
    for (int r = 1; r < m_grid.Rows(); ++r) {
        // Inactive rows are neither checked nor have their R/W brought up to date.
        if (core::leadingNumber(m_grid.text(r, kColActive)) <= 0)
            continue;
        // Updating first fills an empty R/W with "0-R" for inputs, outputs and values, before the
        // check for empty cells.
        UpdateRow(r, false);
        for (int c = kColDisp; c <= kColActive; ++c) {
            // Every column from device to activation except the signal must be non-empty, and that
            // includes the Modbus address.
            if (c != kColSignal && core::trimBlanks(m_grid.text(r, c)).isEmpty())
                return GridFault{celdaVacia, r, c};
        }
        if (const auto fault = regs.add(m_grid.text(r, kColAddMB), m_grid.text(r, kColFormat)))
            return GridFault{fault->message, r, fault->cell == RegisterCheck::Cell::Format ? kColFormat : kColAddMB};

        if (auto fault = deviceFault(r, machineCount))
            return fault;
        const std::int64_t d = whole(m_grid.text(r, kColDisp));
        // Error rows skip the instance and duplicate checks because their instance cell is "-".
        if (isCommErrorRow(r))
            continue;
        // A larger or negative instance would add into the object type in the gateway file and
        // name another object.
        const double instance = core::leadingNumber(m_grid.text(r, kColInstance));
        if (instance < 0 || instance > kMaxInstance)
            return GridFault{title(kColInstance) + QLatin1Char(':') + m_grid.text(r, kColInstance) + QLatin1Char(' ')
                                 + m_s.Traduce(QStringLiteral("novalido")),
                             r, kColInstance};
        // The key combines the rounded device with the trimmed texts, for example "2-0-Analog
        // Input-85-Present Value-7". Instances "7" and "07" therefore give different keys.
        const QString object = QString::number(d) + QLatin1Char('-') + core::trimBlanks(m_grid.text(r, kColType))
                               + QLatin1Char('-') + core::trimBlanks(m_grid.text(r, kColProperty)) + QLatin1Char('-')
                               + core::trimBlanks(m_grid.text(r, kColInstance));
        // A duplicate is reported on the later row, at its device cell.
        if (objects.contains(object))
            return GridFault{m_s.Traduce(QStringLiteral("Combinacion")) + title(kColDisp) + QLatin1Char('-') + title(kColType)
                                 + QLatin1Char('-') + title(kColProperty) + QLatin1Char('-') + title(kColInstance)
                                 + m_s.Traduce(QStringLiteral("repetida")),
                             r, kColDisp};
        objects.insert(object);
    }
    return std::nullopt;
}

void BacnetPoints::CargaDat()
{
    core::loadDataRows(m_s, m_grid, dataRowLoad());
}

void BacnetPoints::leftOutLines(const core::DataRows& rows, core::LoadReport& report)
{
    core::placeDataRows(m_s, m_grid, dataRowLoad(), rows, report, false);
}

core::DataRowLoad BacnetPoints::dataRowLoad()
{
    core::DataRowLoad load{kBacnet, QString::fromLatin1(kBacnetDataVersion), mColumnas};
    // This maps the common Modbus roles onto this table: the address, the fixed R/W column and
    // activation.
    load.modbus = {.addMB = kColAddMB, .es = kColRW, .esFixed = kColRW, .active = kColActive};
    // The file's line numbers match the rows only while the device count is the one it was
    // saved with; after a change they would repeat the new error rows' numbers.
    // One box for every faulty line, after the table is whole.
    load.numbering = {kColNo, core::RowNumbers::Renumbered, core::ReportMoment::AfterNumbering};
    // The device cell as stored: only a plain number finds its device's error row.
    load.fixedRow = [this](const core::DataRows& rows, int a) {
        // The lookup returns 0 when the key has no error row, and such a line is placed as a new
        // row.
        return m_commErrorRows.value(errorKey(core::dataCell(rows, a, kColDisp), core::dataCell(rows, a, kColType)), 0);
    };
    load.ownCells = [this](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& line = rows[a];
        // Only a new row takes its device, type, property and instance from the file; an error row
        // keeps what ConfigGrid wrote. The instance is stored in its plain number form.
        if (isNew) {
            for (int c : {kColDisp, kColType, kColProperty})
                m_grid.setText(r, c, core::dataCell(line, c));
            m_grid.setText(r, kColInstance, numberForm(core::dataCell(line, kColInstance)));
        }
        // Signal and format are always taken from the file, for error rows too.
        for (int c : {kColSignal, kColFormat})
            m_grid.setText(r, c, core::dataCell(line, c));
        return true;
    };
    return load;
}

bool BacnetPoints::GrabaDat() const
{
    // Every grid row is written, including the error rows and the inactive rows.
    return core::Datos_Graba(m_s, kBacnet, QString::fromLatin1(kBacnetDataVersion), core::gridRowsOf(m_grid), true);
}

} // namespace orv::gw::bacnet
