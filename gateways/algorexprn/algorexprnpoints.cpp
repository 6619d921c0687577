#include "gateways/algorexprn/algorexprnpoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/loadreport.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/algorexprn/algorexprnsettings.h"

#include <QSet>

namespace orv::gw::algorexprn {

namespace {

using core::GridModel;
using core::LangKey;

const QString kVersion = QString::fromLatin1(kAlgorexPrnDataVersion);

constexpr const char* kTipos[kNumTipos] = {"0-Err.com", "1-Element", "2-Dialer", "3-Pwr.Supply", "4-Battery"};

// Columns 1..6; the help of Area to Elemento is made from their titles.
constexpr core::ColumnDef kColumnasPropias[] = {
    {LangKey("Tipo"), 1000, GridModel::LeftCenter, core::kBloqueada, core::kDataText, 0, "1-Element", {}},
    {"Area", 800, GridModel::RightCenter, core::kEntradaLibre, core::kDataInteger, 0, {}, {}},
    {"Section", 800, GridModel::RightCenter, core::kEntradaLibre, core::kDataInteger, 0, {}, {}},
    {LangKey("Zona"), 800, GridModel::RightCenter, core::kEntradaLibre, core::kDataInteger, 0, {}, {}},
    {LangKey("Elemento"), 800, GridModel::RightCenter, core::kEntradaLibre, core::kDataInteger, 0, {}, {}},
    {LangKey("Descripcion"), 4000, GridModel::LeftCenter, core::kEntradaLibre, core::kDataText, 0,
     LangKey("NombrePunto"), {}},
};
constexpr const char* kRangos[] = {" (1..99)", " (0..999)", " (0..999)", " (0..99)"};

constexpr core::ColumnDef kColumnasIds[kNumColumnasId] = {
    {LangKey("Tipo"), 1000, GridModel::LeftCenter, core::kBloqueada, core::kDataInteger, 0, "Type of row", {}},
    {"Cat.File", 800, GridModel::CenterCenter, core::kBloqueada, core::kDataText, 0, "Category from resource file", {}},
    {"Id.File", 800, GridModel::CenterCenter, core::kBloqueada, core::kDataText, 0, "Number ID from resource file", {}},
    {"Reference Text Id", 3500, GridModel::LeftCenter, core::kBloqueada, core::kDataText, 0,
     "Reference Text Id from resource file in english", {}},
    {"Text Id to use", 3500, GridModel::LeftCenter, core::kEntradaLibre, core::kDataText, 0,
     "Text Id to use to identifier the category status", {}},
    {"Status", 1200, GridModel::LeftCenter, core::kBloqueada, core::kDataText, 0, "Status ModBus to assign this text", {}},
};

std::int64_t numero(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

} // namespace

QString tipoTexto(int tipo)
{
    return tipo >= 0 && tipo < kNumTipos ? QString::fromLatin1(kTipos[tipo]) : QString();
}

AlgorexPoints::AlgorexPoints(core::Services& services) : m_s(services) {}

int AlgorexPoints::filaFija(int tipo) const
{
    // One block of fixed rows (one panel): type 2 in row 1, 3 in row 2, 4 in row 3.
    return tipo >= 2 && tipo <= 4 ? tipo - 1 : 0;
}

QString AlgorexPoints::es(int i) const
{
    const QString* t = mColumnas.size() > kColES ? mColumnas[kColES].Lista.item(i + 1) : nullptr;
    return t ? *t : QString();
}

QString AlgorexPoints::siNo(int i) const
{
    const QString* t = mColumnas.size() > kColActiva ? mColumnas[kColActiva].Lista.item(i + 1) : nullptr;
    return t ? *t : QString();
}

void AlgorexPoints::ConfigGrid(GridModel& grid)
{
    const core::Language& lang = m_s.language;
    mColumnas = core::Columnas(kNumColumnas);
    GridModel::Batch batch(grid);
    grid.setCols(kNumColumnas);
    core::ColumnasMB_Crea(grid, mColumnas, lang, 0, kColAddMB, kColES, kColAD, kColActiva);
    mColumnas[kColAddMB].Ayuda += QStringLiteral(". (1..%1)").arg(kMaxAddress);
    mColumnas[kColES].ConLista = core::kBloqueada;
    mColumnas[kColAD].ConLista = core::kBloqueada;
    for (int c = kColTipo; c <= kColDescripcion; ++c)
        core::AplicaColumna(grid, mColumnas[static_cast<std::size_t>(c)], c, kColumnasPropias[c - kColTipo], lang);
    for (int c = kColArea; c <= kColElemento; ++c)
        mColumnas[static_cast<std::size_t>(c)].Ayuda = grid.text(0, c) + QString::fromLatin1(kRangos[c - kColArea]);

    grid.setRows(GridModel::FixedRows);
    grid.setRows(GridModel::FixedRows + kFixedTypes);
    for (int tipo = 2; tipo <= 4; ++tipo) {
        const int r = filaFija(tipo);
        const QString texto = tipoTexto(tipo);
        grid.setText(r, kColNo, QString::number(r));
        grid.setText(r, kColTipo, texto);
        for (int c = kColArea; c <= kColElemento; ++c)
            grid.setText(r, c, QStringLiteral("-"));
        grid.setText(r, kColDescripcion, texto.mid(2));
        grid.setText(r, kColES, es(0));
        grid.setText(r, kColAD, QStringLiteral("0-Ana"));
        grid.setText(r, kColActiva, siNo(1));
    }
}

void AlgorexPoints::filaNueva(GridModel& grid, int fila) const
{
    grid.setText(fila, kColTipo, tipoTexto(1));
    grid.setText(fila, kColES, es(0));
    grid.setText(fila, kColAD, QStringLiteral("0-Ana"));
    grid.setText(fila, kColActiva, siNo(1));
}

void AlgorexPoints::CargaDat(GridModel& grid)
{
    core::DataRows datos;
    core::LoadReport report;
    if (!core::Datos_Lee(m_s, kAlgorexPrn, kVersion, datos, &report))
        return;
    const auto celda = [&datos](int linea, int col) -> const QString& { return core::dataCell(datos, linea, col); };
    const core::DatosTabla dato = core::dataTable(datos);
    GridModel::Batch batch(grid);
    const int n = static_cast<int>(datos.size());
    if (grid.Rows() < n + 1)
        grid.setRows(n + 1);
    int siguiente = GridModel::FixedRows + kFixedTypes;
    for (int a = 0; a < n; ++a) {
        const std::int64_t tipo = numero(celda(a, kColTipo));
        bool completa = true;
        const int fija = tipo >= 2 && tipo <= 4 ? filaFija(static_cast<int>(tipo)) : 0;
        if (fija > 0) {
            grid.setText(fija, kColDescripcion, celda(a, kColDescripcion));
            completa = core::FilaMB_Muestra(grid, dato, mColumnas, fija, a, 0, kColAddMB, 0, 0, kColActiva);
        } else {
            const int r = siguiente++;
            if (r >= grid.Rows())
                grid.setRows(r + 1);
            grid.setText(r, kColNo, QString::number(a + 1));
            for (int c = kColArea; c <= kColDescripcion; ++c)
                grid.setText(r, c, celda(a, c));
            completa = core::FilaMB_Muestra(grid, dato, mColumnas, r, a, 0, kColAddMB, kColES, kColAD, kColActiva);
            if (tipo >= 0 && tipo < kNumTipos)
                grid.setText(r, kColTipo, tipoTexto(static_cast<int>(tipo)));
            else
                completa = false;
        }
        if (!completa)
            report.add(core::lineaDeDatos(a), datos[a].join(u'\t'));
    }
    report.show(m_s);
}

bool AlgorexPoints::GrabaDat(const GridModel& grid) const
{
    return core::Datos_Graba(m_s, kAlgorexPrn, kVersion, core::filasDeGrid(grid), true);
}

std::optional<GridFault> AlgorexPoints::ValidaDatos(const GridModel& grid) const
{
    const auto T = [this](const char* key) { return m_s.Traduce(QString::fromLatin1(key)); };
    struct Rango {
        int col;
        std::int64_t lo;
        std::int64_t hi;
    };
    static constexpr Rango kRangos[] = {
        {kColArea, 1, 99}, {kColSection, 0, 999}, {kColZona, 0, 999}, {kColElemento, 0, 99}};
    QSet<QString> combinaciones;
    QSet<std::int64_t> direcciones;
    for (int r = GridModel::FixedRows; r < grid.Rows(); ++r) {
        if (core::leadingNumber(grid.text(r, kColActiva)) <= 0)
            continue;
        const auto fallo = [r](QString mensaje, int col) {
            return std::optional<GridFault>(GridFault{std::move(mensaje), r, col});
        };
        if (numero(grid.text(r, kColTipo)) == 1) {
            for (int c = kColTipo; c <= kColActiva; ++c) {
                if (c != kColDescripcion && core::trimBlanks(grid.text(r, c)).isEmpty())
                    return fallo(T("CeldaVacia"), c);
            }
            QString combinacion;
            for (const Rango& rango : kRangos) {
                const std::int64_t v = numero(grid.text(r, rango.col));
                if (v < rango.lo || v > rango.hi)
                    return fallo(grid.text(0, rango.col) + QStringLiteral(":") + QString::number(v)
                                     + QStringLiteral(" ") + T("A82"),
                                 rango.col);
                if (!combinacion.isEmpty())
                    combinacion += QLatin1Char('-');
                combinacion += QString::number(v);
            }
            if (combinaciones.contains(combinacion))
                return fallo(T("Combinacion") + grid.text(0, kColArea) + QLatin1Char('-') + grid.text(0, kColSection)
                                 + QLatin1Char('-') + grid.text(0, kColZona) + QLatin1Char('-')
                                 + grid.text(0, kColElemento) + T("repetida"),
                             kColElemento);
            combinaciones.insert(combinacion);
        }
        const std::int64_t a = numero(grid.text(r, kColAddMB));
        if (a < 1 || a > kMaxAddress)
            return fallo(T("DirecFueraDeLimites") + QString::number(a), kColAddMB);
        if (direcciones.contains(a))
            return fallo(T("Dir") + QStringLiteral(":") + QString::number(a) + T("repetida"), kColAddMB);
        direcciones.insert(a);
    }
    return std::nullopt;
}

void ConfigTablaIds(GridModel& grid, core::Columnas& columnas, core::Services& services)
{
    GridModel::Batch batch(grid);
    grid.setFixedCols(0);
    grid.setCols(kNumColumnasId);
    grid.setRows(GridModel::FixedRows);
    core::AplicaColumnas(grid, columnas, kColumnasIds, services.language);
}

} // namespace orv::gw::algorexprn
