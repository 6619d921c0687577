/*
 * Walks every row of the gateway registry and checks the signal-viewer layout that layoutOf
 * returns for it. Type numbers listed in kBound must get their own layout, and every other row
 * must get kGenericLayout. For each layout the test checks the column numbering. It then fills a
 * grid from a three-signal table through Datos_Carga, and again from an empty table, and expects
 * the row counts the layout declares.
 */
#include "core/gridmodel.h"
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
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/layouts.h"
#include "shell/signalviewer/signalframe.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace orv;
using namespace orv::shell;

namespace {

// The layout each type's row points at; every other type shows the generic one.
const std::map<int, const SignalLayout*> kBound = {
    {13, &gw::fidelio::kFidelioLayout},
    {16, &gw::cerberus::kCerberusLayout},
    {22, &gw::mbus::kMbusLayout},
    {33, &gw::algorinet::kAlgorinetLayout},
    {38, &gw::bacnet::kBacnetLayout},
    {39, &gw::g50::kMitsubishiG50Layout},
    {47, &gw::knx::kKnxLayout},
    {60, &gw::lon::kLonLayout},
    {63, &gw::algorexprn::kAlgorexPrnLayout},
    {80, &gw::iec::kIecLayout},
    {81, &gw::samsung::kSamsungLayout},
    {83, &gw::dali::kDaliLayout},
    {88, &gw::atersa::kAtersaLayout},
    {89, &gw::mhi::kMhiLayout},
    {90, &gw::evsege::kEvsegeLayout},
    {91, &gw::edp::kEdpLayout},
    {92, &gw::panasonic::kPanasonicLayout},
    {93, &gw::samnasa::kSamNasaLayout},
    {94, &gw::lge::kLgeLayout},
};

// Every row's layout through the same checks: its columns cover the grid once, the value column
// is one of its own and left to the refresh, every title and help resolves, and a small table
// fills without a fault.
TEST(SignalLayouts, EveryTypesLayoutIsWellFormedAndFills)
{
    // The environment supplies the language service that resolves column titles, help and list
    // texts.
    test::TestEnv env;
    const auto types = gw::gatewayTypes();
    for (const GatewayType& row : types.rows()) {
        SCOPED_TRACE(row.number);
        const SignalLayout& layout = layoutOf(&row);
        const auto bound = kBound.find(row.number);
        EXPECT_EQ(&layout, bound == kBound.end() ? &kGenericLayout : bound->second);

        std::set<int> cols;
        for (int c : {layout.colAddMB, layout.colES, layout.colAD}) {
            // A layout can leave the address, direction or AD column out by giving it 0 or less;
            // the columns it does use must differ.
            if (c > 0) {
                EXPECT_TRUE(cols.insert(c).second) << c;
            }
        }
        bool valueIsOwn = false;
        for (const ViewerColumn& own : layout.ownColumns) {
            EXPECT_TRUE(cols.insert(own.col).second) << own.col;
            if (own.col == layout.colValue) {
                valueIsOwn = true;
                // The value column is one of the layout's own columns and is bound to no field, so
                // filling leaves it empty for the refresh to write.
                EXPECT_EQ(own.field, SignalField::Nothing);
            }
            if (own.forma == FormaCelda::Lista) {
                // A list-type column needs items to choose from.
                EXPECT_FALSE(own.spec.items.empty()) << own.col;
            }
        }
        EXPECT_TRUE(valueIsOwn);
        // Lowest 1, highest gridColumns - 1 and a count of gridColumns - 1 together mean that
        // columns 1 to gridColumns - 1 are each used exactly once.
        EXPECT_EQ(*cols.begin(), 1);
        EXPECT_EQ(*cols.rbegin(), layout.gridColumns - 1);
        EXPECT_EQ(static_cast<int>(cols.size()), layout.gridColumns - 1);
        EXPECT_TRUE(layout.initialRows == 1 || layout.initialRows == 2);

        SignalTable table;
        for (int i = 0; i < 3; ++i) {
            RegSenyal s;
            s.Nombre = QStringLiteral("s%1").arg(i);
            s.AddMB = i + 1;
            s.ES = (i % 2) * 2; // 0 and 2: every direction list has them
            s.AD = i % 2;
            // A layout counted from zero fills its table with addFromZero, so row r's data is r -
            // 1 instead of r.
            if (layout.fromZero)
                table.addFromZero(s);
            else
                table.append(s);
        }
        core::GridModel grid;
        core::Columnas gridColumns;
        env.dialogs.shown.clear();
        EXPECT_TRUE(Datos_Carga(grid, gridColumns, table, layout, env.services().language).empty());
        EXPECT_TRUE(env.dialogs.shown.empty()) << "a title, help or list text asks for a missing key";
        EXPECT_EQ(grid.Cols(), layout.gridColumns);
        // A header row plus the three signals.
        EXPECT_EQ(grid.Rows(), 4);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(grid.rowData(r), layout.fromZero ? r - 1 : r);
            EXPECT_EQ(grid.text(r, layout.colValue), QString());
        }
        // Every column, column 0 included, has a header text.
        for (int c = 0; c < layout.gridColumns; ++c)
            EXPECT_FALSE(grid.text(0, c).isEmpty()) << c;

        table.clear();
        Datos_Carga(grid, gridColumns, table, layout, env.services().language);
        // An empty table leaves the grid at the layout's initial row count, which is checked above
        // to be 1 or 2.
        EXPECT_EQ(grid.Rows(), layout.initialRows);
    }
}

} // namespace
