#pragma once

#include "gateways/lon/lonxifreader.h"

#include <QString>
#include <vector>

// What the XIF import adds to the LON points table: one row per chosen variable and device,
// its SNVT data taken from the SNVT table and its Modbus format from its SNVT number.
namespace orv::gw::lon {

class LonPoints;
class SnvtTable;

// The Modbus format number (an item of kLonFormats) the import gives a variable of SNVT `snvt`
// whose table row has data type `tipoDato`; 0 when there is none.
int formatoXif(int snvt, int tipoDato);

struct XifImportacion {
    int primero = 0; // the device range, first <= last
    int ultimo = 0;
    bool prefijo = false; // "D" + device + "." before each description
    QString activa;       // the text of the first "Activa" choice
};

// Importar_Puntos: for each device of the range, each variable entry of `seleccion` in list
// order (entries of other kinds are passed over) becomes a new row at the end of the table, in
// one change of the grid; the Modbus access of each follows its NV access. The rows added.
int importaXif(LonPoints& points, const SnvtTable& tabla, const std::vector<XifEntry>& seleccion,
               const XifImportacion& opciones);

} // namespace orv::gw::lon
