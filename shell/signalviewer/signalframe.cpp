#include "shell/signalviewer/signalframe.h"

#include "core/charset.h"
#include "core/gridmodel.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/signallayout.h"
#include "shell/signalviewer/valuetext.h"

#include <algorithm>

namespace orv::shell {

namespace {

bool esEntero(CampoSenyal campo)
{
    switch (campo) {
    case CampoSenyal::Codigo:
    case CampoSenyal::Slave:
    case CampoSenyal::AddMB:
    case CampoSenyal::ES:
    case CampoSenyal::AD:
        return true;
    default:
        return false;
    }
}

int entero(const RegSenyal& s, CampoSenyal campo)
{
    switch (campo) {
    case CampoSenyal::Codigo: return s.Codigo;
    case CampoSenyal::Slave: return s.Slave;
    case CampoSenyal::AddMB: return s.AddMB;
    case CampoSenyal::ES: return s.ES;
    case CampoSenyal::AD: return s.AD;
    default: return 0;
    }
}

QString texto(const RegSenyal& s, CampoSenyal campo)
{
    switch (campo) {
    case CampoSenyal::Formato: return s.Formato;
    case CampoSenyal::Nombre: return s.Nombre;
    case CampoSenyal::Referencia: return s.Referencia;
    case CampoSenyal::Dispositivo: return s.Dispositivo;
    case CampoSenyal::Atributo1: return s.Atributo1;
    case CampoSenyal::Atributo2: return s.Atributo2;
    case CampoSenyal::Ninguno: return {};
    default: return QString::number(entero(s, campo));
    }
}

// One cell; false when a list column has no entry for the field's value (the cell stays).
bool muestraCelda(core::GridModel& grid, const core::Columnas& columnas, int r, int c, const RegSenyal& s,
                  CampoSenyal campo, FormaCelda forma)
{
    switch (forma) {
    case FormaCelda::Texto:
        grid.setText(r, c, texto(s, campo));
        return true;
    case FormaCelda::BlancoYTexto:
        grid.setText(r, c, QLatin1Char(' ') + texto(s, campo));
        return true;
    case FormaCelda::Lista: {
        const QString clave = QStringLiteral("K") + QString::number(esEntero(campo) ? entero(s, campo) : 0);
        const QString* item = columnas[static_cast<std::size_t>(c)].Lista.item(clave);
        if (!item)
            return false;
        grid.setText(r, c, *item);
        return true;
    }
    }
    return true;
}

const ReglaColor* reglaDe(const SignalLayout& layout, const RegSenyal& s)
{
    for (const ReglaColor& regla : layout.colores) {
        const QString t = texto(s, regla.campo);
        for (const char* v : regla.valores) {
            const QString valor = QString::fromUtf8(v);
            if (regla.prefijo ? t.startsWith(valor, Qt::CaseSensitive) : t == valor)
                return &regla;
        }
    }
    return nullptr;
}

} // namespace

std::vector<int> Datos_Carga(core::GridModel& grid, core::Columnas& columnas, const SignalTable& senyales,
                             const SignalLayout& layout, const core::Language& language)
{
    const core::GridModel::Batch batch(grid);
    columnas.assign(static_cast<std::size_t>(layout.columnas), core::RegColumna{});
    grid.setCols(layout.columnas);
    core::ColumnasMB_Crea(grid, columnas, language, 0, layout.colAddMB, layout.colES, layout.colAD, 0);
    grid.setRows(layout.filasIniciales);
    for (const ColumnaVisor& propia : layout.propias) {
        if (propia.col <= 0 || propia.col >= layout.columnas)
            continue;
        core::RegColumna& columna = columnas[static_cast<std::size_t>(propia.col)];
        core::AplicaColumna(grid, columna, propia.col, propia.spec, language);
        if (propia.ayudaPrefijo)
            columna.Ayuda.prepend(QString::fromUtf8(propia.ayudaPrefijo));
    }
    if (layout.colCharSet > 0)
        grid.setColAlignment(layout.colCharSet, core::charSet(senyales.CharSetSenyales).rightToLeft
                                                    ? core::GridModel::RightCenter
                                                    : core::GridModel::LeftCenter);

    const int n = senyales.NumSenyales();
    const int primera = layout.desdeCero ? 0 : 1;
    const int filas = std::max(n, 0);
    // Without signals the data row that stays would still show, and lead to, a signal of the
    // previous fill.
    if (filas == 0) {
        for (int r = 1; r < grid.Rows(); ++r) {
            grid.setRowData(r, 0);
            for (int c = 0; c < grid.Cols(); ++c)
                grid.setText(r, c, QString());
        }
    }
    if (filas + 1 > grid.Rows())
        grid.setRows(filas + 1);

    const int ultimaCol = layout.columnas - 1;
    std::vector<int> incorrectas;
    int ultimaColoreada = 0;
    for (int r = 1; r <= filas; ++r) {
        const int indice = primera + r - 1;
        const RegSenyal& s = senyales.Senyales(indice);
        grid.setRowData(r, indice);
        grid.setText(r, 0, QString::number(r));
        bool ok = true;
        for (const ColumnaVisor& propia : layout.propias) {
            if (propia.campo != CampoSenyal::Ninguno && propia.col > 0 && propia.col < layout.columnas)
                ok = muestraCelda(grid, columnas, r, propia.col, s, propia.campo, propia.forma) && ok;
        }
        if (layout.colAddMB > 0)
            grid.setText(r, layout.colAddMB, QString::number(s.AddMB));
        if (layout.colES > 0)
            ok = muestraCelda(grid, columnas, r, layout.colES, s, CampoSenyal::ES, FormaCelda::Lista) && ok;
        if (layout.colAD > 0)
            ok = muestraCelda(grid, columnas, r, layout.colAD, s, CampoSenyal::AD, FormaCelda::Lista) && ok;
        if (const ReglaColor* regla = reglaDe(layout, s)) {
            grid.setBackground(r, 1, r, ultimaCol, static_cast<std::int32_t>(regla->color));
            ultimaColoreada = r;
        }
        if (!ok)
            incorrectas.push_back(r);
    }
    if (ultimaColoreada > 0)
        grid.setSelection(ultimaColoreada, 1, ultimaColoreada, ultimaCol);
    return incorrectas;
}

void RefrescaFilas(core::GridModel& grid, const SignalTable& senyales, int colDato, bool hex, int first, int count)
{
    const core::GridModel::Batch batch(grid);
    const int last = std::min(first + count, grid.Rows());
    for (int r = std::max(first, 1); r < last; ++r) {
        const std::optional<QString> t = textoValorCelda(senyales.Senyales(grid.rowData(r)).Valor, hex);
        if (t && grid.text(r, colDato) != *t)
            grid.setText(r, colDato, *t);
    }
}

} // namespace orv::shell
