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
// whose table row has data type `dataType`; 0 when there is none.
int xifFormat(int snvt, int dataType);

struct XifImportOptions {
    int first = 0; // the device range, first <= last
    int last = 0;
    bool prefix = false; // "D" + device + "." before each description
    QString active;      // the text of the first "Activa" choice
};

// Importar_Puntos: for each device of the range, each variable entry of `selection` in list
// order (entries of other kinds are passed over) becomes a new row at the end of the table, in
// one change of the grid; the Modbus access of each follows its NV access. The rows added.
int importXif(LonPoints& points, const SnvtTable& tbl, const std::vector<XifEntry>& selection, const XifImportOptions& options);

} // namespace orv::gw::lon
