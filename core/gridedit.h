#pragma once

#include <QString>

// The in-place cell editor's rules that need no screen: the key filter by column data code,
// the Tab and Up/Down moves of the current cell, and ending an edit.
namespace orv::core {

class GridModel;

// The text box laid over a grid cell (txtEdit): the widget editor implements it, tests use
// PlainEditBox.
class EditBox {
public:
    virtual ~EditBox() = default;
    virtual bool isShown() const = 0;
    virtual void hideBox() = 0;
    virtual QString boxText() const = 0;
    virtual void setBoxText(const QString& text) = 0;
};

// An EditBox without a screen.
class PlainEditBox final : public EditBox {
public:
    bool isShown() const override { return shown; }
    void hideBox() override { shown = false; }
    QString boxText() const override { return text; }
    void setBoxText(const QString& t) override { text = t; }

    bool shown = false;
    QString text = QStringLiteral(" ");
};

// Key codes the editor and the grid handlers speak (the typed character, or these controls).
enum KeyAsciiCode { kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kKeyUp = 38, kKeyDown = 40 };

// Column data codes read by the key filter.
enum DataCode { kDataInteger = 2, kDataInteger2 = 3, kDataDecimal = 4, kDataText = 8, kDataHex = 17 };

struct KeyFilterResult {
    int key = 0;           // the key that goes on; 0 swallows it
    bool accepted = false; // the caller's changed flag is to be set
};

// What one typed key becomes in a column of the given data code. `soloSigno` admits only
// digits and "+"; `soloCodigos` only digits and "LOBS," (upper-cased); otherwise the data code
// decides, and a code without rules lets every key pass without marking a change.
KeyFilterResult filterKey(int dataCode, int key, bool soloCodigos = false, bool soloSigno = false);

// Filters KeyAscii by the data code of the grid's current column; sets `modificado` when
// the key is accepted, leaves it alone otherwise.
void Edicion_KeyPress(int& KeyAscii, const GridModel& grid, bool& modificado, bool soloCodigos = false, bool soloSigno = false);

// Tab's move of the current cell: next column, else the first column after the fixed ones (1
// as a rule) of the next row. At the last cell of the grid it wraps to that column of row 1
// when `wrap` is set (the grid's own Tab) and stays otherwise (Tab in the editor). Returns
// whether the cell moved.
bool tabToNextCell(GridModel& grid, bool wrap);

// Up and Down after an edit: one row within the data rows. Returns whether the row moved.
bool moveEditRow(GridModel& grid, bool arriba);

// Writes the editor's text, trimmed of blanks, into the current cell and hides the editor;
// nothing when the editor is hidden. The changed flag is left alone.
void Celda_FinEdicion(GridModel& grid, EditBox& txtEdit);

// Horizontal placement of the editor's text for a column alignment code.
enum class EditAlign { Left, Center, Right };
EditAlign editorAlignment(int alignmentCode);

} // namespace orv::core
