#include "gateways/fidelio/fideliopoints.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/modbusaccess.h"
#include "gateways/common/modbusside.h"
#include "gateways/common/registercheck.h"
#include "gateways/fidelio/fideliosettings.h"

#include <QSet>

namespace orv::gw::fidelio {

namespace {

using core::GridModel;
using core::LangKey;

constexpr int kLeft = GridModel::LeftCenter;
using core::kBloqueada;
using core::kDataInteger;
using core::kDataText;
using core::kEntradaLibre;

// Columns 0 to 4 and 6; 5 and 7 are the common Modbus columns.
constexpr core::ColumnDef kColumns[] = {
    {LangKey("Noo"), 500, -1, kEntradaLibre, kDataInteger, 0, {}, {}},
    {LangKey("Tipo"), 1900, kLeft, kBloqueada, kDataInteger, 0, {}, {}},
    {LangKey("Nombre"), 2700, kLeft, kEntradaLibre, kDataText, 0, LangKey("NombreSenyalIntegrar"), {}},
    {"Room", 900, GridModel::RightCenter, kEntradaLibre, kDataInteger, 0, "Room number", {}},
    {LangKey("Formato"), 1600, kLeft, kBloqueada, kDataInteger, 0, LangKey("FormatoCodifDatos..."), {}},
};
constexpr core::ColumnDef kColumnRW{"R/W", 600, kLeft, kBloqueada, 0, 0, LangKey("A136"), kAccesoR_RW};

std::int64_t whole(const QString& cell)
{
    return core::roundHalfEven(core::leadingNumber(cell));
}

} // namespace

QString checkInText()
{
    return QStringLiteral("1-CheckIn1Out0");
}

QString formatoText()
{
    return QStringLiteral("1-16 bits unsigned");
}

QString lecturaText()
{
    return QStringLiteral("0-R");
}

FidelioPoints::FidelioPoints(core::GridModel& grid, bool& modificado, core::Services& services)
    : m_grid(grid), m_modificado(modificado), m_s(services)
{
}

QString FidelioPoints::errorTypeCaption() const
{
    return QString::number(kTipoErrorCom) + QLatin1Char('-') + m_s.Traduce(QStringLiteral("ErrorComunicacion"));
}

void FidelioPoints::ConfigGrid()
{
    const core::Language& lang = m_s.language;
    mColumnas = core::Columnas(kNumColumns);
    GridModel::Batch batch(m_grid);
    m_grid.setCols(kNumColumns);
    m_grid.setRows(GridModel::FixedRows);
    core::ColumnasMB_Crea(m_grid, mColumnas, lang, 0, kColAddMB, 0, 0, kColActiva);
    for (int c = kColNo; c <= kColFormato; ++c)
        core::AplicaColumna(m_grid, mColumnas[static_cast<std::size_t>(c)], c, kColumns[c], lang);
    core::AplicaColumna(m_grid, mColumnas[kColRW], kColRW, kColumnRW, lang);
    mColumnas[kColTipo].Ayuda = QStringLiteral("Data ") + m_s.Traduce(QStringLiteral("Tipo"));

    // One PMS link, so one communication-error row.
    m_grid.setRows(GridModel::FixedRows + 1);
    m_filaErrorCom = 1;
    m_grid.setText(1, kColNo, QStringLiteral("1"));
    m_grid.setText(1, kColTipo, errorTypeCaption());
    m_grid.setText(1, kColNombre, m_s.Traduce(QStringLiteral("ErrorComunicacion")));
    m_grid.setText(1, kColFormato, formatoText());
    m_grid.setText(1, kColActiva, *mColumnas[kColActiva].Lista.item(QStringLiteral("K0")));
}

void FidelioPoints::AjustaLecturaEscritura(int fila)
{
    if (fila <= 0 || fila >= m_grid.Rows())
        return;
    const std::int64_t tipo = whole(m_grid.text(fila, kColTipo));
    if (tipo == kTipoErrorCom)
        m_grid.setText(fila, kColRoom, QString());
    if (tipo == kTipoErrorCom || tipo == kTipoCheckIn)
        m_grid.setText(fila, kColRW, lecturaText());
}

FidelioPopup FidelioPoints::rightClick(int row, int col)
{
    if (row < 1 || row >= m_grid.Rows() || col < 0 || col >= kNumColumns)
        return FidelioPopup::None;
    const int actual = m_grid.Col();
    m_colPopup = actual;
    if (col == kColNo) {
        // The communication-error row (and a row without a type) is never cut or pasted over.
        const int current = m_grid.Row();
        if (current < 1 || core::leadingNumber(m_grid.text(current, kColTipo)) == kTipoErrorCom)
            return FidelioPopup::None;
        m_grid.setCurrent(row, kColTipo);
        m_grid.setSelection(row, kColTipo, row, kNumColumns - 1);
        return FidelioPopup::Edicion;
    }
    FidelioPopup menu = FidelioPopup::None;
    switch (actual) {
    case kColRoom:
    case kColAddMB:
        menu = FidelioPopup::Enum;
        break;
    case kColActiva:
        menu = FidelioPopup::SiNo;
        break;
    default:
        if (m_grid.Rows() > GridModel::FixedRows)
            m_grid.setCurrent(row, col);
        return FidelioPopup::None;
    }
    // The menu is offered only in the current column; a single row follows the click, a range
    // stays selected for the command.
    if (col != actual)
        return FidelioPopup::None;
    if (m_grid.Row() == m_grid.RowSel())
        m_grid.setCurrent(row, col);
    return menu;
}

void FidelioPoints::asignaSiNo(const QString& caption)
{
    core::AsignaColumnaSeleccion(m_grid, m_colPopup, caption, m_modificado);
}

int FidelioPoints::maximoEnumera(int col, int maxRegistros)
{
    return col == kColAddMB ? maxRegistros : 1000000;
}

bool FidelioPoints::teclaGrid(int key, bool& abreEditor)
{
    abreEditor = false;
    const int col = m_grid.Col();
    if (col != kColAddMB && col != kColActiva)
        return true;
    abreEditor = core::Grid_KeyPressMB(m_grid, mColumnas, key, m_modificado, 0, kColAddMB, kColRW, 0, kColActiva);
    return false;
}

void FidelioPoints::Inserta()
{
    GridModel::Batch batch(m_grid);
    const bool vacia = m_grid.Rows() == GridModel::FixedRows;
    core::InsertaFilaGrid(m_grid, m_modificado);
    const int r = vacia ? GridModel::FixedRows : m_grid.Row();
    m_grid.setText(r, kColTipo, checkInText());
    m_grid.setText(r, kColFormato, formatoText());
    m_grid.setText(r, kColRW, *mColumnas[kColRW].Lista.item(QStringLiteral("K0")));
    m_grid.setText(r, kColActiva, *mColumnas[kColActiva].Lista.item(QStringLiteral("K0")));
    m_grid.setCurrent(r, kColTipo);
}

std::optional<GridFault> FidelioPoints::ValidaDatos(int maxRegistros)
{
    const auto title = [this](int col) { return m_grid.text(0, col); };
    RegisterCheck registros(m_s.language, title(kColAddMB), title(kColFormato), maxRegistros);
    QSet<std::int64_t> habitaciones;
    const QString celdaVacia = m_s.Traduce(QStringLiteral("CeldaVacia"));
    GridModel::Batch batch(m_grid);
    for (int r = 1; r < m_grid.Rows(); ++r) {
        if (core::leadingNumber(m_grid.text(r, kColActiva)) <= 0)
            continue;
        AjustaLecturaEscritura(r);
        const std::int64_t tipo = whole(m_grid.text(r, kColTipo));
        for (int c = kColTipo; c <= kColActiva; ++c) {
            if (c == kColNombre || (c == kColRoom && tipo == kTipoErrorCom))
                continue;
            if (core::trimBlanks(m_grid.text(r, c)).isEmpty())
                return GridFault{celdaVacia, r, c};
        }
        if (const auto fault = registros.add(m_grid.text(r, kColAddMB), m_grid.text(r, kColFormato)))
            return GridFault{fault->message, r, fault->cell == RegisterCheck::Cell::Format ? kColFormato : kColAddMB};
        if (tipo == kTipoErrorCom)
            continue;
        const std::int64_t room = whole(m_grid.text(r, kColRoom));
        if (room < 1)
            return GridFault{QStringLiteral("Room not valid"), r, kColRoom};
        if (habitaciones.contains(room))
            return GridFault{QStringLiteral("Room ") + QString::number(room) + QLatin1Char(' ')
                                    + m_s.Traduce(QStringLiteral("repetida")),
                                r, kColRoom};
        habitaciones.insert(room);
    }
    return std::nullopt;
}

bool lineaDeErrorCom(const QStringList& linea)
{
    const QString tipo = linea.isEmpty() ? QString() : linea.front();
    return numberText(core::leadingNumber(tipo)) == QLatin1String("0");
}

void FidelioPoints::CargaDat()
{
    core::DataRowLoad load{kFidelio, QString::fromLatin1(kFidelioDataVersion), mColumnas};
    load.modbus = {.addMB = kColAddMB, .es = kColRW, .esFixed = kColRW, .activa = kColActiva};
    // One box for every faulty line, after the table is whole.
    load.numbering = {kColNo, core::RowNumbers::ByType, core::ReportMoment::AfterRows};
    // Where each line goes: the error row for a line of type 0 (its key "K0"), else a new row.
    const bool conFilaError = m_filaErrorCom > 0 && m_filaErrorCom < m_grid.Rows();
    load.fixedRow = [this, conFilaError](const core::DataRows& rows, int a) {
        return conFilaError && lineaDeErrorCom(rows[a]) ? m_filaErrorCom : 0;
    };
    // Each step stops at the first cell the line lacks: the row keeps what came before, and its
    // shared cells too.
    load.sharedOnlyWhenOwnWhole = true;
    load.ownCells = [this](const core::DataRows& rows, int a, int r, bool isNew) {
        const QStringList& row = rows[a];
        bool ok = true;
        const auto put = [&](int col) {
            if (!ok)
                return;
            if (col > row.size()) {
                ok = false;
                return;
            }
            m_grid.setText(r, col, row[col - 1]);
        };
        if (isNew) {
            put(kColTipo);
            put(kColRoom);
        }
        if (ok)
            m_grid.setText(r, kColNo, QString::number(a + 1));
        put(kColNombre);
        put(kColFormato);
        return ok && row.size() >= kColActiva;
    };
    core::loadDataRows(m_s, m_grid, load);
}

bool FidelioPoints::GrabaDat() const
{
    return core::Datos_Graba(m_s, kFidelio, QString::fromLatin1(kFidelioDataVersion), core::filasDeGrid(m_grid), true);
}

} // namespace orv::gw::fidelio
