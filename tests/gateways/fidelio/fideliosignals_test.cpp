#include "core/services.h"
#include "gateways/fidelio/fideliosignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The signal list follows the point table as it loads the same file: the error entry first, from
// the last type-0 line the table takes, then the active rows in file order; a line the table
// leaves out gives no entry, and the list shows no box of its own for it.
TEST(FidelioSignals, FollowTheRowsThePointTableTakes)
{
    const QByteArray error = "1\t0-E\tError\t\t1-16 bits unsigned\t1\t0-R\t1\t\r\n";
    const QByteArray room = "2\t1-CheckIn1Out0\tRoom\t101\t1-16 bits unsigned\t2\t0-R\t1\t\r\n";
    const struct {
        const char* name;
        QByteArray lines;
        QStringList entries; // their names, in order
    } cases[] = {
        {"the last type-0 line makes the error entry",
         error + room + "3\t0-E\tLater\t\t1-16 bits unsigned\t3\t0-R\t1\t\r\n",
         {QStringLiteral("Later"), QStringLiteral("Room")}},
        {"a stray line of text is not taken for the error row",
         error + room + "garbage\r\n",
         {QStringLiteral("Error"), QStringLiteral("Room")}},
        {"a point line the table leaves out gives no entry",
         error + "2\t1-CheckIn1Out0\tWrite only\t5\t1-16 bits unsigned\t4\t1-W\t1\t\r\n" + room,
         {QStringLiteral("Error"), QStringLiteral("Room")}},
        {"a type-0 line the table leaves out leaves the error entry to the one before",
         error + room + "3\t0-E\tBad\t\t1-16 bits unsigned\t9\t0-R\t7\t\r\n",
         {QStringLiteral("Error"), QStringLiteral("Room")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        env.services().project.PathProyecto = env.dir();
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Fidelio.dat")),
                       "PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=8\r\ntitles\t\r\n" + c.lines);
        shell::SignalTable table;
        gw::fidelio::Carga_Senyales(env.services(), table);
        QStringList names;
        for (int i = 1; i <= table.NumSenyales(); ++i)
            names << table.Senyales(i).Nombre;
        EXPECT_EQ(names, c.entries);
        EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
    }
}

} // namespace
