#include "gateways/cerberus/cerberustype.h"
#include "gateways/registry.h"
#include "shell/mainwindow.h"
#include "testenv.h"

#include <gtest/gtest.h>

using orv::shell::MainWindow;
using orv::shell::SignalTable;

namespace {

struct DispatchCase {
    const char* name;
    const char* version; // nullptr: no data file
    int entries;
    const char* last;    // Nombre of the last entry
    int boxes;
};

// The rebuild of the signal table picks the builder by the data file's version: the W layout's
// "RUZ.2.0" exactly, anything else the plain one.
TEST(CerberusType, TheRebuildReachesTheBuilderOfTheDataVersion)
{
    const DispatchCase kCases[] = {
        {"a W data file gets the clock registers first", "RUZ.2.0", 8, "Smoke", 0},
        {"a plain data file lists its points alone", "RUZ.1.0", 1, "Smoke", 0},
        {"a version merely holding RUZ.2.0 is no W file", "xRUZ.2.0", 0, nullptr, 1},
        {"no data file: both lookups report it and the list stays empty", nullptr, 0, nullptr, 2},
    };
    for (const DispatchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        orv::test::TestEnv env;
        auto& p = env.services().project;
        p.ProtocoloActual = 16;
        p.PathProyecto = env.dir();
        p.NombreProyecto = QStringLiteral("P");
        if (c.version)
            orv::test::writeAll(env.path(QStringLiteral("CerberusMK7022.dat")),
                                QByteArray("PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=") + c.version
                                    + "\r\nCAMPOS=10\r\nN\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                                      "1\t1501\tA\t1\t0001\tSmoke\t8\t0-Ent\t1-Dig\t1-Si\t\r\n");
        MainWindow w(env.services());
        w.setGatewayTypes(orv::gw::gatewayTypes());
        w.Carga_DatosMFAOrvanta(0);
        const SignalTable& table = w.senyales();
        EXPECT_EQ(table.NumSenyales(), c.entries);
        if (c.last) {
            EXPECT_EQ(table.Senyales(table.NumSenyales()).Nombre, QString::fromLatin1(c.last));
        }
        if (c.entries == 8) {
            EXPECT_EQ(table.Senyales(1).Nombre, QStringLiteral("Day"));
        }
        EXPECT_EQ(static_cast<int>(env.dialogs.shown.size()), c.boxes) << env.dialogs.texts().join(u'|').toStdString();
    }
}

} // namespace
