#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "gateways/adam/adamfile.h"
#include "gateways/adam/adamtype.h"
#include "gateways/degd/degdfile.h"
#include "gateways/degd/degdtype.h"

#include <gtest/gtest.h>

using namespace orv;
using test::LinkRig;

namespace {

// The DE gas detection and ADAM types against the simulated gateway, over UDP on loopback and
// over a pseudo-terminal: the type confirmed, the fixed map built, the generated file sent and
// accepted, and the values the gateway reports reaching their entries.
TEST(GasDetectionTypes, GoOnlineFillTheirMapsAndSendTheirFiles)
{
    struct Case {
        const char* name;
        shell::GatewayType (*row)();
        const gw::ModbusSideParams& (*params)();
        core::FrameBytes (*file)(const gw::ModbusSide&, const QDateTime&);
        int count;
        int fileSize;
        std::vector<std::pair<int, int>> reported; // register, its entry
    };
    const Case cases[] = {
        {"DEGD", &gw::degd::degdType, &gw::degd::degdModbusParams, &gw::degd::degdFile, 257, 173,
         {{1, 1}, {10, 2}, {50, 26}, {164, 113}, {416, 257}}},
        {"ADAM", &gw::adam::adamType, &gw::adam::adamModbusParams, &gw::adam::adamFile, 213, 205,
         {{1, 1}, {5, 5}, {164, 69}, {416, 213}}},
    };
    for (const Case& c : cases) {
        for (const bool udp : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (udp ? " over UDP" : " over a pty"));
            const shell::GatewayTypeTable types({c.row()});
            LinkRig rig(udp, types.rows().front().number, &types);
            ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
            ASSERT_EQ(rig.typeName, QString::fromLatin1(c.name));
            core::Services& s = rig.env.services();

            // The project's file as the form generates it from the settings it saved.
            s.project.FicheroConfProyecto = rig.typeName;
            s.settings.EscribeIniProyecto(QStringLiteral("MODBUS"), QStringLiteral("RS_TCP"), QStringLiteral("0"));
            const core::GeneratedFile generated = core::writeGatewayFile(
                s, s.project.PathProyecto, rig.typeName,
                c.file(gw::loadModbusSide(s.settings, c.params()), rig.env.clock.now()));
            ASSERT_TRUE(generated.ok) << generated.error.toStdString();
            ASSERT_EQ(generated.size, c.fileSize);

            ASSERT_TRUE(rig.goOnline());
            EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:") + rig.typeName.toUpper() + QStringLiteral(".01.2")));
            ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == c.count; }));

            // Every register of the type's profile reaches the entry its key names, and no other.
            rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address + 7); });
            const int last = c.reported.back().second;
            ASSERT_TRUE(rig.waitFor([&] { return !rig.host.table.Senyales(last).Valor.isEmpty(); }));
            int filled = 0;
            for (int i = 1; i <= rig.host.table.NumSenyales(); ++i)
                filled += rig.host.table.Senyales(i).Valor.isEmpty() ? 0 : 1;
            EXPECT_EQ(filled, static_cast<int>(c.reported.size()));
            for (const auto& [address, entry] : c.reported)
                EXPECT_EQ(rig.host.table.Senyales(entry).Valor, QString::number(address + 7)) << address;

            rig.link->EnviaFichero();
            ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
            EXPECT_EQ(rig.sim.lastFile(), test::readAll(generated.path));
            EXPECT_TRUE(rig.sim.commands().contains("SEND~" + QByteArray::number(c.fileSize)));
        }
    }
}

} // namespace
