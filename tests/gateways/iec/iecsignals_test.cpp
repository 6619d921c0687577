/*
 * Tests Carga_Senyales, which builds the signal list from the project's IEC8705102.ini and the
 * tab-separated map IEC8705102.dat. For each checked meter of a polling port, in port order and
 * then slot order, every map row after the title line becomes one entry. The fixture sets only the
 * project folder; the tests show that Carga_Senyales sets FicheroConfProyecto itself. listed()
 * reduces each entry to its device, slave and address, so whole lists can be compared at once.
 */
#include "core/services.h"
#include "gateways/iec/iecsignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using shell::SignalTable;

namespace {

// Three registers; a title line the builder skips.
const QByteArray kMap = "Address\tCoding\tDescription\tValues\r\n"
                        "0\tUINT16\tState\t0 = no answer\r\n"
                        "12\tUINT32\tActive energy import\tkWh\r\n"
                        "14\tUINT16\tQuality\tbits\r\n";

class IecSignalsTest : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    void write(const QString& name, const QByteArray& bytes) { test::writeAll(QDir(env.dir()).filePath(name), bytes); }
    SignalTable build()
    {
        SignalTable table;
        gw::iec::Carga_Senyales(env.services(), table);
        return table;
    }
};

// "PORTB-Meter 1 5 12": device, slave and address of every entry in order.
QStringList listed(const SignalTable& t)
{
    QStringList out;
    // Entries are numbered from 1 up to NumSenyales().
    for (int i = 1; i <= t.NumSenyales(); ++i)
        out << QStringLiteral("%1 %2 %3").arg(t.Senyales(i).Dispositivo).arg(t.Senyales(i).Slave).arg(t.Senyales(i).AddMB);
    return out;
}

TEST_F(IecSignalsTest, ListsTheMapOncePerPolledMeterInPortAndSlotOrder)
{
    struct Case {
        const char* name;
        const char* ini;
        QStringList entries;
    };
    // A missing Mode counts as polling, while modes 0 and 1 add nothing. A missing NDevs means no
    // slot is read. NDevs=1.9 reads as 1, 4000000000 is capped at the three slots, and -3 reads
    // none. A missing slave takes its default (PORT C slot 3 gets 6), but a slave that is not a
    // number reads as 0.
    const Case cases[] = {
        {"a file the form never wrote has no polled meter", "[IEC8705102]\r\nP0-Mode=2\r\n", {}},
        {"PORT B slot 1, then PORT C slots 2 and 3",
         "[IEC8705102]\r\nP0-NDevs=3\r\nP0-D1-On=1\r\nP0-D1-Name=Main\r\nP0-D1-Slv=5\r\n"
         "P1-Mode=2 (IEC8705102 Meters)\r\nP1-NDevs=3\r\nP1-D2-On=1\r\nP1-D2-Slv=7\r\nP1-D3-On=1\r\nP1-D3-Name=Spare\r\n",
         {"PORTB-Main 5 0", "PORTB-Main 5 12", "PORTB-Main 5 14", "PORTC-Meter 2 7 0", "PORTC-Meter 2 7 12", "PORTC-Meter 2 7 14",
          "PORTC-Spare 6 0", "PORTC-Spare 6 12", "PORTC-Spare 6 14"}},
        {"a free port adds nothing whatever its meters say",
         "[IEC8705102]\r\nP0-Mode=1\r\nP0-NDevs=3\r\nP0-D1-On=1\r\nP1-Mode=0\r\nP1-NDevs=3\r\nP1-D1-On=1\r\n",
         {}},
        {"a missing name is Meter and the slot within its port",
         "[IEC8705102]\r\nP0-Mode=0\r\nP1-NDevs=1\r\nP1-D1-On=1\r\n",
         {"PORTC-Meter 1 4 0", "PORTC-Meter 1 4 12", "PORTC-Meter 1 4 14"}},
        {"only the slots the count names",
         "[IEC8705102]\r\nP0-NDevs=1.9\r\nP0-D1-On=1\r\nP0-D2-On=1\r\n",
         {"PORTB-Meter 1 1 0", "PORTB-Meter 1 1 12", "PORTB-Meter 1 1 14"}},
        {"a slot switched off by a negative value",
         "[IEC8705102]\r\nP0-NDevs=3\r\nP0-D1-On=-1\r\nP0-D2-On=2\r\n",
         {"PORTB-Meter 2 2 0", "PORTB-Meter 2 2 12", "PORTB-Meter 2 2 14"}},
        {"a slave that is no number is 0",
         "[IEC8705102]\r\nP0-NDevs=3\r\nP0-D3-On=1\r\nP0-D3-Slv=x\r\n",
         {"PORTB-Meter 3 0 0", "PORTB-Meter 3 0 12", "PORTB-Meter 3 0 14"}},
        {"a damaged count reads no more than the slots there are",
         "[IEC8705102]\r\nP0-NDevs=4000000000\r\nP0-D1-On=1\r\nP1-NDevs=-3\r\nP1-D1-On=1\r\n",
         {"PORTB-Meter 1 1 0", "PORTB-Meter 1 1 12", "PORTB-Meter 1 1 14"}},
    };
    write(QStringLiteral("IEC8705102.dat"), kMap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(QStringLiteral("IEC8705102.ini"), c.ini);
        // Cleared before each build, to show that the builder sets the configuration name itself.
        env.services().project.FicheroConfProyecto.clear();
        const SignalTable t = build();
        EXPECT_EQ(listed(t), c.entries);
        EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("IEC8705102"));
        // No case may raise a dialog.
        EXPECT_TRUE(env.dialogs.shown.empty());
    }
}

TEST_F(IecSignalsTest, EachEntryCarriesItsMapRowAndQueriesByItsKey)
{
    write(QStringLiteral("IEC8705102.ini"), "[IEC8705102]\r\nP0-NDevs=3\r\nP0-D2-On=1\r\nP0-D2-Name=Feeder 2\r\nP0-D2-Slv=5\r\n");
    // Found whatever its case; a row of five fields keeps four, one of two leaves the rest empty.
    write(QStringLiteral("iec8705102.DAT"), "t\r\n12\tINT32\tPower\tW\tspare\r\n 7 \tBCD\r\n&H20\tUINT16\tHex address\tx\r\n");
    const SignalTable t = build();
    ASSERT_EQ(t.NumSenyales(), 3);
    // Referencia is R, Atributo1 is the map's Values column and Atributo2 is its Coding column.
    // Consulta is M followed by the lookup key, with the slave in three digits and the address in
    // five.
    const shell::RegSenyal& e = t.Senyales(1);
    EXPECT_EQ(e.Dispositivo, QStringLiteral("PORTB-Feeder 2"));
    EXPECT_EQ(e.Nombre, QStringLiteral("Power"));
    EXPECT_EQ(e.Referencia, QStringLiteral("R"));
    EXPECT_EQ(e.Slave, 5);
    EXPECT_EQ(e.AddMB, 12);
    EXPECT_EQ(e.Atributo1, QStringLiteral("W"));
    EXPECT_EQ(e.Atributo2, QStringLiteral("INT32"));
    EXPECT_EQ(e.Consulta, QStringLiteral("MVA005-00012"));
    // IndiceSenyal finds an entry by its key, which is Consulta without the leading M.
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA005-00012")), 1);
    EXPECT_EQ(e.ES, 0);
    EXPECT_EQ(e.AD, 0);
    EXPECT_EQ(e.NumGrupo, 0);
    EXPECT_TRUE(e.Valor.isEmpty());
    // Blanks around an address are no part of it; "&H20" is 32.
    EXPECT_EQ(t.Senyales(2).AddMB, 7);
    EXPECT_EQ(t.Senyales(2).Atributo2, QStringLiteral("BCD"));
    EXPECT_EQ(t.Senyales(2).Nombre, QString());
    EXPECT_EQ(t.Senyales(3).AddMB, 32);
}

TEST_F(IecSignalsTest, TwoMetersWithOneSlaveShareTheQueryAndTheFirstKeepsTheKey)
{
    write(QStringLiteral("IEC8705102.ini"),
          "[IEC8705102]\r\nP0-NDevs=3\r\nP0-D1-On=1\r\nP0-D1-Slv=5\r\nP1-NDevs=3\r\nP1-D3-On=1\r\nP1-D3-Slv=5\r\n");
    write(QStringLiteral("IEC8705102.dat"), kMap);
    SignalTable t = build();
    ASSERT_EQ(t.NumSenyales(), 6);
    // Entry 5 is PORT C slot 3's row for register 12, because PORT B's three rows come first.
    EXPECT_EQ(t.Senyales(5).Consulta, QStringLiteral("MVA005-00012"));
    // The key lookup returns the first entry, 2. An update by key therefore reaches only entry 2
    // and leaves entry 5 empty.
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA005-00012")), 2);
    ASSERT_TRUE(t.updateSignal(QStringLiteral("VA005-00012"), 7));
    EXPECT_EQ(t.Senyales(2).Valor, QStringLiteral("7"));
    EXPECT_TRUE(t.Senyales(5).Valor.isEmpty());
}

TEST_F(IecSignalsTest, AMissingMapGivesNoEntriesAfterItsMessage)
{
    write(QStringLiteral("IEC8705102.ini"), "[IEC8705102]\r\nP0-NDevs=3\r\nP0-D1-On=1\r\n");
    const SignalTable t = build();
    EXPECT_EQ(t.NumSenyales(), 0);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    // The message opens with the translated NoSeEncuentraFicheroConf text and names the map file.
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(env.services().Traduce(QStringLiteral("NoSeEncuentraFicheroConf"))));
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("IEC8705102.dat")));
}

TEST_F(IecSignalsTest, TheShippedSampleMapSaysWhatItIs)
{
    const QByteArray map = test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/IEC8705102.dat")));
    ASSERT_FALSE(map.isEmpty());
    EXPECT_TRUE(map.startsWith("SAMPLE MAP")) << map.left(80).constData();
    write(QStringLiteral("IEC8705102.dat"), map);
    write(QStringLiteral("IEC8705102.ini"), "[IEC8705102]\r\nP0-NDevs=3\r\nP0-D1-On=1\r\n");
    const SignalTable t = build();
    // One meter is checked, so there is one entry for each CRLF-ended line after the title.
    EXPECT_EQ(t.NumSenyales(), map.count("\r\n") - 1);
    for (int i = 1; i <= t.NumSenyales(); ++i)
        EXPECT_FALSE(t.Senyales(i).Nombre.isEmpty()) << i;
}

} // namespace
