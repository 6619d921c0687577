/*
 * Table-driven checks that each gateway layout, filled through Datos_Carga into the fixture's
 * GridModel, gives the expected column titles, widths, alignments, help texts, first-row cells and
 * row count for an empty table. The fixture owns one test environment, grid, column list and
 * SignalTable that every fill reads and writes, so each case resets the grid and clears the table
 * before adding signals and filling. Further tests cover row backgrounds and where the current
 * cell and selection end, cells left blank for list values without an entry, tables numbered from
 * zero, alignment by character set, a zero-width column in the exported text, and the KNX layout's
 * rows and bit-group refresh.
 */
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "gateways/algorexprn/algorexprnlayout.h"
#include "gateways/algorinet/algorinetlayout.h"
#include "gateways/atersa/atersalayout.h"
#include "gateways/bacnet/bacnetlayout.h"
#include "gateways/cerberus/cerberuslayout.h"
#include "gateways/dali/dalilayout.h"
#include "gateways/edp/edplayout.h"
#include "gateways/evsege/evsegelayout.h"
#include "gateways/fidelio/fideliolayout.h"
#include "gateways/g50/g50layout.h"
#include "gateways/iec/ieclayout.h"
#include "gateways/knx/knxlayout.h"
#include "gateways/lge/lgelayout.h"
#include "gateways/lon/lonlayout.h"
#include "gateways/mbus/mbuslayout.h"
#include "gateways/mhi/mhilayout.h"
#include "gateways/panasonic/panasoniclayout.h"
#include "gateways/samnasa/samnasalayout.h"
#include "gateways/samsung/samsunglayout.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/signalframe.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace orv;
using namespace orv::shell;
using core::GridModel;
using gw::algorexprn::kAlgorexPrnLayout;
using gw::algorinet::kAlgorinetLayout;
using gw::atersa::kAtersaLayout;
using gw::bacnet::kBacnetLayout;
using gw::cerberus::kCerberusLayout;
using gw::dali::kDaliLayout;
using gw::edp::kEdpLayout;
using gw::evsege::kEvsegeLayout;
using gw::fidelio::kFidelioLayout;
using gw::g50::kMitsubishiG50Layout;
using gw::iec::kIecLayout;
using gw::knx::kKnxLayout;
using gw::lge::kLgeLayout;
using gw::lon::kLonLayout;
using gw::mbus::kMbusLayout;
using gw::mhi::kMhiLayout;
using gw::panasonic::kPanasonicLayout;
using gw::samnasa::kSamNasaLayout;
using gw::samsung::kSamsungLayout;

namespace {

// A text of the tables below: "@Key" is the key's translation, anything else shown as it stands.
constexpr int L = GridModel::LeftCenter;
constexpr int C = GridModel::CenterCenter;
constexpr int R = GridModel::RightCenter;
constexpr int kEarlier = GridModel::RightBottom; // what a column keeps when the layout sets none

// Expected result of filling one layout; every vector is indexed from grid column 1, so entry i
// describes column i+1, and column 0, the row number, is checked separately.
struct LayoutCase {
    const char* name;
    // Points at a layout constant with static storage; the case does not own it.
    const SignalLayout* layout;
    std::vector<const char*> titles; // columns 1..last
    // Expected colWidth per column; 0 marks a zero-width column whose text is still exported.
    std::vector<int> widths;
    // Expected colAlignment; kEarlier means the layout left that column's alignment alone.
    std::vector<int> alignments;
    // Expected Ayuda text in gridColumns; an empty entry expects an empty help text.
    std::vector<const char*> helps;
    std::vector<const char*> row1; // columns 1..last of the row of the first signal
    // Rows the grid must have after filling from an empty table; most cases expect 2, three
    // layouts expect 1.
    int emptyRows;
};

// The first signal of every case: each field its own text.
RegSenyal first()
{
    RegSenyal s;
    s.Formato = QStringLiteral("fmt");
    s.Nombre = QStringLiteral("name");
    // The numbers are distinct too: -7 is Codigo, -2 Slave and -5 AddMB, so a row1 entry such as
    // "-5" names the field its column reads; ES 2 and AD 1 come out as cells like "2-RW", "2-W" or
    // "1-Dig" depending on the layout.
    s.Codigo = -7;
    s.Referencia = QStringLiteral("ref");
    s.Dispositivo = QStringLiteral("dev");
    s.Slave = -2;
    s.AddMB = -5;
    s.ES = 2;
    s.AD = 1;
    s.Atributo1 = QStringLiteral("at1");
    s.Atributo2 = QStringLiteral("at2");
    return s;
}

const std::vector<LayoutCase>& cases()
{
    // Built once on the first call and kept for the program's life; the test loops over it by
    // reference.
    static const std::vector<LayoutCase> table = {
        {"LON",
         &kLonLayout,
         {"@Disp", "SNVT", "SNVT name", "RW", "@Senyal", "@Formato", "AddMB", "R/W", "@Dato"},
         {500, 500, 2200, 400, 2000, 1600, 680, 600, 800},
         {R, C, L, L, L, L, R, L, R},
         {"@NMaquinaPertenecenSenyales", "SNVT standard Id", "SNVT name (use-right-click menu)",
          "Read, Write, Read/Write access to NV. (nv outputs only can be read)", "@NombreSenyalIntegrar", "@FormatoCodifDatos...",
          "Address ModBus", "@A136", "@DatoEntradaSalida"},
         {"dev", "-7", "ref", "at1", "name", "at2", "-5", "2-W", ""},
         2},
        {"BACnet",
         &kBacnetLayout,
         {"@Disp", "Object Type", "Property", "@Senyal", "Object instance", "@Formato", "AddMB", "R/W", "@Dato"},
         {400, 1700, 1500, 2300, 1200, 1600, 680, 600, 800},
         {kEarlier, L, L, L, kEarlier, L, R, L, R},
         {"@NMaquinaPertenecenSenyales", "@TipoObjetoBacnet", "@PropiedadBacnet", "@NombreSenyalIntegrar",
          "@NumeroInstanciaObjectType", "@FormatoCodifDatos...", "Address ModBus", "@A136", "@DatoEntradaSalida"},
         {"dev", "ref", "at1", "name", "at2", "fmt", "-5", "2-RW", ""},
         2},
        {"DALI",
         &kDaliLayout,
         {"Values description", "@Senyal", "RW", "AddMB", "@Dato"},
         {5000, 2200, 500, 680, 1000},
         {L, L, C, R, C},
         {"@A99", "@A97", "@A96", "Address ModBus", "@DatoEntradaSalida"},
         {"name", "at1", "ref", "-5", ""},
         1},
        {"LGE",
         &kLgeLayout,
         {"ID", "@Senyal", "RW", "AddMB", "@Dato", "Values description"},
         {4000, 2200, 500, 680, 800, 5500},
         {L, L, C, R, C, L},
         {"@NMaquinaPertenecenSenyales", "@A97", "@A96", "Address ModBus", "@DatoEntradaSalida", "@A99"},
         {"dev", "name", "ref", "-5", "", " fmt"},
         1},
        {"SamNASA",
         &kSamNasaLayout,
         {"ID", "@Senyal", "RW", "AddMB", "@Dato", "Values description"},
         {4000, 2200, 500, 680, 800, 7500},
         {L, L, C, R, C, L},
         {"@NMaquinaPertenecenSenyales", "@A97", "@A96", "Address ModBus", "@DatoEntradaSalida", "@A99"},
         {"dev", "name", "ref", "-5", "", " fmt"},
         2},
        {"Panasonic",
         &kPanasonicLayout,
         {"ID", "@Senyal", "RW", "AddMB", "@Dato", "Values description"},
         {2800, 2650, 500, 680, 800, 3100},
         {L, L, C, R, C, L},
         {"@NMaquinaPertenecenSenyales", "@A97", "@A96", "Address ModBus", "@DatoEntradaSalida", "@A99"},
         {"dev", "name", "ref", "-5", "", " fmt"},
         2},
        {"MHI",
         &kMhiLayout,
         {"ID", "@Senyal", "RW", "AddMB", "@Dato", "Values description"},
         {2800, 2650, 500, 680, 800, 3100},
         {L, L, C, R, C, L},
         {"@NMaquinaPertenecenSenyales", "@A97", "@A96", "Address ModBus", "@DatoEntradaSalida", "@A99"},
         {"dev", "name", "ref", "-5", "", " fmt"},
         2},
        {"MitsubishiG50",
         &kMitsubishiG50Layout,
         {"ID", "@Senyal", "RW", "AddMB", "@Dato", "Value"},
         {2000, 4000, 400, 680, 800, 5000},
         {L, L, C, R, kEarlier, L},
         {"", "@NombreSenyalIntegrar", "RW", "Address ModBus", "@DatoEntradaSalida", "Values and his description."},
         {"dev", "name", "ref", "-5", "", "fmt"},
         2},
        {"Samsung",
         &kSamsungLayout,
         {"ID", "@Senyal", "RW", "AddMB", "@Dato", "Values description"},
         {2800, 2650, 500, 680, 800, 3100},
         {L, L, C, R, C, L},
         {"@NMaquinaPertenecenSenyales", "@A97", "@A96", "Address ModBus", "@DatoEntradaSalida", "@A99"},
         {"dev", "name", "ref", "-5", "", " fmt"},
         2},
        {"EDP",
         &kEdpLayout,
         {"Panel", "Zona/Ctrl/Loop", "@Detector", "EDP type", "@Senyal", "AddMB", "@E/S", "@Dato"},
         {800, 1200, 800, 800, 4000, 680, 600, 800},
         {C, C, C, C, L, R, L, kEarlier},
         {"Panel number", "Zone, Control group or Loop number", "@NDetectorDentroZona", "EDP type", "@NombreSenyalIntegrar",
          "Address ModBus", "@DireccionDatos2", "@DatoEntradaSalida"},
         {"dev", "at2", "ref", "at1", "name", "-5", "@2-E/S", ""},
         2},
        {"CerberusMK7022",
         &kCerberusLayout,
         {"CSX", "Cod", "Sector-DMS-ADF", "@Senyal", "AddMB", "@E/S", "A/D", "@Dato"},
         {3000, 0, 1600, 3200, 680, 600, 600, 800},
         {L, kEarlier, C, L, R, L, L, kEarlier},
         {"", "", "@IdentificadorSenyal", "@NombreSenyalIntegrar", "Address ModBus", "@DireccionDatos2", "@TipoSenyal",
          "@DatoEntradaSalida"},
         {"dev", "", "ref", "name", "-5", "@2-E/S", "1-Dig", ""},
         2},
        {"AlgorexPrn",
         &kAlgorexPrnLayout,
         {"@Tipo", "Area-Section-Zone-Elem", "@Senyal", "AddMB", "@E/S", "A/D", "@Dato"},
         {1000, 2000, 2300, 680, 600, 600, 800},
         {L, C, L, R, L, L, R},
         {"1-Data", "Id", "@NombreSenyalIntegrar", "Address ModBus", "@DireccionDatos2", "@TipoSenyal", "@DatoEntradaSalida"},
         {"dev", "ref", "name", "-5", "@2-E/S", "1-Dig", ""},
         2},
        {"Algorinet",
         &kAlgorinetLayout,
         {"@Tipo", "Zone-Elem", "@Senyal", "AddMB", "@E/S", "A/D", "@Dato"},
         {2800, 2000, 2300, 680, 600, 600, 800},
         {L, C, L, R, L, L, R},
         {"", "Id", "@NombreSenyalIntegrar", "Address ModBus", "@DireccionDatos2", "@TipoSenyal", "@DatoEntradaSalida"},
         {"dev", "ref", "name", "-5", "@2-E/S", "1-Dig", ""},
         2},
        {"MBus",
         &kMbusLayout,
         {"@Dispositivo", "Cod", "Reg", "@Senyal", "AddMB", "@E/S", "A/D", "@Dato"},
         {750, 2000, 700, 4000, 680, 600, 600, 800},
         {kEarlier, L, R, L, R, L, L, kEarlier},
         {"@NElementoPertenecenSenyales", "@DataRegNumDev", "@TipoDeDato", "@NombreSenyalIntegrar", "Address ModBus",
          "@DireccionDatos2", "@TipoSenyal", "@DatoEntradaSalida"},
         {"dev", "ref", "-7", "name", "-5", "@2-E/S", "1-Dig", ""},
         2},
        {"Fidelio",
         &kFidelioLayout,
         {"@Tipo", "@Nombre", "Room", "@Formato", "AddMB", "R/W", "@Dato"},
         {1900, 2700, 900, 1600, 680, 600, 800},
         {L, L, R, L, R, L, R},
         {"Data @Tipo", "@NombreSenyalIntegrar", "Room number", "@FormatoCodifDatos...", "Address ModBus", "@A136",
          "@DatoEntradaSalida"},
         {"ref", "name", "at1", "at2", "-5", "2-RW", ""},
         2},
        {"Atersa",
         &kAtersaLayout,
         {"Device", "@Senyal", "Values description", "RW", "Coding of data", "AddMB", "@Dato"},
         {900, 3500, 2200, 500, 1400, 680, 1000},
         {L, L, L, C, C, R, C},
         {"@NMaquinaPertenecenSenyales", "@A97", "@A99", "@A96", "Binary data representation", "Address ModBus",
          "@DatoEntradaSalida"},
         {"dev", "name", "at1", "ref", "at2", "-5", ""},
         2},
        {"IEC8705102",
         &kIecLayout,
         {"Device", "@Senyal", "Values description", "RW", "Coding of data", "Slave", "AddMB", "@Dato"},
         {1500, 3000, 2200, 500, 1400, 600, 680, 1000},
         {L, L, L, C, C, C, R, C},
         {"@NMaquinaPertenecenSenyales", "@A97", "@A99", "@A96", "Binary data representation", "ModBus Slave", "Address ModBus",
          "@DatoEntradaSalida"},
         {"dev", "name", "at1", "ref", "at2", "-2", "-5", ""},
         1},
        {"EVSEGE",
         &kEvsegeLayout,
         {"RW", "AddMB", "@Dato", "@Senyal"},
         {500, 680, 1000, 6500},
         {C, R, C, L},
         {"@A96", "Address ModBus", "@DatoEntradaSalida", "@A97"},
         {"ref", "-5", "", "name"},
         2},
    };
    return table;
}

class TypeLayouts : public ::testing::Test {
protected:
    // Keeps the text before the first '@' and translates the rest as a key, e.g. "Data @Tipo"
    // becomes "Data " plus the translation of "Tipo", and "@2-E/S" becomes the translation of
    // "2-E/S"; text without '@', including "", is returned unchanged.
    QString text(const char* t)
    {
        const QString s = QString::fromUtf8(t);
        const qsizetype at = s.indexOf(QLatin1Char('@'));
        return at < 0 ? s : s.left(at) + env.services().Traduce(s.mid(at + 1));
    }
    std::vector<int> fill(const SignalLayout& layout)
    {
        // Writes titles, column settings and one row per signal into grid and gridColumns; the
        // returned numbers are the grid rows whose list value had no entry, so an empty vector
        // means every cell was written.
        return Datos_Carga(grid, gridColumns, table, layout, env.services().language);
    }
    void add(const RegSenyal& s, const SignalLayout& layout)
    {
        // Layouts with fromZero keep signals numbered from 0, which shows up as rowData 0 on the
        // first row instead of 1.
        if (layout.fromZero)
            table.addFromZero(s);
        else
            table.append(s);
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    // Includes column 0, so the first cell of a data row is its row number as text.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.text(r, c);
        return cells;
    }

    // A point as the KNX builder leaves it.
    int point(const char* itemName, int addMB, int es, const char* formatCode, int bit = -1)
    {
        // Fixed texts land in the KNX columns so a whole row can be compared; only the name,
        // AddMB, ES, format and bit vary between points.
        RegSenyal s;
        s.Nombre = QString::fromLatin1(itemName);
        s.Referencia = QStringLiteral("1 - Switching (1 bit)");
        s.Dispositivo = QStringLiteral("1/0/1");
        s.Atributo1 = QStringLiteral("2/0/5");
        s.Atributo2 = QStringLiteral("RW");
        s.Formato = QString::fromLatin1(formatCode);
        s.AddMB = addMB;
        s.ES = es;
        if (bit >= 0)
            s.NumBit = bit;
        // addWithKey files the signal under its register key; a bit point also joins that
        // register's bit group, so a later value of the register is spread over its bits.
        const int i = table.addWithKey(s);
        if (bit >= 0)
            table.addToBitGroup(i);
        return i;
    }

    // Provides the services whose language every translation in these tests goes through.
    test::TestEnv env;
    // grid, gridColumns and table are shared by all fills in a test; each test resets what it
    // reuses.
    GridModel grid;
    core::Columnas gridColumns;
    SignalTable table;
};

TEST_F(TypeLayouts, ColumnsCellsAndEmptyTablesOfEveryLayout)
{
    for (const LayoutCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const SignalLayout& layout = *c.layout;
        // One more than the titles, for the row-number column 0; e.g. the LON case has 9 titles
        // and needs 10 grid columns.
        const int cols = static_cast<int>(c.titles.size()) + 1;
        EXPECT_EQ(layout.gridColumns, cols);
        // An earlier fill left every column bottom-right aligned.
        grid = GridModel();
        grid.setCols(cols);
        for (int col = 0; col < cols; ++col)
            grid.setColAlignment(col, kEarlier);
        table.clear();
        add(first(), layout);
        // first() has a direction and type the layouts know, so no row is reported.
        EXPECT_TRUE(fill(layout).empty());
        ASSERT_EQ(grid.Cols(), cols);
        for (int col = 1; col < cols; ++col) {
            SCOPED_TRACE(col);
            const std::size_t i = static_cast<std::size_t>(col - 1);
            EXPECT_EQ(grid.text(0, col), text(c.titles[i]));
            EXPECT_EQ(grid.colWidth(col), c.widths[i]);
            EXPECT_EQ(grid.colAlignment(col), c.alignments[i]);
            EXPECT_EQ(gridColumns[static_cast<std::size_t>(col)].Ayuda, text(c.helps[i]));
            EXPECT_EQ(grid.text(1, col), text(c.row1[i]));
        }
        EXPECT_EQ(grid.text(1, 0), "1");
        // Row data is the signal's number: 0 for a table filled from zero, 1 otherwise.
        EXPECT_EQ(grid.rowData(1), layout.fromZero ? 0 : 1);
        // The value column of the first signal stays empty after the fill.
        EXPECT_EQ(grid.text(1, layout.colValue), QString());

        // Filling an empty table must still write the header and leave exactly emptyRows rows.
        table.clear();
        EXPECT_TRUE(fill(layout).empty());
        EXPECT_EQ(grid.Rows(), c.emptyRows);
    }
}

// One signal of a colouring case and the background its cells in columns 1 to last must get.
struct Row {
    const char* itemName;
    int codeValue;
    int addMB;
    std::uint32_t colour; // 0: not coloured
};

constexpr std::uint32_t kCyan = 0xFFFFC0;
constexpr std::uint32_t kYellow = 0xC0FFFF;

TEST_F(TypeLayouts, RowsColouredByNameCodeOrAddress)
{
    struct Case {
        const char* name;
        const SignalLayout* layout;
        std::vector<Row> rows;
    };
    // Rules traced by the rows: the first case colours two exact names with different colours and
    // leaves a lowercase one alone; another colours names beginning with the case-sensitive
    // "Comm"; one colours exactly the addresses 1, 25, 65, 73, 79 and 85, a repeated 85 included;
    // two colour address 1 only.
    const Case colourCases[] = {
        {"Samsung: two names, two colours",
         &kSamsungLayout,
         {{"Present", 0, 1, kCyan},
          {"MIM Present", 0, 2, kYellow},
          {"MIM-AC Present in system", 0, 3, 0},
          {"Communication error", 0, 4, 0},
          {"present", 0, 5, 0}}},
        {"MHI by the case-sensitive prefix Comm",
         &kMhiLayout,
         {{"Communication status", 0, 1, kCyan},
          {"HW Communication Status", 0, 2, 0},
          {"communication", 0, 3, 0},
          {"Comm", 0, 4, kCyan}}},
        {"Panasonic's registers begin with no Comm", &kPanasonicLayout, {{"Operation", 0, 1, 0}, {"Error code", 0, 2, 0}}},
        {"SamNASA by exact name",
         &kSamNasaLayout,
         {{"Communication Status", 0, 1, kCyan}, {"Communication Status ", 0, 2, 0}, {"communication status", 0, 3, 0}}},
        {"LGE by exact name",
         &kLgeLayout,
         {{"Communication AC Error", 0, 1, kCyan}, {"Communication AC Error ", 0, 2, 0}, {"Communication", 0, 3, 0}}},
        {"EVSEGE by six addresses",
         &kEvsegeLayout,
         {{"a", 0, 1, kCyan},
          {"b", 0, 24, 0},
          {"c", 0, 25, kCyan},
          {"d", 0, 26, 0},
          {"e", 0, 64, 0},
          {"f", 0, 65, kCyan},
          {"g", 0, 66, 0},
          {"h", 0, 73, kCyan},
          {"i", 0, 79, kCyan},
          {"j", 0, 85, kCyan},
          {"k", 0, 85, kCyan},
          {"l", 0, 86, 0}}},
        {"Atersa by address 1", &kAtersaLayout, {{"a", 0, 0, 0}, {"b", 0, 1, kCyan}, {"c", 0, 2, 0}, {"d", 0, 1, kCyan}}},
        {"IEC by address 1", &kIecLayout, {{"a", 0, 1, kCyan}, {"b", 0, 2, 0}}},
        {"MitsubishiG50 colours nothing", &kMitsubishiG50Layout, {{"Communication Status", 1, 1, 0}}},
    };
    for (const Case& c : colourCases) {
        SCOPED_TRACE(c.name);
        const SignalLayout& layout = *c.layout;
        grid = GridModel();
        table.clear();
        // 1-based grid row of the last coloured signal, 0 if none; in the six-address case the
        // last coloured row is "k" at index 10, so last ends as 11.
        int last = 0;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            RegSenyal s;
            s.Nombre = QString::fromLatin1(c.rows[i].itemName);
            s.Codigo = c.rows[i].codeValue;
            s.AddMB = c.rows[i].addMB;
            add(s, layout);
            if (c.rows[i].colour)
                last = static_cast<int>(i) + 1;
        }
        // Columns are set and the current cell placed at row 1, column 2 before the fill, so the
        // checks below can tell whether the fill moved them.
        grid.setCols(layout.gridColumns);
        grid.setCurrent(1, 2);
        fill(layout);
        // The last grid column; e.g. a layout with six titles has 7 grid columns, so lastCol is 6.
        const int lastCol = layout.gridColumns - 1;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            SCOPED_TRACE(r);
            // Uncoloured rows must report kNoBackground in every column from 1 to lastCol.
            const std::int32_t expected =
                c.rows[i].colour ? static_cast<std::int32_t>(c.rows[i].colour) : GridModel::kNoBackground;
            // Column 0, the row number, is never coloured.
            EXPECT_EQ(grid.background(r, 0), GridModel::kNoBackground);
            for (int col = 1; col <= lastCol; ++col)
                EXPECT_EQ(grid.background(r, col), expected) << col;
        }
        // The current cell and the selection end on the last coloured row; without one they stay.
        EXPECT_EQ(grid.Row(), last ? last : 1);
        EXPECT_EQ(grid.Col(), last ? 1 : 2);
        EXPECT_EQ(grid.RowSel(), last ? last : 1);
        EXPECT_EQ(grid.ColSel(), last ? lastCol : 2);
    }
}

// The DALI list: four general registers, four per ballast (the status first), two per group
// (the level first) and the two broadcast registers.
TEST_F(TypeLayouts, DaliColoursItsBallastGroupAndBroadcastRows)
{
    // Shadows the fixture's add and appends directly, since only Codigo matters for the colouring
    // here.
    auto add = [this](int codeValue) {
        RegSenyal s;
        s.Codigo = codeValue;
        table.append(s);
    };
    // 4 general rows + 64 ballasts × 4 + 16 groups × 2 + 2 broadcast rows = 294 signals, as the
    // assertion below checks.
    for (int i = 0; i < 4; ++i)
        add(0);
    for (int b = 0; b < 64; ++b) {
        // The first ballast's first extra register gets code 4; with exactly three colours counted
        // below, that row must stay uncoloured.
        add(1);
        for (int i = 0; i < 3; ++i)
            add(b == 0 && i == 0 ? 4 : 0);
    }
    for (int g = 0; g < 16; ++g) {
        add(2);
        add(0);
    }
    add(3);
    add(3);
    ASSERT_EQ(table.NumSenyales(), 294);
    fill(kDaliLayout);
    std::map<std::int32_t, int> coloured;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.background(r, 1) != GridModel::kNoBackground)
            ++coloured[grid.background(r, 1)];
    }
    // Counts rows per background over column 1: one per ballast status, one per group level, one
    // per broadcast register.
    EXPECT_EQ(coloured, (std::map<std::int32_t, int>{{0xFFFFC0, 64}, {0xC0FFFF, 16}, {0xC0E0FF, 2}}));
    // The last row, 294, is a broadcast row, so the current cell and selection end there, spanning
    // columns 1 to 5, the DALI layout's last column.
    EXPECT_EQ(grid.Row(), 294);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.RowSel(), 294);
    EXPECT_EQ(grid.ColSel(), 5);
}

TEST_F(TypeLayouts, ListValuesWithoutAnEntryLeaveTheirCellsAndNameTheRows)
{
    struct Case {
        const char* name;
        const SignalLayout* layout;
        int es;
        int ad;
        int col; // the cell left unwritten
    };
    // The cell left empty is the one showing the bad direction or A/D value, e.g. column 8 in the
    // LON case, its "R/W" column, and columns 6 and 7 for the M-Bus direction and A/D.
    const Case faultCases[] = {
        {"LON direction 3", &kLonLayout, 3, 0, 8},
        {"BACnet direction 3", &kBacnetLayout, 3, 0, 8},
        {"MBus direction 3", &kMbusLayout, 3, 0, 6},
        {"MBus A/D 2", &kMbusLayout, 0, 2, 7},
        {"Fidelio has no direction 1", &kFidelioLayout, 1, 0, 6},
    };
    for (const Case& c : faultCases) {
        SCOPED_TRACE(c.name);
        grid = GridModel();
        table.clear();
        RegSenyal good;
        good.Nombre = QStringLiteral("good");
        RegSenyal bad = good;
        bad.Nombre = QStringLiteral("bad");
        bad.ES = c.es;
        bad.AD = c.ad;
        // The bad signal sits between two good ones, so row 3 shows that the fill went on after
        // the faulty row.
        table.append(good);
        table.append(bad);
        table.append(good);
        // fill reports grid row 2, the bad signal's row, and nothing else.
        EXPECT_EQ(fill(*c.layout), std::vector<int>({2}));
        EXPECT_EQ(grid.text(2, c.col), QString());
        EXPECT_FALSE(grid.text(3, c.col).isEmpty());
        // The faulty row still gets its row data and row number; only the one cell is skipped.
        EXPECT_EQ(grid.rowData(2), 2);
        EXPECT_EQ(grid.text(2, 0), "2");
    }
}

TEST_F(TypeLayouts, LgeListsEntriesFromZeroAndClearAllReachesEntryZero)
{
    // Forty entries added from zero give the header plus 40 rows, with row data 0 to 39.
    for (int i = 0; i < 40; ++i) {
        RegSenyal s;
        s.Nombre = QStringLiteral("entry %1").arg(i);
        table.addFromZero(s);
    }
    ASSERT_EQ(table.NumSenyales(), 40);
    fill(kLgeLayout);
    ASSERT_EQ(grid.Rows(), 41);
    EXPECT_EQ(grid.text(1, 2), "entry 0");
    EXPECT_EQ(grid.rowData(1), 0);
    EXPECT_EQ(grid.text(40, 2), "entry 39");
    EXPECT_EQ(grid.rowData(40), 39);
    // Entry 0 is given a value so BorraValores can be seen reaching the first entry, which it
    // resets to "0".
    table.Senyales(0).Valor = QStringLiteral("5");
    table.BorraValores();
    EXPECT_EQ(table.Senyales(0).Valor, "0");
}

TEST_F(TypeLayouts, AlgorexAlignsNamesByTheCharacterSetAndCerberusCopiesItsHiddenColumn)
{
    RegSenyal s;
    s.Nombre = QStringLiteral("name");
    table.append(s);
    // Character sets 177 and 178 right-align the name column 3, 238 and 0 left-align it; each pass
    // refills the same one-signal table.
    for (const auto& [charSet, alignment] : {std::pair{177, R}, {178, R}, {238, L}, {0, L}}) {
        SCOPED_TRACE(charSet);
        table.CharSetSenyales = charSet;
        fill(kAlgorexPrnLayout);
        EXPECT_EQ(grid.colAlignment(3), alignment);
    }

    // Refilling with another layout replaces the grid's columns; column 2 gets width 0 but its
    // title still reaches the exported text.
    fill(kCerberusLayout);
    EXPECT_EQ(grid.colWidth(2), 0);
    // gridText separates lines by CR LF and cells by tabs; lines[0] is the header and lines[1] the
    // signal's row.
    const QStringList lines = core::gridText(grid).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0].split(QLatin1Char('\t'))[2], "Cod");
    EXPECT_EQ(lines[1].count(QLatin1Char('\t')), 9);
}

TEST_F(TypeLayouts, KnxShowsTheKnxSideBesideTheRegister)
{
    // Lamp is a plain point at register 40; Bit and Bit 7 are bits 3 and 7 of register 100, with
    // directions 0 and 2.
    point("Lamp", 40, 1, "5-32 bits unsigned");
    point("Bit", 100, 0, "4 b3", 3);
    point("Bit 7", 100, 2, "4 b7", 7);
    EXPECT_TRUE(fill(kKnxLayout).empty());

    // The header row, column 0 included: translated keys beside fixed titles such as "EIS" and
    // "RWTU".
    EXPECT_EQ(row(0), QStringList({tr("Noo"), tr("Senyal"), "EIS", tr("EIB42"), tr("EIB41"), "RWTU", tr("Formato"), "AddMB",
                                   "R/W", tr("Dato")}));
    EXPECT_EQ(row(1), QStringList({"1", "Lamp", "1 - Switching (1 bit)", "1/0/1", "2/0/5", "RW", "5-32 bits unsigned", "40",
                                   "1-RW", ""}));
    EXPECT_EQ(row(2)[6], "4 b3");
    // The direction cell joins ES with a letter: 0 gives "0-R", 1 "1-RW" and 2 "2-W".
    EXPECT_EQ(row(2)[8], "0-R");
    EXPECT_EQ(row(3)[8], "2-W");
    // Expected width and help per grid column 0 to 9; column 0 has no help text.
    const int widths[] = {500, 2000, 1600, 800, 1600, 700, 1600, 680, 600, 800};
    const QString helps[] = {{},           tr("NombreSenyalIntegrar"), tr("EIB9"),       tr("EIB10"), tr("EIB11"),
                             "Flags RWTU", tr("FormatoCodifDatos..."), "Address ModBus", tr("A136"),  tr("DatoEntradaSalida")};
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid.colWidth(c), widths[c]);
        EXPECT_EQ(gridColumns[static_cast<std::size_t>(c)].Ayuda, helps[c]);
        if (c >= 1 && c <= 6) {
            EXPECT_EQ(grid.colAlignment(c), GridModel::LeftCenter);
        }
    }
    EXPECT_EQ(grid.colAlignment(7), GridModel::RightCenter);
    EXPECT_EQ(grid.colAlignment(9), GridModel::RightCenter);

    // The register's value spread over its bits reaches both rows; the plain point is untouched.
    ASSERT_TRUE(table.updateSignal(SignalTable::keyValue(100), 8));
    // Register 100 gets 8, which has only bit 3 set, so after rows 1 to 3 are refreshed the bit-3
    // point shows "1", the bit-7 point "0", and Lamp on register 40 keeps its empty cell.
    refreshRows(grid, table, kKnxLayout.colValue, false, 1, 3);
    EXPECT_EQ(grid.text(1, 9), "");
    EXPECT_EQ(grid.text(2, 9), "1");
    EXPECT_EQ(grid.text(3, 9), "0");
}

TEST_F(TypeLayouts, KnxUnknownDirectionAndAnEmptyProject)
{
    // Direction 3 has no entry, so row 2 is reported and both its direction cell 8 and value cell
    // 9 stay empty while the other columns are written.
    point("ok", 1, 0, "1");
    point("bad", 2, 3, "1");
    EXPECT_EQ(fill(kKnxLayout), std::vector<int>({2}));
    EXPECT_EQ(row(2), QStringList({"2", "bad", "1 - Switching (1 bit)", "1/0/1", "2/0/5", "RW", "1", "2", "", ""}));
    EXPECT_EQ(grid.rowData(2), 2);

    table.clear();
    // An empty project still leaves the header and one more row, 2 in all.
    EXPECT_TRUE(fill(kKnxLayout).empty());
    EXPECT_EQ(grid.Rows(), 2);
}

} // namespace
