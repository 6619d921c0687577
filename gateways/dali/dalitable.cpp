/*
 * Keeps the 64-row ballast grid of the DALI form, where row a + 1 holds short address a.
 * ConfigGrid runs first: it lays out ten fixed columns, then 16 group and 16 scene columns, then
 * the fresh rows. CargaDat and GrabaDat move rows between the grid and the DALI data file. The
 * static row operations apply the gateway's replies to single rows. Arc levels and percentages are
 * converted along the logarithmic dimming curve.
 */
#include "gateways/dali/dalitable.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/dali/dalisettings.h"

#include <cmath>

namespace orv::gw::dali {

namespace {

using core::GridModel;
using core::LangKey;

constexpr int kCenter = GridModel::CenterCenter;
constexpr int kLeft = GridModel::LeftCenter;
constexpr int kLevelLength = 4; // what may be typed into a level cell

// Columns 0..9; the group and scene columns follow them, numbered.
constexpr core::ColumnDef kColumns[] = {
    {"Short", 600, kCenter, core::kLocked, core::kDataInteger, 0, LangKey("X217"), {}},
    {LangKey("Status"), 1000, kCenter, core::kLocked, core::kDataInteger, 0, LangKey("X218"), {}},
    {LangKey("Name"), 2000, kLeft, core::kLocked, core::kDataText, 0, LangKey("X220"), {}},
    {"PhyMinLv", 1000, kCenter, core::kLocked, core::kDataDecimal, 0, LangKey("X221"), {}},
    {"MinLv", 600, kCenter, core::kFreeEntry, core::kDataDecimal, kLevelLength, LangKey("X222"), {}},
    {"MaxLv", 600, kCenter, core::kFreeEntry, core::kDataDecimal, kLevelLength, LangKey("X223"), {}},
    {"PonLv", 600, kCenter, core::kFreeEntry, core::kDataDecimal, kLevelLength, LangKey("X224"), {}},
    {"SfLv", 600, kCenter, core::kFreeEntry, core::kDataDecimal, kLevelLength, LangKey("X225"), {}},
    {"FadeRate", 1000, kLeft, core::kFromList, core::kDataInteger, 0, LangKey("X226"), {}},
    {"FadeTime", 1000, kLeft, core::kFromList, core::kDataInteger, 0, LangKey("X227"), {}},
};
// Title and help are left null here; ConfigGrid writes them for each column, numbered.
constexpr core::ColumnDef kGroupColumn{nullptr, 400, kCenter, core::kFromList, core::kDataInteger, 0, nullptr, {}};
constexpr core::ColumnDef kSceneColumn{nullptr, 600, kCenter, core::kFreeEntry, core::kDataDecimal, kLevelLength, nullptr, {}};

// The texts a row starts with, made once and shared by every row that shows them.
const QString& fadeRateDefault()
{
    static const QString text = QString::fromLatin1(kFadeRateDefault);
    return text;
}

const QString& fadeTimeDefault()
{
    static const QString text = QString::fromLatin1(kFadeTimeDefault);
    return text;
}

const QString& statusUnknown()
{
    static const QString text = QString::fromLatin1(kStatusUnknown);
    return text;
}

bool validShort(int a)
{
    return a >= 0 && a < kBallasts;
}

} // namespace

float DALI_LevelToPercent(int level)
{
    // Level 0 means off, which the curve alone would not give as 0.
    if (level == 0)
        return 0.0f;
    // Level 1 gives 10^-1 = 0.1 %; level 254 gives 10^(253 / 84.333 − 1) = 10^2 = 100 %.
    return static_cast<float>(std::pow(10.0, (level - 1) / 84.333333 - 1.0));
}

std::uint8_t DALI_PercentToLevel(float percentage)
{
    if (percentage == 0.0f)
        return 0;
    // Outside the curve's reach the nearest end of the level range: a negative or unreadable
    // percentage has no logarithm at all.
    if (!(percentage > 0.0f))
        return 0;
    // This inverts the curve: 100 % gives 254.0, and 1 % gives 85.33, which rounds to 85.
    const float level = static_cast<float>(std::log(static_cast<double>(percentage)) / std::log(10.0) * 84.33333 + 85.333333);
    const std::int64_t whole = core::roundHalfEven(level);
    // Clamped to the byte range, because very small percentages give negative levels and very
    // large ones give levels above 255.
    if (whole < 0)
        return 0;
    if (whole > 255)
        return 255;
    return static_cast<std::uint8_t>(whole);
}

DaliTable::DaliTable(core::Services& services) : m_s(services) { }

void DaliTable::ConfigGrid(GridModel& grid)
{
    GridModel::Batch batch(grid);
    grid.setCols(kColumnCount);
    // mColumnas must hold an entry for every column before applyColumns and the indexed calls
    // below use it.
    mColumnas.assign(kColumnCount, {});
    core::applyColumns(grid, mColumnas, kColumns, m_s.language);
    const QString assign = m_s.Traduce(QStringLiteral("assign"));
    for (int g = 0; g < kGroups; ++g) {
        const int c = kColGroup0 + g;
        core::applyColumn(grid, mColumnas[static_cast<std::size_t>(c)], c, kGroupColumn, m_s.language);
        const QString title = QStringLiteral("G") + QString::number(g);
        grid.setText(0, c, title);
        // For column 13 the help reads "G3 " followed by the translated word for assign.
        mColumnas[static_cast<std::size_t>(c)].Ayuda = title + QLatin1Char(' ') + assign;
    }
    const QString scene = m_s.Traduce(QStringLiteral("X229"));
    for (int k = 0; k < kScenes; ++k) {
        const int c = kColScene0 + k;
        core::applyColumn(grid, mColumnas[static_cast<std::size_t>(c)], c, kSceneColumn, m_s.language);
        grid.setText(0, c, QStringLiteral("S%1").arg(k, 2, 10, QLatin1Char('0')));
        mColumnas[static_cast<std::size_t>(c)].Ayuda = scene + QLatin1Char(' ') + QString::number(k);
    }
    // Row 0 is the title row, so the grid has 65 rows.
    grid.setRows(kBallasts + 1);
    for (int r = 1; r <= kBallasts; ++r) {
        grid.setText(r, kColShort, QString::number(r - 1));
        clearRow(grid, r);
        grid.setText(r, kColStatus, statusUnknown());
    }
}

void DaliTable::clearRow(GridModel& grid, int row)
{
    GridModel::Batch batch(grid);
    // Starts at the status column, so column 0, the short address naming the row, stays.
    for (int c = kColStatus; c < kColumnCount; ++c)
        grid.setText(row, c, QString());
    // The fades are written after the blanking, so a cleared row shows fade rate code 15 and fade
    // time code 0.
    grid.setText(row, kColFadeRate, fadeRateDefault());
    grid.setText(row, kColFadeTime, fadeTimeDefault());
}

void DaliTable::CargaDat(GridModel& grid)
{
    core::DataRows datos;
    core::LoadReport report;
    if (!core::Datos_Lee(m_s, kDali, QString::fromLatin1(kDataVersion), datos, &report))
        return;
    GridModel::Batch batch(grid);
    for (qsizetype i = 0; i < datos.size(); ++i) {
        const QStringList& line = datos[i];
        const int row = static_cast<int>(i) + 1;
        // A line past the last address has no row; a damaged line is left out, its row kept.
        if (row > kBallasts)
            core::reportDamagedRow(report, i);
        if (row > kBallasts || report.contains(core::dataLineNumber(i)))
            continue;
        // The file's cells start at the status (its row numbers are not read): cell c - 1 is
        // column c. A file of fewer columns leaves the columns it lacks as they were.
        for (int c = kColName; c < kColumnCount && c - 1 < line.size(); ++c)
            grid.setText(row, c, line[c - 1]);
    }
    // One box for the whole file, however many of its lines were damaged.
    report.show(m_s);
}

bool DaliTable::GrabaDat(const GridModel& grid)
{
    return core::Datos_Graba(m_s, kDali, QString::fromLatin1(kDataVersion), core::gridRowsOf(grid), true);
}

void DaliTable::DALI_SetBallastStatus(GridModel& grid, int a, int code)
{
    // An out-of-range address or code leaves the grid untouched; a code from 0 to 2 indexes
    // kStatuses directly.
    if (!validShort(a) || code < 0 || code >= static_cast<int>(kStatuses.size()))
        return;
    const BallastStatus& status = kStatuses[static_cast<std::size_t>(code)];
    const int row = a + 1;
    GridModel::Batch batch(grid);
    grid.setText(row, kColStatus, QString::fromLatin1(status.text));
    // The selection and colour span columns 1 to 41 and leave the short address column plain.
    grid.setSelection(row, kColStatus, row, kColumnCount - 1);
    grid.setBackground(row, kColStatus, row, kColumnCount - 1, status.colour);
}

void DaliTable::EscribeCelda(GridModel& grid, int a, const QString& text)
{
    if (validShort(a))
        grid.setText(a + 1, kColName, text);
}

void DaliTable::DALI_MoveBallastRow(GridModel& grid, int oldShort, int newShort)
{
    if (!validShort(oldShort) || !validShort(newShort) || oldShort == newShort)
        return;
    const int from = oldShort + 1;
    const int to = newShort + 1;
    GridModel::Batch batch(grid);
    // Copies the status through the last scene; the short address stays with its row.
    for (int c = kColStatus; c < kColumnCount; ++c)
        grid.setText(to, c, grid.text(from, c));
    // The old row is blanked only after the copy, because the copy reads from it.
    clearRow(grid, from);
    const QString moved = grid.text(to, kColStatus);
    int code = 0;
    for (int k = 1; k < static_cast<int>(kStatuses.size()); ++k) {
        if (moved == QLatin1String(kStatuses[static_cast<std::size_t>(k)].text))
            code = k;
    }
    // The new row is set first and the old row last, so the selection ends on the old row; each
    // call recolours its own row.
    DALI_SetBallastStatus(grid, newShort, code);
    DALI_SetBallastStatus(grid, oldShort, 0);
}

bool DaliTable::DALI_ToggleGroupCell(GridModel& grid, bool& modificado)
{
    const int col = grid.Col();
    if (!isGroupColumn(col) || grid.Row() < 1)
        return false;
    // Set only when a cell is toggled; otherwise modificado keeps the caller's value.
    modificado = true;
    const int row = grid.Row();
    // An empty cell gets its group number (column 13 gets "3"), and a filled cell is emptied.
    grid.setText(row, col, grid.text(row, col).isEmpty() ? QString::number(col - kColGroup0) : QString());
    return true;
}

} // namespace orv::gw::dali
