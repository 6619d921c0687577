#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

// Column descriptors of the point grids and the five Modbus-side columns most tables share
// (Slave, AddMB, E/S, A/D, Activa).
namespace orv::core {

class GridModel;
class Language;

// The choices of a list column, kept in the order they were added, found by key ("K0", "K1",
// ... or letters; without regard to case) or by 1-based position.
class ListaColumna {
public:
    void Add(const QString& texto, const QString& clave);
    const QString* item(const QString& clave) const; // nullptr when there is no such key
    const QString* item(int posicion) const;         // 1-based
    int Count() const { return static_cast<int>(m_items.size()); }
    void clear() { m_items.clear(); }

private:
    std::vector<std::pair<QString, QString>> m_items; // key, text
};

// Kinds of column (ConLista).
enum ConListaKind { kEntradaLibre = 0, kDeLista = 1, kBloqueada = 2 };

// What a form keeps for each column of a grid.
struct RegColumna {
    int ConLista = kEntradaLibre;
    ListaColumna Lista;
    QString Ayuda;
};
using Columnas = std::vector<RegColumna>;

// Sets up column 0 and the common columns given (0 = the table has no such column): titles,
// widths, alignments, data codes and descriptors. `columnas` grows to the grid's column count.
void ColumnasMB_Crea(GridModel& grid, Columnas& columnas, const Language& language, int colSlave, int colAddMB,
                     int colES, int colAD, int colActiva);

// A loaded row's cell: `datos`(column, row).
using DatosTabla = std::function<QString(int columna, int fila)>;

// Fills the common cells of grid row `filaGrid` from loaded row `filaDatos`: Slave and AddMB as
// stored, the list columns as their item "K" + the stored text's leading number. False when a
// number has no item: that cell and the common cells after it are left as they were.
bool FilaMB_Muestra(GridModel& grid, const DatosTabla& datos, const Columnas& columnas, int filaGrid, int filaDatos,
                    int colSlave, int colAddMB, int colES, int colAD, int colActiva);

// A key typed on the grid in the common columns: True when the caller should open the cell
// editor with it; digit keys in list columns pick the item at once and mark the grid changed.
bool Grid_KeyPressMB(GridModel& grid, const Columnas& columnas, int KeyAscii, bool& modificado, int colSlave,
                     int colAddMB, int colES, int colAD, int colActiva, int colNum1 = 0, int colNum2 = 0,
                     int colNum3 = 0, int colNum4 = 0, int colNum5 = 0);

} // namespace orv::core
