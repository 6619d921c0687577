#include "gateways/registry.h"
#include "shell/mainwindow.h"
#include "testenv.h"

#include <QDialog>
#include <algorithm>
#include <QTimer>
#include <gtest/gtest.h>

using orv::shell::GatewayContext;
using orv::shell::GatewayType;
using orv::shell::MainWindow;
using orv::test::TestEnv;

namespace {

// Every type the Config command and the signal rebuild dispatch, with the form kind it opens.
const std::vector<int> kTypes = {5,  13, 16, 22, 23, 30, 33, 35, 38, 39, 47, 53, 54, 59, 60,
                                 63, 76, 79, 80, 81, 82, 83, 88, 89, 90, 91, 92, 93, 94};

TEST(GatewayTypes, TableHoldsEveryConfiguredTypeOnce)
{
    const auto table = orv::gw::gatewayTypes();
    std::vector<int> numbers;
    for (const GatewayType& row : table.rows())
        numbers.push_back(row.number);
    // Listed in protocol order, each once, so the table reads as the protocol registry does; no
    // shipped type is missing.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    for (const int type : kTypes)
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), type), numbers.end()) << type;
    // What each shipped type's row says; a type added later states its own in its tests.
    for (const GatewayType& row : table.rows()) {
        SCOPED_TRACE(row.number);
        if (std::find(kTypes.begin(), kTypes.end(), row.number) == kTypes.end())
            continue;
        EXPECT_EQ(row.modal, row.number != 83);
        EXPECT_EQ(row.offeredForNew, row.number != 79);
        EXPECT_EQ(row.altDataVersion, row.number == 16 ? QStringLiteral("RUZ.2.0") : QString());
        const QString prefix = row.number == 83 ? QStringLiteral("RSP_")
            : row.number == 92                  ? QStringLiteral("--")
                                                : QString();
        EXPECT_EQ(row.replyPrefix, prefix);
        // What the shell asks of a row instead of its number.
        EXPECT_EQ(row.sendsFile, row.number != 83);
        EXPECT_EQ(row.hasOtherSide, row.number != 82);
        EXPECT_EQ(row.busLogName, row.number == 5 ? QStringLiteral("ModbusRTU.log") : QString());
        EXPECT_EQ(row.licenceInTypeAnswer, row.number == 39);
    }
}

class Dispatch : public ::testing::Test {
protected:
    TestEnv env;
    void open(int type)
    {
        auto& p = env.services().project;
        p.ProtocoloActual = type;
        p.PathProyecto = env.dir();
        p.NombreProyecto = QStringLiteral("P");
        p.FicheroConfProyecto = env.services().protocols.NombreProtocolo(type);
    }
};

TEST_F(Dispatch, EveryTypeNumberReachesItsOwnRow)
{
    auto table = orv::gw::gatewayTypes();
    std::vector<int> reached;
    std::vector<int> built;
    for (const GatewayType& original : table.rows()) {
        GatewayType* row = table.find(original.number);
        const int number = row->number;
        const bool modal = row->modal;
        row->createForm = [&reached, number, modal](const GatewayContext& ctx) {
            reached.push_back(number);
            auto* d = new QDialog(ctx.parent);
            if (modal)
                QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        };
        row->createAltForm = row->createForm;
        row->buildSignals = [&built, number](const GatewayContext&, orv::shell::SignalTable&, int) { built.push_back(number); };
        row->buildAltSignals = row->buildSignals;
    }
    MainWindow w(env.services());
    w.setGatewayTypes(table);
    for (int type : kTypes) {
        open(type);
        w.AbreConfiguracion();
        w.Carga_DatosMFAOrvanta(0);
        if (type == 83) // the modeless form stays open until closed
            w.findChild<QDialog*>()->close();
    }
    EXPECT_EQ(reached, kTypes);
    EXPECT_EQ(built, kTypes);
}

TEST_F(Dispatch, TypesWithoutAFormYetSaySoAndOpenNothing)
{
    const auto table = orv::gw::gatewayTypes();
    MainWindow w(env.services());
    w.setGatewayTypes(table);
    const QString notAvailable = env.services().Traduce(QStringLiteral("FormularioNoDisponible"));
    for (const GatewayType& row : table.rows()) {
        if (row.createForm || row.createAltForm)
            continue;
        env.dialogs.shown.clear();
        open(row.number);
        w.AbreConfiguracion();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << row.number;
        EXPECT_EQ(env.dialogs.shown[0].text, notAvailable + env.services().protocols.NombreProtocolo(row.number));
        EXPECT_EQ(w.findChild<QDialog*>(), nullptr) << row.number;
    }
}

} // namespace
