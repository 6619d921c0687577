/*
 * Builds and checks the Algorex points table and sets up the identifiers table. ConfigGrid must
 * run first: it fills mColumnas, whose lists es and siNo read, then writes the three fixed rows
 * for types 2 to 4. CargaDat and leftOutLines both go through dataRowLoad, which places lines of
 * types 2 to 4 on those fixed rows and gives every other line a new row. ValidaDatos checks the
 * active rows.
 */
#include "gateways/algorexprn/algorexprnpoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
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

// Indexed by type number: typeText(2) gives "2-Dialer".
constexpr const char* kTypes[kTypeCount] = {"0-Err.com", "1-Element", "2-Dialer", "3-Pwr.Supply", "4-Battery"};

// Columns 1..6; the help of Area to Elemento is made from their titles.
constexpr core::ColumnDef kOwnColumns[] = {
    {LangKey("Tipo"), 1000, GridModel::LeftCenter, core::kLocked, core::kDataText, 0, "1-Element", {}},
    {"Area", 800, GridModel::RightCenter, core::kFreeEntry, core::kDataInteger, 0, {}, {}},
    {"Section", 800, GridModel::RightCenter, core::kFreeEntry, core::kDataInteger, 0, {}, {}},
    {LangKey("Zona"), 800, GridModel::RightCenter, core::kFreeEntry, core::kDataInteger, 0, {}, {}},
    {LangKey("Elemento"), 800, GridModel::RightCenter, core::kFreeEntry, core::kDataInteger, 0, {}, {}},
    {LangKey("Descripcion"), 4000, GridModel::LeftCenter, core::kFreeEntry, core::kDataText, 0, LangKey("NombrePunto"), {}},
};
// In Area..Elemento order; ValidaDatos checks the same limits, so a change belongs in both places.
constexpr const char* kRanges[] = {" (1..99)", " (0..999)", " (0..999)", " (0..99)"};

constexpr core::ColumnDef kIdColumns[kIdColumnCount] = {
    {LangKey("Tipo"), 1000, GridModel::LeftCenter, core::kLocked, core::kDataInteger, 0, "Type of row", {}},
    {"Cat.File", 800, GridModel::CenterCenter, core::kLocked, core::kDataText, 0, "Category from resource file", {}},
    {"Id.File", 800, GridModel::CenterCenter, core::kLocked, core::kDataText, 0, "Number ID from resource file", {}},
    {"Reference Text Id",
     3500,
     GridModel::LeftCenter,
     core::kLocked,
     core::kDataText,
     0,
     "Reference Text Id from resource file in english",
     {}},
    {"Text Id to use",
     3500,
     GridModel::LeftCenter,
     core::kFreeEntry,
     core::kDataText,
     0,
     "Text Id to use to identifier the category status",
     {}},
    {"Status", 1200, GridModel::LeftCenter, core::kLocked, core::kDataText, 0, "Status ModBus to assign this text", {}},
};

std::int64_t numberAt(const QString& cell)
{
    // The leading number rounded half to even: 2.5 gives 2, 3.5 gives 4.
    return core::roundHalfEven(core::leadingNumber(cell));
}

} // namespace

QString typeText(int type)
{
    // A number outside 0..4 gives an empty text.
    return type >= 0 && type < kTypeCount ? QString::fromLatin1(kTypes[type]) : QString();
}

AlgorexPoints::AlgorexPoints(core::Services& services) : m_s(services) { }

int AlgorexPoints::filaFija(int type) const
{
    // One block of fixed rows (one panel): type 2 in row 1, 3 in row 2, 4 in row 3.
    return type >= 2 && type <= 4 ? type - 1 : 0;
}

QString AlgorexPoints::es(int i) const
{
    // Empty until ConfigGrid has built mColumnas, and for an i past the list's end.
    const QString* t = mColumnas.size() > kColES ? mColumnas[kColES].Lista.item(i + 1) : nullptr;
    return t ? *t : QString();
}

QString AlgorexPoints::siNo(int i) const
{
    const QString* t = mColumnas.size() > kColActive ? mColumnas[kColActive].Lista.item(i + 1) : nullptr;
    return t ? *t : QString();
}

void AlgorexPoints::ConfigGrid(GridModel& grid)
{
    const core::Language& lang = m_s.language;
    // Rebuilt on each call, so the help texts appended below are not added twice.
    mColumnas = core::Columnas(kColumnCount);
    GridModel::Batch batch(grid);
    grid.setCols(kColumnCount);
    core::ColumnasMB_Crea(grid, mColumnas, lang, 0, kColAddMB, kColES, kColAD, kColActive);
    mColumnas[kColAddMB].Ayuda += QStringLiteral(". (1..%1)").arg(kMaxAddress);
    mColumnas[kColES].ConLista = core::kLocked;
    mColumnas[kColAD].ConLista = core::kLocked;
    for (int c = kColType; c <= kColDescription; ++c)
        core::applyColumn(grid, mColumnas[static_cast<std::size_t>(c)], c, kOwnColumns[c - kColType], lang);
    // Must follow applyColumn, which wrote the titles: each help line is the title from row 0 plus
    // its range, such as the Area title followed by " (1..99)".
    for (int c = kColArea; c <= kColElement; ++c)
        mColumnas[static_cast<std::size_t>(c)].Ayuda = grid.text(0, c) + QString::fromLatin1(kRanges[c - kColArea]);

    // Shrinking to GridModel::FixedRows first drops every earlier row, so the three fixed rows are
    // added fresh.
    grid.setRows(GridModel::FixedRows);
    grid.setRows(GridModel::FixedRows + kFixedTypes);
    for (int type = 2; type <= 4; ++type) {
        const int r = filaFija(type);
        const QString textValue = typeText(type);
        grid.setText(r, kColNo, QString::number(r));
        grid.setText(r, kColType, textValue);
        for (int c = kColArea; c <= kColElement; ++c)
            grid.setText(r, c, QStringLiteral("-"));
        // The description is the caption without its "N-" prefix: "2-Dialer" becomes "Dialer".
        grid.setText(r, kColDescription, textValue.mid(2));
        // es and siNo read mColumnas, so these cells depend on the columns built above.
        grid.setText(r, kColES, es(0));
        grid.setText(r, kColAD, QStringLiteral("0-Ana"));
        grid.setText(r, kColActive, siNo(1));
    }
}

void AlgorexPoints::newRow(GridModel& grid, int gridRow) const
{
    grid.setText(gridRow, kColType, typeText(1));
    grid.setText(gridRow, kColES, es(0));
    grid.setText(gridRow, kColAD, QStringLiteral("0-Ana"));
    grid.setText(gridRow, kColActive, siNo(1));
}

void AlgorexPoints::CargaDat(GridModel& grid)
{
    core::loadDataRows(m_s, grid, dataRowLoad(grid));
}

void AlgorexPoints::leftOutLines(GridModel& grid, const core::DataRows& rows, core::LoadReport& report)
{
    core::placeDataRows(m_s, grid, dataRowLoad(grid), rows, report, false);
}

core::DataRowLoad AlgorexPoints::dataRowLoad(GridModel& grid)
{
    core::DataRowLoad load{kAlgorexPrn, kVersion, mColumnas};
    // A fixed row takes its address and Activa; a new row its E/S and A/D too.
    load.modbus = {.addMB = kColAddMB, .es = kColES, .ad = kColAD, .active = kColActive};
    load.numbering = {kColNo, core::RowNumbers::FileLine, core::ReportMoment::AfterRows};
    load.fixedRow = [this](const core::DataRows& rows, int a) {
        // A type cell reading 3 picks filaFija(3), row 2; any type other than 2..4 gives 0.
        const std::int64_t type = numberAt(core::dataCell(rows, a, kColType));
        return type >= 2 && type <= 4 ? filaFija(static_cast<int>(type)) : 0;
    };
    // The lambda holds `grid` by reference, so the returned DataRowLoad is only usable while that
    // grid lives.
    load.ownCells = [&grid](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& line = rows[a];
        // A fixed row takes only its description from the file; its type and "-" address cells
        // stay as ConfigGrid wrote them.
        if (!isNew) {
            grid.setText(r, kColDescription, core::dataCell(line, kColDescription));
            return true;
        }
        const std::int64_t type = numberAt(core::dataCell(line, kColType));
        // A new line whose type lies outside 0..4 gets false before any of its cells are written.
        if (type < 0 || type >= kTypeCount)
            return false;
        grid.setText(r, kColType, typeText(static_cast<int>(type)));
        // Area through Description are copied as text, unchecked; ValidaDatos judges them later.
        for (int c = kColArea; c <= kColDescription; ++c)
            grid.setText(r, c, core::dataCell(line, c));
        return true;
    };
    return load;
}

bool AlgorexPoints::GrabaDat(const GridModel& grid) const
{
    return core::Datos_Graba(m_s, kAlgorexPrn, kVersion, core::gridRowsOf(grid), true);
}

std::optional<GridFault> AlgorexPoints::ValidaDatos(const GridModel& grid) const
{
    const auto T = [this](const char* key) { return m_s.Traduce(QString::fromLatin1(key)); };
    struct Range {
        int col;
        std::int64_t lo;
        std::int64_t hi;
    };
    static constexpr Range kRanges[] = {{kColArea, 1, 99}, {kColSection, 0, 999}, {kColZone, 0, 999}, {kColElement, 0, 99}};
    QSet<QString> combinations;
    QSet<std::int64_t> addresses;
    for (int r = GridModel::FixedRows; r < grid.Rows(); ++r) {
        // A row is active when its Activa cell starts with a number above 0, as "1-Si" does;
        // inactive rows are not checked at all, not even their address.
        if (core::leadingNumber(grid.text(r, kColActive)) <= 0)
            continue;
        const auto fault = [r](QString messageText, int col) {
            return std::optional<GridFault>(GridFault{std::move(messageText), r, col});
        };
        // Only element rows (type 1) need full cells, in-range numbers and a unique combination;
        // rows of other types, such as the fixed rows with "-" in their address cells, go straight
        // to the address check.
        if (numberAt(grid.text(r, kColType)) == 1) {
            for (int c = kColType; c <= kColActive; ++c) {
                // Description alone may stay blank.
                if (c != kColDescription && core::trimBlanks(grid.text(r, c)).isEmpty())
                    return fault(T("CeldaVacia"), c);
            }
            QString combinacion;
            for (const Range& range : kRanges) {
                // Example: an Area of 0 or 100 fails with the Area title, the value and the
                // translated A82 text.
                const std::int64_t v = numberAt(grid.text(r, range.col));
                if (v < range.lo || v > range.hi)
                    return fault(grid.text(0, range.col) + QStringLiteral(":") + QString::number(v) + QStringLiteral(" ")
                                     + T("A82"),
                                 range.col);
                if (!combinacion.isEmpty())
                    combinacion += QLatin1Char('-');
                combinacion += QString::number(v);
            }
            // The key joins the four rounded values, such as "1-0-12-5"; a second active element
            // with the same key is reported on its Elemento cell.
            if (combinations.contains(combinacion))
                return fault(T("Combinacion") + grid.text(0, kColArea) + QLatin1Char('-') + grid.text(0, kColSection)
                                 + QLatin1Char('-') + grid.text(0, kColZone) + QLatin1Char('-') + grid.text(0, kColElement)
                                 + T("repetida"),
                             kColElement);
            combinations.insert(combinacion);
        }
        // Every active row, fixed rows included, needs an address within 1..4000 that no earlier
        // active row uses.
        const std::int64_t a = numberAt(grid.text(r, kColAddMB));
        if (a < 1 || a > kMaxAddress)
            return fault(T("DirecFueraDeLimites") + QString::number(a), kColAddMB);
        if (addresses.contains(a))
            return fault(T("Dir") + QStringLiteral(":") + QString::number(a) + T("repetida"), kColAddMB);
        addresses.insert(a);
    }
    return std::nullopt;
}

void ConfigTablaIds(GridModel& grid, core::Columnas& gridColumns, core::Services& services)
{
    GridModel::Batch batch(grid);
    // No fixed column, so the Tipo column scrolls with the rest.
    grid.setFixedCols(0);
    grid.setCols(kIdColumnCount);
    grid.setRows(GridModel::FixedRows);
    core::applyColumns(grid, gridColumns, kIdColumns, services.language);
}

} // namespace orv::gw::algorexprn
