/*
 * Manages the Fidelio room point grid for the form: its columns and fixed communication-error row,
 * the right-click menus, keys and row insertion, the checks before saving, and loading and saving
 * the data file. FidelioPoints works on a grid and a change flag it does not own, both held by
 * reference from the form. ConfigGrid must run before CargaDat or leftOutLines, since it fills
 * mColumnas and sets m_commErrorRow, which dataRowLoad reads. rightClick records the column that
 * assignYesNo and the enumerate menu later use.
 */
#include "gateways/fidelio/fideliopoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/modbusaccess.h"
#include "gateways/common/modbusside.h"
#include "gateways/common/registercheck.h"
#include "gateways/fidelio/fideliosettings.h"

#include <QSet>

namespace orv::gw::fidelio {

namespace {

using core::GridModel;
using core::LangKey;

constexpr int kLeft = GridModel::LeftCenter;
using core::kDataInteger;
using core::kDataText;
using core::kFreeEntry;
using core::kLocked;

// Columns 0 to 4 and 6; 5 and 7 are the common Modbus columns.
constexpr core::ColumnDef kColumns[] = {
    {LangKey("Noo"), 500, -1, kFreeEntry, kDataInteger, 0, {}, {}},
    {LangKey("Tipo"), 1900, kLeft, kLocked, kDataInteger, 0, {}, {}},
    {LangKey("Nombre"), 2700, kLeft, kFreeEntry, kDataText, 0, LangKey("NombreSenyalIntegrar"), {}},
    {"Room", 900, GridModel::RightCenter, kFreeEntry, kDataInteger, 0, "Room number", {}},
    {LangKey("Formato"), 1600, kLeft, kLocked, kDataInteger, 0, LangKey("FormatoCodifDatos..."), {}},
};
constexpr core::ColumnDef kColumnRW{"R/W", 600, kLeft, kLocked, 0, 0, LangKey("A136"), kAccesoR_RW};

std::int64_t whole(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

} // namespace

// These captions go into new or adjusted rows; the code reads them back by their leading numbers.
QString checkInText()
{
    return QStringLiteral("1-CheckIn1Out0");
}

QString formatText()
{
    return QStringLiteral("1-16 bits unsigned");
}

QString readText()
{
    return QStringLiteral("0-R");
}

FidelioPoints::FidelioPoints(core::GridModel& grid, bool& modified, core::Services& services)
    : m_grid(grid), m_modified(modified), m_s(services)
{
}

QString FidelioPoints::errorTypeCaption() const
{
    // The type number, a dash and the translated name, so its leading number reads back as
    // kCommErrorType.
    return QString::number(kCommErrorType) + QLatin1Char('-') + m_s.Traduce(QStringLiteral("ErrorComunicacion"));
}

void FidelioPoints::ConfigGrid()
{
    const core::Language& lang = m_s.language;
    mColumnas = core::Columnas(kNumColumns);
    GridModel::Batch batch(m_grid);
    m_grid.setCols(kNumColumns);
    m_grid.setRows(GridModel::FixedRows);
    // The common Modbus columns are created first, then the type's own definitions are applied to
    // columns 0 to 4 and to the R/W column.
    core::ColumnasMB_Crea(m_grid, mColumnas, lang, 0, kColAddMB, 0, 0, kColActive);
    for (int c = kColNo; c <= kColFormat; ++c)
        core::applyColumn(m_grid, mColumnas[static_cast<std::size_t>(c)], c, kColumns[c], lang);
    core::applyColumn(m_grid, mColumnas[kColRW], kColRW, kColumnRW, lang);
    // Replaces the type column's help with "Data " and the translated type word, as the viewer's
    // type column shows it.
    mColumnas[kColType].Ayuda = QStringLiteral("Data ") + m_s.Traduce(QStringLiteral("Tipo"));

    // One PMS link, so one communication-error row.
    m_grid.setRows(GridModel::FixedRows + 1);
    // Remembered so dataRowLoad can send the file's error line into this row.
    m_commErrorRow = 1;
    m_grid.setText(1, kColNo, QStringLiteral("1"));
    m_grid.setText(1, kColType, errorTypeCaption());
    m_grid.setText(1, kColName, m_s.Traduce(QStringLiteral("ErrorComunicacion")));
    m_grid.setText(1, kColFormat, formatText());
    m_grid.setText(1, kColActive, *mColumnas[kColActive].Lista.item(QStringLiteral("K0")));
}

void FidelioPoints::AjustaLecturaEscritura(int fila)
{
    // Row 0 is the header, and rows past the end are ignored.
    if (fila <= 0 || fila >= m_grid.Rows())
        return;
    const std::int64_t type = whole(m_grid.text(fila, kColType));
    // An error row has no room, and both it and a check-in row are always read-only.
    if (type == kCommErrorType)
        m_grid.setText(fila, kColRoom, QString());
    if (type == kCommErrorType || type == kCheckInType)
        m_grid.setText(fila, kColRW, readText());
}

FidelioPopup FidelioPoints::rightClick(int row, int col)
{
    if (row < 1 || row >= m_grid.Rows() || col < 0 || col >= kNumColumns)
        return FidelioPopup::None;
    const int actual = m_grid.Col();
    // Records the current column, not the clicked one; the enumerate and yes/no actions use it
    // later.
    m_colPopup = actual;
    if (col == kColNo) {
        // The communication-error row (and a row without a type) is never cut or pasted over.
        const int current = m_grid.Row();
        if (current < 1 || core::leadingNumber(m_grid.text(current, kColType)) == kCommErrorType)
            return FidelioPopup::None;
        // Selects the clicked row from its type to the last column for the edit menu.
        m_grid.setCurrent(row, kColType);
        m_grid.setSelection(row, kColType, row, kNumColumns - 1);
        return FidelioPopup::Edit;
    }
    FidelioPopup menu = FidelioPopup::None;
    switch (actual) {
    case kColRoom:
    case kColAddMB: menu = FidelioPopup::Enum; break;
    case kColActive: menu = FidelioPopup::SiNo; break;
    default:
        // With data rows present, a click in any other column just moves the current cell.
        if (m_grid.Rows() > GridModel::FixedRows)
            m_grid.setCurrent(row, col);
        return FidelioPopup::None;
    }
    // The menu is offered only in the current column; a single row follows the click, a range
    // stays selected for the command.
    if (col != actual)
        return FidelioPopup::None;
    if (m_grid.Row() == m_grid.RowSel())
        m_grid.setCurrent(row, col);
    return menu;
}

void FidelioPoints::assignYesNo(const QString& caption)
{
    core::AsignaColumnaSeleccion(m_grid, m_colPopup, caption, m_modified);
}

int FidelioPoints::enumerateMaximum(int col, int maxRegisters)
{
    // With a limit of 32 the register column numbers up to 32; the room column up to 1000000.
    return col == kColAddMB ? maxRegisters : 1000000;
}

bool FidelioPoints::gridKey(int key, bool& openEditor)
{
    openEditor = false;
    const int col = m_grid.Col();
    // Keys in other columns open no editor and return true; in the register and active columns the
    // common Modbus key handler decides whether an editor opens.
    if (col != kColAddMB && col != kColActive)
        return true;
    openEditor = core::Grid_KeyPressMB(m_grid, mColumnas, key, m_modified, 0, kColAddMB, kColRW, 0, kColActive);
    return false;
}

void FidelioPoints::insertPoint()
{
    GridModel::Batch batch(m_grid);
    // On an empty table the new row is the first data row; otherwise the current row is taken as
    // the new one.
    const bool noRows = m_grid.Rows() == GridModel::FixedRows;
    core::InsertaFilaGrid(m_grid, m_modified);
    const int r = noRows ? GridModel::FixedRows : m_grid.Row();
    m_grid.setText(r, kColType, checkInText());
    m_grid.setText(r, kColFormat, formatText());
    // New rows start as check-in points in the 16-bit format, with the K0 item of the R/W and
    // active lists.
    m_grid.setText(r, kColRW, *mColumnas[kColRW].Lista.item(QStringLiteral("K0")));
    m_grid.setText(r, kColActive, *mColumnas[kColActive].Lista.item(QStringLiteral("K0")));
    m_grid.setCurrent(r, kColType);
}

std::optional<GridFault> FidelioPoints::ValidaDatos(int maxRegisters)
{
    const auto title = [this](int col) { return m_grid.text(0, col); };
    // One RegisterCheck collects every active row's register and format against the limit.
    RegisterCheck regs(m_s.language, title(kColAddMB), title(kColFormat), maxRegisters);
    QSet<std::int64_t> rooms;
    const QString celdaVacia = m_s.Traduce(QStringLiteral("CeldaVacia"));
    GridModel::Batch batch(m_grid);
    // Only the first fault is returned, with its row and column for the form to show.
    for (int r = 1; r < m_grid.Rows(); ++r) {
        if (core::leadingNumber(m_grid.text(r, kColActive)) <= 0)
            continue;
        // Runs first, so the empty-cell check sees the forced R/W and the cleared error-row room.
        AjustaLecturaEscritura(r);
        const std::int64_t type = whole(m_grid.text(r, kColType));
        for (int c = kColType; c <= kColActive; ++c) {
            // The name may stay empty, and so may the error row's room.
            if (c == kColName || (c == kColRoom && type == kCommErrorType))
                continue;
            if (core::trimBlanks(m_grid.text(r, c)).isEmpty())
                return GridFault{celdaVacia, r, c};
        }
        if (const auto fault = regs.add(m_grid.text(r, kColAddMB), m_grid.text(r, kColFormat)))
            return GridFault{fault->message, r, fault->cell == RegisterCheck::Cell::Format ? kColFormat : kColAddMB};
        // The error row is checked for its register only; room checks apply to the other rows.
        if (type == kCommErrorType)
            continue;
        const std::int64_t room = whole(m_grid.text(r, kColRoom));
        if (room < 1)
            return GridFault{QStringLiteral("Room not valid"), r, kColRoom};
        // Rooms must be unique across active rows: with rooms 101, 102 and 101 the third row is
        // refused as repeated.
        if (rooms.contains(room))
            return GridFault{QStringLiteral("Room ") + QString::number(room) + QLatin1Char(' ')
                                 + m_s.Traduce(QStringLiteral("repetida")),
                             r, kColRoom};
        rooms.insert(room);
    }
    return std::nullopt;
}

bool commErrorLine(const QStringList& textLine)
{
    const QString type = textLine.isEmpty() ? QString() : textLine.front();
    return numberText(core::leadingNumber(type)) == QLatin1String("0");
}

core::DataRowLoad FidelioPoints::dataRowLoad()
{
    core::DataRowLoad load{kFidelio, QString::fromLatin1(kFidelioDataVersion), mColumnas};
    load.modbus = {.addMB = kColAddMB, .es = kColRW, .esFixed = kColRW, .active = kColActive};
    // One box for every faulty line, after the table is whole.
    load.numbering = {kColNo, core::RowNumbers::ByType, core::ReportMoment::AfterRows};
    // Where each line goes: the error row for a line of type 0 (its key "K0"), else a new row.
    const bool withErrorRow = m_commErrorRow > 0 && m_commErrorRow < m_grid.Rows();
    load.fixedRow = [this, withErrorRow](const core::DataRows& rows, int a) {
        return withErrorRow && commErrorLine(rows[a]) ? m_commErrorRow : 0;
    };
    load.ownCells = [this](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& row = rows[a];
        // The error row keeps its type and empty room from ConfigGrid; only new rows take them
        // from the line.
        if (isNew) {
            m_grid.setText(r, kColType, core::dataCell(row, kColType));
            m_grid.setText(r, kColRoom, core::dataCell(row, kColRoom));
        }
        // Numbers follow the line's position: the file's third line is shown as 3.
        m_grid.setText(r, kColNo, QString::number(a + 1));
        m_grid.setText(r, kColName, core::dataCell(row, kColName));
        m_grid.setText(r, kColFormat, core::dataCell(row, kColFormat));
        return true;
    };
    return load;
}

void FidelioPoints::CargaDat()
{
    core::loadDataRows(m_s, m_grid, dataRowLoad());
}

void FidelioPoints::leftOutLines(const core::DataRows& rows, core::LoadReport& report)
{
    // Places lines already read with the same routing as CargaDat, adding to the given report.
    core::placeDataRows(m_s, m_grid, dataRowLoad(), rows, report, false);
}

bool FidelioPoints::GrabaDat() const
{
    // Saves every grid row under the type's data version.
    return core::Datos_Graba(m_s, kFidelio, QString::fromLatin1(kFidelioDataVersion), core::gridRowsOf(m_grid), true);
}

} // namespace orv::gw::fidelio
