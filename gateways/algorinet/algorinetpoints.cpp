/*
 * Builds and checks the Algorinet points grid and sets up its two side tables. ConfigGrid fills
 * the column descriptors in mColumnas and writes the five fixed rows. dataRowLoad reads those
 * descriptors and tells the shared loader where each file row goes, so CargaDat and leftOutLines
 * come after ConfigGrid. UpdateRow rewrites the cells that a row's type decides, and GrabaDat
 * writes every grid row under kVersion. ValidaDatos walks the points grid, then the event and
 * command grids, and stops at the first fault.
 */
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

// Loading and saving both use this text, so a saved file carries the version the loader looks for.
const QString kVersion = QString::fromLatin1(kAlgorinetDataVersion);

// Columns 1..5; the Zone/Dev and Elemento help lines get their ranges after their titles.
constexpr core::ColumnDef kOwnColumns[] = {
    {LangKey("Tipo"), 2800, GridModel::LeftCenter, core::kLocked, core::kDataText, 0, "Type of address.", {}},
    {"Central", 700, -1, core::kFreeEntry, core::kDataInteger, 0, "Nb of the central Panel. (0..127)", {}},
    {"Zone/Dev", 1000, GridModel::RightCenter, core::kFreeEntry, core::kDataInteger, 0, {}, {}},
    {LangKey("Elemento"), 800, GridModel::RightCenter, core::kFreeEntry, core::kDataInteger, 0, {}, {}},
    {LangKey("Descripcion"), 3000, GridModel::LeftCenter, core::kFreeEntry, core::kDataText, 0, LangKey("NombrePunto"), {}},
};

// Only the Modbus value is typed; the rest of a row comes from the file and goes back to it.
constexpr core::ColumnDef kEventColumns[] = {
    {"ModBus value",
     1200,
     GridModel::RightCenter,
     core::kFreeEntry,
     core::kDataInteger,
     kTableLength,
     "Value to show in register ModBus. (0..253, see comments below)",
     {}},
    {"Event",
     700,
     GridModel::CenterCenter,
     core::kLocked,
     core::kDataInteger,
     kTableLength,
     "Event value received from panel. (not editable)",
     {}},
    {"Description", 6000, GridModel::LeftCenter, core::kLocked, core::kDataText, kTableLength, "Event/Status Description", {}},
    {"To applicate to",
     1500,
     GridModel::LeftCenter,
     core::kLocked,
     core::kDataText,
     kTableLength,
     "Where the event is applicable",
     {}},
};

// Same shape as the event columns; ValidaDatos takes 1..255 here, where the event table takes
// 0..255.
constexpr core::ColumnDef kCommandColumns[] = {
    {"ModBus value",
     1200,
     GridModel::RightCenter,
     core::kFreeEntry,
     core::kDataInteger,
     kTableLength,
     "Value to write in register ModBus. (1.253). (254 for not use)",
     {}},
    {"Cmd", 700, GridModel::CenterCenter, core::kLocked, core::kDataInteger, kTableLength, "Command value to send to panel.", {}},
    {"Description", 6000, GridModel::LeftCenter, core::kLocked, core::kDataText, kTableLength, "Event/Status Description", {}},
    {"To applicate to",
     1500,
     GridModel::LeftCenter,
     core::kLocked,
     core::kDataText,
     kTableLength,
     "Where the event is applicable",
     {}},
};

// type must be 0..kMaxType. ConfigGrid passes 1..5, and ownCells passes a type it has already
// checked.
QString caption(int type)
{
    return QString::fromLatin1(kPointTypes[static_cast<std::size_t>(type)].caption);
}

// A number as the table shows it: "-" when below 1 (zone and element).
QString numberOrDash(const QString& cell)
{
    // "0", a negative number, or "-" (read as 0) shows as "-"; "3" shows as numberText of 3.
    const double v = core::leadingNumber(cell);
    return v < 1 ? QStringLiteral("-") : numberText(v);
}

} // namespace

// Reads only the leading integer, so "22-Element" gives 22.
int typeOf(const QString& cell)
{
    return core::leadingInt(cell);
}

// Rounds half to even: "2.5" gives 2 and "3.5" gives 4.
std::int64_t numberOf(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

// The E/S and Si/No texts go through the language; the A/D texts stay as written.
AlgorinetCaptions AlgorinetCaptions::of(const core::Language& language)
{
    AlgorinetCaptions c;
    c.es = {language.Traduce(QStringLiteral("0-Ent")), language.Traduce(QStringLiteral("1-Sal")),
            language.Traduce(QStringLiteral("2-E/S"))};
    c.ad = {QStringLiteral("0-Ana"), QStringLiteral("1-Dig")};
    c.siNo = {language.Traduce(QStringLiteral("0-No")), language.Traduce(QStringLiteral("1-Si"))};
    return c;
}

// The captions are fixed here, in the language in use at construction.
AlgorinetPoints::AlgorinetPoints(core::Services& services) : m_s(services), m_captions(AlgorinetCaptions::of(services.language))
{
}

void AlgorinetPoints::ConfigGrid(GridModel& grid)
{
    const core::Language& lang = m_s.language;
    mColumnas = core::Columnas(kColumnCount);
    GridModel::Batch batch(grid);
    grid.setRows(GridModel::FixedRows);
    grid.setCols(kColumnCount);
    // The shared Modbus helper sets up the number column and columns 6..9; only then is the
    // address range added to the help text it wrote.
    core::ColumnasMB_Crea(grid, mColumnas, lang, 0, kColAddMB, kColES, kColAD, kColActive);
    mColumnas[kColAddMB].Ayuda += QStringLiteral(". (1..%1)").arg(kMaxAddMB);
    // E/S and A/D are locked because UpdateRow derives them from the row's type.
    mColumnas[kColES].ConLista = core::kLocked;
    mColumnas[kColAD].ConLista = core::kLocked;
    // Column c takes kOwnColumns[c - 1], so Tipo (column 1) takes entry 0.
    for (int c = kColType; c <= kColDescription; ++c)
        core::applyColumn(grid, mColumnas[static_cast<std::size_t>(c)], c, kOwnColumns[c - kColType], lang);
    // Built from the titles applyColumn has just set, so each range follows the title as shown.
    mColumnas[kColZone].Ayuda = grid.text(0, kColZone) + QStringLiteral(" (0..32000)");
    mColumnas[kColElement].Ayuda = grid.text(0, kColElement) + QStringLiteral(" (0..999)");

    // The title row plus one row per fixed type 1..5.
    grid.setRows(GridModel::FixedRows + kFixedRows);
    // Row t gets type t at address t, active, with "-" in its address columns. Its description
    // drops the two-character "N-" prefix, so "1-Communication Error" becomes "Communication
    // Error".
    for (int t = 1; t <= kFixedRows; ++t) {
        const TipoPunto& type = kPointTypes[static_cast<std::size_t>(t)];
        grid.setText(t, kColNo, QString::number(t));
        grid.setText(t, kColType, caption(t));
        for (const int c : {kColCentral, kColZone, kColElement})
            grid.setText(t, c, QStringLiteral("-"));
        grid.setText(t, kColDescription, caption(t).mid(2));
        grid.setText(t, kColAddMB, QString::number(t));
        // Type 3, for instance, has es 2 and ad 0, and so shows "2-E/S" and "0-Ana".
        grid.setText(t, kColES, m_captions.es[static_cast<std::size_t>(type.es)]);
        grid.setText(t, kColAD, m_captions.ad[static_cast<std::size_t>(type.ad)]);
        grid.setText(t, kColActive, m_captions.siNo[1]);
    }
}

void AlgorinetPoints::CargaDat(GridModel& grid) const
{
    core::loadDataRows(m_s, grid, dataRowLoad(grid));
}

void AlgorinetPoints::leftOutLines(GridModel& grid, const core::DataRows& rows, core::LoadReport& report) const
{
    core::placeDataRows(m_s, grid, dataRowLoad(grid), rows, report, false);
}

core::DataRowLoad AlgorinetPoints::dataRowLoad(GridModel& grid) const
{
    core::DataRowLoad load{kAlgorinet, kVersion, mColumnas};
    load.modbus = {.addMB = kColAddMB, .es = kColES, .ad = kColAD, .active = kColActive};
    load.numbering = {kColNo, core::RowNumbers::GridRow, core::ReportMoment::AfterRows};
    // A file row whose type is 1..5 goes onto that fixed row, so a "3-..." line lands on row 3; 0
    // means it is not a fixed row.
    load.fixedRow = [](const core::DataRows& rows, int a) {
        const int type = typeOf(core::dataCell(rows, a, kColType));
        return type >= 1 && type <= kFixedRows ? type : 0;
    };
    // Rows that are not new keep the cells ConfigGrid wrote. A new row takes cells 1..5 from the
    // file line.
    load.ownCells = [&grid](const core::DataRows& rows, int a, int r, bool isNew) {
        if (!isNew)
            return true;
        const QStringList& line = rows[a];
        const int type = typeOf(core::dataCell(line, kColType));
        // A type outside 0..23 makes the row unplaceable; type 0 passes and shows the caption "0".
        if (type < 0 || type > kMaxType)
            return false;
        // The caption is rewritten from kPointTypes, so only the file's leading number counts.
        grid.setText(r, kColType, caption(type));
        const QString& central = core::dataCell(line, kColCentral);
        // Central keeps a literal "-"; anything else is reduced to its leading number, so "12x"
        // becomes "12".
        grid.setText(r, kColCentral, central == QStringLiteral("-") ? central : numberText(core::leadingNumber(central)));
        grid.setText(r, kColZone, numberOrDash(core::dataCell(line, kColZone)));
        grid.setText(r, kColElement, numberOrDash(core::dataCell(line, kColElement)));
        grid.setText(r, kColDescription, core::dataCell(line, kColDescription));
        return true;
    };
    return load;
}

bool AlgorinetPoints::GrabaDat(const GridModel& grid) const
{
    return core::Datos_Graba(m_s, kAlgorinet, kVersion, core::gridRowsOf(grid), true);
}

void AlgorinetPoints::UpdateRow(GridModel& grid, int fila) const
{
    // Skips the title row and any index past the last row.
    if (fila <= 0 || fila >= grid.Rows())
        return;
    const int t = typeOf(grid.text(fila, kColType));
    // The fixed types and unknown ones are set as a panel signal.
    const bool elegible = t > kFixedRows && t <= kMaxType;
    // Types 1..5, 0 and unknown numbers take type 6's settings. Type 3 on an ordinary row thus
    // gets "0-Ent", "1-Dig" and "-" in both Zone and Element.
    const TipoPunto& type = kPointTypes[static_cast<std::size_t>(elegible ? t : 6)];
    GridModel::Batch batch(grid);
    grid.setText(fila, kColAD, m_captions.ad[static_cast<std::size_t>(type.ad)]);
    grid.setText(fila, kColES, m_captions.es[static_cast<std::size_t>(type.es)]);
    // Central is never touched, and a "-" left where the type now takes a number stays.
    if (type.appliesTo == AppliesTo::Central)
        grid.setText(fila, kColZone, QStringLiteral("-"));
    if (type.appliesTo != AppliesTo::Elemento)
        grid.setText(fila, kColElement, QStringLiteral("-"));
}

std::optional<AlgorinetFault> AlgorinetPoints::ValidaDatos(const GridModel& pointRows, const GridModel& eventRows,
                                                           const GridModel& commandRows) const
{
    const QString a82 = m_s.Traduce(QStringLiteral("A82"));
    // Builds the message from the column title, the value and the translated A82 text, for example
    // "Central:200 " followed by that text.
    const auto outOfRange = [&a82](const GridModel& g, int col, std::int64_t v) {
        return g.text(0, col) + QLatin1Char(':') + QString::number(v) + QLatin1Char(' ') + a82;
    };
    QSet<QString> combinations;
    for (int r = 1; r < pointRows.Rows(); ++r) {
        // An inactive row ("0-No" reads as 0) is neither checked nor counted for duplicates.
        if (numberOf(pointRows.text(r, kColActive)) <= 0)
            continue;
        const auto fault = [r](QString messageText, int col) {
            return std::optional<AlgorinetFault>(AlgorinetFault{{std::move(messageText), r, col}, kPointTable});
        };
        // Every cell from Tipo to Activa must be non-blank, except the description.
        for (int c = kColType; c <= kColActive; ++c) {
            if (c != kColDescription && core::trimBlanks(pointRows.text(r, c)).isEmpty())
                return fault(m_s.Traduce(QStringLiteral("CeldaVacia")), c);
        }
        struct Limit {
            int col;
            int max;
        };
        std::int64_t v[kColumnCount] = {};
        // Type must be 1..23, Central 0..127, Zone 0..32000 and Element 0..999. A "-" reads as 0,
        // so it passes.
        for (const Limit l : {Limit{kColType, kMaxType}, Limit{kColCentral, kMaxCentral}, Limit{kColZone, kMaxZone},
                              Limit{kColElement, kMaxElement}}) {
            v[l.col] = numberOf(pointRows.text(r, l.col));
            if (v[l.col] < (l.col == kColType ? 1 : 0) || v[l.col] > l.max)
                return fault(outOfRange(pointRows, l.col, v[l.col]), l.col);
        }
        const std::int64_t addMB = numberOf(pointRows.text(r, kColAddMB));
        // Addresses 1..5 are the fixed rows': a point there would have no register in the file.
        const bool reservada = v[kColType] > kFixedRows && addMB <= kFixedRows;
        if (addMB < 1 || addMB > kMaxAddMB || reservada)
            return fault(m_s.Traduce(QStringLiteral("DirecFueraDeLimites")) + QString::number(addMB), kColAddMB);
        // Rows at addresses 1..5 are left out of the duplicate check.
        if (addMB <= kFixedRows)
            continue;
        // Types up to 20 are keyed by central and type, so central 2 with type 9 gives "2-9",
        // whatever the zone. Types 21..23 add zone and element, as in "22-1-5-7".
        const QString keyValue =
            v[kColType] <= 20
                ? QStringLiteral("%1-%2").arg(v[kColCentral]).arg(v[kColType])
                : QStringLiteral("%1-%2-%3-%4").arg(v[kColType]).arg(v[kColCentral]).arg(v[kColZone]).arg(v[kColElement]);
        if (combinations.contains(keyValue)) {
            // The message names the column titles, not the repeated values, and selects the
            // address cell.
            return fault(m_s.Traduce(QStringLiteral("Combinacion")) + pointRows.text(0, kColCentral) + QLatin1Char('-')
                             + pointRows.text(0, kColZone) + QLatin1Char('-') + pointRows.text(0, kColElement)
                             + m_s.Traduce(QStringLiteral("repetida")),
                         kColAddMB);
        }
        combinations.insert(keyValue);
    }
    // Each row's Modbus value must lie between minimo and 255.
    const auto valueList = [&](const GridModel& g, Tabla tbl, int minimo) -> std::optional<AlgorinetFault> {
        for (int r = 1; r < g.Rows(); ++r) {
            const std::int64_t v = numberOf(g.text(r, kColValue));
            if (v < minimo || v > 255)
                return AlgorinetFault{{outOfRange(g, kColValue, v), r, kColValue}, tbl};
        }
        return std::nullopt;
    };
    if (std::optional<AlgorinetFault> f = valueList(eventRows, kEventTable, 0))
        return f;
    return valueList(commandRows, kCommandTable, 1);
}

void configureTable(GridModel& grid, core::Columnas& gridColumns, Tabla tbl, const core::Language& language)
{
    GridModel::Batch batch(grid);
    grid.setRows(GridModel::FixedRows);
    grid.setCols(kTableColumnCount);
    grid.setFixedCols(0);
    // The old descriptors are dropped before the chosen set is applied, so a second call does not
    // pile up columns.
    gridColumns.clear();
    // Any table other than kCommandTable gets the event columns.
    if (tbl == kCommandTable)
        core::applyColumns(grid, gridColumns, kCommandColumns, language);
    else
        core::applyColumns(grid, gridColumns, kEventColumns, language);
}

QString tableFile(Tabla tbl)
{
    // kCommandTable gives ".cmd"; every other value gives ".sts".
    return QStringLiteral("Algorinet") + (tbl == kCommandTable ? QStringLiteral(".cmd") : QStringLiteral(".sts"));
}

} // namespace orv::gw::algorinet
