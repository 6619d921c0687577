/*
 * Defines the KNX point grid and the rules that keep its cells consistent. ConfigGrid lays out the
 * fifteen columns and writes the fixed communication-error row; the row number, AddMB and Activa
 * come from ColumnasMB_Crea and the rest from kColumns. CargaFilaEIB fills a loaded row's KNX
 * cells without marking the table changed. UpdateRow and ConmutaFlagEIB rewrite the flag, Bit and
 * R/W cells as the user edits and set the caller's changed flag. Every cell read goes through
 * numberAt or textValue.
 */
#include "gateways/knx/knxtable.h"

#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/language.h"
#include "core/text.h"
#include "gateways/common/modbusaccess.h"

namespace orv::gw::knx {

namespace {

using core::GridModel;

using core::ColumnDef;
using core::kDataInteger;
using core::kDataText;
using core::kFreeEntry;
using core::kFromList;
using core::kLocked;
using core::LangKey;
using core::ListItemDef;

constexpr int kLeft = GridModel::LeftCenter;
constexpr int kCentre = GridModel::CenterCenter;
constexpr int kRight = GridModel::RightCenter;

// List items count from 1, so item 1 is the blank choice and item 2 the letter; U alone has a
// third, U2.
constexpr ListItemDef kItemsR[] = {{"", "K"}, {"R", "KR"}};
constexpr ListItemDef kItemsW[] = {{"", "K"}, {"W", "KW"}};
constexpr ListItemDef kItemsT[] = {{"", "K"}, {"T", "KT"}};
constexpr ListItemDef kItemsU[] = {{"", "K"}, {"U", "KU"}, {"U2", "KU2"}};

// Made by ColumnasMB_Crea: the row number, AddMB and Activa are the common Modbus columns.
constexpr ColumnDef kCommon{};

// The fifteen columns, by column number. The listening column keeps the 2000 twips it was
// first given, narrowed by 500.
constexpr std::array<ColumnDef, kColumnCount> kColumns{{
    kCommon,
    {LangKey("TipoDeDato"), 800, kLeft, kFromList, kDataInteger, 0, LangKey("TipoDeDato"), {}},
    {LangKey("Descripcion"), 2800, kLeft, kFreeEntry, kDataText, 0, LangKey("Descripcion"), {}},
    {"EIS", 1600, kLeft, kLocked, kDataInteger, 0, LangKey("EIB9"), {}},
    {LangKey("EIB42"), 800, kLeft, kFreeEntry, kDataText, 0, LangKey("EIB10"), {}},
    {LangKey("EIB41"), 2000 - 500, kLeft, kFreeEntry, kDataText, 0, LangKey("EIB11"), {}},
    {"R", 300, kCentre, kFromList, kDataText, 0, LangKey("EIB12"), kItemsR},
    {"W", 300, kCentre, kFromList, kDataInteger, 0, LangKey("EIB13"), kItemsW},
    {"T", 300, kCentre, kFromList, kDataInteger, 0, LangKey("EIB14"), kItemsT},
    {"U", 300, kCentre, kFromList, kDataInteger, 0, LangKey("A28"), kItemsU},
    {LangKey("Formato"), 1600, kLeft, kLocked, kDataInteger, 0, LangKey("FormatoCodifDatos..."), {}},
    kCommon,
    {"Bit", 400, kRight, kFreeEntry, kDataInteger, 0, "Bit within Modbus word (0..15). Use only when Format = 4.", {}},
    {"R/W", 600, kLeft, kFromList, 0, 0, LangKey("A136"), kAccesoR_RW_W},
    kCommon,
}};

} // namespace

KnxTable::KnxTable(core::GridModel& grid, core::Columnas& gridColumns, bool& modified, const core::Language& language)
    : m_grid(grid), m_columns(gridColumns), m_modified(modified), m_language(language)
{
}

void KnxTable::ConfigGrid()
{
    m_rowsOfType.clear();
    // Every descriptor is reset first, so nothing from an earlier configuration survives.
    m_columns.assign(kColumnCount, core::RegColumna{});
    GridModel::Batch batch(m_grid);
    m_grid.setCols(kColumnCount);
    // Shrinking to one row drops every earlier row; growing back to two gives an empty row 1 for
    // the fixed point.
    m_grid.setRows(1);
    m_grid.setRows(2);
    core::ColumnasMB_Crea(m_grid, m_columns, m_language, 0, kColAddMB, 0, 0, kColActive);
    for (int c = 0; c < kColumnCount; ++c) {
        if (c != kColNumber && c != kColAddMB && c != kColActive)
            core::applyColumn(m_grid, m_columns[static_cast<std::size_t>(c)], c, kColumns[static_cast<std::size_t>(c)],
                              m_language);
    }

    m_grid.setText(1, kColNumber, QStringLiteral("1"));
    m_grid.setText(1, kColType, QString::fromLatin1(kTypes[kCommErrorType]));
    // The description is the type text without its first two characters.
    m_grid.setText(1, kColDescription, QString::fromLatin1(kTypes[kCommErrorType]).mid(2));
    m_grid.setText(1, kColFormat, QString::fromLatin1(kFormats[0].text));
    // The fixed point starts inactive.
    m_grid.setText(1, kColActive, m_language.Traduce(QStringLiteral("0-No")));
    // Row 1 is recorded as the fixed row of the communication-error type; the map was emptied at
    // the start.
    m_rowsOfType.insert(kCommErrorType, 1);
}

void KnxTable::CargaFilaEIB(const core::CellReader& datos, int fila, int filaDatos)
{
    GridModel::Batch batch(m_grid);
    for (int col : {kColEIS, kColGroup, kColListen})
        m_grid.setText(fila, col, datos(col, filaDatos));
    for (int col : {kColR, kColW, kColT, kColU})
        m_grid.setText(fila, col, core::trimBlanks(datos(col, filaDatos)));
}

void KnxTable::set(int gridRow, int col, const char* text)
{
    m_grid.setText(gridRow, col, QString::fromLatin1(text));
}

void KnxTable::UpdateRow(int fila)
{
    // Row 0 is the header.
    if (fila <= 0 || fila >= m_grid.Rows())
        return;
    GridModel::Batch batch(m_grid);
    m_modified = true;
    const int type = numberAt(fila, kColType);
    const int formatCode = numberAt(fila, kColFormat);
    int accessCode = numberAt(fila, kColRW);
    // The bits format forces R/W to the first access entry and treats the access as 0 below; any
    // other format clears the Bit cell.
    if (formatCode == kBitsFormat) {
        set(fila, kColRW, kAccesses[0]);
        accessCode = 0;
    } else {
        set(fila, kColBit, "");
    }
    // Data points derive their flags from the access code. With access 1 and U set to "U": T and W
    // are set, then R is cleared; R is now empty, so T stays. Access 0 clears R, so the R rule
    // below cannot fire for it.
    if (type == kDataType) {
        if (accessCode == 1) {
            set(fila, kColT, "T");
            set(fila, kColW, "W");
        } else if (accessCode == 2) {
            set(fila, kColW, "");
            set(fila, kColU, "");
            set(fila, kColT, "T");
        } else {
            set(fila, kColW, "W");
            set(fila, kColT, "");
            set(fila, kColR, "");
        }
        const QString u = textValue(fila, kColU);
        if (u == QLatin1String("U"))
            set(fila, kColR, "");
        // U and U2 both force W; only U also clears R.
        if (u == QLatin1String("U") || u == QLatin1String("U2"))
            set(fila, kColW, "W");
        if (textValue(fila, kColR) == QLatin1String("R"))
            set(fila, kColT, "T");
        return;
    }
    // The error point also loses its EIS, address, listen, R and T cells; every non-data type
    // loses W and U. Other non-data types keep their EIS and addresses.
    if (type == kCommErrorType) {
        for (int col : {kColEIS, kColGroup, kColListen, kColR, kColT})
            set(fila, col, "");
    }
    set(fila, kColW, "");
    set(fila, kColU, "");
}

void KnxTable::UpdateSelectedRows()
{
    core::forEachSelectedRow(m_grid, [this](int r) { UpdateRow(r); });
}

bool KnxTable::ConmutaFlagEIB()
{
    const int gridRow = m_grid.Row();
    const int col = m_grid.Col();
    // This needs a current cell below the header and inside a described column.
    if (gridRow <= 0 || col <= 0 || col >= static_cast<int>(m_columns.size()))
        return false;
    const core::ColumnList& itemList = m_columns[static_cast<std::size_t>(col)].Lista;
    const QString* item = nullptr;
    // A flag cell flips: an empty cell gets item 2 (the letter), a filled one item 1 (blank).
    // Activa gets item 1 when its number is nonzero, otherwise item 2.
    if (col == kColR || col == kColW || col == kColT || col == kColU)
        item = itemList.item(textValue(gridRow, col).isEmpty() ? 2 : 1);
    else if (col == kColActive)
        item = itemList.item(numberAt(gridRow, col) != 0 ? 1 : 2);
    else
        return false;
    // When the list lacks that item, the cell stays as it is, yet the table is still marked
    // changed and true is returned.
    if (item)
        m_grid.setText(gridRow, col, *item);
    m_modified = true;
    return true;
}

void KnxTable::setFirmware(const KnxFirmware& firmware)
{
    m_firmware = firmware;
    // The firmware entry sets the Bit column's width; this is how the column is shown or hidden.
    m_grid.setColWidth(kColBit, firmware.bitColumnWidth);
}

bool KnxTable::active(int gridRow) const
{
    // Any positive leading number counts as active; zero, a negative number or text with no number
    // is inactive.
    return core::leadingNumber(m_grid.text(gridRow, kColActive)) > 0;
}

int KnxTable::numberAt(int gridRow, int col) const
{
    return core::leadingInt(m_grid.text(gridRow, col));
}

QString KnxTable::textValue(int gridRow, int col) const
{
    return core::trimBlanks(m_grid.text(gridRow, col));
}

} // namespace orv::gw::knx
