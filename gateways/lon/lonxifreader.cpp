#include "gateways/lon/lonxifreader.h"

#include "core/ansi.h"
#include "core/text.h"
#include "gateways/lon/lonsnvttable.h"

#include <QRegularExpression>
#include <cmath>

namespace orv::gw::lon {

namespace {

const QString kBlank = QStringLiteral(" ");

// A field read as a number: its leading number rounded, 0 when there is none.
std::int64_t numero(const QString& text)
{
    return core::roundHalfEven(core::leadingNumber(text));
}

XifEntry aviso(const QString& snvt, const QString& texto, const QString& variable)
{
    return {snvt, texto, kBlank, kBlank, variable};
}

// The version as the list shows it: the whole number with "##.0##", so 4 reads "4.0".
QString versionTexto(std::int64_t v)
{
    return QString::number(v) + QStringLiteral(".0");
}

bool cabe16(std::int64_t v)
{
    return v >= -32768 && v <= 32767;
}

enum class Estado { EsperaVar, EsperaFlags, EsperaTipo };

} // namespace

double VersionXif(QStringView linea)
{
    const QLatin1String clave("XIF Version");
    const qsizetype at = linea.indexOf(clave);
    if (at < 0)
        return 0;
    return core::numberOfText(linea.mid(at + clave.size()));
}

void SeparaCampos(QString& linea, CamposXif& campos)
{
    if (!linea.contains(QLatin1Char(' ')))
        return;
    const QStringList partes = linea.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < partes.size() && i < 20; ++i)
        campos[static_cast<std::size_t>(i + 1)] = partes[i];
    linea.clear();
}

std::vector<XifEntry> leeXif(const QString& fichero, const QStringList& lineas, const SnvtTable& tabla,
                             bool nodeObjectVars)
{
    std::vector<XifEntry> out;
    out.push_back({kBlank, QStringLiteral("<<") + fichero + QStringLiteral(">>\""), kBlank, kBlank, kBlank});
    if (lineas.isEmpty())
        return out;
    const double leida = VersionXif(lineas.front());
    const std::int64_t version = core::roundHalfEven(leida);
    if (version == 0)
        return out;
    // A version no 16-bit whole number holds cannot be converted: the line is told as unreadable
    // and, as after any failed conversion, the entries so far are all the file gives.
    if (!std::isfinite(leida) || !cabe16(version)) {
        out.push_back({kBlank, QStringLiteral("XIF Version unreadable"), kBlank, kBlank, kBlank});
        return out;
    }
    out.push_back({kBlank, QStringLiteral("XIF Version ") + versionTexto(version), kBlank, kBlank, kBlank});

    // The two field arrays live for the whole file: a short line leaves the fields of an
    // earlier one in place.
    CamposXif a;
    CamposXif b;
    Estado estado = Estado::EsperaVar;
    std::int64_t indice = 0;
    std::int64_t tamano = 0;
    std::int64_t direccion = 0;
    std::int64_t configuracion = 0;
    for (qsizetype n = 1; n < lineas.size(); ++n) {
        QString linea = core::trimBlanks(lineas[n]);
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('*')) || linea.startsWith(QLatin1Char('#')))
            continue;
        switch (estado) {
        case Estado::EsperaVar:
            if (!linea.startsWith(QLatin1String("VAR")))
                break;
            SeparaCampos(linea, a);
            indice = numero(a[3]);
            tamano = numero(a[6]);
            // Index and array size are 16-bit numbers: a record with others is passed over.
            if (!cabe16(indice) || !cabe16(tamano))
                break;
            estado = Estado::EsperaFlags;
            break;
        case Estado::EsperaFlags:
            SeparaCampos(linea, b);
            direccion = numero(b[4]);
            configuracion = numero(b[13]);
            estado = Estado::EsperaTipo;
            break;
        case Estado::EsperaTipo: {
            const qsizetype estrella = linea.indexOf(QLatin1Char('*'), 1);
            if (estrella < 0)
                break;
            estado = Estado::EsperaVar;
            const std::int64_t tipo = numero(linea.left(estrella));
            const QString& variable = a[2];
            if (!nodeObjectVars && (tipo == 92 || tipo == 93))
                break;
            if (tipo == 0) {
                out.push_back(configuracion != 0
                                  ? aviso(QStringLiteral("!!!"),
                                          QStringLiteral("!! UCPT defined found see inside the XIF file to configure !!!"),
                                          variable)
                                  : aviso(QStringLiteral("!!!"),
                                          QStringLiteral("!! UNVT defined found see inside the XIF file to configure !!!"),
                                          variable));
                break;
            }
            const int k0 = cabe16(tipo) ? tabla.IndiceNumeroSNVT(static_cast<int>(tipo)) : 0;
            if (k0 == 0) {
                out.push_back(aviso(QStringLiteral("!! ") + QString::number(tipo) + QStringLiteral(" !!"),
                                    QStringLiteral("!! SNVT not defined in file Lon.snvt !!!"), variable));
                break;
            }
            // An array lists each element; a single variable once.
            std::int64_t idx = indice;
            for (std::int64_t j = tamano != 0 ? 1 : 0; j <= tamano; ++j) {
                for (int k = k0; k <= tabla.NumSNVT() && tabla.TablaSNVT(k).Indice == tipo; ++k) {
                    const RegSNVT& r = tabla.TablaSNVT(k);
                    if (!r.Importable)
                        continue;
                    QString descripcion = variable;
                    const qsizetype punto = r.Nombre.indexOf(QLatin1Char('.'));
                    if (r.Filtro == 0 && punto >= 0)
                        descripcion += r.Nombre.mid(punto);
                    if (tamano != 0)
                        descripcion += QLatin1Char('_') + QString::number(j);
                    out.push_back({QString::number(tipo), r.Nombre, QString::number(idx),
                                   direccion != 0 ? QStringLiteral("R") : QStringLiteral("W"), descripcion});
                }
                if (tamano != 0)
                    ++idx;
            }
            break;
        }
        }
    }
    return out;
}

std::vector<XifEntry> leeXifTexto(const QString& fichero, const QString& texto, const SnvtTable& tabla,
                                  bool nodeObjectVars)
{
    static const QRegularExpression finDeLinea(QStringLiteral("\r\n|\r|\n"));
    return leeXif(fichero, texto.split(finDeLinea), tabla, nodeObjectVars);
}

void CargaXif(const QString& carpeta, const QString& fichero, const SnvtTable& tabla, bool nodeObjectVars,
              std::vector<XifEntry>& lista)
{
    const core::AnsiText texto = core::readAnsiText(carpeta + fichero);
    if (!texto.ok)
        return;
    const std::vector<XifEntry> entradas = leeXifTexto(fichero, texto.text, tabla, nodeObjectVars);
    lista.insert(lista.end(), entradas.begin(), entradas.end());
}

} // namespace orv::gw::lon
