/*
 * Exercises Carga_Senyales, which builds the ZitonZP3 signal table from the project's settings and
 * groups table, and zitonMapRows, which lists the map rows from the settings. The fixture points
 * the project path at the test directory; store writes ZitonZP3.ini and, unless given a null
 * array, ZitonZP3.grp, and build returns a fresh table each time. The expected layout is four
 * fixed registers, then one entry per panel fault from [PanelFault] Num, then 508 loop points,
 * then one entry per distinct group id. Any dialog raised while building is caught by the test
 * environment and counted.
 */
#include "core/services.h"
#include "gateways/ziton/zitonmap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class ZitonSignals : public ::testing::Test {
protected:
    test::TestEnv env;
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    void store(const QByteArray& ini, const QByteArray& grp)
    {
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("ZitonZP3.ini")), ini);
        // A null array means no groups file is written; an empty literal is not null and would
        // still write one.
        if (!grp.isNull())
            test::writeAll(QDir(env.dir()).filePath(QStringLiteral("ZitonZP3.grp")), grp);
    }
    shell::SignalTable build()
    {
        shell::SignalTable table;
        gw::ziton::Carga_Senyales(env.services(), table);
        return table;
    }
};

TEST_F(ZitonSignals, ListsTheFixedRegistersFaultsPointsAndGroups)
{
    // The groups table mixes a duplicate 640, two blank rows, a negative id, 129, 70000, a line
    // without tabs and a last line without CRLF.
    store("[PanelFault]\r\nNum=3\r\nT1=Mains\r\n", "Grupo\tLazo\tPunto\tDescripcion\r\n"
                                                   "640\t1\t1\tA\r\n640\t1\t2\tB\r\n\t\t\t\r\n\t\t\t\r\n-5\t1\t3\t\r\n"
                                                   "129\t1\t4\t\r\n70000\t1\t5\t\r\nno tab\r\n1000\t4\t127\t");
    // Building also sets the project's configuration file name, checked next.
    const shell::SignalTable table = build();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("ZitonZP3"));
    // 4 + 3 faults + 508 points, then 640, 0, -5 and 1000 (129 is a point, 70000 no register).
    ASSERT_EQ(table.NumSenyales(), 4 + 3 + 508 + 4);
    struct Spot {
        int index;
        int address;
        QString name;
    };
    // The points step 128 addresses per loop: loop 1 element 1 is 129, loop 4 element 127 is 129 +
    // 3 * 128 + 126 = 639, and 4 loops of 127 give the 508 entries at indices 8 to 515. Faults 2
    // and 3 have no text in the settings, so their names are empty.
    const Spot spots[] = {
        {1, 1, tr("ErrorComunicacion")},
        {2, 2, tr("A121") + QLatin1Char(' ') + tr("A122")},
        {4, 4, tr("A121") + QLatin1Char(' ') + tr("A124")},
        {5, 5, QStringLiteral("Mains")},
        {6, 6, QString()},
        {7, 7, QString()},
        {8, 129, tr("Lazo") + QStringLiteral(" 01 - ") + tr("Elemento") + QStringLiteral(" 001")},
        {515, 639, tr("Lazo") + QStringLiteral(" 04 - ") + tr("Elemento") + QStringLiteral(" 127")},
        {516, 640, QStringLiteral("Group-Add 640")},
        {517, 0, QStringLiteral("Group-Add 0")},
        {518, -5, QStringLiteral("Group-Add -5")},
        {519, 1000, QStringLiteral("Group-Add 1000")},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(table.Senyales(s.index).AddMB, s.address);
        EXPECT_EQ(table.Senyales(s.index).Nombre, s.name);
        EXPECT_EQ(table.Senyales(s.index).ES, 0);
        // Each address's key leads back to the same index.
        EXPECT_EQ(table.IndiceSenyal(shell::SignalTable::keyValue(s.address)), s.index);
    }
    // The key of a negative address carries its sign, and 0 is written with five digits.
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA-00005")), 518);
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00000")), 517);
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(ZitonSignals, WithoutFaultsOrGroupsTheListHas512)
{
    struct Case {
        const char* name;
        QByteArray ini;
        QByteArray grp; // null: no file
        int count;
        bool message;
    };
    // With no faults the table holds the 4 fixed entries and the 508 points; Num 99999 is cut so
    // that the fixed entries and faults end at address 32767, leaving 32767 + 508 entries.
    const Case cases[] = {
        {"no [PanelFault], a title-only table", "", "Grupo\tLazo\tPunto\tDescripcion\r\n", 512, false},
        {"a missing table: reported, the fixed entries built", "", QByteArray(), 512, true},
        {"a stray line, which the groups table leaves out, adds no group", "", "Grupo\tLazo\tPunto\tDescripcion\r\ngarbage\r\n",
         512, false},
        {"a negative Num counts none", "[PanelFault]\r\nNum=-4\r\n", "x\r\n", 512, false},
        {"a Num beyond a register address is cut", "[PanelFault]\r\nNum=99999\r\n", "x\r\n", 32767 + 508, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so a file left by an earlier case does not stand in for the missing one.
        QFile::remove(QDir(env.dir()).filePath(QStringLiteral("ZitonZP3.grp")));
        env.dialogs.shown.clear();
        store(c.ini, c.grp);
        EXPECT_EQ(build().NumSenyales(), c.count);
        // Only the missing table raises a message, and the fixed entries are built all the same.
        ASSERT_EQ(env.dialogs.shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(tr("NoSeEncuentraFicheroConf")));
        }
    }
}

TEST_F(ZitonSignals, TheMapShowsTheFaultsOfTheSettings)
{
    // Two faults with text; the groups table holds a single stray line.
    store("[PanelFault]\r\nNum=2\r\nT1=Mains\r\nT2=Battery\r\n", "x\r\n");
    // Set by hand because no build() runs in this test, and the map rows are read with it in
    // place.
    env.services().project.FicheroConfProyecto = QStringLiteral("ZitonZP3");
    const std::vector<gw::ziton::ZitonMapRow> rows = gw::ziton::zitonMapRows(env.services());
    // Four fixed rows, two fault rows and a closing A125 row.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0],
              (gw::ziton::ZitonMapRow{QString(), QStringLiteral("1"), QStringLiteral("R"), tr("ErrorComunicacion"), tr("A100")}));
    // Row 5 is address 6, the second fault, named by its T2 text.
    EXPECT_EQ(rows[5], (gw::ziton::ZitonMapRow{QString(), QStringLiteral("6"), QStringLiteral("R"), QStringLiteral("Battery"),
                                               tr("A100")}));
    EXPECT_EQ(rows[6], (gw::ziton::ZitonMapRow{QString(), tr("A125"), QStringLiteral("R"), tr("A126"), tr("A127")}));
}

} // namespace
