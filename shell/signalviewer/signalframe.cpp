/*
 * Fills a grid model from a signal table by a SignalLayout and later refreshes its value column.
 * Datos_Carga sets up the columns, the Modbus address, ES and AD ones plus the layout's own,
 * writes one row per signal with the signal's index as row data, colours rows by the layout's
 * rules and returns the rows whose list cells found no entry. refreshRows uses that row data to
 * find each signal again and rewrites only value texts that changed. Both run inside a
 * GridModel::Batch.
 */
#include "shell/signalviewer/signalframe.h"

#include "core/charset.h"
#include "core/gridmodel.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/signallayout.h"
#include "shell/signalviewer/valuetext.h"

#include <algorithm>

namespace orv::shell {

namespace {

// The fields whose integer value keys a list column; any other field looks up key K0.
bool isInteger(SignalField field)
{
    switch (field) {
    case SignalField::Codigo:
    case SignalField::Slave:
    case SignalField::AddMB:
    case SignalField::ES:
    case SignalField::AD: return true;
    default: return false;
    }
}

int integer(const RegSenyal& s, SignalField field)
{
    switch (field) {
    case SignalField::Codigo: return s.Codigo;
    case SignalField::Slave: return s.Slave;
    case SignalField::AddMB: return s.AddMB;
    case SignalField::ES: return s.ES;
    case SignalField::AD: return s.AD;
    default: return 0;
    }
}

// Integer fields come back as decimal text; Nothing gives an empty string.
QString textValue(const RegSenyal& s, SignalField field)
{
    switch (field) {
    case SignalField::Formato: return s.Formato;
    case SignalField::Nombre: return s.Nombre;
    case SignalField::Referencia: return s.Referencia;
    case SignalField::Dispositivo: return s.Dispositivo;
    case SignalField::Atributo1: return s.Atributo1;
    case SignalField::Atributo2: return s.Atributo2;
    case SignalField::Nothing: return {};
    default: return QString::number(integer(s, field));
    }
}

// One cell; false when a list column has no entry for the field's value (the cell stays).
bool showCell(core::GridModel& grid, const core::Columnas& gridColumns, int r, int c, const RegSenyal& s, SignalField field,
              FormaCelda forma)
{
    switch (forma) {
    case FormaCelda::Texto: grid.setText(r, c, textValue(s, field)); return true;
    case FormaCelda::BlancoYTexto: grid.setText(r, c, QLatin1Char(' ') + textValue(s, field)); return true;
    case FormaCelda::Lista: {
        // For example ES 3 looks up "K3". The column entry at index c is read, so gridColumns must
        // have more than c entries.
        const QString keyValue = QStringLiteral("K") + QString::number(isInteger(field) ? integer(s, field) : 0);
        const QString* item = gridColumns[static_cast<std::size_t>(c)].Lista.item(keyValue);
        if (!item)
            return false;
        grid.setText(r, c, *item);
        return true;
    }
    }
    return true;
}

// Rules are tried in layout order and the first match wins; a rule matches on a case-sensitive
// prefix or on the exact text.
const ColourRule* ruleOf(const SignalLayout& layout, const RegSenyal& s)
{
    for (const ColourRule& ruleRow : layout.colours) {
        const QString t = textValue(s, ruleRow.field);
        for (const char* v : ruleRow.valueList) {
            const QString val = QString::fromUtf8(v);
            if (ruleRow.prefix ? t.startsWith(val, Qt::CaseSensitive) : t == val)
                return &ruleRow;
        }
    }
    return nullptr;
}

} // namespace

std::vector<int> Datos_Carga(core::GridModel& grid, core::Columnas& columnas, const SignalTable& signalTable,
                             const SignalLayout& layout, const core::Language& language)
{
    const core::GridModel::Batch batch(grid);
    // Every entry is reset before ColumnasMB_Crea and the own columns fill them, so no setting
    // survives from a previous layout.
    columnas.assign(static_cast<std::size_t>(layout.gridColumns), core::RegColumna{});
    grid.setCols(layout.gridColumns);
    core::ColumnasMB_Crea(grid, columnas, language, 0, layout.colAddMB, layout.colES, layout.colAD, 0);
    grid.setRows(layout.initialRows);
    for (const ViewerColumn& ownColumn : layout.ownColumns) {
        // Column 0 holds the row number, so own columns can only be 1 to gridColumns-1; others are
        // skipped here and when filling rows.
        if (ownColumn.col <= 0 || ownColumn.col >= layout.gridColumns)
            continue;
        core::RegColumna& column = columnas[static_cast<std::size_t>(ownColumn.col)];
        core::applyColumn(grid, column, ownColumn.col, ownColumn.spec, language);
        // Prepended after applyColumn has set the help text, so the prefix is kept.
        if (ownColumn.helpPrefix)
            column.Ayuda.prepend(QString::fromUtf8(ownColumn.helpPrefix));
    }
    if (layout.colCharSet > 0)
        grid.setColAlignment(layout.colCharSet, core::charSet(signalTable.CharSetSenyales).rightToLeft
                                                    ? core::GridModel::RightCenter
                                                    : core::GridModel::LeftCenter);

    const int n = signalTable.NumSenyales();
    // With fromZero false, grid row 1 shows Senyales(1); with true it shows Senyales(0).
    const int firstOne = layout.fromZero ? 0 : 1;
    const int rows = std::max(n, 0);
    // Without signals the data row that stays would still show, and lead to, a signal of the
    // previous fill.
    if (rows == 0) {
        for (int r = 1; r < grid.Rows(); ++r) {
            grid.setRowData(r, 0);
            for (int c = 0; c < grid.Cols(); ++c)
                grid.setText(r, c, QString());
        }
    }
    // The grid only grows here: three signals need at least four rows, row 0 being the header.
    if (rows + 1 > grid.Rows())
        grid.setRows(rows + 1);

    const int lastColumn = layout.gridColumns - 1;
    std::vector<int> faulty;
    int lastColoured = 0;
    for (int r = 1; r <= rows; ++r) {
        const int itemIndex = firstOne + r - 1;
        const RegSenyal& s = signalTable.Senyales(itemIndex);
        grid.setRowData(r, itemIndex);
        grid.setText(r, 0, QString::number(r));
        bool ok = true;
        for (const ViewerColumn& ownColumn : layout.ownColumns) {
            if (ownColumn.field != SignalField::Nothing && ownColumn.col > 0 && ownColumn.col < layout.gridColumns)
                ok = showCell(grid, columnas, r, ownColumn.col, s, ownColumn.field, ownColumn.forma) && ok;
        }
        if (layout.colAddMB > 0)
            grid.setText(r, layout.colAddMB, QString::number(s.AddMB));
        if (layout.colES > 0)
            ok = showCell(grid, columnas, r, layout.colES, s, SignalField::ES, FormaCelda::Lista) && ok;
        if (layout.colAD > 0)
            ok = showCell(grid, columnas, r, layout.colAD, s, SignalField::AD, FormaCelda::Lista) && ok;
        // A matching row is coloured from column 1 to the last; the selection then goes to the
        // last coloured row.
        if (const ColourRule* ruleRow = ruleOf(layout, s)) {
            grid.setBackground(r, 1, r, lastColumn, static_cast<std::int32_t>(ruleRow->color));
            lastColoured = r;
        }
        if (!ok)
            faulty.push_back(r);
    }
    if (lastColoured > 0)
        grid.setSelection(lastColoured, 1, lastColoured, lastColumn);
    // Holds grid row numbers, not signal indices.
    return faulty;
}

// Covers rows first to first+count-1, clipped to 1 and Rows-1: first 0, count 5 on 10 rows gives 1
// to 4. A value with no text leaves the cell, and unchanged text is not written again.
void refreshRows(core::GridModel& grid, const SignalTable& signalTable, int colValue, bool hex, int first, int count)
{
    const core::GridModel::Batch batch(grid);
    const int last = std::min(first + count, grid.Rows());
    for (int r = std::max(first, 1); r < last; ++r) {
        const std::optional<QString> t = cellValueText(signalTable.Senyales(grid.rowData(r)).Valor, hex);
        if (t && grid.text(r, colValue) != *t)
            grid.setText(r, colValue, *t);
    }
}

} // namespace orv::shell
