#pragma once

#include "core/columns.h"

#include <cstdint>
#include <span>

// How the signal viewer lays out the signal table of one gateway type: its columns, which field
// of a signal each shows, where the common Modbus columns stand, the rows it colours and the
// font rule. Every type's layout is a constant of this shape, kept in the type's own folder; the
// viewer has no code per type.
namespace orv::shell {

// A field of RegSenyal that a column shows or a colour rule reads.
enum class SignalField {
    Nothing, // the cell is not written by the fill (the value column, a hidden column)
    Formato,
    Nombre,
    Codigo,
    Referencia,
    Dispositivo,
    Slave,
    AddMB,
    ES,
    AD,
    Atributo1,
    Atributo2,
};

// How a cell shows its field.
enum class FormaCelda {
    Texto,        // a text field unchanged, an integer field as its decimal text
    Lista,        // the text of the column's list entry "K" + the field's decimal value
    BlancoYTexto, // one blank, then the text field
};

// A column of the layout's own: its set-up (title, width, alignment or -1 for "not set", help,
// list items) and what its cells show.
struct ViewerColumn {
    int col;
    core::ColumnDef spec;
    SignalField field = SignalField::Nothing;
    FormaCelda forma = FormaCelda::Texto;
    const char* helpPrefix = nullptr; // shown before the help text ("Data " + a key's text)
};

// Colours a row (columns 1 to the last) when its signal's field matches one of the values:
// the field's text (an integer as its decimal text) equal to a value, or beginning with it.
struct ColourRule {
    SignalField field;
    bool prefix; // case-sensitive "begins with" instead of equality
    std::span<const char* const> valueList;
    std::uint32_t color; // 0x00BBGGRR
};

struct SignalLayout {
    const char* itemName = ""; // the layout's name, for messages of tests and tools
    int gridColumns = 0;       // grid columns, the row-number column included
    int colValue = 0;          // the value column, written by the value refresh only
    // The common Modbus columns ColumnasMB_Crea sets up; 0 where the layout has none.
    int colAddMB = 0;
    int colES = 0;
    int colAD = 0;
    std::span<const ViewerColumn> ownColumns = {};
    int initialRows = 2;                      // rows the grid is cut to before the fill: 2, or 1 (the header alone)
    bool fromZero = false;                    // lists entries 0..N-1 (row r shows entry r-1) instead of 1..N
    std::span<const ColourRule> colours = {}; // first match wins
    // The grid font takes the table's character set (CharSetSenyales) and this column is aligned
    // by the set's direction (right for right-to-left scripts, else left); 0: font untouched.
    int colCharSet = 0;
};

// What the layouts build their columns from: `using namespace shell::layoutcols` in a layout's file.
namespace layoutcols {

using core::LangKey;
using core::ListItemDef;
using shell::ColourRule;
using shell::FormaCelda;
using shell::SignalLayout;
using shell::ViewerColumn;
using Field = SignalField;

inline constexpr int kLeft = core::GridModel::LeftCenter;
inline constexpr int kCentre = core::GridModel::CenterCenter;
inline constexpr int kRight = core::GridModel::RightCenter;
inline constexpr int kNotSet = -1;

// Row colours, 0x00BBGGRR.
inline constexpr std::uint32_t kLightCyan = 0xFFFFC0;
inline constexpr std::uint32_t kLightYellow = 0xC0FFFF;
inline constexpr std::uint32_t kLightOrange = 0xC0E0FF;

// An own column: title, width in twips, alignment (kNotSet keeps the grid column's), help text.
constexpr core::ColumnDef col(core::TableText title, int width, int alignment, core::TableText help)
{
    return {title, width, alignment, core::kFreeEntry, 0, 0, help, {}};
}
// A list column: the same with its items, keyed "K0", "K1", ... unless an item names its key.
constexpr core::ColumnDef itemList(core::TableText title, int width, int alignment, core::TableText help,
                                   std::span<const ListItemDef> items)
{
    return {title, width, alignment, core::kFromList, 0, 0, help, items};
}

// The value column, titled "Dato", written by the value refresh.
constexpr ViewerColumn datum(int c, int width, int alignment)
{
    return {c, col(LangKey("Dato"), width, alignment, LangKey("DatoEntradaSalida"))};
}

} // namespace layoutcols

} // namespace orv::shell
