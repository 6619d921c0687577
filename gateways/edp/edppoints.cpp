/*
 * Builds and keeps the EDP point table. ConfigGrid lays out eleven columns and the two status
 * rows. CargaDat fills the table from the data file: the current layout goes through the shared
 * row loader and the older nine-cell layout is placed by hand. UpdateRow applies rowRule to one
 * row, and ValidaDatos cleans and checks every active row before GrabaDat saves. ConfigGrid must
 * run first, because the loaders and stateRow rely on the columns and the status-row map it sets
 * up.
 */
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

// The older layout's lines have nine cells.
bool olderLayout(const core::DataRows& rows)
{
    // Only the first line is looked at, and an empty set of rows counts as the current layout.
    return !rows.isEmpty() && rows.front().size() == 9;
}

constexpr core::ListItemDef kEdpTypeItems[] = {
    {"1-P", "K1"}, {"2-L", "K2"}, {"3-C", "K3"}, {"4-Z", "K4"}, {"5-D", "K5"},
};

// Columns 1..7; the detector's help gets its range once translated.
constexpr core::ColumnDef kOwnColumns[] = {
    {LangKey("TipoDeDato"), 1300, GridModel::LeftCenter, core::kLocked, core::kDataInteger, 0, LangKey("TipoDeDato"), {}},
    {"Panel",
     800,
     GridModel::CenterCenter,
     core::kFreeEntry,
     core::kDataText,
     0,
     "Panel number (1..32). Panel 0 is allowed for signals \"6-Buzzer Silence\" and \"8-Sound Silence\", command will "
     "be sent to broadcast.",
     {}},
    {"Zona/Ctrl/Loop",
     1200,
     GridModel::CenterCenter,
     core::kFreeEntry,
     core::kDataText,
     0,
     "Zone, Control group (1..9999) or Loop number (111..3258).",
     {}},
    {LangKey("Detector"),
     800,
     GridModel::CenterCenter,
     core::kFreeEntry,
     core::kDataInteger,
     0,
     LangKey("NDetectorDentroZona"),
     {}},
    {"EDP type", 800, GridModel::CenterCenter, core::kLocked, core::kDataText, 0,
     "Point identifier (1-Panel, 2-Loop, 3-Control group, 4-Zone, 5-Detector)", kEdpTypeItems},
    {"Panel Signal",
     1635,
     GridModel::LeftCenter,
     core::kLocked,
     core::kDataText,
     0,
     "Panel signal identifier (0-Power Supply Fault...9-Panel Reset). Just for EDP_type = \"1-P\".",
     {}},
    {LangKey("Descripcion"), 4000, GridModel::LeftCenter, core::kFreeEntry, core::kDataText, 0, LangKey("NombrePunto"), {}},
};

constexpr int kMaxPanels = 32;
constexpr int kMaxAddress = 30000;

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4, before the checks compare whole numbers.
std::int64_t whole(double v)
{
    return core::roundHalfEven(v);
}

// Packs two numbers into one set key, with a in the high 32 bits and b's low 32 bits below it; for
// example pair(3, 7) is 3·2^32 + 7.
quint64 pair(std::int64_t a, std::int64_t b)
{
    return (static_cast<quint64>(a) << 32) ^ static_cast<quint64>(static_cast<quint32>(b));
}

} // namespace

EdpCaptions EdpCaptions::of(const core::Language& language)
{
    EdpCaptions c;
    c.type0 = QStringLiteral("0") + QString::fromLatin1(kDataSuffix);
    // The EDP types and panel signals are taken as stored, without translation; only the yes/no
    // and E/S captions go through the language.
    for (std::size_t i = 0; i < kEdpTypes.size(); ++i)
        c.dzc[i] = QString::fromLatin1(kEdpTypes[i]);
    for (std::size_t i = 0; i < kPanelSignals.size(); ++i)
        c.psig[i] = QString::fromLatin1(kPanelSignals[i].text);
    c.siNo = {language.Traduce(QStringLiteral("0-No")), language.Traduce(QStringLiteral("1-Si"))};
    c.es = {language.Traduce(QStringLiteral("0-Ent")), language.Traduce(QStringLiteral("1-Sal")),
            language.Traduce(QStringLiteral("2-E/S"))};
    return c;
}

void rowRule(EdpRow& row, const EdpCaptions& c)
{
    // A nonzero leading number in the type cell marks a status row. It keeps only its description,
    // address and activity, and its E/S is always es[0].
    if (core::leadingNumber(row[kColType]) != 0) {
        for (const int col : {kColPanel, kColSignal, kColZone, kColDetector, kColEdpType})
            row[static_cast<std::size_t>(col)].clear();
        row[kColES] = c.es[0];
        return;
    }
    // The kind is the leading number of the EDP type cell; every kind other than 1 takes the
    // non-panel branch and gets es[2].
    const double k = core::leadingNumber(row[kColEdpType]);
    if (k != 5)
        row[kColDetector].clear();
    if (k == 1) {
        const double s = core::leadingNumber(row[kColSignal]);
        // Panel signals below 6 give es[0], 6 and 7 give es[1], and 8 and above give es[2]; for
        // example, a signal cell starting with 7 gives es[1].
        row[kColES] = s < 6 ? c.es[0] : s < 8 ? c.es[1] : c.es[2];
        row[kColZone].clear();
    } else {
        row[kColES] = c.es[2];
        row[kColSignal].clear();
    }
}

std::optional<double> integerNumber(const QString& text)
{
    return core::wholeTextNumber(text);
}

EdpPoints::EdpPoints(core::Services& services) : m_s(services), m_captions(EdpCaptions::of(services.language)) { }

void EdpPoints::ConfigGrid(GridModel& grid)
{
    const core::Language& lang = m_s.language;
    mFilasEstado.clear();
    // The descriptors are rebuilt from scratch on each call, so the help additions below are never
    // appended twice.
    mColumnas = core::Columnas(kColumnCount);
    GridModel::Batch batch(grid);
    grid.setCols(kColumnCount);
    // The shared Modbus columns (address, E/S, activity) are created first; their help lines are
    // then extended here.
    core::ColumnasMB_Crea(grid, mColumnas, lang, 0, kColAddMB, kColES, 0, kColActive);
    mColumnas[kColAddMB].Ayuda += QStringLiteral(". (1..%1)").arg(kMaxAddress);
    // E/S is locked because rowRule derives it from the rest of the row.
    mColumnas[kColES].ConLista = core::kLocked;
    // kOwnColumns starts at column 1, hence the kColType offset.
    for (int c = kColType; c <= kColDescription; ++c)
        core::applyColumn(grid, mColumnas[static_cast<std::size_t>(c)], c, kOwnColumns[c - kColType], lang);
    // This is appended after applyColumn so that the range follows the translated help text.
    mColumnas[kColDetector].Ayuda += QStringLiteral(" (1..32).");
    grid.setColWidth(kColNo, 520);

    // Shrinking to the fixed rows first discards any earlier rows, so the two status rows always
    // land on grid rows 1 and 2.
    grid.setRows(GridModel::FixedRows);
    grid.setRows(GridModel::FixedRows + 2);
    for (int n = 1; n <= 2; ++n) {
        const QString v = m_s.Traduce(n == 1 ? QStringLiteral("ErrorComunicacion") : QStringLiteral("AlarmGen"));
        // Status type n is kept at grid row n; the loader's fixedRow reaches it through stateRow.
        mFilasEstado.insert(n, n);
        grid.setText(n, kColNo, QString::number(n));
        grid.setText(n, kColType, QString::number(n) + QLatin1Char('-') + v);
        grid.setText(n, kColDescription, v + QLatin1Char(' ') + m_s.Traduce(QStringLiteral("Central")));
        // Status rows start without an address and inactive, so ValidaDatos skips them until they
        // are activated.
        grid.setText(n, kColAddMB, QString());
        grid.setText(n, kColES, m_captions.es[0]);
        grid.setText(n, kColActive, m_captions.siNo[0]);
    }
}

void EdpPoints::CargaDat(GridModel& grid)
{
    core::DataRows datos;
    core::LoadReport report;
    // A failed read or an empty file leaves the table with just the status rows.
    if (!core::Datos_Lee(m_s, kEdp, QStringLiteral("RUZ.1.0"), datos, &report) || datos.isEmpty())
        return;
    if (olderLayout(datos)) {
        CargaDatAntiguo(grid, datos, report);
        return;
    }
    core::placeDataRows(m_s, grid, dataRowLoad(grid), datos, report);
}

void EdpPoints::leftOutLines(GridModel& grid, const core::DataRows& rows, core::LoadReport& report)
{
    // The older layout leaves out only the lines the reader noted.
    if (!olderLayout(rows))
        core::placeDataRows(m_s, grid, dataRowLoad(grid), rows, report, false);
}

core::DataRowLoad EdpPoints::dataRowLoad(GridModel& grid)
{
    core::DataRowLoad load{kEdp, QStringLiteral("RUZ.1.0"), mColumnas};
    load.modbus = {.addMB = kColAddMB, .es = kColES, .active = kColActive};
    load.numbering = {kColNo, core::RowNumbers::FileLine, core::ReportMoment::AfterRows};
    // A line whose type is 1 or 2 is matched to that status row; every other line returns 0,
    // meaning no fixed row.
    load.fixedRow = [this](const core::DataRows& rows, int a) {
        const double type = core::leadingNumber(core::dataCell(rows, a, kColType));
        return type == 1 || type == 2 ? stateRow(static_cast<int>(type)) : 0;
    };
    // The lambda keeps a reference to grid, so the returned load must not be used once that grid
    // is gone.
    load.ownCells = [&grid](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& line = rows[a];
        // Only a new row takes the type, panel, zone, detector, EDP type and signal cells; an
        // existing row such as a status row takes just the description.
        if (isNew) {
            for (int c = kColType; c <= kColSignal; ++c)
                grid.setText(r, c, core::dataCell(line, c));
        }
        grid.setText(r, kColDescription, core::dataCell(line, kColDescription));
        return true;
    };
    return load;
}

void EdpPoints::CargaDatAntiguo(GridModel& grid, const core::DataRows& dataRows, core::LoadReport& report)
{
    // The older layout: one panel, the kind as a number; its status rows are dropped.
    GridModel::Batch batch(grid);
    for (int a = 0; a < static_cast<int>(dataRows.size()); ++a) {
        const QStringList& line = dataRows[a];
        // Lines the reader noted as damaged are skipped, and so are status lines (nonzero type).
        if (report.contains(core::dataLineNumber(a)) || core::leadingNumber(core::dataCell(line, 1)) != 0)
            continue;
        const int r = grid.Rows();
        grid.insertRows(r, 1);
        const double kind = core::leadingNumber(core::dataCell(line, 4));
        // Numbered by its line among the file's rows, as the newer layout's new rows are.
        grid.setText(r, kColNo, QString::number(a + 1));
        grid.setText(r, kColType, core::dataCell(line, 1));
        // Every row of the older layout is put on panel 1.
        grid.setText(r, kColPanel, QStringLiteral("1"));
        grid.setText(r, kColZone, core::dataCell(line, 2));
        grid.setText(r, kColDetector, core::dataCell(line, 3));
        // The older kind numbers map as follows: 0 becomes a detector (dzc[4]), 1 a zone (dzc[3])
        // and 2 a control group (dzc[2]); any other kind leaves the EDP type empty.
        grid.setText(r, kColEdpType,
                     kind == 0   ? m_captions.dzc[4]
                     : kind == 1 ? m_captions.dzc[3]
                     : kind == 2 ? m_captions.dzc[2]
                                 : QString());
        grid.setText(r, kColDescription, core::dataCell(line, 5));
        // Older cells 6, 7 and 9 hold the address, E/S and activity; cell 8 is not read.
        grid.setText(r, kColAddMB, core::dataCell(line, 6));
        grid.setText(r, kColES, core::dataCell(line, 7));
        grid.setText(r, kColActive, core::dataCell(line, 9));
    }
    // The report is shown once, after all rows have been placed.
    report.show(m_s);
}

bool EdpPoints::GrabaDat(const GridModel& grid) const
{
    return core::Datos_Graba(m_s, kEdp, QStringLiteral("RUZ.1.0"), core::gridRowsOf(grid), true);
}

void EdpPoints::UpdateRow(GridModel& grid, int fila) const
{
    // Row 0 is the title row, and any row past the end is ignored.
    if (fila <= 0 || fila >= grid.Rows())
        return;
    EdpRow row;
    for (int c = 0; c < kColumnCount; ++c)
        row[static_cast<std::size_t>(c)] = grid.text(fila, c);
    rowRule(row, m_captions);
    // Only the cells that rowRule changed are written back.
    for (int c = 0; c < kColumnCount; ++c) {
        if (grid.text(fila, c) != row[static_cast<std::size_t>(c)])
            grid.setText(fila, c, row[static_cast<std::size_t>(c)]);
    }
}

std::optional<GridFault> EdpPoints::ValidaDatos(GridModel& grid, int maxPoints) const
{
    const auto T = [this](const char* key) { return m_s.Traduce(QString::fromLatin1(key)); };
    const auto n = [](std::int64_t v) { return QString::number(v); };
    QSet<std::int64_t> addresses;
    QSet<quint64> signalList;
    QSet<quint64> zonas;
    QSet<quint64> detectores;
    QSet<std::int64_t> panels;
    int pointCount = 0;
    GridModel::Batch batch(grid);
    // Status rows are checked too, but only for their address and for the point count.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (core::leadingNumber(grid.text(r, kColActive)) <= 0)
            continue;
        // The row rule runs first, so the checks see a row already emptied of cells its kind does
        // not use; the grid stays changed even if a fault follows.
        UpdateRow(grid, r);
        const auto fault = [r](QString messageText, int col) {
            return std::optional<GridFault>(GridFault{std::move(messageText), r, col});
        };
        const auto emptyCell = [&](int col) { return core::trimBlanks(grid.text(r, col)).isEmpty(); };
        if (emptyCell(kColAddMB))
            return fault(T("CeldaVacia"), kColAddMB);
        if (emptyCell(kColES))
            return fault(T("CeldaVacia"), kColES);
        if (core::leadingNumber(grid.text(r, kColType)) == 0) {
            const QString& type = grid.text(r, kColEdpType);
            // Only the first character counts, so "3-C" and "3x" are both kind 3.
            if (type.isEmpty() || type.front() < u'0' || type.front() > u'9')
                return fault(QStringLiteral("The EDP Type must be a number."), kColEdpType);
            const int k = type.front().unicode() - u'0';
            if (k < 1 || k > 5)
                return fault(QStringLiteral("The EDP Type must be a number between 1..5"), kColEdpType);
            std::int64_t s = 0;
            if (k == 1) {
                if (emptyCell(kColSignal))
                    return fault(QStringLiteral("A Panel Signal must be specified"), kColSignal);
                s = whole(core::leadingNumber(grid.text(r, kColSignal)));
                if (s < 0 || s > 9)
                    return fault(QStringLiteral("Panel Signal out of range  0..9"), kColSignal);
            }
            const std::optional<double> panel = integerNumber(grid.text(r, kColPanel));
            if (!panel)
                return fault(QStringLiteral("Panel must be a number"), kColPanel);
            const std::int64_t p = whole(*panel);
            // Signals 6 and 8 may use panel 0. Every other row needs panel 1..32, including
            // non-panel kinds, where s stays 0.
            const std::int64_t minPanel = s == 6 || s == 8 ? 0 : 1;
            if (p < minPanel || p > kMaxPanels)
                return fault(QStringLiteral("The Panel must be a number between")
                                 + (minPanel == 0 ? QStringLiteral(" 0..32") : QStringLiteral(" 1..32")),
                             kColPanel);
            std::int64_t z = 0;
            if (k >= 2) {
                const std::optional<double> zoneNo = integerNumber(grid.text(r, kColZone));
                if (!zoneNo)
                    return fault(T("LaZonaDebeSerNumero"), kColZone);
                z = whole(*zoneNo);
                if (k == 2 && (z < 111 || z > 3258))
                    return fault(QStringLiteral("The Loop must be a number between 111..3258"), kColZone);
                // Control groups, zones and detectors share the 1..9999 range.
                if (k >= 3 && (z < 1 || z > 9999))
                    return fault(T("LaZonaDebeSerNumeroEntre") + QStringLiteral(" 1..9999"), kColZone);
            }
            std::int64_t d = 0;
            if (k == 5) {
                const std::optional<double> detector = integerNumber(grid.text(r, kColDetector));
                if (!detector)
                    return fault(T("ElDetectorDebeSerNumero"), kColDetector);
                d = whole(*detector);
                if (d < 1 || d > 32)
                    return fault(T("ElPuntoDebeSerNumeroEntre") + QStringLiteral(" 1..32"), kColDetector);
            }
            // A panel signal is a duplicate by panel and signal, a detector by zone and detector
            // number, and a loop, control group or zone by kind and number. The panel is not part
            // of the detector and zone keys.
            if (k == 1) {
                if (signalList.contains(pair(p, s)))
                    return fault(QStringLiteral("Panel Signal duplicated. Panel:") + n(p) + QStringLiteral(" Signal: ") + n(s),
                                 kColPanel);
                signalList.insert(pair(p, s));
            } else if (k == 5) {
                if (detectores.contains(pair(z, d)))
                    return fault(T("DetectorRepetido_Zona") + n(z) + QStringLiteral(", ") + T("Detector") + QStringLiteral(":")
                                     + n(d),
                                 kColDetector);
                detectores.insert(pair(z, d));
            } else {
                if (zonas.contains(pair(k, z)))
                    return fault(T("ZonaRepetida") + n(z), kColZone);
                zonas.insert(pair(k, z));
            }
            // Distinct panels are counted across all kinds, panel 0 included; the 33rd distinct
            // value fails.
            panels.insert(p);
            if (panels.size() > kMaxPanels)
                return fault(QStringLiteral("Number of Panels exceeded. Current: ") + n(panels.size())
                                 + QStringLiteral(" Max.: 32"),
                             kColPanel);
        }
        // Every active row, status rows included, needs an address in 1..30000 that no earlier row
        // uses; 2.5 rounds to 2 before the test.
        const std::int64_t a = whole(core::leadingNumber(grid.text(r, kColAddMB)));
        if (a < 1 || a > kMaxAddress)
            return fault(T("DirecFueraDeLimites") + n(a), kColAddMB);
        if (addresses.contains(a))
            return fault(T("Dir") + QStringLiteral(":") + n(a) + T("repetida"), kColAddMB);
        addresses.insert(a);
        // Every active row counts as one point; the fault names the row that takes the count past
        // maxPoints.
        if (++pointCount > maxPoints)
            return fault(T("A46") + QStringLiteral(" ") + n(pointCount) + QStringLiteral("  Max.: ") + n(maxPoints), kColAddMB);
    }
    // Getting here means no fault was found and every active row has been through the row rule.
    return std::nullopt;
}

} // namespace orv::gw::edp
