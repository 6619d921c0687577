#include "gateways/edp/edppoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/loadreport.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/edp/edpsettings.h"
#include "gateways/edp/edpvocabulary.h"

#include <QSet>

namespace orv::gw::edp {

namespace {

using core::GridModel;
using core::LangKey;

constexpr core::ListItemDef kEdpTypeItems[] = {
    {"1-P", "K1"}, {"2-L", "K2"}, {"3-C", "K3"}, {"4-Z", "K4"}, {"5-D", "K5"},
};

// Columns 1..7; the detector's help gets its range once translated.
constexpr core::ColumnDef kColumnasPropias[] = {
    {LangKey("TipoDeDato"), 1300, GridModel::LeftCenter, core::kBloqueada, core::kDataInteger, 0, LangKey("TipoDeDato"),
     {}},
    {"Panel", 800, GridModel::CenterCenter, core::kEntradaLibre, core::kDataText, 0,
     "Panel number (1..32). Panel 0 is allowed for signals \"6-Buzzer Silence\" and \"8-Sound Silence\", command will "
     "be sent to broadcast.",
     {}},
    {"Zona/Ctrl/Loop", 1200, GridModel::CenterCenter, core::kEntradaLibre, core::kDataText, 0,
     "Zone, Control group (1..9999) or Loop number (111..3258).", {}},
    {LangKey("Detector"), 800, GridModel::CenterCenter, core::kEntradaLibre, core::kDataInteger, 0,
     LangKey("NDetectorDentroZona"), {}},
    {"EDP type", 800, GridModel::CenterCenter, core::kBloqueada, core::kDataText, 0,
     "Point identifier (1-Panel, 2-Loop, 3-Control group, 4-Zone, 5-Detector)", kEdpTypeItems},
    {"Panel Signal", 1635, GridModel::LeftCenter, core::kBloqueada, core::kDataText, 0,
     "Panel signal identifier (0-Power Supply Fault...9-Panel Reset). Just for EDP_type = \"1-P\".", {}},
    {LangKey("Descripcion"), 4000, GridModel::LeftCenter, core::kEntradaLibre, core::kDataText, 0,
     LangKey("NombrePunto"), {}},
};

constexpr int kMaxPanels = 32;
constexpr int kMaxAddress = 30000;

std::int64_t whole(double v)
{
    return core::roundHalfEven(v);
}

quint64 pair(std::int64_t a, std::int64_t b)
{
    return (static_cast<quint64>(a) << 32) ^ static_cast<quint64>(static_cast<quint32>(b));
}

} // namespace

EdpCaptions EdpCaptions::of(const core::Language& language)
{
    EdpCaptions c;
    c.type0 = QStringLiteral("0") + QString::fromLatin1(kDataSuffix);
    for (std::size_t i = 0; i < kEdpTypes.size(); ++i)
        c.dzc[i] = QString::fromLatin1(kEdpTypes[i]);
    for (std::size_t i = 0; i < kPanelSignals.size(); ++i)
        c.psig[i] = QString::fromLatin1(kPanelSignals[i].text);
    c.siNo = {language.Traduce(QStringLiteral("0-No")), language.Traduce(QStringLiteral("1-Si"))};
    c.es = {language.Traduce(QStringLiteral("0-Ent")), language.Traduce(QStringLiteral("1-Sal")),
            language.Traduce(QStringLiteral("2-E/S"))};
    return c;
}

void reglaFila(EdpRow& row, const EdpCaptions& c)
{
    if (core::leadingNumber(row[kColTipo]) != 0) {
        for (const int col : {kColPanel, kColSignal, kColZona, kColDetector, kColEdpType})
            row[static_cast<std::size_t>(col)].clear();
        row[kColES] = c.es[0];
        return;
    }
    const double k = core::leadingNumber(row[kColEdpType]);
    if (k != 5)
        row[kColDetector].clear();
    if (k == 1) {
        const double s = core::leadingNumber(row[kColSignal]);
        row[kColES] = s < 6 ? c.es[0] : s < 8 ? c.es[1] : c.es[2];
        row[kColZona].clear();
    } else {
        row[kColES] = c.es[2];
        row[kColSignal].clear();
    }
}

std::optional<double> numeroEntero(const QString& text)
{
    return core::wholeTextNumber(text);
}

EdpPoints::EdpPoints(core::Services& services) : m_s(services), m_captions(EdpCaptions::of(services.language)) {}

void EdpPoints::ConfigGrid(GridModel& grid)
{
    const core::Language& lang = m_s.language;
    mFilasEstado.clear();
    mColumnas = core::Columnas(kNumColumnas);
    GridModel::Batch batch(grid);
    grid.setCols(kNumColumnas);
    core::ColumnasMB_Crea(grid, mColumnas, lang, 0, kColAddMB, kColES, 0, kColActiva);
    mColumnas[kColAddMB].Ayuda += QStringLiteral(". (1..%1)").arg(kMaxAddress);
    mColumnas[kColES].ConLista = core::kBloqueada;
    for (int c = kColTipo; c <= kColDescripcion; ++c)
        core::AplicaColumna(grid, mColumnas[static_cast<std::size_t>(c)], c, kColumnasPropias[c - kColTipo], lang);
    mColumnas[kColDetector].Ayuda += QStringLiteral(" (1..32).");
    grid.setColWidth(kColNo, 520);

    grid.setRows(GridModel::FixedRows);
    grid.setRows(GridModel::FixedRows + 2);
    for (int n = 1; n <= 2; ++n) {
        const QString v = m_s.Traduce(n == 1 ? QStringLiteral("ErrorComunicacion") : QStringLiteral("AlarmGen"));
        mFilasEstado.insert(n, n);
        grid.setText(n, kColNo, QString::number(n));
        grid.setText(n, kColTipo, QString::number(n) + QLatin1Char('-') + v);
        grid.setText(n, kColDescripcion, v + QLatin1Char(' ') + m_s.Traduce(QStringLiteral("Central")));
        grid.setText(n, kColAddMB, QString());
        grid.setText(n, kColES, m_captions.es[0]);
        grid.setText(n, kColActiva, m_captions.siNo[0]);
    }
}

void EdpPoints::CargaDat(GridModel& grid)
{
    core::DataRows datos;
    core::LoadReport report;
    if (!core::Datos_Lee(m_s, kEdp, QStringLiteral("RUZ.1.0"), datos, &report) || datos.isEmpty())
        return;
    if (datos.front().size() == 9) {
        CargaDatAntiguo(grid, datos, report);
        return;
    }
    core::DataRowLoad load{kEdp, QStringLiteral("RUZ.1.0"), mColumnas};
    load.modbus = {.addMB = kColAddMB, .es = kColES, .activa = kColActiva};
    load.numbering = {kColNo, core::RowNumbers::FileLine, core::ReportMoment::AfterRows};
    load.fixedRow = [this](const core::DataRows& rows, int a) {
        const double tipo = core::leadingNumber(core::dataCell(rows, a, kColTipo));
        return tipo == 1 || tipo == 2 ? filaEstado(static_cast<int>(tipo)) : 0;
    };
    load.ownCells = [&grid](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& line = rows[a];
        if (isNew) {
            for (int c = kColTipo; c <= kColSignal; ++c)
                grid.setText(r, c, core::dataCell(line, c));
        }
        grid.setText(r, kColDescripcion, core::dataCell(line, kColDescripcion));
        return true;
    };
    core::placeDataRows(m_s, grid, load, datos, report);
}

void EdpPoints::CargaDatAntiguo(GridModel& grid, const core::DataRows& datos, core::LoadReport& report)
{
    // The older layout: one panel, the kind as a number; its status rows are dropped.
    GridModel::Batch batch(grid);
    for (int a = 0; a < static_cast<int>(datos.size()); ++a) {
        const QStringList& line = datos[a];
        if (core::leadingNumber(core::dataCell(line, 1)) != 0)
            continue;
        const int r = grid.Rows();
        grid.insertRows(r, 1);
        const double kind = core::leadingNumber(core::dataCell(line, 4));
        grid.setText(r, kColNo, QString::number(a + 1));
        grid.setText(r, kColTipo, core::dataCell(line, 1));
        grid.setText(r, kColPanel, QStringLiteral("1"));
        grid.setText(r, kColZona, core::dataCell(line, 2));
        grid.setText(r, kColDetector, core::dataCell(line, 3));
        grid.setText(r, kColEdpType, kind == 0 ? m_captions.dzc[4] : kind == 1 ? m_captions.dzc[3]
                                         : kind == 2                    ? m_captions.dzc[2]
                                                                        : QString());
        grid.setText(r, kColDescripcion, core::dataCell(line, 5));
        grid.setText(r, kColAddMB, core::dataCell(line, 6));
        grid.setText(r, kColES, core::dataCell(line, 7));
        grid.setText(r, kColActiva, core::dataCell(line, 9));
    }
    report.show(m_s);
}

bool EdpPoints::GrabaDat(const GridModel& grid) const
{
    return core::Datos_Graba(m_s, kEdp, QStringLiteral("RUZ.1.0"), core::filasDeGrid(grid), true);
}

void EdpPoints::UpdateRow(GridModel& grid, int fila) const
{
    if (fila <= 0 || fila >= grid.Rows())
        return;
    EdpRow row;
    for (int c = 0; c < kNumColumnas; ++c)
        row[static_cast<std::size_t>(c)] = grid.text(fila, c);
    reglaFila(row, m_captions);
    for (int c = 0; c < kNumColumnas; ++c) {
        if (grid.text(fila, c) != row[static_cast<std::size_t>(c)])
            grid.setText(fila, c, row[static_cast<std::size_t>(c)]);
    }
}

std::optional<GridFault> EdpPoints::ValidaDatos(GridModel& grid, int maxPuntos) const
{
    const auto T = [this](const char* key) { return m_s.Traduce(QString::fromLatin1(key)); };
    const auto n = [](std::int64_t v) { return QString::number(v); };
    QSet<std::int64_t> direcciones;
    QSet<quint64> senales;
    QSet<quint64> zonas;
    QSet<quint64> detectores;
    QSet<std::int64_t> paneles;
    int puntos = 0;
    GridModel::Batch batch(grid);
    for (int r = 1; r < grid.Rows(); ++r) {
        if (core::leadingNumber(grid.text(r, kColActiva)) <= 0)
            continue;
        UpdateRow(grid, r);
        const auto fallo = [r](QString mensaje, int col) {
            return std::optional<GridFault>(GridFault{std::move(mensaje), r, col});
        };
        const auto vacia = [&](int col) { return core::trimBlanks(grid.text(r, col)).isEmpty(); };
        if (vacia(kColAddMB))
            return fallo(T("CeldaVacia"), kColAddMB);
        if (vacia(kColES))
            return fallo(T("CeldaVacia"), kColES);
        if (core::leadingNumber(grid.text(r, kColTipo)) == 0) {
            const QString& tipo = grid.text(r, kColEdpType);
            if (tipo.isEmpty() || tipo.front() < u'0' || tipo.front() > u'9')
                return fallo(QStringLiteral("The EDP Type must be a number."), kColEdpType);
            const int k = tipo.front().unicode() - u'0';
            if (k < 1 || k > 5)
                return fallo(QStringLiteral("The EDP Type must be a number between 1..5"), kColEdpType);
            std::int64_t s = 0;
            if (k == 1) {
                if (vacia(kColSignal))
                    return fallo(QStringLiteral("A Panel Signal must be specified"), kColSignal);
                s = whole(core::leadingNumber(grid.text(r, kColSignal)));
                if (s < 0 || s > 9)
                    return fallo(QStringLiteral("Panel Signal out of range  0..9"), kColSignal);
            }
            const std::optional<double> panel = numeroEntero(grid.text(r, kColPanel));
            if (!panel)
                return fallo(QStringLiteral("Panel must be a number"), kColPanel);
            const std::int64_t p = whole(*panel);
            const std::int64_t minPanel = s == 6 || s == 8 ? 0 : 1;
            if (p < minPanel || p > kMaxPanels)
                return fallo(QStringLiteral("The Panel must be a number between")
                                 + (minPanel == 0 ? QStringLiteral(" 0..32") : QStringLiteral(" 1..32")),
                             kColPanel);
            std::int64_t z = 0;
            if (k >= 2) {
                const std::optional<double> zona = numeroEntero(grid.text(r, kColZona));
                if (!zona)
                    return fallo(T("LaZonaDebeSerNumero"), kColZona);
                z = whole(*zona);
                if (k == 2 && (z < 111 || z > 3258))
                    return fallo(QStringLiteral("The Loop must be a number between 111..3258"), kColZona);
                if (k >= 3 && (z < 1 || z > 9999))
                    return fallo(T("LaZonaDebeSerNumeroEntre") + QStringLiteral(" 1..9999"), kColZona);
            }
            std::int64_t d = 0;
            if (k == 5) {
                const std::optional<double> detector = numeroEntero(grid.text(r, kColDetector));
                if (!detector)
                    return fallo(T("ElDetectorDebeSerNumero"), kColDetector);
                d = whole(*detector);
                if (d < 1 || d > 32)
                    return fallo(T("ElPuntoDebeSerNumeroEntre") + QStringLiteral(" 1..32"), kColDetector);
            }
            if (k == 1) {
                if (senales.contains(pair(p, s)))
                    return fallo(QStringLiteral("Panel Signal duplicated. Panel:") + n(p) + QStringLiteral(" Signal: ") + n(s),
                                 kColPanel);
                senales.insert(pair(p, s));
            } else if (k == 5) {
                if (detectores.contains(pair(z, d)))
                    return fallo(T("DetectorRepetido_Zona") + n(z) + QStringLiteral(", ") + T("Detector") + QStringLiteral(":")
                                     + n(d),
                                 kColDetector);
                detectores.insert(pair(z, d));
            } else {
                if (zonas.contains(pair(k, z)))
                    return fallo(T("ZonaRepetida") + n(z), kColZona);
                zonas.insert(pair(k, z));
            }
            paneles.insert(p);
            if (paneles.size() > kMaxPanels)
                return fallo(QStringLiteral("Number of Panels exceeded. Current: ") + n(paneles.size())
                                 + QStringLiteral(" Max.: 32"),
                             kColPanel);
        }
        const std::int64_t a = whole(core::leadingNumber(grid.text(r, kColAddMB)));
        if (a < 1 || a > kMaxAddress)
            return fallo(T("DirecFueraDeLimites") + n(a), kColAddMB);
        if (direcciones.contains(a))
            return fallo(T("Dir") + QStringLiteral(":") + n(a) + T("repetida"), kColAddMB);
        direcciones.insert(a);
        if (++puntos > maxPuntos)
            return fallo(T("A46") + QStringLiteral(" ") + n(puntos) + QStringLiteral("  Max.: ") + n(maxPuntos), kColAddMB);
    }
    return std::nullopt;
}

} // namespace orv::gw::edp
