#include "gateways/knx/knxtable.h"

#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/language.h"
#include "core/text.h"

namespace orv::gw::knx {

namespace {

using core::GridModel;

struct Item {
    const char* text;
    const char* key;
};

// A column of the table; a text is a language key unless marked as shown as it stands.
struct Column {
    int col;
    const char* title;
    bool titleKey;
    int width;
    int alignment;
    int conLista;
    int data;
    const char* help;
    bool helpKey;
    std::array<Item, 3> items;
    int itemCount;
};

constexpr int kLeft = GridModel::LeftCenter;
constexpr int kCentre = GridModel::CenterCenter;
constexpr int kRight = GridModel::RightCenter;
using core::kBloqueada;
using core::kDataInteger;
using core::kDataText;
using core::kDeLista;
using core::kEntradaLibre;

// Columns 0 (row number), 11 (AddMB) and 14 (Activa) are the common Modbus columns.
constexpr std::array<Column, 12> kColumns{{
    {kColTipo, "TipoDeDato", true, 800, kLeft, kDeLista, kDataInteger, "TipoDeDato", true, {}, 0},
    {kColDescripcion, "Descripcion", true, 2800, kLeft, kEntradaLibre, kDataText, "Descripcion", true, {}, 0},
    {kColEIS, "EIS", false, 1600, kLeft, kBloqueada, kDataInteger, "EIB9", true, {}, 0},
    {kColGrupo, "EIB42", true, 800, kLeft, kEntradaLibre, kDataText, "EIB10", true, {}, 0},
    {kColEscucha, "EIB41", true, 1500, kLeft, kEntradaLibre, kDataText, "EIB11", true, {}, 0},
    {kColR, "R", false, 300, kCentre, kDeLista, kDataText, "EIB12", true, {{{"", "K"}, {"R", "KR"}}}, 2},
    {kColW, "W", false, 300, kCentre, kDeLista, kDataInteger, "EIB13", true, {{{"", "K"}, {"W", "KW"}}}, 2},
    {kColT, "T", false, 300, kCentre, kDeLista, kDataInteger, "EIB14", true, {{{"", "K"}, {"T", "KT"}}}, 2},
    {kColU, "U", false, 300, kCentre, kDeLista, kDataInteger, "A28", true, {{{"", "K"}, {"U", "KU"}, {"U2", "KU2"}}}, 3},
    {kColFormato, "Formato", true, 1600, kLeft, kBloqueada, kDataInteger, "FormatoCodifDatos...", true, {}, 0},
    {kColBit, "Bit", false, 400, kRight, kEntradaLibre, kDataInteger,
     "Bit within Modbus word (0..15). Use only when Format = 4.", false, {}, 0},
    {kColRW, "R/W", false, 600, kLeft, kDeLista, 0, "A136", true, {{{"0-R", "K0"}, {"1-RW", "K1"}, {"2-W", "K2"}}}, 3},
}};

QString textOf(const core::Language& language, const char* text, bool isKey)
{
    return isKey ? language.Traduce(QString::fromLatin1(text)) : QString::fromLatin1(text);
}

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
    for (const Column& c : kColumns) {
        m_grid.setText(0, c.col, textOf(m_language, c.title, c.titleKey));
        m_grid.setColWidth(c.col, c.width);
        m_grid.setColAlignment(c.col, c.alignment);
        m_grid.setColData(c.col, c.data);
        core::RegColumna& reg = m_columnas[static_cast<std::size_t>(c.col)];
        reg.ConLista = c.conLista;
        reg.Ayuda = textOf(m_language, c.help, c.helpKey);
        for (int i = 0; i < c.itemCount; ++i) {
            const Item& item = c.items[static_cast<std::size_t>(i)];
            reg.Lista.Add(QString::fromLatin1(item.text), QString::fromLatin1(item.key));
        }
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
