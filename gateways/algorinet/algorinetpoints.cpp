#include "gateways/algorinet/algorinetpoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/algorinet/algorinetsettings.h"
#include "gateways/common/modbusside.h"

#include <QSet>

namespace orv::gw::algorinet {

namespace {

using core::GridModel;
using core::LangKey;

const QString kVersion = QString::fromLatin1(kAlgorinetDataVersion);

// Columns 1..5; the Zone/Dev and Elemento help lines get their ranges after their titles.
constexpr core::ColumnDef kColumnasPropias[] = {
    {LangKey("Tipo"), 2800, GridModel::LeftCenter, core::kBloqueada, core::kDataText, 0, "Type of address.", {}},
    {"Central", 700, -1, core::kEntradaLibre, core::kDataInteger, 0, "Nb of the central Panel. (0..127)", {}},
    {"Zone/Dev", 1000, GridModel::RightCenter, core::kEntradaLibre, core::kDataInteger, 0, {}, {}},
    {LangKey("Elemento"), 800, GridModel::RightCenter, core::kEntradaLibre, core::kDataInteger, 0, {}, {}},
    {LangKey("Descripcion"), 3000, GridModel::LeftCenter, core::kEntradaLibre, core::kDataText, 0,
     LangKey("NombrePunto"), {}},
};

// Only the Modbus value is typed; the rest of a row comes from the file and goes back to it.
constexpr core::ColumnDef kColumnasEventos[] = {
    {"ModBus value", 1200, GridModel::RightCenter, core::kEntradaLibre, core::kDataInteger, kLongitudTabla,
     "Value to show in register ModBus. (0..253, see comments below)", {}},
    {"Event", 700, GridModel::CenterCenter, core::kBloqueada, core::kDataInteger, kLongitudTabla,
     "Event value received from panel. (not editable)", {}},
    {"Description", 6000, GridModel::LeftCenter, core::kBloqueada, core::kDataText, kLongitudTabla,
     "Event/Status Description", {}},
    {"To applicate to", 1500, GridModel::LeftCenter, core::kBloqueada, core::kDataText, kLongitudTabla,
     "Where the event is applicable", {}},
};

constexpr core::ColumnDef kColumnasComandos[] = {
    {"ModBus value", 1200, GridModel::RightCenter, core::kEntradaLibre, core::kDataInteger, kLongitudTabla,
     "Value to write in register ModBus. (1.253). (254 for not use)", {}},
    {"Cmd", 700, GridModel::CenterCenter, core::kBloqueada, core::kDataInteger, kLongitudTabla,
     "Command value to send to panel.", {}},
    {"Description", 6000, GridModel::LeftCenter, core::kBloqueada, core::kDataText, kLongitudTabla,
     "Event/Status Description", {}},
    {"To applicate to", 1500, GridModel::LeftCenter, core::kBloqueada, core::kDataText, kLongitudTabla,
     "Where the event is applicable", {}},
};

QString caption(int tipo)
{
    return QString::fromLatin1(kTiposPunto[static_cast<std::size_t>(tipo)].caption);
}

// A number as the table shows it: "-" when below 1 (zone and element).
QString numeroOGuion(const QString& cell)
{
    const double v = core::leadingNumber(cell);
    return v < 1 ? QStringLiteral("-") : numberText(v);
}

} // namespace

int tipoDe(const QString& cell)
{
    return core::leadingInt(cell);
}

std::int64_t numeroDe(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

AlgorinetCaptions AlgorinetCaptions::of(const core::Language& language)
{
    AlgorinetCaptions c;
    c.es = {language.Traduce(QStringLiteral("0-Ent")), language.Traduce(QStringLiteral("1-Sal")),
            language.Traduce(QStringLiteral("2-E/S"))};
    c.ad = {QStringLiteral("0-Ana"), QStringLiteral("1-Dig")};
    c.siNo = {language.Traduce(QStringLiteral("0-No")), language.Traduce(QStringLiteral("1-Si"))};
    return c;
}

AlgorinetPoints::AlgorinetPoints(core::Services& services)
    : m_s(services), m_captions(AlgorinetCaptions::of(services.language))
{
}

void AlgorinetPoints::ConfigGrid(GridModel& grid)
{
    const core::Language& lang = m_s.language;
    mColumnas = core::Columnas(kNumColumnas);
    GridModel::Batch batch(grid);
    grid.setRows(GridModel::FixedRows);
    grid.setCols(kNumColumnas);
    core::ColumnasMB_Crea(grid, mColumnas, lang, 0, kColAddMB, kColES, kColAD, kColActiva);
    mColumnas[kColAddMB].Ayuda += QStringLiteral(". (1..%1)").arg(kMaxAddMB);
    mColumnas[kColES].ConLista = core::kBloqueada;
    mColumnas[kColAD].ConLista = core::kBloqueada;
    for (int c = kColTipo; c <= kColDescripcion; ++c)
        core::AplicaColumna(grid, mColumnas[static_cast<std::size_t>(c)], c, kColumnasPropias[c - kColTipo], lang);
    mColumnas[kColZona].Ayuda = grid.text(0, kColZona) + QStringLiteral(" (0..32000)");
    mColumnas[kColElemento].Ayuda = grid.text(0, kColElemento) + QStringLiteral(" (0..999)");

    grid.setRows(GridModel::FixedRows + kFilasFijas);
    for (int t = 1; t <= kFilasFijas; ++t) {
        const TipoPunto& tipo = kTiposPunto[static_cast<std::size_t>(t)];
        grid.setText(t, kColNo, QString::number(t));
        grid.setText(t, kColTipo, caption(t));
        for (const int c : {kColCentral, kColZona, kColElemento})
            grid.setText(t, c, QStringLiteral("-"));
        grid.setText(t, kColDescripcion, caption(t).mid(2));
        grid.setText(t, kColAddMB, QString::number(t));
        grid.setText(t, kColES, m_captions.es[static_cast<std::size_t>(tipo.es)]);
        grid.setText(t, kColAD, m_captions.ad[static_cast<std::size_t>(tipo.ad)]);
        grid.setText(t, kColActiva, m_captions.siNo[1]);
    }
}

void AlgorinetPoints::CargaDat(GridModel& grid) const
{
    core::DataRowLoad load{kAlgorinet, kVersion, mColumnas};
    load.modbus = {.addMB = kColAddMB, .es = kColES, .ad = kColAD, .activa = kColActiva};
    load.numbering = {kColNo, core::RowNumbers::GridRow, core::ReportMoment::AfterRows};
    load.fixedRow = [](const core::DataRows& rows, int a) {
        const int tipo = tipoDe(core::dataCell(rows, a, kColTipo));
        return tipo >= 1 && tipo <= kFilasFijas ? tipo : 0;
    };
    load.ownCells = [&grid](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& line = rows[a];
        // Every cell up to Activa must be there for the row to be shown whole.
        bool completa = line.size() >= kColActiva;
        if (!isNew)
            return completa;
        const int tipo = tipoDe(core::dataCell(line, kColTipo));
        if (tipo >= 0 && tipo <= kMaxTipo)
            grid.setText(r, kColTipo, caption(tipo));
        else
            completa = false;
        const QString& central = core::dataCell(line, kColCentral);
        grid.setText(r, kColCentral, central == QStringLiteral("-") ? central : numberText(core::leadingNumber(central)));
        grid.setText(r, kColZona, numeroOGuion(core::dataCell(line, kColZona)));
        grid.setText(r, kColElemento, numeroOGuion(core::dataCell(line, kColElemento)));
        grid.setText(r, kColDescripcion, core::dataCell(line, kColDescripcion));
        return completa;
    };
    core::loadDataRows(m_s, grid, load);
}

bool AlgorinetPoints::GrabaDat(const GridModel& grid) const
{
    return core::Datos_Graba(m_s, kAlgorinet, kVersion, core::filasDeGrid(grid), true);
}

void AlgorinetPoints::UpdateRow(GridModel& grid, int fila) const
{
    if (fila <= 0 || fila >= grid.Rows())
        return;
    const int t = tipoDe(grid.text(fila, kColTipo));
    // The fixed types and unknown ones are set as a panel signal.
    const bool elegible = t > kFilasFijas && t <= kMaxTipo;
    const TipoPunto& tipo = kTiposPunto[static_cast<std::size_t>(elegible ? t : 6)];
    GridModel::Batch batch(grid);
    grid.setText(fila, kColAD, m_captions.ad[static_cast<std::size_t>(tipo.ad)]);
    grid.setText(fila, kColES, m_captions.es[static_cast<std::size_t>(tipo.es)]);
    // Central is never touched, and a "-" left where the type now takes a number stays.
    if (tipo.aplica == Aplica::Central)
        grid.setText(fila, kColZona, QStringLiteral("-"));
    if (tipo.aplica != Aplica::Elemento)
        grid.setText(fila, kColElemento, QStringLiteral("-"));
}

std::optional<FalloAlgorinet> AlgorinetPoints::ValidaDatos(const GridModel& puntos, const GridModel& eventos,
                                                           const GridModel& comandos) const
{
    const QString a82 = m_s.Traduce(QStringLiteral("A82"));
    const auto fueraDeRango = [&a82](const GridModel& g, int col, std::int64_t v) {
        return g.text(0, col) + QLatin1Char(':') + QString::number(v) + QLatin1Char(' ') + a82;
    };
    QSet<QString> combinaciones;
    for (int r = 1; r < puntos.Rows(); ++r) {
        if (numeroDe(puntos.text(r, kColActiva)) <= 0)
            continue;
        const auto fallo = [r](QString mensaje, int col) {
            return std::optional<FalloAlgorinet>(FalloAlgorinet{{std::move(mensaje), r, col}, kTablaPuntos});
        };
        for (int c = kColTipo; c <= kColActiva; ++c) {
            if (c != kColDescripcion && core::trimBlanks(puntos.text(r, c)).isEmpty())
                return fallo(m_s.Traduce(QStringLiteral("CeldaVacia")), c);
        }
        struct Limite {
            int col;
            int max;
        };
        std::int64_t v[kNumColumnas] = {};
        for (const Limite l : {Limite{kColTipo, kMaxTipo}, Limite{kColCentral, kMaxCentral},
                               Limite{kColZona, kMaxZona}, Limite{kColElemento, kMaxElemento}}) {
            v[l.col] = numeroDe(puntos.text(r, l.col));
            if (v[l.col] < (l.col == kColTipo ? 1 : 0) || v[l.col] > l.max)
                return fallo(fueraDeRango(puntos, l.col, v[l.col]), l.col);
        }
        const std::int64_t addMB = numeroDe(puntos.text(r, kColAddMB));
        // Addresses 1..5 are the fixed rows': a point there would have no register in the file.
        const bool reservada = v[kColTipo] > kFilasFijas && addMB <= kFilasFijas;
        if (addMB < 1 || addMB > kMaxAddMB || reservada)
            return fallo(m_s.Traduce(QStringLiteral("DirecFueraDeLimites")) + QString::number(addMB), kColAddMB);
        if (addMB <= kFilasFijas)
            continue;
        const QString clave = v[kColTipo] <= 20
            ? QStringLiteral("%1-%2").arg(v[kColCentral]).arg(v[kColTipo])
            : QStringLiteral("%1-%2-%3-%4").arg(v[kColTipo]).arg(v[kColCentral]).arg(v[kColZona]).arg(v[kColElemento]);
        if (combinaciones.contains(clave)) {
            return fallo(m_s.Traduce(QStringLiteral("Combinacion")) + puntos.text(0, kColCentral) + QLatin1Char('-')
                             + puntos.text(0, kColZona) + QLatin1Char('-') + puntos.text(0, kColElemento)
                             + m_s.Traduce(QStringLiteral("repetida")),
                         kColAddMB);
        }
        combinaciones.insert(clave);
    }
    const auto valores = [&](const GridModel& g, Tabla tabla, int minimo) -> std::optional<FalloAlgorinet> {
        for (int r = 1; r < g.Rows(); ++r) {
            const std::int64_t v = numeroDe(g.text(r, kColValor));
            if (v < minimo || v > 255)
                return FalloAlgorinet{{fueraDeRango(g, kColValor, v), r, kColValor}, tabla};
        }
        return std::nullopt;
    };
    if (std::optional<FalloAlgorinet> f = valores(eventos, kTablaEventos, 0))
        return f;
    return valores(comandos, kTablaComandos, 1);
}

void configTabla(GridModel& grid, core::Columnas& columnas, Tabla tabla, const core::Language& language)
{
    GridModel::Batch batch(grid);
    grid.setRows(GridModel::FixedRows);
    grid.setCols(kNumColumnasTabla);
    grid.setFixedCols(0);
    columnas.clear();
    if (tabla == kTablaComandos)
        core::AplicaColumnas(grid, columnas, kColumnasComandos, language);
    else
        core::AplicaColumnas(grid, columnas, kColumnasEventos, language);
}

QString ficheroTabla(Tabla tabla)
{
    return QStringLiteral("Algorinet") + (tabla == kTablaComandos ? QStringLiteral(".cmd") : QStringLiteral(".sts"));
}

} // namespace orv::gw::algorinet
