#include "gateways/algorinet/algorinetediting.h"

#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/text.h"

namespace orv::gw::algorinet {

namespace {

// Both ends of the selection on the fixed rows up to `ultima`.
bool enFilasFijas(const core::GridModel& grid, int ultima)
{
    return grid.Row() <= ultima && grid.RowSel() <= ultima;
}

// A menu column: the click must be over the current column; a single selected row then moves
// to the clicked one.
Menu sobreColumnaActual(core::GridModel& grid, int row, int col, Menu menu)
{
    if (col != grid.Col())
        return Menu::Ninguno;
    if (grid.selTop() == grid.selBottom())
        grid.setCurrent(row, grid.Col());
    return menu;
}

} // namespace

Tecla teclaEnTabla(core::GridModel& grid, const core::Columnas& columnas, Tabla tabla, int& key, bool& modificado)
{
    const int col = grid.Col();
    const int kind = col >= 0 && col < static_cast<int>(columnas.size())
        ? columnas[static_cast<std::size_t>(col)].ConLista
        : core::kEntradaLibre;
    if (kind == core::kBloqueada)
        return Tecla::Ignorada;
    if (tabla == kTablaPuntos) {
        if (enFilasFijas(grid, kFilasFijas))
            return Tecla::Ignorada;
        const int tipo = tipoDe(grid.text(grid.Row(), kColTipo));
        if ((tipo == 21 && col == kColElemento) || (tipo <= 20 && (col == kColZona || col == kColElemento)))
            return Tecla::Ignorada;
        if (col == kColAddMB || col == kColActiva) {
            const bool abre = core::Grid_KeyPressMB(grid, columnas, key, modificado, 0, kColAddMB, kColES, kColAD,
                                                    kColActiva);
            if (col == kColActiva)
                return Tecla::Hecha;
            return abre ? Tecla::Editar : Tecla::Ignorada;
        }
    }
    bool filtrada = false;
    core::Edicion_KeyPress(key, grid, filtrada);
    return key != 0 ? Tecla::Editar : Tecla::Ignorada;
}

bool dobleClicEdita(Tabla tabla, int row, int col)
{
    return tabla == kTablaPuntos ? row > kFilasFijas && col >= 1 : row >= 1 && col >= 0;
}

ClicDerecho clicDerecho(core::GridModel& grid, Tabla tabla, int row, int col)
{
    ClicDerecho r;
    if (row <= 0 || col < 0)
        return r;
    if (tabla == kTablaPuntos && enFilasFijas(grid, kFilasFijas))
        return r;
    r.colPopup = grid.Col();
    const auto moveTo = [&] {
        if (grid.Rows() > 1)
            grid.setCurrent(row, col);
    };
    if (tabla != kTablaPuntos) {
        if (r.colPopup == kColValor)
            r.menu = sobreColumnaActual(grid, row, col, Menu::Enumera);
        else
            moveTo();
        r.derechaTwips = 500;
        return r;
    }
    if (col == kColNo) {
        grid.setSelection(row, kColTipo, row, grid.Cols() - 1);
        r.menu = Menu::Edicion;
        r.derechaTwips = 100;
        return r;
    }
    switch (r.colPopup) {
    case kColTipo:
        r.menu = sobreColumnaActual(grid, row, col, Menu::Tipo);
        r.derechaTwips = 900;
        break;
    case kColAddMB:
    case kColCentral:
    case kColZona:
    case kColElemento:
        r.menu = sobreColumnaActual(grid, row, col, Menu::Enumera);
        r.derechaTwips = 500;
        break;
    case kColActiva:
        r.menu = sobreColumnaActual(grid, row, col, Menu::SiNo);
        r.derechaTwips = 500;
        break;
    default:
        moveTo();
        break;
    }
    return r;
}

bool insertaFila(core::GridModel& grid, bool& modificado, const AlgorinetCaptions& captions)
{
    // A row may follow fixed row 5, never come between the fixed rows.
    if (grid.Row() < kFilasFijas && grid.RowSel() < kFilasFijas)
        return false;
    core::GridModel::Batch batch(grid);
    core::InsertaFilaGrid(grid, modificado);
    const int r = grid.Row();
    grid.setText(r, kColTipo, QString::fromLatin1(kTiposPunto[22].caption));
    for (const int c : {kColCentral, kColZona, kColElemento})
        grid.setText(r, c, QString());
    grid.setText(r, kColES, captions.es[2]);
    grid.setText(r, kColAD, captions.ad[0]);
    grid.setText(r, kColActiva, captions.siNo[1]);
    return true;
}

void borraFilas(core::GridModel& grid, core::EditBox& txtEdit, bool& modificado)
{
    core::BorraFilasGrid(grid, txtEdit, modificado, true);
    if (grid.Rows() == 2 && core::trimBlanks(grid.text(1, kColTipo)).isEmpty())
        grid.setRows(1);
}

double maximoEnumera(Tabla tabla, int col)
{
    switch (tabla) {
    case kTablaEventos:
        return 255;
    case kTablaComandos:
        return 254;
    case kTablaPuntos:
        break;
    }
    switch (col) {
    case kColCentral:
        return kMaxCentral;
    case kColZona:
        return kMaxZona;
    case kColElemento:
        return kMaxElemento;
    default:
        return kMaxAddMB;
    }
}

} // namespace orv::gw::algorinet
