/*
 * Implements the LON points table over a grid model and changed flag owned by the caller.
 * ConfigGrid builds the seventeen columns, the common Modbus ones through ColumnasMB_Crea and the
 * LON ones from kColumns and kColumnRW, then one communication-error row for the gateway and one
 * per device, each recorded in m_commErrorRows under a device-SNVT key. Loading LON.dat uses that
 * same key to fold a line onto its fixed row instead of appending it. Menus take two calls:
 * rightClick stores the column in m_colPopup and names the menu, then assignMenu writes the
 * caption into that column and, for the NV access, recomputes the Modbus access through UpdateRow.
 */
#include "gateways/lon/lonpoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/devicelist.h"
#include "gateways/common/modbusaccess.h"
#include "gateways/common/modbusside.h"
#include "gateways/common/registercheck.h"
#include "gateways/lon/lonsettings.h"

#include <cmath>

namespace orv::gw::lon {

namespace {

using core::GridModel;
using core::LangKey;

constexpr int kLeft = GridModel::LeftCenter;
constexpr int kCentre = GridModel::CenterCenter;
constexpr int kRight = GridModel::RightCenter;
using core::kDataInteger;
using core::kDataText;
using core::kFreeEntry;
using core::kLocked;

// Columns 1 to 13 and 15; 0, 14 and 16 are the common Modbus columns.
constexpr core::ColumnDef kColumns[] = {
    {LangKey("Disp"), 500, kRight, kFreeEntry, kDataInteger, 0, LangKey("NMaquinaPertenecenSenyales"), {}},
    {"SNVT", 500, kCentre, kLocked, 0, 0, "SNVT standard Id", {}},
    {"SNVT name", 2200, kLeft, kLocked, 0, 0, "SNVT name (use-right-click menu)", {}},
    {"Idx", 600, kRight, kFreeEntry, kDataInteger, 0, "Index of NV in the device", {}},
    {"Offset", 600, kRight, kFreeEntry, kDataInteger, 0, "Offset in bytes inside the NV", {}},
    {"Data type", 1000, kLeft, kLocked, 0, 0, "Fundamental LON data type of the data to be read", {}},
    {"a", 400, kRight, kFreeEntry, kDataInteger, 0, "a scaling factor for NV", {}},
    {"b", 400, kRight, kFreeEntry, kDataInteger, 0, "b scaling factor for NV", {}},
    {"c", 400, kRight, kFreeEntry, kDataInteger, 0, "c scaling factor for NV", {}},
    {"Filter", 500, kRight, kFreeEntry, kDataInteger, 0, "Filter code to apply to data (see the documentation)", {}},
    {"RW", 400, kLeft, kLocked, 0, 0, "Read, Write, Read/Write access to NV. (nv outputs only can be read)", {}},
    {LangKey("Descripcion"), 3000, kLeft, kFreeEntry, kDataText, 0, LangKey("NombreSenyalIntegrar"), {}},
    {LangKey("Formato"), 1600, kLeft, kLocked, 0, 0, LangKey("FormatoCodifDatos..."), {}},
};
// Column 15 is applied on its own because column 14, the Modbus address, sits between it and the
// end of kColumns.
constexpr core::ColumnDef kColumnRW{"R/W", 600, kLeft, kLocked, 0, 0, LangKey("A136"), kAccesoR_RW_W};

// Description width while the NV detail columns are hidden; the narrow one below is used while
// they are shown.
constexpr int kWideDescription = 3000;
constexpr int kNarrowDescription = 1500;

// A number as the data file keeps it: the field's leading number in plain decimal.
QString numberForm(const QString& field)
{
    return numberText(core::leadingNumber(field));
}

QString errorKey(const QString& disp, const QString& snvt)
{
    // Key of a communication-error row, device and SNVT joined by a dash: the gateway's empty
    // device with -2 gives "0--2", device 3 with -1 gives "3--1".
    return numberForm(disp) + QLatin1Char('-') + numberForm(snvt);
}

} // namespace

QString lonText(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

LonPoints::LonPoints(core::GridModel& grid, bool& modified, core::Services& services)
    : m_grid(grid), m_modified(modified), m_s(services)
{
}

void LonPoints::ConfigGrid(int machineCount, int maxRegisters)
{
    const core::Language& lang = m_s.language;
    // The old keys go first, since every row past the header is dropped below and rebuilt.
    m_commErrorRows.clear();
    mColumnas = core::Columnas(kNumColumns);
    GridModel::Batch batch(m_grid);
    m_grid.setCols(kNumColumns);
    m_grid.setRows(GridModel::FixedRows);
    core::ColumnasMB_Crea(m_grid, mColumnas, lang, 0, kColAddMB, 0, 0, kColActive);
    // For example, a maxRegisters of 500 turns the address column's help into its text followed by
    // " 1..500".
    mColumnas[kColAddMB].Ayuda += QStringLiteral(" 1..") + QString::number(maxRegisters);
    for (int c = kColDisp; c <= kColFormat; ++c)
        core::applyColumn(m_grid, mColumnas[static_cast<std::size_t>(c)], c, kColumns[c - kColDisp], lang);
    core::applyColumn(m_grid, mColumnas[kColRW], kColRW, kColumnRW, lang);
    // Columns 5 to 10 start hidden at width 0; ShowHide gives them their kHiddenWidth widths.
    for (int c = kColOffset; c <= kColFilter; ++c)
        m_grid.setColWidth(c, 0);

    // One header row, the gateway's row and one row per device: with 2 devices, rows 0 to 3, where
    // row 3 is device 2's.
    m_grid.setRows(machineCount + 2);
    const QString error = m_s.Traduce(QStringLiteral("ErrorComunicacion"));
    const QString formatCode = lonText(kLonFormats[1]);
    const QString no = m_s.Traduce(QStringLiteral("0-No"));
    for (int r = 1; r <= machineCount + 1; ++r) {
        const bool gateway = r == 1;
        const QString descriptionText = gateway ? error + QStringLiteral(" hard") : error;
        const QString disp = gateway ? QString() : QString::number(r - 1);
        const QString snvt = gateway ? QStringLiteral("-2") : QStringLiteral("-1");
        m_grid.setText(r, kColNo, QString::number(r));
        m_grid.setText(r, kColDisp, disp);
        m_grid.setText(r, kColSnvt, snvt);
        m_grid.setText(r, kColSnvtName, QLatin1Char('[') + descriptionText + QLatin1Char(']'));
        m_grid.setText(r, kColDescription, descriptionText);
        m_grid.setText(r, kColFormat, formatCode);
        m_grid.setText(r, kColRW, lonText(kModbusAccess[0]));
        m_grid.setText(r, kColActive, no);
        // Registered so that loading and dropDevicesAbove can find this row by its device and
        // SNVT.
        m_commErrorRows.insert(errorKey(disp, snvt), r);
    }
}

bool LonPoints::dropDevicesAbove(int machineCount)
{
    const QString snvt = QStringLiteral("-1");
    // The first lambda gives the key device d's error row carries and the second the key a grid
    // row actually carries, which lets the common helper match rows to devices.
    return core::removeDeviceRows(
        m_grid, m_modified, m_commErrorRows, machineCount, [&snvt](int d) { return errorKey(QString::number(d), snvt); },
        [this](int r) { return errorKey(m_grid.text(r, kColDisp), m_grid.text(r, kColSnvt)); });
}

bool LonPoints::isCommErrorRow(int gridRow) const
{
    // Covers both the gateway's row (-2) and the devices' rows (-1).
    return core::leadingNumber(m_grid.text(gridRow, kColSnvt)) <= -1;
}

QString LonPoints::modbusAccess(const QString& snvt, const QString& nvAccess)
{
    // Error rows are always read-only on the Modbus side.
    if (core::roundHalfEven(core::leadingNumber(snvt)) < 0)
        return lonText(kModbusAccess[0]);
    // An NV access of W or RW gives "1-RW", R or any other text gives "0-R"; "2-W" is never chosen
    // here.
    const bool writable = nvAccess == lonText(kNvAccess[1]) || nvAccess == lonText(kNvAccess[2]);
    return lonText(kModbusAccess[writable ? 1 : 0]);
}

void LonPoints::UpdateRow(int fila)
{
    // Row 0 is the header and is never touched.
    if (fila < 1 || fila >= m_grid.Rows())
        return;
    m_grid.setText(fila, kColRW, modbusAccess(m_grid.text(fila, kColSnvt), m_grid.text(fila, kColNvRW)));
}

void LonPoints::UpdateSelectedRows()
{
    core::forEachSelectedRow(m_grid, [this](int r) { UpdateRow(r); });
}

LonPopup LonPoints::rightClick(int row, int col, bool& stopped)
{
    stopped = false;
    if (row < 1 || row >= m_grid.Rows() || col < 0 || col >= kNumColumns)
        return LonPopup::None;
    // The row current before the click decides whether an error row is protected.
    const bool errorRow = m_grid.Row() > 0 && isCommErrorRow(m_grid.Row());
    // On an error row these columns neither move the selection nor open a menu.
    const bool protectedRow = col == kColNo || col == kColSnvtName || col == kColDataType || col == kColNvRW;
    if (errorRow && protectedRow) {
        stopped = true;
        return LonPopup::None;
    }
    m_colPopup = col;
    if (col == kColNo) {
        // A click on the number column selects the whole row, columns 1 to 16, for the edit menu.
        m_grid.setSelection(row, 1, row, kNumColumns - 1);
        return LonPopup::Edit;
    }
    LonPopup menu = LonPopup::None;
    switch (col) {
    case kColDisp:
    case kColAddMB: menu = LonPopup::Enum; break;
    case kColSnvtName: menu = LonPopup::Snvt; break;
    case kColDataType: menu = LonPopup::DataType; break;
    case kColNvRW: menu = LonPopup::NvRW; break;
    case kColFormat: menu = LonPopup::Formato; break;
    case kColActive: menu = LonPopup::SiNo; break;
    // Columns without a menu only take the current cell.
    default: m_grid.setCurrent(row, col); return LonPopup::None;
    }
    // A single row follows the click; a range stays selected for the command, in that column.
    if (m_grid.Row() == m_grid.RowSel())
        m_grid.setCurrent(row, col);
    else
        m_grid.setSelection(m_grid.Row(), col, m_grid.RowSel(), col);
    return menu;
}

void LonPoints::assignMenu(const QString& caption)
{
    // With the header current there is no data row to write into.
    if (m_grid.Row() <= 0)
        return;
    core::AsignaColumnaSeleccion(m_grid, m_colPopup, caption, m_modified);
    // Only the NV access column feeds the Modbus access, so every other column stops here.
    if (m_colPopup != kColNvRW)
        return;
    if (m_grid.RowSel() != m_grid.Row())
        UpdateSelectedRows();
    else
        UpdateRow(m_grid.Row());
}

int LonPoints::enumerateMaximum(int col, int maxMachines, int maxRegisters) const
{
    // Any column other than the device column is numbered up to the register count, the Modbus
    // address being the other one rightClick gives Enum.
    return col == kColDisp ? maxMachines : maxRegisters;
}

bool LonPoints::keyAllowed(int row, int col) const
{
    if (col < 0 || col >= kNumColumns)
        return false;
    if (mColumnas[static_cast<std::size_t>(col)].ConLista == kLocked)
        return false;
    // A device number on an error row is fixed because its row key in m_commErrorRows is built
    // from it.
    if (col == kColDisp && isCommErrorRow(row))
        return false;
    // Activa is chosen from its menu; a typed digit would change nothing.
    return col != kColActive;
}

bool LonPoints::detailsVisible() const
{
    // The Offset column's width alone stands for all the detail columns, so ShowHide toggles on
    // it.
    return m_grid.colWidth(kColOffset) != 0;
}

void LonPoints::ShowHide()
{
    GridModel::Batch batch(m_grid);
    const bool toHide = detailsVisible();
    for (int c = 0; c < kNumColumns; ++c) {
        if (kHiddenWidth[static_cast<std::size_t>(c)] != 0)
            m_grid.setColWidth(c, toHide ? 0 : kHiddenWidth[static_cast<std::size_t>(c)]);
    }
    // Hiding the details widens the description to 3000; showing them narrows it to 1500.
    m_grid.setColWidth(kColDescription, toHide ? kWideDescription : kNarrowDescription);
}

void LonPoints::insertPoint()
{
    GridModel::Batch batch(m_grid);
    core::InsertaFilaGrid(m_grid, m_modified);
    // InsertaFilaGrid leaves the new row current, so it is read back here.
    const int r = m_grid.Row();
    m_grid.setText(r, kColDisp, QStringLiteral("1"));
    m_grid.setText(r, kColNvRW, lonText(kNvAccess[0]));
    m_grid.setText(r, kColFormat, lonText(kLonFormats[1]));
    m_grid.setText(r, kColActive, m_s.Traduce(QStringLiteral("0-No")));
    // With no SNVT yet and NV access R, the row gets "0-R".
    UpdateRow(r);
    m_grid.setCurrent(r, kColDisp);
}

void LonPoints::Corta()
{
    m_clipboard.corta(m_grid, m_modified);
}

void LonPoints::Copia()
{
    m_clipboard.copia(m_grid);
}

void LonPoints::Pega()
{
    m_clipboard.pega(m_grid, m_modified);
}

std::optional<GridFault> LonPoints::deviceFault(int r, int machineCount) const
{
    // The gateway's own interface row belongs to no device.
    if (core::leadingNumber(m_grid.text(r, kColSnvt)) == -2)
        return std::nullopt;
    // Device error rows reach this point with a device number inside 1..machineCount and pass.
    const double disp = core::leadingNumber(m_grid.text(r, kColDisp));
    if (disp >= 1 && disp <= machineCount)
        return std::nullopt;
    return deviceNumberFault(m_s.language, r, kColDisp, machineCount);
}

std::optional<GridFault> LonPoints::firstRowAbove(int machineCount) const
{
    for (int r = 1; r < m_grid.Rows(); ++r) {
        // Inactive rows are skipped, as is every device of machineCount or below, 0 and negative
        // numbers included; with 2 devices an active row naming device 3 is reported.
        if (core::leadingNumber(m_grid.text(r, kColActive)) <= 0 || core::leadingNumber(m_grid.text(r, kColDisp)) <= machineCount)
            continue;
        if (auto fault = deviceFault(r, machineCount))
            return fault;
    }
    return std::nullopt;
}

std::optional<GridFault> LonPoints::ValidaDatos(int machineCount, int maxRegisters)
{
    // The checker takes the header row's address and format texts, along with the register limit.
    RegisterCheck regs(m_s.language, m_grid.text(0, kColAddMB), m_grid.text(0, kColFormat), maxRegisters);
    GridModel::Batch batch(m_grid);
    for (int r = 1; r < m_grid.Rows(); ++r) {
        if (core::leadingNumber(m_grid.text(r, kColActive)) <= 0)
            continue;
        // Each active row is updated before it is checked, so after a fault the rows beyond it
        // keep their old Modbus access.
        UpdateRow(r);
        if (auto fault = deviceFault(r, machineCount))
            return fault;
        if (const auto fault = regs.add(m_grid.text(r, kColAddMB), m_grid.text(r, kColFormat)))
            return GridFault{fault->message, r, fault->cell == RegisterCheck::Cell::Format ? kColFormat : kColAddMB};
    }
    return std::nullopt;
}

void LonPoints::CargaDat()
{
    core::loadDataRows(m_s, m_grid, dataRowLoad());
}

void LonPoints::leftOutLines(const core::DataRows& rows, core::LoadReport& report)
{
    core::placeDataRows(m_s, m_grid, dataRowLoad(), rows, report, false);
}

core::DataRowLoad LonPoints::dataRowLoad()
{
    core::DataRowLoad load{kLon, QString::fromLatin1(kLonDataVersion), mColumnas};
    load.modbus = {.addMB = kColAddMB, .es = kColRW, .active = kColActive};
    // The file's line numbers match the rows only while the device count is the one it was
    // saved with; after a change they would repeat the new error rows' numbers.
    // One box for every faulty line, after the table is whole.
    load.numbering = {kColNo, core::RowNumbers::Renumbered, core::ReportMoment::AfterNumbering};
    // A line whose device and SNVT key matches an error row fills that row; 0 sends the line to a
    // new appended row.
    load.fixedRow = [this](const core::DataRows& rows, int a) {
        return m_commErrorRows.value(errorKey(core::dataCell(rows, a, kColDisp), core::dataCell(rows, a, kColSnvt)), 0);
    };
    // A cell the line left out keeps what the row shows; only a data type without its entry is
    // a fault.
    load.ownCells = [this](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& line = rows[a];
        const auto put = [&](int c, const QString& text) {
            if (core::hasDataCell(line, c))
                m_grid.setText(r, c, text);
        };
        bool ok = true;
        // Only appended rows take the numbers, names, data type and filter; an error row keeps
        // what ConfigGrid built and takes only the description and format.
        if (isNew) {
            for (int c : {kColDisp, kColSnvt, kColIdx, kColOffset, kColA, kColB, kColC})
                put(c, numberForm(core::dataCell(line, c)));
            for (int c : {kColSnvtName, kColNvRW})
                put(c, core::dataCell(line, c));
            const double type = core::leadingNumber(core::dataCell(line, kColDataType));
            // The type must be a whole number 0 to 7, for example 6 gives "6-32bit float"; 8 or
            // 2.5 leaves the cell as it is and fails the line.
            if (type == std::floor(type) && type >= 0 && type < static_cast<double>(kLonDataTypes.size()))
                put(kColDataType, lonText(kLonDataTypes[static_cast<std::size_t>(type)]));
            else
                ok = false;
            const std::int64_t filtro = core::roundHalfEven(core::leadingNumber(core::dataCell(line, kColFilter)));
            // A filter of 0 is written as an empty cell.
            put(kColFilter, filtro != 0 ? QString::number(filtro) : QString());
        }
        for (int c : {kColDescription, kColFormat})
            put(c, core::dataCell(line, c));
        return ok;
    };
    return load;
}

bool LonPoints::GrabaDat() const
{
    // Every grid row is written, the communication-error rows included.
    return core::Datos_Graba(m_s, kLon, QString::fromLatin1(kLonDataVersion), core::gridRowsOf(m_grid), true);
}

} // namespace orv::gw::lon
