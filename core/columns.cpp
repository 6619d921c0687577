#include "core/columns.h"

#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "core/text.h"

#include <cmath>

namespace orv::core {

void ListaColumna::Add(const QString& texto, const QString& clave)
{
    m_items.emplace_back(clave, texto);
}

const QString* ListaColumna::item(const QString& clave) const
{
    for (const auto& [key, text] : m_items) {
        if (key.compare(clave, Qt::CaseInsensitive) == 0)
            return &text;
    }
    return nullptr;
}

const QString* ListaColumna::item(int posicion) const
{
    if (posicion < 1 || posicion > Count())
        return nullptr;
    return &m_items[static_cast<std::size_t>(posicion - 1)].second;
}

namespace {

struct CommonColumn {
    const char* title;
    bool translateTitle;
    int width;
    int alignment;
    int conLista;
    const char* ayuda;
    bool translateAyuda;
    std::vector<std::pair<const char*, bool>> items; // text, translated
};

// One table for the five common columns, shared by the set-up and the key handling.
const CommonColumn kSlave{"Slave", false, 800, GridModel::RightCenter, kEntradaLibre, "Slave", false, {}};
const CommonColumn kAddMB{"AddMB", false, 680, GridModel::RightCenter, kEntradaLibre, "Address ModBus", false, {}};
const CommonColumn kES{"E/S", true, 600, GridModel::LeftCenter, kDeLista, "DireccionDatos2", true,
                       {{"0-Ent", true}, {"1-Sal", true}, {"2-E/S", true}}};
const CommonColumn kAD{"A/D", false, 600, GridModel::LeftCenter, kDeLista, "TipoSenyal", true,
                       {{"0-Ana", false}, {"1-Dig", false}}};
const CommonColumn kActiva{"Activa", true, 600, GridModel::LeftCenter, kDeLista, "IndicaSiIntegrar", true,
                           {{"0-No", true}, {"1-Si", true}}};

QString textOf(const char* text, bool translate, const Language& language)
{
    const QString s = QString::fromLatin1(text);
    return translate ? language.Traduce(s) : s;
}

void setUp(GridModel& grid, Columnas& columnas, const Language& language, int col, const CommonColumn& def)
{
    if (col <= 0 || col >= grid.Cols())
        return;
    grid.setText(0, col, textOf(def.title, def.translateTitle, language));
    grid.setColWidth(col, def.width);
    grid.setColData(col, kDataInteger);
    grid.setColAlignment(col, def.alignment);
    RegColumna& reg = columnas[static_cast<std::size_t>(col)];
    reg.ConLista = def.conLista;
    reg.Ayuda = textOf(def.ayuda, def.translateAyuda, language);
    reg.Lista.clear();
    for (std::size_t i = 0; i < def.items.size(); ++i)
        reg.Lista.Add(textOf(def.items[i].first, def.items[i].second, language), QStringLiteral("K%1").arg(i));
}

QString key(int n) { return QStringLiteral("K") + QString::number(n); }

// The item whose key is "K" + the text's leading number; nullptr when there is none.
const QString* itemFor(const RegColumna& reg, const QString& stored)
{
    const double n = leadingNumber(stored);
    if (n != std::floor(n) || std::fabs(n) > 1e9)
        return nullptr;
    return reg.Lista.item(key(static_cast<int>(n)));
}

const RegColumna* regOf(const Columnas& columnas, int col)
{
    return col > 0 && col < static_cast<int>(columnas.size()) ? &columnas[static_cast<std::size_t>(col)] : nullptr;
}

} // namespace

void ColumnasMB_Crea(GridModel& grid, Columnas& columnas, const Language& language, int colSlave, int colAddMB,
                     int colES, int colAD, int colActiva)
{
    if (static_cast<int>(columnas.size()) < grid.Cols())
        columnas.resize(static_cast<std::size_t>(grid.Cols()));
    GridModel::Batch batch(grid);
    grid.setText(0, 0, language.Traduce(QStringLiteral("Noo")));
    grid.setColWidth(0, 500);
    grid.setColData(0, kDataInteger);
    setUp(grid, columnas, language, colSlave, kSlave);
    setUp(grid, columnas, language, colAddMB, kAddMB);
    setUp(grid, columnas, language, colES, kES);
    setUp(grid, columnas, language, colAD, kAD);
    setUp(grid, columnas, language, colActiva, kActiva);
}

bool FilaMB_Muestra(GridModel& grid, const DatosTabla& datos, const Columnas& columnas, int filaGrid, int filaDatos,
                    int colSlave, int colAddMB, int colES, int colAD, int colActiva)
{
    GridModel::Batch batch(grid);
    for (int col : {colSlave, colAddMB}) {
        if (col > 0)
            grid.setText(filaGrid, col, datos(col, filaDatos));
    }
    for (int col : {colES, colAD, colActiva}) {
        if (col <= 0)
            continue;
        const RegColumna* reg = regOf(columnas, col);
        const QString* text = reg ? itemFor(*reg, datos(col, filaDatos)) : nullptr;
        if (!text)
            return false;
        grid.setText(filaGrid, col, *text);
    }
    return true;
}

bool Grid_KeyPressMB(GridModel& grid, const Columnas& columnas, int KeyAscii, bool& modificado, int colSlave,
                     int colAddMB, int colES, int colAD, int colActiva, int colNum1, int colNum2, int colNum3,
                     int colNum4, int colNum5)
{
    const int c = grid.Col();
    if (c <= 0)
        return false;
    for (int numeric : {colSlave, colAddMB, colNum1, colNum2, colNum3, colNum4, colNum5}) {
        if (c == numeric)
            return (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == kEnter;
    }
    const int lastDigit = c == colES ? '2' : (c == colAD || c == colActiva) ? '1' : 0;
    if (lastDigit == 0 || KeyAscii < '0' || KeyAscii > lastDigit || grid.Row() < GridModel::FixedRows)
        return false;
    const RegColumna* reg = regOf(columnas, c);
    const QString* text = reg ? reg->Lista.item(key(KeyAscii - '0')) : nullptr;
    if (text) {
        grid.setText(grid.Row(), c, *text);
        modificado = true;
    }
    return false;
}

} // namespace orv::core
