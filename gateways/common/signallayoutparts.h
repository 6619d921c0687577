#pragma once

#include "shell/signalviewer/signallayout.h"

#include <array>

// What several types' signal-viewer layouts share.
namespace orv::gw {

// Air conditioning: unit, register name, access, address, value and the description of its
// values, shown after one blank. Widths differ per type.
struct AcWidths {
    int id, signal, rw, datum, descriptionText;
};
constexpr std::array<shell::ViewerColumn, 5> acColumns(AcWidths w)
{
    using namespace shell::layoutcols;
    return {{
        {1, col("ID", w.id, kLeft, LangKey("NMaquinaPertenecenSenyales")), Field::Dispositivo},
        {2, col(LangKey("Senyal"), w.signal, kLeft, LangKey("A97")), Field::Nombre},
        {3, col("RW", w.rw, kCentre, LangKey("A96")), Field::Referencia},
        datum(5, w.datum, kCentre),
        {6, col("Values description", w.descriptionText, kLeft, LangKey("A99")), Field::Formato, FormaCelda::BlancoYTexto},
    }};
}
// The narrow air-conditioning columns.
inline constexpr auto kAcNarrowColumns = acColumns({2800, 2650, 500, 800, 3100});

// The rows whose register name begins with "Comm" (case-sensitive) in light cyan.
inline constexpr const char* kCommPrefix[] = {"Comm"};
inline constexpr shell::ColourRule kCommColours[] = {
    {shell::SignalField::Nombre, true, kCommPrefix, shell::layoutcols::kLightCyan}};

// The row of Modbus address 1 in light cyan.
inline constexpr const char* kAddMB1[] = {"1"};
inline constexpr shell::ColourRule kAddMB1Colours[] = {
    {shell::SignalField::AddMB, false, kAddMB1, shell::layoutcols::kLightCyan}};

} // namespace orv::gw
