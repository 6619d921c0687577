/*
 * Parses the rows of LON.snvt into RegSNVT records and builds two lookups: case-folded name to
 * first row, and standard index to preferred row. CargaSNVT reads the file from the templates
 * folder and reports a failure. On success it replaces the table and reports every repeated name
 * in one box.
 */
#include "gateways/lon/lonsnvttable.h"

#include "core/datarows.h"
#include "core/dialogs.h"
#include "core/services.h"
#include "core/text.h"

namespace orv::gw::lon {

namespace {

const QString kFile = QStringLiteral("LON.snvt");
const QChar kCr = QLatin1Char('\r');

// A whole number of a column that holds lo..hi; 0 when it does not fit.
int integer(const QString& text, int lo, int hi)
{
    // Rounded half to even, and out of range gives 0: "300" as a byte gives 0, and "12.5" gives
    // 12.
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(text));
    return v >= lo && v <= hi ? static_cast<int>(v) : 0;
}

int int16Of(const QString& text)
{
    return integer(text, -32768, 32767);
}

int byteOf(const QString& text)
{
    return integer(text, 0, 255);
}

} // namespace

QStringList SnvtTable::load(const core::DataRows& dataRows)
{
    m_rows.clear();
    m_byName.clear();
    m_byNumber.clear();
    QStringList duplicates;
    // Starts at 1, so row 0 is passed over.
    for (qsizetype f = 1; f < dataRows.size(); ++f) {
        const QStringList& d = dataRows[f];
        const auto col = [&d](int c) { return core::dataCell(d, c); };
        // A row whose column 12 rounds to 0, such as "0.4", is dropped and gets no row number.
        if (core::roundHalfEven(core::leadingNumber(col(12))) == 0)
            continue;
        RegSNVT r;
        r.Columna1 = core::leadingNumber(col(1)) > 0;
        r.Indice = int16Of(col(2));
        r.Columna3 = int16Of(col(3));
        r.Nombre = col(4);
        r.TipoDato = byteOf(col(5));
        r.Offset = byteOf(col(6));
        r.EscalaA = int16Of(col(7));
        r.EscalaB = int16Of(col(8));
        r.EscalaC = int16Of(col(9));
        r.Filtro = byteOf(col(10));
        r.Columna11 = static_cast<float>(core::leadingNumber(col(11)));
        r.Importable = core::leadingNumber(col(13)) == 1;
        m_rows.push_back(r);
        // The 1-based number of the row just pushed.
        const int i = NumSNVT();
        const QString itemName = r.Nombre.toCaseFolded();
        // A repeated name stays in m_rows and in the result, but the name lookup keeps the first
        // row.
        if (m_byName.contains(itemName))
            duplicates << r.Nombre;
        else
            m_byName.insert(itemName, i);
        if (r.Indice > 0) {
            const auto it = m_byNumber.constFind(r.Indice);
            // The first row of an index is kept unless a later one is importable and it is not.
            // With rows 3 (not importable), 7 and 9 (both importable) on index 20, the lookup ends
            // on 7.
            if (it == m_byNumber.constEnd() || (r.Importable && !TablaSNVT(*it).Importable))
                m_byNumber.insert(r.Indice, i);
        }
    }
    return duplicates;
}

bool CargaSNVT(core::Services& services, SnvtTable& table)
{
    core::DataRows dataRows;
    QString failure;
    if (!core::Tabla_Lee(services, 13, kFile, dataRows, false, services.project.PathTemplates, &failure)) {
        // The reader's box gives the path; loading goes on with the table as it was.
        services.dialogs.systemBox(services.Traduce(QStringLiteral("ErrorAlAbrirFichero")) + kCr + kFile + kCr
                                       + core::errorLine(failure),
                                   services.app.title, core::SysIcon::Critical, core::SysButtons::Ok);
        return false;
    }
    // load clears the old rows first, so only a failed read keeps them.
    const QStringList duplicates = table.load(dataRows);
    // One box for every name met again, rather than one per row at each opening of the form.
    if (!duplicates.isEmpty())
        services.dialogs.systemBox(QStringLiteral("Found duplicated SNVT Name in ") + kFile + kCr + duplicates.join(kCr),
                                   services.app.title, core::SysIcon::Critical, core::SysButtons::Ok);
    // True even when repeated names were reported.
    return true;
}

} // namespace orv::gw::lon
