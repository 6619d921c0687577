#include "gateways/knx/knxtable.h"

#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/language.h"
#include "core/text.h"
#include "gateways/common/modbusaccess.h"

namespace orv::gw::knx {

namespace {

using core::GridModel;

using core::ColumnDef;
using core::LangKey;
using core::ListItemDef;
using core::kBloqueada;
using core::kDataInteger;
using core::kDataText;
using core::kDeLista;
using core::kEntradaLibre;

constexpr int kLeft = GridModel::LeftCenter;
constexpr int kCentre = GridModel::CenterCenter;
constexpr int kRight = GridModel::RightCenter;

constexpr ListItemDef kItemsR[] = {{"", "K"}, {"R", "KR"}};
constexpr ListItemDef kItemsW[] = {{"", "K"}, {"W", "KW"}};
constexpr ListItemDef kItemsT[] = {{"", "K"}, {"T", "KT"}};
constexpr ListItemDef kItemsU[] = {{"", "K"}, {"U", "KU"}, {"U2", "KU2"}};

// Made by ColumnasMB_Crea: the row number, AddMB and Activa are the common Modbus columns.
constexpr ColumnDef kComun{};

// The fifteen columns, by column number. The listening column keeps the 2000 twips it was
// first given, narrowed by 500.
constexpr std::array<ColumnDef, kNumColumnas> kColumns{{
    kComun,
    {LangKey("TipoDeDato"), 800, kLeft, kDeLista, kDataInteger, 0, LangKey("TipoDeDato"), {}},
    {LangKey("Descripcion"), 2800, kLeft, kEntradaLibre, kDataText, 0, LangKey("Descripcion"), {}},
    {"EIS", 1600, kLeft, kBloqueada, kDataInteger, 0, LangKey("EIB9"), {}},
    {LangKey("EIB42"), 800, kLeft, kEntradaLibre, kDataText, 0, LangKey("EIB10"), {}},
    {LangKey("EIB41"), 2000 - 500, kLeft, kEntradaLibre, kDataText, 0, LangKey("EIB11"), {}},
    {"R", 300, kCentre, kDeLista, kDataText, 0, LangKey("EIB12"), kItemsR},
    {"W", 300, kCentre, kDeLista, kDataInteger, 0, LangKey("EIB13"), kItemsW},
    {"T", 300, kCentre, kDeLista, kDataInteger, 0, LangKey("EIB14"), kItemsT},
    {"U", 300, kCentre, kDeLista, kDataInteger, 0, LangKey("A28"), kItemsU},
    {LangKey("Formato"), 1600, kLeft, kBloqueada, kDataInteger, 0, LangKey("FormatoCodifDatos..."), {}},
    kComun,
    {"Bit", 400, kRight, kEntradaLibre, kDataInteger, 0, "Bit within Modbus word (0..15). Use only when Format = 4.", {}},
    {"R/W", 600, kLeft, kDeLista, 0, 0, LangKey("A136"), kAccesoR_RW_W},
    kComun,
}};

} // namespace

KnxTable::KnxTable(core::GridModel& grid, core::Columnas& columnas, bool& modificado,
                   const core::Language& language)
    : m_grid(grid), m_columnas(columnas), m_modificado(modificado), m_language(language)
{
}

void KnxTable::ConfigGrid()
{
    m_filasTipo.clear();
    m_columnas.assign(kNumColumnas, core::RegColumna{});
    GridModel::Batch batch(m_grid);
    m_grid.setCols(kNumColumnas);
    m_grid.setRows(1);
    m_grid.setRows(2);
    core::ColumnasMB_Crea(m_grid, m_columnas, m_language, 0, kColAddMB, 0, 0, kColActiva);
    for (int c = 0; c < kNumColumnas; ++c) {
        if (c != kColNumero && c != kColAddMB && c != kColActiva)
            core::AplicaColumna(m_grid, m_columnas[static_cast<std::size_t>(c)], c, kColumns[static_cast<std::size_t>(c)],
                                m_language);
    }

    m_grid.setText(1, kColNumero, QStringLiteral("1"));
    m_grid.setText(1, kColTipo, QString::fromLatin1(kTipos[kTipoErrorCom]));
    m_grid.setText(1, kColDescripcion, QString::fromLatin1(kTipos[kTipoErrorCom]).mid(2));
    m_grid.setText(1, kColFormato, QString::fromLatin1(kFormats[0].text));
    m_grid.setText(1, kColActiva, m_language.Traduce(QStringLiteral("0-No")));
    m_filasTipo.insert(kTipoErrorCom, 1);
}

void KnxTable::CargaFilaEIB(const core::DatosTabla& datos, int fila, int filaDatos)
{
    GridModel::Batch batch(m_grid);
    for (int col : {kColEIS, kColGrupo, kColEscucha})
        m_grid.setText(fila, col, datos(col, filaDatos));
    for (int col : {kColR, kColW, kColT, kColU})
        m_grid.setText(fila, col, core::trimBlanks(datos(col, filaDatos)));
}

void KnxTable::set(int fila, int col, const char* text)
{
    m_grid.setText(fila, col, QString::fromLatin1(text));
}

void KnxTable::UpdateRow(int fila)
{
    if (fila <= 0 || fila >= m_grid.Rows())
        return;
    GridModel::Batch batch(m_grid);
    m_modificado = true;
    const int tipo = numero(fila, kColTipo);
    const int formato = numero(fila, kColFormato);
    int acceso = numero(fila, kColRW);
    if (formato == kFormatoBits) {
        set(fila, kColRW, kAccesos[0]);
        acceso = 0;
    } else {
        set(fila, kColBit, "");
    }
    if (tipo == kTipoDato) {
        if (acceso == 1) {
            set(fila, kColT, "T");
            set(fila, kColW, "W");
        } else if (acceso == 2) {
            set(fila, kColW, "");
            set(fila, kColU, "");
            set(fila, kColT, "T");
        } else {
            set(fila, kColW, "W");
            set(fila, kColT, "");
            set(fila, kColR, "");
        }
        const QString u = texto(fila, kColU);
        if (u == QLatin1String("U"))
            set(fila, kColR, "");
        if (u == QLatin1String("U") || u == QLatin1String("U2"))
            set(fila, kColW, "W");
        if (texto(fila, kColR) == QLatin1String("R"))
            set(fila, kColT, "T");
        return;
    }
    if (tipo == kTipoErrorCom) {
        for (int col : {kColEIS, kColGrupo, kColEscucha, kColR, kColT})
            set(fila, col, "");
    }
    set(fila, kColW, "");
    set(fila, kColU, "");
}

void KnxTable::UpdateSelectedRows()
{
    core::ParaFilasSeleccionadas(m_grid, [this](int r) { UpdateRow(r); });
}

bool KnxTable::ConmutaFlagEIB()
{
    const int fila = m_grid.Row();
    const int col = m_grid.Col();
    if (fila <= 0 || col <= 0 || col >= static_cast<int>(m_columnas.size()))
        return false;
    const core::ListaColumna& lista = m_columnas[static_cast<std::size_t>(col)].Lista;
    const QString* item = nullptr;
    if (col == kColR || col == kColW || col == kColT || col == kColU)
        item = lista.item(texto(fila, col).isEmpty() ? 2 : 1);
    else if (col == kColActiva)
        item = lista.item(numero(fila, col) != 0 ? 1 : 2);
    else
        return false;
    if (item)
        m_grid.setText(fila, col, *item);
    m_modificado = true;
    return true;
}

void KnxTable::setFirmware(const KnxFirmware& firmware)
{
    m_firmware = firmware;
    m_grid.setColWidth(kColBit, firmware.bitColumnWidth);
}

bool KnxTable::activa(int fila) const
{
    return core::leadingNumber(m_grid.text(fila, kColActiva)) > 0;
}

int KnxTable::numero(int fila, int col) const
{
    return core::leadingInt(m_grid.text(fila, col));
}

QString KnxTable::texto(int fila, int col) const
{
    return core::trimBlanks(m_grid.text(fila, col));
}

} // namespace orv::gw::knx
