/*
 * Defines the Esser point table. ConfigGrid fills mColumnas and the grid with ten columns and six
 * status rows. CargaDat and leftOutLines both place records through dataRowLoad, which needs
 * mColumnas and so needs ConfigGrid to have run first. GrabaDat writes every row back under the
 * same format number and version. UpdateRow derives the ES, AD and cleared cells from a row's
 * type, and ValidaDatos checks active rows with one shared set of keys.
 */
#include "gateways/esser/esserpoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "core/services.h"
#include "core/text.h"

#include <QSet>

namespace orv::gw::esser {

namespace {

using core::GridModel;
using core::LangKey;

// Version written by GrabaDat and given to the loader in dataRowLoad.
const QString kVersion = QStringLiteral("RUZ.1.0");

// The DZC column's list; EsserCaptions::of copies these texts, in this order, into its dzc array.
constexpr core::ListItemDef kDzcItems[] = {{"0-D", "K0"}, {"1-Z", "K1"}, {"2-C", "K2"}};

// Columns 1..5; the zone's and the detector's help get their ranges once translated.
constexpr core::ColumnDef kOwnColumns[] = {
    {LangKey("TipoDeDato"), 800, GridModel::LeftCenter, core::kLocked, core::kDataInteger, 0, LangKey("TipoDeDato"), {}},
    {LangKey("Zona/Control"),
     1100,
     GridModel::CenterCenter,
     core::kFreeEntry,
     core::kDataText,
     0,
     LangKey("NomLazo/Control"),
     {}},
    {LangKey("Detector"),
     1000,
     GridModel::CenterCenter,
     core::kFreeEntry,
     core::kDataInteger,
     0,
     LangKey("NDetectorDentroZona"),
     {}},
    {"DZC", 700, GridModel::CenterCenter, core::kLocked, core::kDataText, 0, LangKey("IdentPuntoEsser"), kDzcItems},
    {LangKey("Descripcion"), 4000, GridModel::LeftCenter, core::kFreeEntry, core::kDataText, 0, LangKey("NombrePunto"), {}},
};

// Leading number rounded half to even: "12.5" gives 12 and "13.5" gives 14.
std::int64_t whole(const QString& text)
{
    return core::roundHalfEven(core::leadingNumber(text));
}

// The status row type a type cell names (1..6), 0 for any other.
int statusType(const QString& typeCell)
{
    const double t = core::leadingNumber(typeCell);
    // A fractional value such as 2.5 fails the t == int(t) test and gives 0, as does 7. The cast
    // is only reached after the range check.
    return t >= 1 && t <= kEsserStatusRows && t == static_cast<int>(t) ? static_cast<int>(t) : 0;
}

} // namespace

QString esserStatusKey(int type)
{
    // Index t - 1 holds type t's key: type 1 is ErrorComunicacion and type 6 is PulsadorSilencio.
    // Any other type gives an empty QString.
    static const QString keys[kEsserStatusRows] = {
        QStringLiteral("ErrorComunicacion"), QStringLiteral("AveríaAlimentación"), QStringLiteral("AlarmGen"),
        QStringLiteral("KeyBoard"),          QStringLiteral("PulsadorRearme"),     QStringLiteral("PulsadorSilencio"),
    };
    return type >= 1 && type <= kEsserStatusRows ? keys[type - 1] : QString();
}

EsserCaptions EsserCaptions::of(const core::Language& language)
{
    EsserCaptions c;
    // type0 and ad stay untranslated; only siNo and es go through the language.
    c.type0 = QStringLiteral("0-Data");
    // The loop runs over the three dzc entries, matching the three entries of kDzcItems.
    for (std::size_t i = 0; i < c.dzc.size(); ++i)
        c.dzc[i] = QString::fromLatin1(kDzcItems[i].text.text);
    c.siNo = {language.Traduce(QStringLiteral("0-No")), language.Traduce(QStringLiteral("1-Si"))};
    c.es = {language.Traduce(QStringLiteral("0-Ent")), language.Traduce(QStringLiteral("1-Sal")),
            language.Traduce(QStringLiteral("2-E/S"))};
    c.ad = {QStringLiteral("0-Ana"), QStringLiteral("1-Dig")};
    return c;
}

// The captions are fixed here, in the language in use when the object is built.
EsserPoints::EsserPoints(core::Services& services) : m_s(services), m_captions(EsserCaptions::of(services.language)) { }

void EsserPoints::ConfigGrid(GridModel& grid)
{
    const core::Language& lang = m_s.language;
    mColumnas = core::Columnas(kEsserColumns);
    GridModel::Batch batch(grid);
    grid.setCols(kEsserColumns);
    // The shared builder makes the Modbus columns: address, ES, AD and active.
    core::ColumnasMB_Crea(grid, mColumnas, lang, 0, kEsserColAddMB, kEsserColES, kEsserColAD, kEsserColActive);
    // Gives, for example, "<help>. (1..3000)".
    mColumnas[kEsserColAddMB].Ayuda += QStringLiteral(". (1..%1)").arg(kEsserMaxAddress);
    // ES and AD are locked because UpdateRow writes them from the row's type.
    mColumnas[kEsserColES].ConLista = core::kLocked;
    mColumnas[kEsserColAD].ConLista = core::kLocked;
    for (int c = kEsserColType; c <= kEsserColDescription; ++c)
        core::applyColumn(grid, mColumnas[static_cast<std::size_t>(c)], c, kOwnColumns[c - kEsserColType], lang);
    mColumnas[kEsserColZone].Ayuda += QStringLiteral(" (0..9999).");
    mColumnas[kEsserColDetector].Ayuda += QStringLiteral(" (1..32).");

    // Shrinking to the fixed rows before growing makes rows 1..6 start blank rather than keep
    // earlier cells.
    grid.setRows(GridModel::FixedRows);
    grid.setRows(GridModel::FixedRows + kEsserStatusRows);
    // Row t is status type t. Types 1..4 are inputs (es[0]) and 5..6 are outputs (es[1]); every
    // status row is digital and inactive.
    for (int t = 1; t <= kEsserStatusRows; ++t) {
        const QString name = m_s.Traduce(esserStatusKey(t));
        grid.setText(t, kEsserColNo, QString::number(t));
        grid.setText(t, kEsserColType, QString::number(t) + QLatin1Char('-') + name);
        grid.setText(t, kEsserColDescription, name + QLatin1Char(' ') + m_s.Traduce(QStringLiteral("Central")));
        grid.setText(t, kEsserColES, m_captions.es[t <= 4 ? 0 : 1]);
        grid.setText(t, kEsserColAD, m_captions.ad[1]);
        grid.setText(t, kEsserColActive, m_captions.siNo[0]);
    }
}

void EsserPoints::CargaDat(GridModel& grid)
{
    core::loadDataRows(m_s, grid, dataRowLoad(grid));
}

void EsserPoints::leftOutLines(GridModel& grid, const core::DataRows& rows, core::LoadReport& report)
{
    core::placeDataRows(m_s, grid, dataRowLoad(grid), rows, report, false);
}

core::DataRowLoad EsserPoints::dataRowLoad(GridModel& grid)
{
    // Ties the data file's format number and version to this table's columns.
    core::DataRowLoad load{kEsser, kVersion, mColumnas};
    load.modbus = {.addMB = kEsserColAddMB, .es = kEsserColES, .ad = kEsserColAD, .active = kEsserColActive};
    load.numbering = {kEsserColNo, core::RowNumbers::FileLine, core::ReportMoment::AfterRows};
    // The status rows are the first rows of the table, in type order.
    load.fixedRow = [](const core::DataRows& rows, int a) { return statusType(core::dataCell(rows, a, kEsserColType)); };
    // Captures grid by reference, so the returned load must not outlive it. On a new row, columns
    // 1..4 come from the record. On an existing status row, only the description is taken, so
    // ConfigGrid's type text stays.
    load.ownCells = [&grid](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& line = rows[a];
        if (isNew) {
            for (int c = kEsserColType; c <= kEsserColDzc; ++c)
                grid.setText(r, c, core::dataCell(line, c));
        }
        grid.setText(r, kEsserColDescription, core::dataCell(line, kEsserColDescription));
        return true;
    };
    return load;
}

bool EsserPoints::GrabaDat(const GridModel& grid) const
{
    return core::Datos_Graba(m_s, kEsser, kVersion, core::gridRowsOf(grid), true);
}

void EsserPoints::UpdateRow(GridModel& grid, int fila) const
{
    // Row 0 is the title row; rows outside the table are ignored.
    if (fila <= 0 || fila >= grid.Rows())
        return;
    const double t = core::leadingNumber(grid.text(fila, kEsserColType));
    // A nonzero type marks a status row, so zone, detector and DZC are cleared and the row is
    // digital. Types 1..4 become inputs and 5..6 outputs; any other nonzero type leaves ES as it
    // was.
    if (t != 0) {
        for (const int c : {kEsserColZone, kEsserColDetector, kEsserColDzc})
            grid.setText(fila, c, QString());
        grid.setText(fila, kEsserColAD, m_captions.ad[1]);
        if (t == 1 || t == 2 || t == 3 || t == 4)
            grid.setText(fila, kEsserColES, m_captions.es[0]);
        else if (t == 5 || t == 6)
            grid.setText(fila, kEsserColES, m_captions.es[1]);
        return;
    }
    // A data row is analog and E/S. Its detector is cleared unless DZC starts with 0: "1-Z" clears
    // it and "0-D" keeps it.
    grid.setText(fila, kEsserColAD, m_captions.ad[0]);
    grid.setText(fila, kEsserColES, m_captions.es[2]);
    if (core::leadingNumber(grid.text(fila, kEsserColDzc)) != 0)
        grid.setText(fila, kEsserColDetector, QString());
}

std::optional<GridFault> EsserPoints::ValidaDatos(const GridModel& grid) const
{
    const auto T = [this](const char* key) { return m_s.Traduce(QString::fromLatin1(key)); };
    const auto n = [](std::int64_t v) { return QString::number(v); };
    // Zones and controls as "zone/dzc", detectors as "zone/detector/0", addresses as "K" + address.
    QSet<QString> views;
    for (int r = 1; r < grid.Rows(); ++r) {
        // Inactive rows (leading number 0 or less) are skipped whole, so they may lack cells or
        // repeat keys.
        if (core::leadingNumber(grid.text(r, kEsserColActive)) <= 0)
            continue;
        const auto fault = [r](QString messageText, int col) {
            return std::optional<GridFault>(GridFault{std::move(messageText), r, col});
        };
        // These three must hold non-blank text on every active row, status rows included.
        for (const int c : {kEsserColAddMB, kEsserColES, kEsserColAD}) {
            if (core::trimBlanks(grid.text(r, c)).isEmpty())
                return fault(T("CeldaVacia"), c);
        }
        // Only data rows (type 0) get the zone, detector and DZC checks; status rows go straight
        // to the address check.
        if (core::leadingNumber(grid.text(r, kEsserColType)) == 0) {
            const QString s = core::trimBlanks(grid.text(r, kEsserColDzc));
            // Only the first character counts: "1-Z" gives 1, "3-X" fails the 0..2 range, and "-1"
            // fails here.
            if (s.isEmpty() || s.front() < u'0' || s.front() > u'9')
                return fault(T("DMZDebeSerNumero"), kEsserColDzc);
            const int dzc = s.front().unicode() - u'0';
            if (dzc > 2)
                return fault(T("DZCDebeSerNumeroEntre") + QStringLiteral(" 0..2"), kEsserColDzc);

            const QString zoneNo = grid.text(r, kEsserColZone);
            if (!core::wholeTextNumber(zoneNo))
                return fault(T("LaZonaDebeSerNumero"), kEsserColZone);
            const std::int64_t z = whole(core::trimBlanks(zoneNo));
            if (z < 0 || z > 9999)
                return fault(T("LaZonaDebeSerNumeroEntre") + QStringLiteral(" 0..9999"), kEsserColZone);

            const QString detector = grid.text(r, kEsserColDetector);
            // d is read before dzc is known, but only detectors use it.
            const std::int64_t d = whole(core::trimBlanks(detector));
            if (dzc == 0) {
                if (!core::wholeTextNumber(detector))
                    return fault(T("ElDetectorDebeSerNumero"), kEsserColDetector);
                if (d < 1 || d > 32)
                    return fault(T("ElPuntoDebeSerNumeroEntre") + QStringLiteral(" 1..32"), kEsserColDetector);
                // Zone 5, detector 3 gives "5/3/0". The third part keeps it distinct from the zone
                // key "5/1" and the control key "5/2".
                const QString keyValue = n(z) + u'/' + n(d) + QStringLiteral("/0");
                if (views.contains(keyValue))
                    return fault(T("DetectorRepetido_Zona") + n(z) + QStringLiteral(", ") + T("Detector") + u':' + n(d)
                                     + QStringLiteral(", DZC:0"),
                                 kEsserColDetector);
                views.insert(keyValue);
            } else {
                // Zone 12 as a zone is "12/1" and as a control "12/2", so a zone and a control may
                // share a number.
                const QString keyValue = n(z) + u'/' + n(dzc);
                if (views.contains(keyValue))
                    return fault(T("ZonaRepetida") + n(z) + QStringLiteral(", DZC:") + n(dzc), kEsserColZone);
                views.insert(keyValue);
            }
        }
        // Addresses must be unique across every active row, status and data rows alike; the "K"
        // prefix keeps these keys apart from the zone and detector keys.
        const std::int64_t a = whole(grid.text(r, kEsserColAddMB));
        if (a < 1 || a > kEsserMaxAddress)
            return fault(T("DirecFueraDeLimites") + n(a), kEsserColAddMB);
        const QString keyValue = u'K' + n(a);
        if (views.contains(keyValue))
            return fault(T("Dir") + u':' + n(a) + T("repetida"), kEsserColAddMB);
        views.insert(keyValue);
    }
    // Every active row passed.
    return std::nullopt;
}

} // namespace orv::gw::esser
