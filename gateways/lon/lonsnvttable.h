#pragma once

#include "core/datafile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace orv::core {
class Services;
}

// The LonWorks standard network variable types the gateway maps (LON.snvt of the templates
// folder): one row per type or per field of a structured type, with its data type, offset,
// scaling and filter, found by name or by standard index.
namespace orv::gw::lon {

struct RegSNVT {
    bool Columna1 = false;
    int Indice = 0;
    int Columna3 = 0;
    QString Nombre;
    int TipoDato = 0; // 0..255
    int Offset = 0;   // 0..255
    int EscalaA = 0;
    int EscalaB = 0;
    int EscalaC = 0;
    int Filtro = 0; // 0..255
    float Columna11 = 0;
    bool Importable = false;
};

class SnvtTable {
public:
    // Rows 1..NumSNVT() in file order.
    int NumSNVT() const { return static_cast<int>(m_rows.size()); }
    const RegSNVT& TablaSNVT(int i) const { return m_rows.at(static_cast<std::size_t>(i - 1)); }
    // The first row of a name, without regard to case; 0 for none.
    int IndiceNombreSNVT(const QString& nombre) const { return m_byName.value(nombre.toCaseFolded(), 0); }
    // The row to offer for a standard index: the first importable one, else the first; 0 for none.
    int IndiceNumeroSNVT(int indice) const { return m_byNumber.value(indice, 0); }

    // Replaces the table with the rows of a read file (its first row, the file's second line,
    // is passed over; 13 columns each). Returns the names met again, in file order.
    QStringList load(const core::DataRows& dataRows);

private:
    std::vector<RegSNVT> m_rows;
    QHash<QString, int> m_byName;
    QHash<int, int> m_byNumber;
};

// Reads LON.snvt from the templates folder into `table`. A file that cannot be read is reported
// and keeps the table as it was; the names found twice are reported in one box.
bool CargaSNVT(core::Services& services, SnvtTable& table);

} // namespace orv::gw::lon
