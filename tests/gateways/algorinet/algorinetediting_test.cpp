#include "algorinetfixture.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "gateways/algorinet/algorinetediting.h"
#include "gateways/algorinet/algorinetpoints.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using core::GridModel;
using namespace gw::algorinet;

namespace {

// The three tables as the form sets them up: the points table with its fixed rows and rows 6..8
// of types 6, 21 and 22, and a side table of each kind with six rows.
class AlgorinetEditing : public test::AlgorinetTablesFixture {
protected:
    bool modificado = false;

    void SetUp() override
    {
        AlgorinetTablesFixture::SetUp();
        for (const char* type : {"6-Panel reset", "21-Zone/Device", "22-Element"}) {
            const int r = puntos.Rows();
            puntos.insertRows(r, 1);
            puntos.setText(r, kColNo, QString::number(r));
            puntos.setText(r, kColTipo, QString::fromLatin1(type));
            puntos.setText(r, kColAddMB, QString::number(r));
            puntos.setText(r, kColActiva, tr("1-Si"));
            points.UpdateRow(puntos, r);
        }
        for (GridModel* g : {&eventos, &comandos}) {
            g->setRows(7);
            for (int r = 1; r < 7; ++r)
                g->setText(r, 1, QString::number(r + 16));
        }
    }
    GridModel& table(Tabla t) { return t == kTablaPuntos ? puntos : t == kTablaEventos ? eventos : comandos; }
    const core::Columnas& columnas(Tabla t) const
    {
        return t == kTablaPuntos ? points.columnas() : t == kTablaEventos ? colEventos : colComandos;
    }
};

TEST_F(AlgorinetEditing, TypedKeysFollowTheTableTheColumnAndThePointType)
{
    struct Case {
        const char* name;
        Tabla table;
        int row, col;
        char key;
        Tecla result;
        const char* cell = nullptr; // the cell afterwards, when the key writes it
    };
    const Case cases[] = {
        {"a fixed row takes no key", kTablaPuntos, 3, kColAddMB, '7', Tecla::Ignorada},
        {"a type-6 row takes no zone", kTablaPuntos, 6, kColZona, '7', Tecla::Ignorada},
        {"a type-6 row takes no element", kTablaPuntos, 6, kColElemento, '7', Tecla::Ignorada},
        {"a type-6 row takes a panel", kTablaPuntos, 6, kColCentral, '7', Tecla::Editar},
        {"a type-21 row takes a zone", kTablaPuntos, 7, kColZona, '7', Tecla::Editar},
        {"a type-21 row takes no element", kTablaPuntos, 7, kColElemento, '7', Tecla::Ignorada},
        {"a type-22 row takes an element", kTablaPuntos, 8, kColElemento, '7', Tecla::Editar},
        {"a letter in Central does nothing", kTablaPuntos, 8, kColCentral, 'a', Tecla::Ignorada},
        {"a letter in the description opens the editor", kTablaPuntos, 8, kColDescripcion, 'a', Tecla::Editar},
        {"a digit in the address opens the editor", kTablaPuntos, 8, kColAddMB, '9', Tecla::Editar},
        {"a letter in the address does nothing", kTablaPuntos, 8, kColAddMB, 'x', Tecla::Ignorada},
        {"0 in Activa switches the row off", kTablaPuntos, 8, kColActiva, '0', Tecla::Hecha, "0-No"},
        {"2 in Activa does nothing", kTablaPuntos, 8, kColActiva, '2', Tecla::Hecha, "1-Si"},
        {"E/S takes no key", kTablaPuntos, 8, kColES, '1', Tecla::Ignorada},
        {"A/D takes no key", kTablaPuntos, 8, kColAD, '1', Tecla::Ignorada},
        {"the type takes no key", kTablaPuntos, 8, kColTipo, '6', Tecla::Ignorada},
        {"a digit on an event value", kTablaEventos, 1, kColValor, '3', Tecla::Editar},
        {"a minus on a command value", kTablaComandos, 2, kColValor, '-', Tecla::Editar},
        {"a letter on a command value", kTablaComandos, 2, kColValor, 'a', Tecla::Ignorada},
        {"the event code takes no key", kTablaEventos, 1, kColCodigo, '3', Tecla::Ignorada},
        {"the description takes no key", kTablaComandos, 1, kColTextoTabla, 'a', Tecla::Ignorada},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel& g = table(c.table);
        g.setCurrent(c.row, c.col);
        modificado = false;
        int key = c.key;
        EXPECT_EQ(teclaEnTabla(g, columnas(c.table), c.table, key, modificado), c.result);
        if (c.cell) {
            EXPECT_EQ(g.text(c.row, c.col), tr(c.cell));
            EXPECT_EQ(modificado, c.key == '0');
            g.setText(c.row, c.col, tr("1-Si"));
        }
    }
    // A selection reaching below the fixed rows lets a fixed row take its key.
    puntos.setSelection(5, kColAddMB, 6, kColAddMB);
    int key = '4';
    EXPECT_EQ(teclaEnTabla(puntos, points.columnas(), kTablaPuntos, key, modificado), Tecla::Editar);
}

TEST_F(AlgorinetEditing, DoubleClicksOpenTheEditorOffTheFixedRows)
{
    EXPECT_FALSE(dobleClicEdita(kTablaPuntos, 5, kColAddMB));
    EXPECT_TRUE(dobleClicEdita(kTablaPuntos, 6, kColAddMB));
    EXPECT_FALSE(dobleClicEdita(kTablaPuntos, 6, kColNo));
    EXPECT_TRUE(dobleClicEdita(kTablaComandos, 1, kColValor));
    EXPECT_FALSE(dobleClicEdita(kTablaComandos, 0, kColValor));
    // The locked columns of the side tables open nothing whatever the rule says.
    EXPECT_EQ(colComandos[kColCodigo].ConLista, core::kBloqueada);
}

TEST_F(AlgorinetEditing, RightClicksMoveTheCellAndChooseTheMenu)
{
    struct Case {
        const char* name;
        Tabla table;
        int row, col, rowSel; // the current cell before the click (selection end row)
        int mouseRow, mouseCol;
        Menu menu;
        int rowAfter, rowSelAfter, colAfter, colSelAfter;
    };
    const Case cases[] = {
        {"the row numbers from row 6 select the clicked row whole", kTablaPuntos, 6, kColCentral, 6, 2, kColNo,
         Menu::Edicion, 2, 2, kColTipo, kColActiva},
        {"the row numbers while on the fixed rows do nothing", kTablaPuntos, 3, kColCentral, 3, 7, kColNo, Menu::Ninguno,
         3, 3, kColCentral, kColCentral},
        {"the type column moves a single row to the mouse", kTablaPuntos, 6, kColTipo, 6, 8, kColTipo, Menu::Tipo, 8, 8,
         kColTipo, kColTipo},
        {"the type column keeps a selection of several rows", kTablaPuntos, 6, kColTipo, 8, 7, kColTipo, Menu::Tipo, 6,
         8, kColTipo, kColTipo},
        {"a menu column clicked elsewhere shows nothing", kTablaPuntos, 6, kColTipo, 6, 7, kColCentral, Menu::Ninguno,
         6, 6, kColTipo, kColTipo},
        {"the address enumerates", kTablaPuntos, 6, kColAddMB, 6, 7, kColAddMB, Menu::Enumera, 7, 7, kColAddMB,
         kColAddMB},
        {"Activa offers yes and no", kTablaPuntos, 6, kColActiva, 6, 8, kColActiva, Menu::SiNo, 8, 8, kColActiva,
         kColActiva},
        {"the description moves the cell", kTablaPuntos, 6, kColDescripcion, 6, 8, kColAD, Menu::Ninguno, 8, 8, kColAD,
         kColAD},
        {"the title row does nothing", kTablaPuntos, 6, kColTipo, 6, 0, kColTipo, Menu::Ninguno, 6, 6, kColTipo, kColTipo},
        {"a command value enumerates", kTablaComandos, 1, kColValor, 1, 4, kColValor, Menu::Enumera, 4, 4, kColValor,
         kColValor},
        {"another side-table column moves the cell", kTablaEventos, 1, kColCodigo, 1, 5, kColAplicaA, Menu::Ninguno, 5,
         5, kColAplicaA, kColAplicaA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel& g = table(c.table);
        g.setSelection(c.row, c.col, c.rowSel, c.col);
        const ClicDerecho clic = clicDerecho(g, c.table, c.mouseRow, c.mouseCol);
        EXPECT_EQ(clic.menu, c.menu);
        EXPECT_EQ(g.Row(), c.rowAfter);
        EXPECT_EQ(g.RowSel(), c.rowSelAfter);
        EXPECT_EQ(g.Col(), c.colAfter);
        EXPECT_EQ(g.ColSel(), c.colSelAfter);
    }
}

TEST_F(AlgorinetEditing, InsertFollowsFixedRowFiveAndDeleteCanEmptyTheTable)
{
    for (int current = 1; current <= 4; ++current) {
        puntos.setCurrent(current, kColTipo);
        EXPECT_FALSE(insertaFila(puntos, modificado, points.captions())) << current;
    }
    EXPECT_FALSE(modificado);
    EXPECT_EQ(puntos.Rows(), 9);
    puntos.setCurrent(5, kColAddMB);
    ASSERT_TRUE(insertaFila(puntos, modificado, points.captions()));
    EXPECT_TRUE(modificado);
    EXPECT_EQ(puntos.Row(), 6);
    QStringList cells;
    for (int c = 0; c < kNumColumnas; ++c)
        cells << puntos.text(6, c);
    EXPECT_EQ(cells, (QStringList{"6", "22-Element", "", "", "", "", "", tr("2-E/S"), "0-Ana", tr("1-Si")}));
    EXPECT_EQ(puntos.text(7, kColNo), QStringLiteral("7"));
    EXPECT_EQ(puntos.text(7, kColTipo), QStringLiteral("6-Panel reset"));

    core::PlainEditBox box;
    // Deleting all but one row, then that one: the title row is left alone.
    puntos.setSelection(1, 1, puntos.Rows() - 2, 1);
    borraFilas(puntos, box, modificado);
    ASSERT_EQ(puntos.Rows(), 2);
    EXPECT_EQ(puntos.text(1, kColTipo), QStringLiteral("22-Element"));
    EXPECT_EQ(puntos.text(1, kColNo), QStringLiteral("1"));
    puntos.setCurrent(1, 1);
    borraFilas(puntos, box, modificado);
    EXPECT_EQ(puntos.Rows(), 1);

    // Every row at once.
    points.ConfigGrid(puntos);
    puntos.setSelection(1, 1, puntos.Rows() - 1, 1);
    borraFilas(puntos, box, modificado);
    EXPECT_EQ(puntos.Rows(), 1);
}

TEST_F(AlgorinetEditing, EnumerationStartsAgainAboveEachTablesMaximum)
{
    struct Case {
        const char* name;
        Tabla table;
        int col;
        int first, last;
        const char* start;
        QStringList values;
    };
    const Case cases[] = {
        {"the event table reaches 255", kTablaEventos, kColValor, 1, 6, "250", {"250", "251", "252", "253", "254", "255"}},
        {"the command table stops at 254", kTablaComandos, kColValor, 1, 6, "250", {"250", "251", "252", "253", "254", "0"}},
        {"addresses stop at 5000", kTablaPuntos, kColAddMB, 6, 8, "4999", {"4999", "5000", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel& g = table(c.table);
        g.setSelection(c.first, c.col, c.last, c.col);
        env.dialogs.answerInput(QString::fromLatin1(c.start));
        env.dialogs.answerInput(QStringLiteral("1"));
        modificado = false;
        core::AutoEnumera(g, c.col, g.text(0, c.col), modificado, maximoEnumera(c.table, c.col), env.services());
        QStringList values;
        for (int r = c.first; r <= c.last; ++r)
            values << g.text(r, c.col);
        EXPECT_EQ(values, c.values);
        EXPECT_TRUE(modificado);
    }
    EXPECT_EQ(maximoEnumera(kTablaPuntos, kColCentral), 127);
    EXPECT_EQ(maximoEnumera(kTablaPuntos, kColZona), 32000);
    EXPECT_EQ(maximoEnumera(kTablaPuntos, kColElemento), 999);
}

} // namespace
