/*
 * Turns constant column tables into grid formatting and per-column descriptors, and handles the
 * five common Modbus-side columns. List columns tie the steps together. applyColumn keys each list
 * item with its own key or "K" plus its 0-based position. FilaMB_Muestra then shows the item whose
 * key matches a stored number, and Grid_KeyPressMB picks an item by digit the same way. A column
 * number of 0 or less marks a column the table lacks and is skipped.
 */
#include "core/columns.h"

#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace orv::core {

void ColumnList::Add(const QString& textValue, const QString& keyValue)
{
    // Duplicate keys are kept, and lookup by key returns the first one added.
    m_items.emplace_back(keyValue, textValue);
}

const QString* ColumnList::item(const QString& keyValue) const
{
    for (const auto& [key, text] : m_items) {
        if (key.compare(keyValue, Qt::CaseInsensitive) == 0)
            return &text;
    }
    return nullptr;
}

const QString* ColumnList::item(int position) const
{
    // Position 0, a negative position or one past Count gives nullptr.
    if (position < 1 || position > Count())
        return nullptr;
    return &m_items[static_cast<std::size_t>(position - 1)].second;
}

namespace {

// The five common columns and the row-number column, shared by the set-up and the key handling.
constexpr ListItemDef kESItems[] = {{LangKey("0-Ent")}, {LangKey("1-Sal")}, {LangKey("2-E/S")}};
// These items carry no key, so they are keyed K0 and K1 and are found by a stored 0 or 1.
constexpr ListItemDef kADItems[] = {{"0-Ana"}, {"1-Dig"}};
constexpr ListItemDef kActiveItems[] = {{LangKey("0-No")}, {LangKey("1-Si")}};

constexpr int kLeft = GridModel::LeftCenter;
constexpr int kRight = GridModel::RightCenter;
// An alignment of -1 leaves column 0's alignment as it is.
constexpr ColumnDef kNumber{LangKey("Noo"), 500, -1, kFreeEntry, kDataInteger, 0, {}, {}};
constexpr ColumnDef kSlave{"Slave", 800, kRight, kFreeEntry, kDataInteger, 0, "Slave", {}};
constexpr ColumnDef kAddMB{"AddMB", 680, kRight, kFreeEntry, kDataInteger, 0, "Address ModBus", {}};
constexpr ColumnDef kES{LangKey("E/S"), 600, kLeft, kFromList, kDataInteger, 0, LangKey("DireccionDatos2"), kESItems};
constexpr ColumnDef kAD{"A/D", 600, kLeft, kFromList, kDataInteger, 0, LangKey("TipoSenyal"), kADItems};
constexpr ColumnDef kActive{LangKey("Activa"), 600, kLeft, kFromList, kDataInteger, 0, LangKey("IndicaSiIntegrar"), kActiveItems};

void setUp(GridModel& grid, Columnas& gridColumns, const Language& language, int col, const ColumnDef& spec)
{
    // Column 0 and columns beyond the grid are skipped, so a 0 passed for an absent column changes
    // nothing.
    if (col <= 0 || col >= grid.Cols())
        return;
    applyColumn(grid, gridColumns[static_cast<std::size_t>(col)], col, spec, language);
}

QString key(int n)
{
    return QStringLiteral("K") + QString::number(n);
}

// The item whose key is "K" + the text's leading number; nullptr when there is none.
const QString* itemFor(const RegColumna& reg, const QString& stored)
{
    const double n = leadingNumber(stored);
    // Only a whole number within ±1e9 is safe for the int cast. Example: a stored "2" looks up K2,
    // while "1.5" finds nothing.
    if (n != std::floor(n) || std::fabs(n) > 1e9)
        return nullptr;
    return reg.Lista.item(key(static_cast<int>(n)));
}

const RegColumna* regOf(const Columnas& gridColumns, int col)
{
    // nullptr for column 0, a negative column or one beyond the descriptor list.
    return col > 0 && col < static_cast<int>(gridColumns.size()) ? &gridColumns[static_cast<std::size_t>(col)] : nullptr;
}

} // namespace

QString TableText::resolve(const Language& language) const
{
    if (!text)
        return {};
    const QString s = QString::fromUtf8(text);
    return isKey ? language.Traduce(s) : s;
}

void applyColumn(GridModel& grid, RegColumna& column, int col, const ColumnDef& spec, const Language& language)
{
    GridModel::Batch batch(grid);
    grid.setText(0, col, spec.title.resolve(language));
    grid.setColWidth(col, spec.width);
    if (spec.alignment >= 0)
        grid.setColAlignment(col, spec.alignment);
    grid.setColData(col, spec.dataCode);
    column.ConLista = spec.conLista;
    column.Ayuda = spec.help.resolve(language);
    column.MaxLength = spec.typedLength;
    // Clearing first means that applying a spec again replaces the items instead of adding to
    // them.
    column.Lista.clear();
    for (std::size_t i = 0; i < spec.items.size(); ++i) {
        const ListItemDef& item = spec.items[i];
        // Example: kESItems has no keys, so its three items become K0, K1 and K2 in order.
        column.Lista.Add(item.text.resolve(language), item.key ? QString::fromUtf8(item.key) : key(static_cast<int>(i)));
    }
}

void applyColumns(GridModel& grid, Columnas& gridColumns, std::span<const ColumnDef> specs, const Language& language)
{
    // The list only grows; a longer descriptor list keeps its extra entries.
    if (static_cast<int>(gridColumns.size()) < grid.Cols())
        gridColumns.resize(static_cast<std::size_t>(grid.Cols()));
    GridModel::Batch batch(grid);
    // Specs beyond the grid's column count are ignored, and columns beyond the specs keep their
    // current format.
    const int n = std::min(static_cast<int>(specs.size()), grid.Cols());
    for (int c = 0; c < n; ++c)
        applyColumn(grid, gridColumns[static_cast<std::size_t>(c)], c, specs[static_cast<std::size_t>(c)], language);
}

void ColumnasMB_Crea(GridModel& grid, Columnas& columnas, const Language& language, int colSlave, int colAddMB, int colES,
                     int colAD, int colActiva)
{
    if (static_cast<int>(columnas.size()) < grid.Cols())
        columnas.resize(static_cast<std::size_t>(grid.Cols()));
    GridModel::Batch batch(grid);
    RegColumna unused; // column 0 keeps its descriptor: only its grid format is the common one
    applyColumn(grid, unused, 0, kNumber, language);
    setUp(grid, columnas, language, colSlave, kSlave);
    setUp(grid, columnas, language, colAddMB, kAddMB);
    setUp(grid, columnas, language, colES, kES);
    setUp(grid, columnas, language, colAD, kAD);
    setUp(grid, columnas, language, colActiva, kActive);
}

bool FilaMB_Muestra(GridModel& grid, const CellReader& datos, const Columnas& columnas, int filaGrid, int filaDatos, int colSlave,
                    int colAddMB, int colES, int colAD, int colActiva)
{
    GridModel::Batch batch(grid);
    // Slave and AddMB are copied without any check.
    for (int col : {colSlave, colAddMB}) {
        if (col > 0)
            grid.setText(filaGrid, col, datos(col, filaDatos));
    }
    for (int col : {colES, colAD, colActiva}) {
        if (col <= 0)
            continue;
        const RegColumna* reg = regOf(columnas, col);
        const QString* text = reg ? itemFor(*reg, datos(col, filaDatos)) : nullptr;
        // Cells written before this point stay written; only this cell and the list cells after it
        // are left untouched.
        if (!text)
            return false;
        grid.setText(filaGrid, col, *text);
    }
    return true;
}

bool Grid_KeyPressMB(GridModel& grid, const Columnas& columnas, int KeyAscii, bool& modificado, int colSlave, int colAddMB,
                     int colES, int colAD, int colActiva, int colNum1, int colNum2, int colNum3, int colNum4, int colNum5)
{
    const int c = grid.Col();
    if (c <= 0)
        return false;
    // For numeric columns only digits and Enter open the editor. This check comes before the list
    // columns, so it wins when a column number is given for both.
    for (int numeric : {colSlave, colAddMB, colNum1, colNum2, colNum3, colNum4, colNum5}) {
        if (c == numeric)
            return (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == kEnter;
    }
    // The highest digit each list column accepts: '2' for E/S with its three items, '1' for A/D
    // and Activa. Typing '3' in E/S, or any digit on a fixed row, is refused.
    const int lastDigit = c == colES ? '2' : (c == colAD || c == colActiva) ? '1' : 0;
    if (lastDigit == 0 || KeyAscii < '0' || KeyAscii > lastDigit || grid.Row() < GridModel::FixedRows)
        return false;
    const RegColumna* reg = regOf(columnas, c);
    // The digit is a 0-based key, so '1' in Activa picks K1.
    const QString* text = reg ? reg->Lista.item(key(KeyAscii - '0')) : nullptr;
    if (text) {
        grid.setText(grid.Row(), c, *text);
        modificado = true;
    }
    // List columns never open the editor, because the item has already been set directly.
    return false;
}

} // namespace orv::core
