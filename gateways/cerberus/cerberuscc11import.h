#pragma once

#include "core/importmerge.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace orv::core {
class GridModel;
}

// Reading the point lists a CC11 control unit exports (";"-separated lines, each field enclosed
// in one character at each end) and taking their points into the W form's points grid under one
// DMS station. Texts are the file's bytes as Windows-1252 text, as every cell keeps them.
namespace orv::gw::cerberus {

// The fields of an accepted line that the import uses.
struct Cc11Punto {
    QString csx;         // field 4, decimal text as written
    QString sector;      // field 10
    QString adf;         // field 11, hexadecimal text as written
    QString descripcion; // fields 7, 8, 9 and 14 joined by " - "
    QString tipo;        // field 7: "AREA", "SECT", "ZONE", "ELEM" or another word
};

// AnalizaLinea: the point of one line (blanks around it are dropped first); nothing for an
// empty line, a line of fewer than 14 fields or one whose element is 0. A used field shorter
// than its two enclosing characters reads as empty.
std::optional<Cc11Punto> AnalizaLinea(QStringView line);

// One entry of the importer's list: a file's heading or a point read from it.
struct Cc11Entrada {
    bool cabecera = false;
    Cc11Punto punto; // a heading holds one blank in CSX, sector and element and its file name in the description
};

// LeeFicheroPuntos on a file's bytes: the heading, then one entry per accepted line, in file
// order. A 1501 of the basic sector "0" is listed as 15010; with `parameterSet` a 1501 of any
// other sector is followed by its 15010 of sector "0".
void leeFicheroPuntos(const QString& fileName, const QByteArray& bytes, bool parameterSet, QList<Cc11Entrada>& entradas);

// The kinds the import takes, by the kind word: AREA, SECT, ZONE, ELEM and any other.
enum Cc11Tipo { kCc11Areas, kCc11Sectors, kCc11Zones, kCc11Elements, kCc11Others, kCc11Tipos };

struct Cc11Opciones {
    int dms = 0;                  // the station every imported point gets
    bool todosLosTipos = false;   // "All": the kind boxes are not read
    std::array<bool, kCc11Tipos> tipos{true, true, true, true, false};
    bool asignaDireccion = true;  // "Assign Address ModBus"
    core::ImportOptions mezcla;   // "Add all the points", "Add only the new points", "Update description ..."
};

// The texts new rows take in the E/S, A/D and Activa columns (the W form's value menus).
struct Cc11Textos {
    QString entrada; // "0-Ent"
    QString analogica; // "0-Ana"
    QString activa;  // "1-Si"
};

// Importar_Puntos over the W points grid: every entry whose sector is one letter A to F or 0
// (either case), whose code the W table holds and whose kind is wanted is looked up by code,
// sector, station and element as written; new rows get the addresses after the highest of the
// grid (8 at least). Headings are never imported.
core::ImportCounts importaPuntos(core::GridModel& grid, const QList<Cc11Entrada>& entradas, const Cc11Opciones& opciones,
                                 const Cc11Textos& textos);

} // namespace orv::gw::cerberus
