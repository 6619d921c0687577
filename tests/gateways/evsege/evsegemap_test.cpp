/*
 * Tests the signal list that gw::evsege::Carga_Senyales builds from the project's EVSEGE.dat. The
 * fixture writes the map text into the project folder, or removes it, and then runs the build into
 * a fresh SignalTable. It flattens each entry into one pipe-joined line, so a whole case can be
 * compared as one string list. The dialog log is cleared and checked around each build, and one
 * test reads the sample map from the resources folder.
 */
#include "../common/gatewayfilefixture.h"
#include "gateways/evsege/evsegemap.h"
#include "shell/model/signaltable.h"

#include <QFile>

using namespace orv;

namespace {

class EvsegeSignals : public test::GatewayFileFixture {
protected:
    // The signal list of a project whose EVSEGE.dat holds `map` (none when null): one line per
    // entry, key (empty where the entry has none), address, access, name, coding.
    QStringList build(const char* map)
    {
        // A null map removes the file, so that a map left by an earlier case cannot hide the
        // missing-file path.
        if (map)
            test::writeAll(projectFile(QStringLiteral("EVSEGE.dat")), map);
        else
            QFile::remove(projectFile(QStringLiteral("EVSEGE.dat")));
        // A different value is set first, so the check after the build proves that Carga_Senyales
        // itself sets it to "EVSEGE".
        env.services().project.FicheroConfProyecto = QStringLiteral("other");
        shell::SignalTable table;
        gw::evsege::Carga_Senyales(env.services(), table);
        EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("EVSEGE"));
        QStringList lines;
        // Entries are numbered from 1 up to NumSenyales inclusive.
        for (int i = 1; i <= table.NumSenyales(); ++i) {
            const shell::RegSenyal& e = table.Senyales(i);
            const QString key = shell::SignalTable::keyValue(e.AddMB);
            // The key column is left empty when the entry's key resolves to another entry. For two
            // lines with address 8, only the first shows "VA00008" and the second gives
            // "|8|W|B|c".
            lines << QStringList{table.IndiceSenyal(key) == i ? key : QString(), QString::number(e.AddMB), e.Referencia, e.Nombre,
                                 e.Atributo2}
                         .join(u'|');
        }
        return lines;
    }
};

TEST_F(EvsegeSignals, OneEntryPerLineAfterTheTitle)
{
    struct Case {
        const char* name;
        const char* map;
        QStringList entries;
    };
    // Each map starts with a title line that yields no entry. For example, "t\r\n12\r\n" gives
    // "VA00012|12|||": address 12, its key zero-padded to five digits, and empty access, name and
    // coding.
    const Case cases[] = {
        {"the title line only", "Address\tR/W\tSignal\tCoding\r\n", {}},
        {"three lines in file order",
         "t\r\n1\tR\tState\tUINT16\r\n40\tR/W\tLimit\tUINT16\r\n7\tR\tPower\tUINT32\r\n",
         {"VA00001|1|R|State|UINT16", "VA00040|40|R/W|Limit|UINT16", "VA00007|7|R|Power|UINT32"}},
        {"six fields: the first four", "t\r\n40\tR\tState\tUINT16\tx\ty\r\n", {"VA00040|40|R|State|UINT16"}},
        {"an empty line between registers is register 0",
         "t\r\n1\tR\tA\tc\r\n\r\n2\tR\tB\tc\r\n",
         {"VA00001|1|R|A|c", "VA00000|0|||", "VA00002|2|R|B|c"}},
        {"an address only", "t\r\n12\r\n", {"VA00012|12|||"}},
        {"a negative address gives no entry", "t\r\n-5\tR\tA\tc\r\n", {}},
        {"a repeated address: the later entry has no key", "t\r\n8\tR\tA\tc\r\n8\tW\tB\tc\r\n", {"VA00008|8|R|A|c", "|8|W|B|c"}},
        {"halves go to the even number", "t\r\n2.5\tR\tA\tc\r\n", {"VA00002|2|R|A|c"}},
        {"the register space's ends, and -32768 below it",
         "t\r\n32767\tR\tA\tc\r\n0\tR\tZ\tc\r\n-32768\tR\tB\tc\r\n",
         {"VA32767|32767|R|A|c", "VA00000|0|R|Z|c"}},
        {"a final CR LF adds no row", "t\r\n1\tR\tA\tc\r\n", {"VA00001|1|R|A|c"}},
        {"no final CR LF", "t\r\n1\tR\tA\tc", {"VA00001|1|R|A|c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared for each case, so the check after the build sees only that build's
        // messages.
        env.dialogs.shown.clear();
        EXPECT_EQ(build(c.map), c.entries);
        // The map tab tells a damaged line each time the form opens; the list never does.
        EXPECT_EQ(env.dialogs.texts(), QStringList());
    }
}

TEST_F(EvsegeSignals, AMissingMapIsToldAndGivesNoEntry)
{
    EXPECT_TRUE(build(nullptr).isEmpty());
    // A missing map raises exactly one message, which begins with the translated
    // NoSeEncuentraFicheroConf text and names the file.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(env.services().Traduce(QStringLiteral("NoSeEncuentraFicheroConf"))));
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("EVSEGE.dat")));
}

// The template's sample says what it is and lists a few registers.
TEST_F(EvsegeSignals, TheShippedSampleMapSaysWhatItIs)
{
    const QByteArray map = test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/EVSEGE.dat")));
    EXPECT_TRUE(map.startsWith("SAMPLE MAP")) << map.left(80).constData();
    const QStringList entries = build(map.constData());
    // One entry is expected for each CR LF-ended line except the title.
    EXPECT_EQ(entries.size(), map.count("\r\n") - 1);
    // No entry has empty access, name and coding all at once, so the sample holds no blank or
    // address-only line.
    EXPECT_TRUE(entries.filter(QStringLiteral("|||")).isEmpty());
}

} // namespace
