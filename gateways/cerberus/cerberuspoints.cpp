/*
 * Keeps the points grid of either Cerberus layout: its columns, its leading fixed rows, loading
 * from the data file, saving and checking. ConfigGrid must run first: it builds the column table,
 * the fixed rows and the mFilasFijas map from code to row. The loader's fixedRow callback reads
 * that map to put stored fixed-row lines onto their rows. ValidaDatos walks the active rows,
 * normalises sector and element in place, and stops at the first fault. It checks each point's
 * sector, element and station, the uniqueness of the sector/station/element triple, and each
 * active row's Modbus address and its uniqueness. The layout record supplies the limits, texts and
 * fixed-row rules that differ between W and plain.
 */
#include "gateways/cerberus/cerberuspoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/text.h"

#include <QSet>
#include <cmath>

namespace orv::gw::cerberus {

namespace {

using core::GridModel;

// Columns 1..5, as the W layout has them; the plain layout changes a width and two help texts.
constexpr core::ColumnDef kOwnColumns[] = {
    {core::LangKey("Structure CSX"), 4000, GridModel::LeftCenter, core::kLocked, core::kDataText, 0, core::LangKey("A65"), {}},
    {"Sector",
     600,
     GridModel::CenterCenter,
     core::kFromList,
     core::kDataText,
     0,
     "Sector.(A-Fire,B-Extingishing-,C-Intrusion,D-Gas,E-Building services,0-Basic,F-Concentrator)",
     {}},
    {"DMS", 500, GridModel::CenterCenter, core::kFreeEntry, core::kDataInteger, 0, "Station address. (1..999).", {}},
    {"ADF12", 750, GridModel::CenterCenter, core::kFreeEntry, core::kDataText, 0, core::LangKey("NElementoEnHexa"), {}},
    {core::LangKey("Descripcion"),
     4000,
     GridModel::LeftCenter,
     core::kFreeEntry,
     core::kDataText,
     0,
     core::LangKey("NombrePunto"),
     {}},
};

// The E/S item of each fixed row: the communication error is read, the synchronisation written.
constexpr int kFixedES[] = {0, 1};

// Element texts as the grid shows them: four capital hexadecimal digits, the last four kept.
QString elementFourDigits(QStringView adf)
{
    // Masks to 16 bits, then pads to four capital digits. A value of 0x12345 keeps 0x2345 and
    // shows "2345"; 0x1A shows "001A".
    return QStringLiteral("%1").arg(valorHex(adf) & 0xFFFFu, 4, 16, QLatin1Char('0')).toUpper();
}

// A whole hexadecimal number 1..FFFF in capitals; nothing else.
std::optional<int> elementValid(QStringView adf)
{
    // Lowercase letters fail, so callers capitalise first. The limit is tested after each digit,
    // so a long text stops early. "0001" gives 1, while "0000" fails as 0.
    if (adf.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar ch : adf) {
        const char16_t c = ch.unicode();
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
        if (value > 0xFFFF)
            return std::nullopt;
    }
    return value >= 1 ? std::optional<int>(value) : std::nullopt;
}

// The identity the gateway file groups points by: sector code, station and element value.
quint64 pointKey(QChar sector, int dms, int element)
{
    // The sector sits above bit 32, the station in bits 16–31 (999 fits) and the element in bits
    // 0–15 (FFFF fits). Distinct valid triples therefore never share a key.
    return (quint64(sector.unicode()) << 32) | (quint64(dms) << 16) | quint64(element);
}

} // namespace

CerberusPoints::CerberusPoints(core::Services& services, Variant variant) : m_s(services), m_layout(layoutOf(variant)) { }

void CerberusPoints::ConfigGrid(GridModel& grid)
{
    const core::Language& lang = m_s.language;
    mFilasFijas.clear();
    // Rebuilt on every call, together with the fixed-row map cleared above, so a second call
    // leaves no stale entries.
    mColumnas = core::Columnas(kColumnCount);
    GridModel::Batch batch(grid);
    grid.setCols(kColumnCount);
    core::ColumnasMB_Crea(grid, mColumnas, lang, 0, kColAddMB, kColES, kColAD, kColActive);
    // The range comes from the layout: with addMin 1 and addMax 6000 the help gains ". (1..6000)".
    mColumnas[kColAddMB].Ayuda += QStringLiteral(". (%1..%2)").arg(m_layout.addMin).arg(m_layout.addMax);
    mColumnas[kColES].ConLista = m_layout.withListES;
    mColumnas[kColAD].ConLista = core::kLocked;

    // kOwnColumns is indexed from kColCSX, so CSX through Description must be five consecutive
    // columns in the array's order.
    for (int c = kColCSX; c <= kColDescription; ++c)
        core::applyColumn(grid, mColumnas[c], c, kOwnColumns[c - kColCSX], lang);
    grid.setColWidth(kColCSX, m_layout.csxWidth);
    mColumnas[kColDMS].Ayuda = QString::fromLatin1(m_layout.dmsHelp);
    mColumnas[kColADF].Ayuda += QString::fromLatin1(m_layout.adfRange);

    // First cut to the header rows, then grown, so the grid holds only the fixed rows before any
    // data is placed.
    grid.setRows(GridModel::FixedRows);
    grid.setRows(GridModel::FixedRows + m_layout.filasFijas);
    // Fixed row r holds code r. kFixedES has two entries, so a layout may not declare more than
    // two fixed rows.
    for (int r = 1; r <= m_layout.filasFijas; ++r) {
        const int csx = r;
        mFilasFijas.insert(csx, r);
        const QString textValue = DameCSX(m_layout.variant, csx);
        grid.setText(r, kColNo, QString::number(r));
        grid.setText(r, kColCSX, textValue);
        for (int c : {kColSector, kColDMS, kColADF})
            grid.setText(r, c, QStringLiteral("-"));
        // Where the layout asks for it, the first two characters of the caption are dropped for
        // the description.
        grid.setText(r, kColDescription, m_layout.descriptionWithoutCode ? textValue.mid(2) : textValue);
        grid.setText(r, kColAddMB, QString());
        // The list items are looked up by key and dereferenced, so the E/S list must hold K0 and
        // K1, and the A/D and active lists must hold K0.
        grid.setText(r, kColES, *mColumnas[kColES].Lista.item(QStringLiteral("K%1").arg(kFixedES[r - 1])));
        grid.setText(r, kColAD, *mColumnas[kColAD].Lista.item(QStringLiteral("K0")));
        grid.setText(r, kColActive, *mColumnas[kColActive].Lista.item(QStringLiteral("K0")));
    }
}

bool CerberusPoints::isFixed(QStringView csx) const
{
    const double n = core::leadingNumber(csx);
    // Only whole codes within ±1e9 are cast, which keeps the int conversion in range. A code such
    // as 1.5 is never fixed.
    return n == std::floor(n) && std::fabs(n) <= 1e9 && mFilasFijas.contains(static_cast<int>(n));
}

void CerberusPoints::CargaDat(GridModel& grid)
{
    core::loadDataRows(m_s, grid, dataRowLoad(grid));
}

void CerberusPoints::leftOutLines(GridModel& grid, const core::DataRows& rows, core::LoadReport& report)
{
    core::placeDataRows(m_s, grid, dataRowLoad(grid), rows, report, false);
}

core::DataRowLoad CerberusPoints::dataRowLoad(GridModel& grid)
{
    core::DataRowLoad load{kCerberusMK7022, QString::fromLatin1(m_layout.version), mColumnas};
    load.modbus = {.addMB = kColAddMB, .es = kColES, .ad = kColAD, .active = kColActive};
    // The points follow the fixed rows whatever their place in the file: numbered as shown.
    load.numbering = {kColNo, core::RowNumbers::Renumbered, core::ReportMoment::AfterNumbering};
    load.fixedRow = [this](const core::DataRows& rows, int a) {
        const QString& csx = core::dataCell(rows, a, kColCSX);
        // 0 means an ordinary point row; otherwise the result is the grid row of the fixed code.
        return isFixed(csx) ? filaFija(static_cast<int>(core::leadingNumber(csx))) : 0;
    };
    // The description is always taken. The other cells are written only for rows the loader marks
    // new. The element is normalised to four digits, and CSX is rebuilt from its code so the
    // caption uses this layout's wording.
    load.ownCells = [this, &grid](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& line = rows[a];
        grid.setText(r, kColDescription, core::dataCell(line, kColDescription));
        if (isNew) {
            const QString& sector = core::dataCell(line, kColSector);
            const QString& adf = core::dataCell(line, kColADF);
            grid.setText(r, kColSector, sector);
            grid.setText(r, kColDMS, core::dataCell(line, kColDMS));
            grid.setText(r, kColADF, elementFourDigits(adf));
            grid.setText(r, kColCSX, DameCSX(m_layout.variant, core::leadingInt(core::dataCell(line, kColCSX)), sector, adf));
        }
        return true;
    };
    return load;
}

bool CerberusPoints::GrabaDat(const GridModel& grid)
{
    return core::Datos_Graba(m_s, kCerberusMK7022, QString::fromLatin1(m_layout.version), core::gridRowsOf(grid), true);
}

std::optional<ValidationFault> CerberusPoints::ValidaDatos(GridModel& grid) const
{
    // Builds the first fault found; the scan stops at it, so later rows stay unchecked.
    const auto fault = [](ValidationFault::Regla ruleRow, QString messageText, int gridRow, int col) {
        return std::optional<ValidationFault>(ValidationFault{{std::move(messageText), gridRow, col}, ruleRow});
    };
    QSet<quint64> pointRows;
    QSet<int> addresses;
    for (int r = 1; r < grid.Rows(); ++r) {
        // Inactive rows are skipped entirely and take part in neither duplicate check.
        if (core::leadingNumber(grid.text(r, kColActive)) <= 0)
            continue;
        const double codeValue = core::leadingNumber(grid.text(r, kColCSX));
        // W treats any code that rounds to 1 or 2 as fixed, so 1.4 counts as 1. The plain layout
        // accepts exactly 1.0 only.
        const bool isFixedRow = m_layout.fixedRounded
                                    ? (core::roundHalfEven(codeValue) == 1 || core::roundHalfEven(codeValue) == 2)
                                    : codeValue == 1.0;
        if (!isFixedRow) {
            // Every column from CSX to Active except the description must be non-blank.
            for (int c = kColCSX; c <= kColActive; ++c) {
                if (c != kColDescription && core::trimBlanks(grid.text(r, c)).isEmpty())
                    return fault(ValidationFault::CeldaVacia, m_s.Traduce(QStringLiteral("CeldaVacia")), r, c);
            }
            // Written before the sector check, so a 15010 row always passes with sector 0.
            if (m_layout.sector15010 && core::roundHalfEven(codeValue) == 15010)
                grid.setText(r, kColSector, QStringLiteral("0"));

            // Kept in capitals, as the gateway file takes the letter as it stands.
            const QString sector = core::trimBlanks(grid.text(r, kColSector)).toUpper();
            if (sector != grid.text(r, kColSector))
                grid.setText(r, kColSector, sector);
            if (sector.size() != 1 || !QStringLiteral("ABCDEF0").contains(sector.front()))
                return fault(ValidationFault::Sector,
                             m_s.Traduce(QStringLiteral("ElSectorDebeSerCaracterEntre")) + QStringLiteral(" A B C D E F 0."), r,
                             kColSector);

            const QString adf = core::trimBlanks(grid.text(r, kColADF)).toUpper();
            if (adf != grid.text(r, kColADF))
                grid.setText(r, kColADF, adf);
            const std::optional<int> element = elementValid(adf);
            if (!element)
                return fault(ValidationFault::Elemento,
                             m_s.Traduce(QStringLiteral("ElElementoDebeSerNumeroHexadecimalEntre"))
                                 + QStringLiteral(" 0001 y FFFF."),
                             r, kColADF);

            const int dms = core::leadingInt(core::trimBlanks(grid.text(r, kColDMS)));
            if (dms < 1 || dms > 999)
                return fault(ValidationFault::DMS,
                             m_s.Traduce(QStringLiteral("ElDMSDebeSerNumeroEntre")) + QStringLiteral(" 1 - 999."), r, kColDMS);

            // By value, as the gateway file groups them: "12" and "012", "1" and "0001" are one point.
            const quint64 pointEntry = pointKey(sector.front(), dms, *element);
            // The message joins the three header captions of row 0, as in "Sector-DMS-ADF".
            if (pointRows.contains(pointEntry))
                return fault(ValidationFault::Combinacion,
                             m_s.Traduce(QStringLiteral("Combinacion")) + grid.text(0, kColSector) + QLatin1Char('-')
                                 + grid.text(0, kColDMS) + QLatin1Char('-') + grid.text(0, kColADF)
                                 + m_s.Traduce(QStringLiteral("repetida")),
                             r, kColDMS);
            pointRows.insert(pointEntry);
        }

        // Reached by fixed rows too: every active row needs an address in range, and no two active
        // rows may share one.
        const int address = core::leadingInt(grid.text(r, kColAddMB));
        if (address < m_layout.addMin || address > m_layout.addMax)
            return fault(ValidationFault::AddressOutOfRange,
                         m_s.Traduce(QStringLiteral("DirecFueraDeLimites")) + QString::number(address), r, kColAddMB);
        if (addresses.contains(address))
            return fault(ValidationFault::DireccionRepetida,
                         m_s.Traduce(QStringLiteral("Dir")) + QLatin1Char(':') + QString::number(address)
                             + m_s.Traduce(QStringLiteral("repetida")),
                         r, kColAddMB);
        addresses.insert(address);
    }
    return std::nullopt;
}

} // namespace orv::gw::cerberus
