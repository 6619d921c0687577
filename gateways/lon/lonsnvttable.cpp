#include "gateways/lon/lonsnvttable.h"

#include "core/datarows.h"
#include "core/dialogs.h"
#include "core/services.h"
#include "core/text.h"

namespace orv::gw::lon {

namespace {

const QString kFichero = QStringLiteral("LON.snvt");
const QChar kCr = QLatin1Char('\r');

// A whole number of a column that holds lo..hi; 0 when it does not fit.
int entero(const QString& text, int lo, int hi)
{
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(text));
    return v >= lo && v <= hi ? static_cast<int>(v) : 0;
}

int entero16(const QString& text)
{
    return entero(text, -32768, 32767);
}

int byteOf(const QString& text)
{
    return entero(text, 0, 255);
}

} // namespace

QStringList SnvtTable::carga(const core::DataRows& datos)
{
    m_rows.clear();
    m_porNombre.clear();
    m_porNumero.clear();
    QStringList duplicados;
    for (qsizetype f = 1; f < datos.size(); ++f) {
        const QStringList& d = datos[f];
        const auto col = [&d](int c) { return core::dataCell(d, c); };
        if (core::roundHalfEven(core::leadingNumber(col(12))) == 0)
            continue;
        RegSNVT r;
        r.Columna1 = core::leadingNumber(col(1)) > 0;
        r.Indice = entero16(col(2));
        r.Columna3 = entero16(col(3));
        r.Nombre = col(4);
        r.TipoDato = byteOf(col(5));
        r.Offset = byteOf(col(6));
        r.EscalaA = entero16(col(7));
        r.EscalaB = entero16(col(8));
        r.EscalaC = entero16(col(9));
        r.Filtro = byteOf(col(10));
        r.Columna11 = static_cast<float>(core::leadingNumber(col(11)));
        r.Importable = core::leadingNumber(col(13)) == 1;
        m_rows.push_back(r);
        const int i = NumSNVT();
        const QString nombre = r.Nombre.toCaseFolded();
        if (m_porNombre.contains(nombre))
            duplicados << r.Nombre;
        else
            m_porNombre.insert(nombre, i);
        if (r.Indice > 0) {
            const auto it = m_porNumero.constFind(r.Indice);
            if (it == m_porNumero.constEnd() || (r.Importable && !TablaSNVT(*it).Importable))
                m_porNumero.insert(r.Indice, i);
        }
    }
    return duplicados;
}

bool CargaSNVT(core::Services& services, SnvtTable& table)
{
    core::DataRows datos;
    if (!core::Tabla_Lee(services, 13, kFichero, datos, false, services.project.PathTemplates)) {
        // The reader's box has named the cause.
        services.dialogs.systemBox(services.Traduce(QStringLiteral("ErrorAlAbrirFichero")) + kCr + kFichero + kCr
                                       + QStringLiteral("Error: ") + kCr,
                                   services.app.title, core::SysIcon::Critical, core::SysButtons::Ok);
        return false;
    }
    const QStringList duplicados = table.carga(datos);
    // One box for every name met again, rather than one per row at each opening of the form.
    if (!duplicados.isEmpty())
        services.dialogs.systemBox(QStringLiteral("Found duplicated SNVT Name in ") + kFichero + kCr + duplicados.join(kCr),
                                   services.app.title, core::SysIcon::Critical, core::SysButtons::Ok);
    return true;
}

} // namespace orv::gw::lon
