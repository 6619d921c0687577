/*
 * Keeps the M-Bus point table on a grid model owned by the caller. ConfigGrid builds the columns
 * and the fixed rows, and records each fixed row in m_fixedRows under the key device-code.
 * CargaDat and leftOutLines rely on that map through the hooks of dataRowLoad, so ConfigGrid must
 * run before them. ValidaDatos walks the active rows for the first fault in addresses, register
 * use, device numbers and device/record pairs. Key filtering, right-click menus, insertion and
 * deletion keep the user's structural edits to measurement rows, those whose code cell starts with
 * 6.
 */
#include "gateways/mbus/mbuspoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/modbusside.h"
#include "gateways/mbus/mbussettings.h"

#include <QSet>
#include <cmath>

namespace orv::gw::mbus {

namespace {

using core::GridModel;
using core::LangKey;

constexpr int kLeft = GridModel::LeftCenter;
constexpr int kRight = GridModel::RightCenter;

// Columns 1 to 5; 0 and 6 to 9 are the common Modbus columns.
constexpr core::ColumnDef kColumns[] = {
    {"Dev.", 750, kRight, core::kFreeEntry, core::kDataInteger, 0, LangKey("NElementoPertenecenSenyales"), {}},
    {"Cod", 2000, kLeft, core::kLocked, core::kDataText, 0, LangKey("TipoDeDato"), {}},
    {"Reg", 500, kRight, core::kFreeEntry, core::kDataInteger, 0, LangKey("DataRegNumDev"), {}},
    {LangKey("Senyal"), 3000, -1, core::kFreeEntry, core::kDataText, 0, LangKey("NombreSenyalIntegrar"), {}},
    {LangKey("Formato"), 1600, kLeft, core::kLocked, core::kDataInteger, 0, LangKey("FormatoCodifDatos..."), {}},
};

// A cell's leading number in plain decimal, as the keys of the fixed rows are written.
QString numberForm(const QString& cell)
{
    // Lets the code cell of a file line, whatever text follows its number, match the bare number
    // that filaFija writes after the dash of each key.
    return numberText(core::leadingNumber(cell));
}

// The whole number a cell starts with, when it is one in [lo, hi].
std::optional<int> itemNumber(const QString& cell, int lo, int hi)
{
    const double v = core::leadingNumber(cell);
    // A fraction such as 2.5 fails the floor test, as does anything outside [lo, hi].
    if (v != std::floor(v) || v < lo || v > hi)
        return std::nullopt;
    return static_cast<int>(v);
}

std::int64_t whole(const QString& cell)
{
    // Device, register and address cells are compared as whole numbers, so a typed fraction is
    // rounded here through core::roundHalfEven before any range check.
    return core::roundHalfEven(core::leadingNumber(cell));
}

} // namespace

QString codeText(int code, const core::Language& language)
{
    // Codes outside 0..6 give an empty cell; code 6 gives "6-" followed by the translated name at
    // kMBusCodes[6].
    if (code < 0 || code >= kNumCodes)
        return {};
    return QString::number(code) + u'-' + kMBusCodes[static_cast<std::size_t>(code)].resolve(language);
}

QString formatText(int format)
{
    // Format 0, meaning none, and numbers past 7 give an empty text.
    if (format < 1 || format >= static_cast<int>(kMBusFormats.size()))
        return {};
    const std::string_view t = kMBusFormats[static_cast<std::size_t>(format)];
    return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
}

bool EmpaquetaRegistro(core::RegisterMap& map, int registerNo, int formatCode, int writing, int indice)
{
    return map.set(registerNo, core::EmpaquetaRegistro(formatCode, writing != 0, indice == 0 ? 1024 : indice));
}

MBusPoints::MBusPoints(core::GridModel& grid, bool& modified, core::Services& services)
    : m_grid(grid), m_modified(modified), m_s(services)
{
}

// Fills all ten columns of one fixed row: register 0, an empty Modbus address, the code and format
// texts, and for ES, AD and Activa the list item "K<n>" of that column, empty when the list lacks
// it. The row is recorded under device-code, so device 2 with code 5 becomes "2-5".
void MBusPoints::filaFija(int gridRow, int deviceNo, int codeValue, const QString& itemName, int formatCode, int es, int ad)
{
    const core::Language& lang = m_s.language;
    const auto item = [this](int col, int k) {
        const QString* t = mColumnas[static_cast<std::size_t>(col)].Lista.item(QStringLiteral("K") + QString::number(k));
        return t ? *t : QString();
    };
    m_grid.setText(gridRow, kColNo, QString::number(gridRow));
    m_grid.setText(gridRow, kColDev, QString::number(deviceNo));
    m_grid.setText(gridRow, kColCod, codeText(codeValue, lang));
    m_grid.setText(gridRow, kColReg, QStringLiteral("0"));
    m_grid.setText(gridRow, kColSignal, itemName);
    m_grid.setText(gridRow, kColAddMB, QString());
    m_grid.setText(gridRow, kColFormat, formatText(formatCode));
    m_grid.setText(gridRow, kColES, item(kColES, es));
    m_grid.setText(gridRow, kColAD, item(kColAD, ad));
    m_grid.setText(gridRow, kColActive, item(kColActive, 0));
    m_fixedRows.insert(QString::number(deviceNo) + u'-' + QString::number(codeValue), gridRow);
}

void MBusPoints::ConfigGrid(int machineCount, int maxRegisters)
{
    const core::Language& lang = m_s.language;
    m_fixedRows.clear();
    mColumnas = core::Columnas(kNumColumns);
    GridModel::Batch batch(m_grid);
    m_grid.setCols(kNumColumns);
    m_grid.setRows(GridModel::FixedRows);
    // The common Modbus columns come first; ES and AD are then locked, which keyAllowed treats as
    // taking no key, and the address help gains its range, e.g. ". (1..600)" for 600 registers.
    core::ColumnasMB_Crea(m_grid, mColumnas, lang, 0, kColAddMB, kColES, kColAD, kColActive);
    mColumnas[kColAddMB].Ayuda += QStringLiteral(". (1..") + QString::number(maxRegisters) + u')';
    mColumnas[kColES].ConLista = core::kLocked;
    mColumnas[kColAD].ConLista = core::kLocked;
    m_grid.setColWidth(kColNo, 600);
    // kColumns holds columns 1 to 5 in enum order and is indexed by c - kColDev, so its entries
    // must keep that order.
    for (int c = kColDev; c <= kColFormat; ++c)
        core::applyColumn(m_grid, mColumnas[static_cast<std::size_t>(c)], c, kColumns[c - kColDev], lang);

    const int n = std::max(machineCount, 0);
    // Row 0 is the header, rows 1 to 4 are the gateway's own, then three per meter: for two meters
    // 5 + 3 * 2 = 11 rows. A negative count is taken as no meters.
    m_grid.setRows(5 + 3 * n);
    const auto tr = [this](const char* key) { return m_s.Traduce(QString::fromLatin1(key)); };
    filaFija(1, 0, kCodErrorCom, tr("ErrorComGeneral"), 1, 0, 1);
    filaFija(2, 0, kCodeForceBus, tr("ForzarLecturaBus"), 1, 2, 1);
    filaFija(3, 0, kCodA80, tr("A80"), 1, 2, 1);
    filaFija(4, 0, kCodA81, tr("A81"), 1, 0, 1);
    const QString error = tr("ErrorComunicacion") + QStringLiteral(" Dev.");
    const QString force = tr("ForzarLecturaElemento") + u' ';
    // The three rows of a meter lie in separate blocks of n: with two meters, meter 1 gets rows 5,
    // 7 and 9 and meter 2 gets rows 6, 8 and 10.
    for (int d = 1; d <= n; ++d) {
        filaFija(4 + d, d, kCodErrorCom, error + QString::number(d), 1, 0, 1);
        filaFija(4 + n + d, d, kCodeForceElement, force + QString::number(d), 1, 2, 1);
        filaFija(4 + 2 * n + d, d, kCodStatus, QStringLiteral("Status M-Bus Dev.") + QString::number(d), kFloatFormat, 0, 0);
    }
}

bool MBusPoints::isMeasure(int gridRow) const
{
    return gridRow >= 1 && gridRow < m_grid.Rows() && core::leadingNumber(m_grid.text(gridRow, kColCod)) == kCodeMeasure;
}

void MBusPoints::CargaDat()
{
    // Needs the fixed-row keys of ConfigGrid, since the fixedRow hook of dataRowLoad looks file
    // lines up in them.
    core::loadDataRows(m_s, m_grid, dataRowLoad());
}

void MBusPoints::leftOutLines(const core::DataRows& rows, core::LoadReport& report)
{
    core::placeDataRows(m_s, m_grid, dataRowLoad(), rows, report, false);
}

core::DataRowLoad MBusPoints::dataRowLoad()
{
    core::DataRowLoad load{kMBus, QString::fromLatin1(kMBusDataVersion), mColumnas};
    load.modbus = {.addMB = kColAddMB, .es = kColES, .ad = kColAD, .active = kColActive};
    // One box for every faulty line, once the table is whole.
    load.numbering = {kColNo, core::RowNumbers::GridRow, core::ReportMoment::AfterRows};
    // A line whose device cell reads "2" and whose code cell starts with 5 maps to key "2-5", the
    // status row of meter 2; no match gives 0, which cannot be a fixed row since row 0 is the
    // header.
    load.fixedRow = [this](const core::DataRows& rows, int a) {
        return m_fixedRows.value(core::dataCell(rows, a, kColDev) + u'-' + numberForm(core::dataCell(rows, a, kColCod)), 0);
    };
    load.ownCells = [this](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& line = rows[a];
        bool ok = true;
        // Only rows the loader adds take device, code and register from the file; a fixed row
        // keeps those from ConfigGrid.
        if (isNew) {
            m_grid.setText(r, kColDev, core::dataCell(line, kColDev));
            // The code text is rebuilt from its number in the current language; an unknown code
            // writes no code text and marks the line faulty.
            if (const auto code = itemNumber(core::dataCell(line, kColCod), 0, kNumCodes - 1))
                m_grid.setText(r, kColCod, codeText(*code, m_s.language));
            else
                ok = false;
            m_grid.setText(r, kColReg, core::dataCell(line, kColReg));
        }
        // An empty format cell, as a new row shows one, is no fault: the row keeps its own.
        const QString& formatCell = core::dataCell(line, kColFormat);
        if (const auto format = itemNumber(formatCell, 1, static_cast<int>(kMBusFormats.size()) - 1))
            m_grid.setText(r, kColFormat, formatText(*format));
        else if (!core::isBlank(formatCell))
            ok = false;
        m_grid.setText(r, kColSignal, core::dataCell(line, kColSignal));
        return ok;
    };
    return load;
}

bool MBusPoints::GrabaDat() const
{
    return core::Datos_Graba(m_s, kMBus, QString::fromLatin1(kMBusDataVersion), core::gridRowsOf(m_grid), true);
}

std::optional<GridFault> MBusPoints::ValidaDatos(int deviceList, int maxRegisters)
{
    // kFirst marks an address holding a row's first register, kSecond the second register of a
    // two-register format; the mark picks the message when a later row collides.
    enum Marca : char { kFirst = 1, kSecond = 2 };
    QHash<std::int64_t, char> regs;
    QSet<std::int64_t> pares;
    const QString t6 = m_grid.text(0, kColAddMB);
    const QString t3 = m_grid.text(0, kColReg);
    const QString a82 =
        QStringLiteral("  ") + m_s.Traduce(QStringLiteral("A82")) + QStringLiteral(". 1..") + QString::number(maxRegisters);
    const QString bit = formatText(1);
    // Registers used by active rows: one per row plus one more for a format above 3.
    std::int64_t usedItems = 0;
    GridModel::Batch batch(m_grid);
    for (int r = 1; r < m_grid.Rows(); ++r) {
        const double c = core::leadingNumber(m_grid.text(r, kColCod));
        // Codes 0 to 4 get the 1-bit format before the Activa test, so inactive rows are rewritten
        // too.
        if (c <= kCodeForceElement)
            m_grid.setText(r, kColFormat, bit);
        // Rows whose Activa cell does not start with a number above 0 are neither checked nor
        // counted.
        if (!(core::leadingNumber(m_grid.text(r, kColActive)) > 0))
            continue;
        const std::int64_t d = whole(m_grid.text(r, kColDev));
        const std::int64_t k = whole(m_grid.text(r, kColReg));
        // Only codes from 4 up name a meter and must lie in 1..deviceList; gateway rows carry
        // device 0 and skip this test.
        if (c >= kCodeForceElement && (d < 1 || d > deviceList))
            return GridFault{m_s.Traduce(QStringLiteral("SoloValoresElementoEntre...")) + QString::number(deviceList), r,
                             kColDev};
        if (core::trimBlanks(m_grid.text(r, kColAddMB)).isEmpty())
            return GridFault{m_s.Traduce(QStringLiteral("CeldaVacia")), r, kColAddMB};
        const std::int64_t a = whole(m_grid.text(r, kColAddMB));
        const QString prefix = t6 + u':' + QString::number(a);
        if (a > maxRegisters || a < 1)
            return GridFault{prefix + a82, r, kColAddMB};
        const auto taken = regs.constFind(a);
        // A collision with a kFirst mark repeats an address; one with a kSecond mark falls on the
        // second register of an earlier two-register row.
        if (taken != regs.constEnd())
            return GridFault{*taken == kFirst ? prefix + m_s.Traduce(QStringLiteral("repetida"))
                                              : prefix + u' ' + m_s.Traduce(QStringLiteral("A78")),
                             r, kColAddMB};
        regs.insert(a, kFirst);
        ++usedItems;
        // A two-register row also takes a + 1: a row at 10 in float format holds 10 and 11, so a
        // later row at 9 in float format fails here and a later row at 11 fails above.
        if (core::leadingNumber(m_grid.text(r, kColFormat)) > 3) {
            ++usedItems;
            if (regs.contains(a + 1))
                return GridFault{prefix + u' ' + m_s.Traduce(QStringLiteral("A79")), r, kColAddMB};
            regs.insert(a + 1, kSecond);
        }
        // Two-register formats count double, so 300 float rows exceed a limit of 599 even with
        // distinct addresses.
        if (usedItems > maxRegisters)
            return GridFault{QStringLiteral("Regs ModBus:") + QString::number(usedItems) + a82, r, kColAddMB};
        if (c != kCodeMeasure)
            continue;
        if (k < 1 || k > kMaxRecord)
            return GridFault{t3 + u':' + QString::number(k) + m_s.Traduce(QStringLiteral("novalido"))
                                 + QStringLiteral(". (1...1000)"),
                             r, kColReg};
        // kMaxRecord + 1 exceeds every valid record, so each device/record pair gets its own key:
        // device 2, record 7 gives 2 * 1001 + 7 = 2009.
        const std::int64_t par = d * (kMaxRecord + 1) + k;
        if (pares.contains(par))
            return GridFault{m_s.Traduce(QStringLiteral("RegRepetido")), r, kColReg};
        pares.insert(par);
    }
    return std::nullopt;
}

bool MBusPoints::keyAllowed(int keyAscii) const
{
    const int col = m_grid.Col();
    if (col < 1 || col >= kNumColumns || mColumnas[static_cast<std::size_t>(col)].ConLista == core::kLocked)
        return false;
    if (col == kColDev && !isMeasure(m_grid.Row()))
        return false;
    // Activa changes through its menu only.
    if (col == kColActive)
        return false;
    if (col == kColAddMB)
        return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == core::kEnter;
    return true;
}

MBusPopup MBusPoints::rightClick(int row, int col, bool& stopped)
{
    stopped = false;
    if (row < 1 || row >= m_grid.Rows() || col < 0 || col >= kNumColumns)
        return MBusPopup::None;
    // On the row number column a measurement row becomes current at its device cell and is
    // selected to the last column for the Edit menu.
    if (col == kColNo) {
        if (!isMeasure(row)) {
            stopped = true;
            return MBusPopup::None;
        }
        m_grid.setCurrent(row, kColDev);
        m_grid.setSelection(row, kColDev, row, kNumColumns - 1);
        return MBusPopup::Edit;
    }
    // The column current before the click decides; its menus open only over that column.
    const int current = m_grid.Col();
    // assignMenu writes into this column, so it relies on the last right click.
    m_colPopup = current;
    MBusPopup menu = MBusPopup::None;
    switch (current) {
    case kColCod:
        if (col == kColCod)
            m_grid.setCurrent(row, col);
        // The code menu opens only for a click on the code column while it is current.
        return col == kColCod ? MBusPopup::Cod : MBusPopup::None;
    case kColFormat: menu = MBusPopup::Fmt; break;
    case kColReg:
    case kColAddMB: menu = MBusPopup::Enum; break;
    case kColActive: menu = MBusPopup::SiNo; break;
    default: m_grid.setCurrent(row, col); return MBusPopup::None;
    }
    if (col != current)
        return MBusPopup::None;
    // A single row follows the click; several selected rows stay selected for the command.
    if (m_grid.Row() == m_grid.RowSel())
        m_grid.setCurrent(row, col);
    return menu;
}

void MBusPoints::assignMenu(const QString& caption)
{
    core::AsignaColumnaSeleccion(m_grid, m_colPopup, caption, m_modified);
}

int MBusPoints::enumerateMaximum(int col, int maxRegisters) const
{
    // The address column may be numbered up to maxRegisters, any other column up to kMaxRecord,
    // 1000.
    return col == kColAddMB ? maxRegisters : kMaxRecord;
}

void MBusPoints::insertPoint()
{
    GridModel::Batch batch(m_grid);
    core::InsertaFilaGrid(m_grid, m_modified);
    const int r = m_grid.Row();
    const QString k0 = QStringLiteral("K0");
    const auto item = [this, &k0](int col) {
        const QString* t = mColumnas[static_cast<std::size_t>(col)].Lista.item(k0);
        return t ? *t : QString();
    };
    // Defaults: meter 1, measurement code, record 1, float format, and the K0 items of ES, AD and
    // Activa; the Modbus address is not set here.
    m_grid.setText(r, kColDev, QStringLiteral("1"));
    m_grid.setText(r, kColCod, codeText(kCodeMeasure, m_s.language));
    m_grid.setText(r, kColReg, QStringLiteral("1"));
    m_grid.setText(r, kColFormat, formatText(kFloatFormat));
    m_grid.setText(r, kColES, item(kColES));
    m_grid.setText(r, kColAD, item(kColAD));
    m_grid.setText(r, kColActive, item(kColActive));
    m_grid.setCurrent(r, kColDev);
}

bool MBusPoints::Elimina(core::EditBox& txtEdit)
{
    if (!isMeasure(m_grid.Row())) {
        m_s.dialogs.notice(m_s.Traduce(QStringLiteral("NoPermitidoEliminarSenyal")), 3);
        return false;
    }
    core::BorraFilaGrid(m_grid, txtEdit, m_modified);
    return true;
}

} // namespace orv::gw::mbus
