#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

// LonMark XIF files (the interface description device tools export): their version and network
// variables turned into entries of the XIF import list, one per importable row of each known
// SNVT, with warning entries for the types the gateway cannot take as they stand.
namespace orv::gw::lon {

class SnvtTable;

// One entry of the import list; " " stands for an empty cell.
struct XifEntry {
    QString snvt;            // the SNVT number of a variable; "!!!" or "!! n !!" on warnings
    QString itemName;        // the SNVT row's name, or the header, version or warning text
    QString idx;             // the variable's index
    QString rw;              // "R" or "W"
    QString descriptionText; // the variable's name with field and element suffixes

    friend bool operator==(const XifEntry&, const XifEntry&) = default;
};

// The fields of a record line, 1..20 (element 0 unused).
using CamposXif = std::array<QString, 21>;

// The number after the first "XIF Version" of a line, blanks inside it skipped; 0 without one.
double VersionXif(QStringView linea);

// Splits `linea` at single blanks into campos(1), campos(2), ...; fields after the twentieth are
// dropped and `linea` is emptied. The elements after the last field keep what an earlier line
// left there; a line without a blank fills nothing and stays as it was.
void SeparaCampos(QString& linea, CamposXif& campos);

// The entries of one file from its lines (the first holding the version): its header, its
// version, then its variables. `nodeObjectVars` lists the variables of SNVT 92 and 93.
std::vector<XifEntry> readXif(const QString& fileName, const QStringList& textLines, const SnvtTable& tbl, bool nodeObjectVars);

// The entries of a file's whole text (any line end), as CargaXif reads them from the file.
std::vector<XifEntry> readXifText(const QString& fileName, const QString& textValue, const SnvtTable& tbl, bool nodeObjectVars);

// What CargaXif made of a file: unreadable (nothing added), no XIF file (its first line gives
// no XIF version), an XIF version that reads as 0 (no version the reader takes; in both only
// the file's header was added), or listed.
enum class XifLoad { Unreadable, NotXif, VersionZero, Listed };

// CargaXif: reads carpeta + fichero (any line end) and appends its entries to `lista`; a file
// that cannot be read adds nothing. `version`, when given, receives the number the first line
// gives after "XIF Version" (0 without one).
XifLoad CargaXif(const QString& carpeta, const QString& fichero, const SnvtTable& tbl, bool nodeObjectVars,
                 std::vector<XifEntry>& lista, double* version = nullptr);

} // namespace orv::gw::lon
