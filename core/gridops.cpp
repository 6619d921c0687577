/*
 * Row-level operations on a GridModel whose column 0 holds each data row's number: insert, delete
 * (one row, the selection, by value or by predicate), move, copy, cut, paste, column fill and text
 * export. Each operation wraps its edits in a GridModel::Batch, so the observer hears of them
 * once. Insertion and deletion shift the numbers of the rows below to keep them in step. Deletion
 * never removes the title row and mostly empties the last data row instead of removing it. Dialogs
 * and translated texts come from Services.
 */
#include "core/gridops.h"

#include "core/helpers.h"

#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/text.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace orv::core {

namespace {

constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;
constexpr std::int64_t kInt32Min = -2147483648LL;
constexpr std::int64_t kInt32Max = 2147483647LL;

// Typed numbers may carry a decimal comma: the first one is read as a point.
QString commaToPoint(QString text)
{
    return ComaAPunto(text);
}

// Column 0 of a row gets its number plus `delta`, written back as plain digits.
void addToNumber(GridModel& grid, int row, int delta)
{
    // Widened to 64 bits so the sum cannot overflow int. Example: "12" with delta -2 becomes "10".
    const std::int64_t n = static_cast<std::int64_t>(leadingInt(grid.text(row, 0))) + delta;
    grid.setText(row, 0, QString::number(n));
}

void renumberFrom(GridModel& grid, int from, int delta)
{
    // Starts no higher than row 1, so the title row's text is never treated as a number.
    for (int r = std::max(from, 1); r < grid.Rows(); ++r)
        addToNumber(grid, r, delta);
}

void clearDataCells(GridModel& grid, int row)
{
    for (int c = 1; c < grid.Cols(); ++c)
        grid.setText(row, c, QString());
}

// The only data row is kept, emptied and numbered 1, with the editor's text emptied.
void clearOnlyRow(GridModel& grid, EditBox& txtEdit)
{
    grid.setText(1, 0, QStringLiteral("1"));
    clearDataCells(grid, 1);
    txtEdit.setBoxText(QString());
}

bool dataCellsEmpty(const GridModel& grid, int row)
{
    for (int c = 1; c < grid.Cols(); ++c) {
        if (!grid.text(row, c).isEmpty())
            return false;
    }
    return true;
}

// Asks one number with the input box; nullopt when the user cancelled (empty answer).
std::optional<double> askNumber(Services& s, const QString& title, const QString& prompt, const QString& initial)
{
    const QString answer = s.dialogs.pideDato(title, prompt, initial);
    if (answer.isEmpty())
        return std::nullopt;
    // The comma is turned into a point first, so an answer of "2,5" reads as 2.5.
    return leadingNumber(commaToPoint(answer));
}

// Writes one value into a column of the selected rows, hidden rows skipped.
void writeVisibleSelected(GridModel& grid, int column, const QString& val)
{
    forEachSelectedRow(grid, [&](int r) { grid.setText(r, column, val); });
}

void tellOutOfRange(Services& s)
{
    s.dialogs.notice(s.Traduce(QStringLiteral("AutoEnumerarFueraRango")), 3, s.app.title);
}

} // namespace

void InsertaFilaGrid(GridModel& grid, bool& modificado)
{
    modificado = true;
    GridModel::Batch batch(grid);
    // With only the title row, the new row becomes row 1, numbered 1, and the current cell does
    // not move.
    if (grid.Rows() == 1) {
        grid.insertRows(1, 1);
        grid.setText(1, 0, QStringLiteral("1"));
        return;
    }
    const int row = grid.Row();
    // The new row takes the number of the row it pushes down, or the current number plus one at
    // the end, and the rows after it go up by one. Example: rows 1,2,3 with row 2 current give
    // 1,2,3,4, with the new row at 3.
    const QString number = row + 1 < grid.Rows() ? grid.text(row + 1, 0)
                                                 : QString::number(static_cast<std::int64_t>(leadingInt(grid.text(row, 0))) + 1);
    grid.insertRows(row + 1, 1);
    grid.setText(row + 1, 0, number);
    renumberFrom(grid, row + 2, 1);
    grid.setCurrent(row + 1, 1);
}

void BorraFilaGrid(GridModel& grid, EditBox& txtEdit, bool& modificado)
{
    txtEdit.hideBox();
    modificado = true;
    GridModel::Batch batch(grid);
    const int row = grid.Row();
    // With one data row left, that row is emptied and numbered 1 rather than removed, whatever the
    // current row.
    if (grid.Rows() == 2) {
        clearOnlyRow(grid, txtEdit);
        return;
    }
    if (grid.Rows() < 2 || row < 1)
        return; // the title row is never removed
    grid.removeRows(row, 1);
    if (row < grid.Rows())
        renumberFrom(grid, row, -1);
}

void BorraFilasGrid(GridModel& grid, EditBox& txtEdit, bool& modificado, bool renumerar)
{
    if (grid.Rows() < 2)
        return;
    txtEdit.hideBox();
    modificado = true;
    GridModel::Batch batch(grid);
    const int first = grid.selTop();
    const int count = grid.selBottom() - first + 1;
    // Making the first selected row current before the removal lets the observer end an open edit
    // while its row still exists.
    grid.setRow(first);

    // Each of the `count` steps removes the row at index `first` while more than one data row
    // is left; the removed rows are therefore one block, worked out before it goes in one step.
    int rows = grid.Rows();
    int removed = 0;
    bool lastRowReached = false;
    for (int step = 0; step < count; ++step) {
        if (rows == 2) {
            lastRowReached = true;
            break;
        }
        if (first < 1 || first >= rows)
            continue; // the title row and rows past the end cannot go: the step is skipped
        --rows;
        ++removed;
    }
    // Example: 5 rows with rows 2..3 selected remove 2 rows in one call; old row 4, numbered 4,
    // becomes row 2 and is renumbered 2.
    if (removed > 0)
        grid.removeRows(first, removed);
    // Example: 3 rows with rows 1..2 selected remove row 1 and stop at the last data row. That row
    // is then emptied and numbered 1, or removed to leave only the title when renumerar is false.
    if (lastRowReached) {
        if (renumerar)
            clearOnlyRow(grid, txtEdit);
        else
            grid.setRows(1);
    }
    if (renumerar && removed > 0 && !lastRowReached && first < grid.Rows())
        renumberFrom(grid, first, -count);
    grid.setRow(std::min(first, grid.Rows() - 1));
}

void BorraFilaNumero(GridModel& grid, int fila)
{
    // Row numbers outside the data rows are ignored; neither a changed flag nor the editor is
    // touched here.
    if (fila < 1 || fila >= grid.Rows())
        return;
    GridModel::Batch batch(grid);
    grid.setRow(fila);
    // A single data row is emptied but, unlike clearOnlyRow, keeps its number and the editor's
    // text.
    if (grid.Rows() == 2) {
        clearDataCells(grid, 1);
        return;
    }
    grid.removeRows(fila, 1);
    if (fila < grid.Rows())
        renumberFrom(grid, fila, -1);
}

void BorraFilasConValor(GridModel& grid, int valor, int columna)
{
    removeRowsWhere(grid, [&grid, valor, columna](int r) { return leadingNumber(grid.text(r, columna)) == valor; });
}

bool removeRowsWhere(GridModel& grid, const std::function<bool(int fila)>& remove)
{
    // One deletion after another would renumber the rows below each time; the net effect is
    // the same and linear: each surviving row's number goes down by the rows deleted above it,
    // and when every row matches the last one is emptied instead of deleted.
    const int rows = grid.Rows();
    if (rows < 2)
        return false;
    std::vector<char> marked(static_cast<std::size_t>(rows), 0);
    std::vector<int> deletedAbove(static_cast<std::size_t>(rows), 0);
    int deleted = 0;
    int lastDeleted = -1;
    for (int r = 1; r < rows; ++r) {
        // Recorded before row r is tested, so it counts only matching rows above r. Example: with
        // rows 2 and 4 matching, row 3 gets 1 and row 5 gets 2, so numbers 3 and 5 become 2 and 3.
        deletedAbove[static_cast<std::size_t>(r)] = deleted;
        if (remove(r)) {
            marked[static_cast<std::size_t>(r)] = 1;
            ++deleted;
            lastDeleted = r;
        }
    }
    if (deleted == 0)
        return false;
    GridModel::Batch batch(grid);
    const bool all = deleted == rows - 1;
    // With every data row matching, the last row stays: its number drops by the rows above it (to
    // 1 when rows were numbered from 1) and its cells are emptied.
    if (all)
        marked[static_cast<std::size_t>(rows - 1)] = 0;
    for (int r = 1; r < rows; ++r) {
        if (!marked[static_cast<std::size_t>(r)] && deletedAbove[static_cast<std::size_t>(r)] > 0)
            addToNumber(grid, r, -deletedAbove[static_cast<std::size_t>(r)]);
    }
    if (all)
        clearDataCells(grid, rows - 1);
    grid.removeRowsMarked(marked);
    // This is the row that followed the last deleted one, at its new index: with rows 2 and 4
    // deleted, 4 - 1 = 3, where old row 5 now is.
    const int current = all ? 1 : lastDeleted - (deleted - 1);
    grid.setRow(std::min(current, grid.Rows() - 1));
    return true;
}

bool removeDeviceRows(GridModel& grid, bool& modificado, QHash<QString, int>& deviceRows, int count,
                      const std::function<QString(int device)>& deviceKey, const std::function<QString(int fila)>& rowKey)
{
    // Found by their key, wherever a move has taken them since the table was built.
    QSet<QString> gone;
    // Keys of devices count+1, count+2 and so on are taken out of deviceRows until one is missing.
    // Example: count 3 with devices 1..5 listed removes 4 and 5 and stops at 6.
    for (int d = count + 1; deviceRows.remove(deviceKey(d)); ++d)
        gone.insert(deviceKey(d));
    if (gone.isEmpty() || !removeRowsWhere(grid, [&](int r) { return gone.contains(rowKey(r)); }))
        return false;
    modificado = true;
    return true;
}

void MueveFilasGrid(GridModel& grid, bool arriba, bool conColumna0)
{
    moveGridRowsFrom(grid, arriba, conColumna0 ? 0 : 1);
}

void moveGridRowsFrom(GridModel& grid, bool arriba, int firstColumn)
{
    if (grid.Row() == 0)
        return;
    const int top = grid.selTop();
    const int bottom = grid.selBottom();
    const int step = arriba ? -1 : 1;
    // Moving up needs the block to stay below the title row; moving down needs a row below the
    // block.
    if (arriba ? top < 2 : bottom + 1 > grid.Rows() - 1)
        return;
    const int firstCol = std::max(firstColumn, 0);
    const int col = grid.Col();
    const int colSel = grid.ColSel();
    GridModel::Batch batch(grid);
    // The neighbour row's texts go round to the place the block leaves free.
    const int neighbour = arriba ? top - 1 : bottom + 1;
    const int freed = arriba ? bottom : top;
    // Columns before firstCol stay put, so with conColumna0 false the row numbers keep their
    // places. Example: moving rows 3..4 up copies them to 2..3 and row 2's old texts to 4. Copying
    // runs from the end the block moves toward, so each text is read before it is overwritten.
    for (int c = firstCol; c < grid.Cols(); ++c) {
        const QString kept = grid.text(neighbour, c);
        if (arriba) {
            for (int r = top; r <= bottom; ++r)
                grid.setText(r - 1, c, grid.text(r, c));
        } else {
            for (int r = bottom; r >= top; --r)
                grid.setText(r + 1, c, grid.text(r, c));
        }
        grid.setText(freed, c, kept);
    }
    // The selection follows the block with its columns unchanged; backgrounds stay with their
    // rows, not with the moved texts.
    grid.setSelection(top + step, col, bottom + step, colSel);
    grid.showRow(top + step);
}

void CopiaFilaGrid(const GridModel& grid, QString& texto)
{
    texto.clear();
    // Every data cell is followed by a TAB, the last one too: cells "a" and "b" give "a\tb\t".
    for (int c = 1; c < grid.Cols(); ++c) {
        texto += grid.text(grid.Row(), c);
        texto += QLatin1Char('\t');
    }
}

void CortaFilaGrid(GridModel& grid, QString& texto)
{
    CopiaFilaGrid(grid, texto);
    GridModel::Batch batch(grid);
    clearDataCells(grid, grid.Row());
}

void PegaFilaGrid(GridModel& grid, const QString& texto)
{
    QStringList fields = texto.split(QLatin1Char('\t'));
    // Only one trailing empty field is dropped, so a copied row whose last cell was empty still
    // pastes that empty cell.
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast(); // the text ends with the last field's TAB
    GridModel::Batch batch(grid);
    const int n = std::min(static_cast<int>(fields.size()), grid.Cols() - 1);
    for (int i = 0; i < n; ++i)
        grid.setText(grid.Row(), i + 1, fields[i]);
}

void QuitaFilasVaciasGrid(GridModel& grid)
{
    const int rows = grid.Rows();
    if (rows <= 2)
        return;
    std::vector<char> marked(static_cast<std::size_t>(rows), 0);
    int empty = 0;
    for (int r = 1; r < rows; ++r) {
        if (dataCellsEmpty(grid, r)) {
            marked[static_cast<std::size_t>(r)] = 1;
            ++empty;
        }
    }
    GridModel::Batch batch(grid);
    if (empty == rows - 1)
        marked[static_cast<std::size_t>(rows - 1)] = 0; // the last remaining data row stays
    grid.removeRowsMarked(marked);
    // The remaining rows are numbered 1 upward, whatever they held before, even when no row was
    // removed.
    for (int r = 1; r < grid.Rows(); ++r)
        grid.setText(r, 0, QString::number(r));
}

void AsignaColumnaSeleccion(GridModel& grid, int columna, const QString& valor, bool& modificado)
{
    if (grid.Row() == 0)
        return;
    modificado = true;
    writeVisibleSelected(grid, columna, valor);
}

void AsignaColumnaSeleccion(GridModel& grid, int columna, const QString& valor, bool& modificado,
                            const std::function<bool(int fila)>& isFixedRow)
{
    if (grid.Row() == 0)
        return;
    modificado = true;
    forEachSelectedRow(grid, [&](int r) {
        if (!isFixedRow(r))
            grid.setText(r, columna, valor);
    });
}

void forEachSelectedRow(GridModel& grid, const std::function<void(int gridRow)>& action)
{
    if (grid.Row() <= 0)
        return;
    GridModel::Batch batch(grid);
    // Hidden rows, of height 0, are skipped; the selection is walked from its top, whichever
    // corner is current.
    for (int r = grid.selTop(); r <= grid.selBottom(); ++r) {
        if (grid.isRowVisible(r))
            action(r);
    }
}

void AutoEnumera(GridModel& grid, int columna, const QString& etiqueta, bool& modificado, double maximo, Services& services)
{
    if (grid.Row() == 0)
        return;
    const QString title = services.Traduce(QStringLiteral("AutoEnumerar"));
    const auto start = askNumber(services, title, etiqueta, grid.text(grid.Row(), grid.Col()));
    if (!start)
        return;
    // Numbers count in 16 bits unless the column holds larger ones (room numbers to a million).
    const bool wide = maximo > kInt16Max;
    const std::int64_t lo = wide ? kInt32Min : kInt16Min;
    const std::int64_t hi = wide ? kInt32Max : kInt16Max;
    const std::int64_t first = roundHalfEven(*start);
    if (first < lo || first > hi) {
        tellOutOfRange(services);
        return;
    }
    const auto inc = askNumber(services, title, services.Traduce(QStringLiteral("EntrarInc")), QStringLiteral("1"));
    if (!inc)
        return;
    const std::int64_t increment = roundHalfEven(*inc);
    if (increment < lo || increment > hi) {
        tellOutOfRange(services);
        return;
    }
    modificado = true;
    GridModel::Batch batch(grid);
    std::int64_t value = first; // both terms stay within 32 bits, so the sum fits
    for (int r = grid.selTop(); r <= grid.selBottom(); ++r) {
        if (!grid.isRowVisible(r))
            continue;
        // A value past maximo or past the range starts again at 0, and counting goes on from
        // there. Example: maximo 10, start 8 and increment 1 over five visible rows give 8, 9, 10,
        // 0, 1; hidden rows take no value.
        if (static_cast<double>(value) > maximo || value < lo || value > hi)
            value = 0;
        grid.setText(r, columna, QString::number(value));
        value += increment;
    }
}

void AsignaValorLimitado(GridModel& grid, int columna, const QString& etiqueta, bool& modificado, float maximo, float minimo,
                         Services& services)
{
    if (grid.Row() == 0)
        return;
    // The proposed answer is the current row's value in that column, read with a decimal comma and
    // written back by singleText.
    const QString initial = singleText(static_cast<float>(leadingNumber(commaToPoint(grid.text(grid.Row(), columna)))));
    const auto answer = askNumber(services, QStringLiteral("Set value"), etiqueta, initial);
    if (!answer)
        return;
    float value = static_cast<float>(*answer);
    modificado = true;
    if (value > maximo)
        value = maximo;
    else if (value < minimo)
        value = minimo;
    writeVisibleSelected(grid, columna, singleText(value));
}

QString gridText(const GridModel& grid)
{
    // A grid with only the title row gives an empty text. Otherwise every row, title and column 0
    // included, ends each cell with a TAB and the row with CR LF.
    if (grid.Rows() < 2)
        return {};
    QString text;
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            text += grid.text(r, c);
            text += QLatin1Char('\t');
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

QString singleText(float value)
{
    // NaN and both zeros give "0". Magnitudes below 1e15 are written in fixed notation with the
    // fewest digits that read back to the same float, so 2.5f gives "2.5". Larger values and
    // infinity use to_chars' shortest form, such as "1e+20" or "inf".
    if (std::isnan(value))
        return QStringLiteral("0");
    if (value == 0.0f)
        return QStringLiteral("0"); // no "-0"
    char buf[64];
    const auto r = std::fabs(value) < 1e15f ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                                            : std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, r.ptr - buf);
}

} // namespace orv::core
