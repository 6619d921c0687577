/*
 * Checks the BACnet OPC export. exportOpc writes three files into a folder: a connection .ini, a
 * tab-separated item .opc, and a .poll file of Modbus read blocks. It then shows either a summary
 * or the first write failure in a single dialog. opcFiles builds the poll lines and the counts for
 * a source without any folder. The fixture gives each test a fresh environment with an out folder
 * and the project file name Bacnet. Expected files are compared byte for byte, including CRLF line
 * ends and the final empty line.
 */
#include "core/services.h"
#include "gateways/bacnet/bacnetopc.h"
#include "failurebox.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace orv;
using gw::bacnet::OpcSource;

namespace {

// A points-grid row: number, device, object type, property, signal, instance, format, Modbus
// address, access, active.
QStringList row(const char* device, const char* type, const char* signal, const char* instance, const char* format,
                const char* address, const char* rw = "0-R", const char* active = "1")
{
    // Cells come out in the points-grid column order, so callers pass them by position; the number
    // and property cells are fixed for every row.
    return {QStringLiteral("1"),         QString::fromLatin1(device),
            QString::fromLatin1(type),   QStringLiteral("85-Present value"),
            QString::fromLatin1(signal), QString::fromLatin1(instance),
            QString::fromLatin1(format), QString::fromLatin1(address),
            QString::fromLatin1(rw),     QString::fromLatin1(active)};
}

class OpcExport : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        // A missing target folder makes the export fail (see the last test), so the folder is
        // created before any test writes to it.
        QDir(env.dir()).mkdir(QStringLiteral("out"));
        env.services().project.FicheroConfProyecto = QStringLiteral("Bacnet");
    }
    QString out(const QString& name) const { return QDir(env.path(QStringLiteral("out"))).filePath(name); }
};

TEST_F(OpcExport, WritesTheConnectionItemsAndPollFiles)
{
    OpcSource s;
    s.ip = QStringLiteral("192.168.0.2");
    s.port = QStringLiteral("502");
    // One flag per device, device 1 first: device 2 is switched off and device 4 has no flag at
    // all, so their rows produce nothing.
    s.devices = {true, false, true};
    // Four of the nine rows become items: the Analog Value, the Binary Input, the comm-error row
    // and the typeless row, which is taken as an analog input. The inactive row and the rows of
    // devices 2 and 4 are skipped without being counted. The Device type and the 4-Other format
    // are counted as left out.
    s.rows = {
        row("1", "2-Analog Value", "Room\ttemp\r\n", "7", "3-Float x10", "20", "2-RW"),
        row("2", "0-Analog Input", "Device 2 is not in use", "1", "1-Int32", "30"),
        row("1", "0-Analog Input", "Not active", "2", "1-Int32", "31", "0-R", "0"),
        row("3", "3-Binary Input", "Alarm", "12345", "3-Float x10", "10"),
        row("1", "999-Comm. error", "Error", "1", "2-Int16", "5"),
        row("1", "8-Device", "No such item", "1", "1-Int32", "40"),
        row("3", "0-Analog Input", "No such format", "1", "4-Other", "41"),
        row("1", "", "No type is an input", "123456", "1-Int32", "11"),
        row("4", "0-Analog Input", "Past the device list", "1", "1-Int32", "42"),
    };
    ASSERT_TRUE(gw::bacnet::exportOpc(env.services(), env.path(QStringLiteral("out")), QStringLiteral("QN3"), s));

    EXPECT_EQ(test::readAll(out(QStringLiteral("QN3.ini"))),
              QByteArray("[ModBusTCP]\r\nIP=192.168.0.2\r\nPort=502\r\nName=QNDR-RUZ-BACNET\r\ntmInteframe_ms=100\r\n"
                         "tmAnswer_ms=1000\r\ntmTCP_ms=5000\r\nReps=4\r\n\r\n"));
    // Instances are padded to five digits in the item ID (7 becomes 00007) but never cut (123456
    // stays). Tab, CR and LF in a signal each become a space. Binary and comm-error items are bool
    // whatever their format, and only Float x10 gives factor 10.
    EXPECT_EQ(test::readAll(out(QStringLiteral("QN3.opc"))),
              QByteArray("OPCsvrID\tOPCitemID\tOPCitemDesc\tOPCrw\tOPCdataType\tMBslv\tMBfnc\tMBadd\tMBfmt\tMBfct\r\n"
                         "VELMORA.QNDRMB.1\tQN3.D1.AV.00007\tRoom temp  \tRW\tf32\t1\t3\t20\t3-Float x10\t10\r\n"
                         "VELMORA.QNDRMB.1\tQN3.D3.BI.12345\tAlarm\tR\tbool\t1\t3\t10\t3-Float x10\t10\r\n"
                         "VELMORA.QNDRMB.1\tQN3.D1.ErrCom.00001\tError\tR\tbool\t1\t3\t5\t2-Int16\t1\r\n"
                         "VELMORA.QNDRMB.1\tQN3.D1.AI.123456\tNo type is an input\tR\ts32\t1\t3\t11\t1-Int32\t1\r\n"
                         "\r\n"));
    // 5 (1 register); 10 and 11 (1 each); 20.
    EXPECT_EQ(test::readAll(out(QStringLiteral("QN3.poll"))),
              QByteArray("Slv\tFnc\tAdd\tNRegs\tType\r\n1\t3\t5\t1\t0\r\n1\t3\t10\t2\t0\r\n1\t3\t20\t1\t0\r\n\r\n"));

    // The summary is the only dialog, with lines joined by CR. Its left-out count of 2 covers just
    // the Device and 4-Other rows.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text,
              QStringLiteral("Items OPC exported: 4\rPoll records: 3\rFiles: QN3.ini, QN3.opc, QN3.poll\r"
                             "Points without an OPC data type or object, left out: 2"));
    // Icon 2 marks the summary; the write failure in the last test uses 3.
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
}

TEST_F(OpcExport, PollRecordsCoverConsecutiveRegistersUpTo125)
{
    struct Item {
        const char* format;
        int address;
    };
    struct Case {
        const char* name;
        std::vector<Item> items;
        QStringList records;
    };
    // 130 one-register items at addresses 0 to 129, to run past the block limit.
    std::vector<Item> run130;
    for (int a = 0; a < 130; ++a)
        run130.push_back({"2-Int16", a});
    std::vector<Item> run123Then2;
    for (int a = 0; a < 123; ++a)
        run123Then2.push_back({"2-Int16", a});
    // 123 one-register items and then a two-register Float at 123: exactly 125 registers.
    run123Then2.push_back({"5-Float", 123});
    // A block grows only when the next item starts exactly where the block ends, so a repeated
    // address, or one inside a two-register item, opens a new block. Traced here: 130 one-register
    // items split as 124 and 6, while 123 of them plus a two-register item stay one block of 125.
    const Case cases[] = {
        {"10 of two registers, 12 and 13 of one: one block of 4",
         {{"6-Int32 swapped", 10}, {"2-Int16", 12}, {"1-Int32", 13}},
         {QStringLiteral("1\t3\t10\t4\t0")}},
        {"two at 10: two blocks",
         {{"1-Int32", 10}, {"2-Int16", 10}},
         {QStringLiteral("1\t3\t10\t1\t0"), QStringLiteral("1\t3\t10\t1\t0")}},
        {"11 inside the two registers at 10",
         {{"5-Float", 10}, {"1-Int32", 11}},
         {QStringLiteral("1\t3\t10\t2\t0"), QStringLiteral("1\t3\t11\t1\t0")}},
        {"130 in a row: 124 and 6", run130, {QStringLiteral("1\t3\t0\t124\t0"), QStringLiteral("1\t3\t124\t6\t0")}},
        {"123 and a two-register item: 125", run123Then2, {QStringLiteral("1\t3\t0\t125\t0")}},
        {"sorted by address, a gap between",
         {{"7-Float swapped", 30}, {"2-Int16", 3}, {"2-Int16", 4}},
         {QStringLiteral("1\t3\t3\t2\t0"), QStringLiteral("1\t3\t30\t2\t0")}},
        {"no item: the header alone", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpcSource s;
        s.devices = {true};
        for (const Item& i : c.items)
            s.rows.push_back(row("1", "0-Analog Input", "x", "1", i.format, QByteArray::number(i.address).constData()));
        // opcFiles takes no folder, so these cases check content and counts only.
        const gw::bacnet::OpcFiles f = gw::bacnet::opcFiles(s, QStringLiteral("QN1"));
        QStringList expected{QStringLiteral("Slv\tFnc\tAdd\tNRegs\tType")};
        expected << c.records << QString();
        EXPECT_EQ(f.poll, expected);
        // records counts poll lines, not registers; items equals the row count because every
        // format used here yields an item.
        EXPECT_EQ(f.records, c.records.size());
        EXPECT_EQ(f.items, static_cast<int>(c.items.size()));
    }
}

TEST_F(OpcExport, AFileThatCannotBeWrittenStopsTheExportThere)
{
    OpcSource s;
    s.devices = {true};
    s.rows = {row("1", "0-Analog Input", "x", "1", "1-Int32", "1")};
    // A folder that is not there: nothing is written.
    const QString gone = env.path(QStringLiteral("gone"));
    // The .ini is tried first; its failure ends the export with false and an error dialog.
    EXPECT_FALSE(gw::bacnet::exportOpc(env.services(), gone, QStringLiteral("QN1"), s));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    // The message is the translated NoSePuedeGrabar text, the file's native path and an Error:
    // line, separated by CR.
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(
        env.services().Traduce(QStringLiteral("NoSePuedeGrabar")) + QStringLiteral("\r")
        + QDir::toNativeSeparators(QDir(gone).filePath(QStringLiteral("QN1.ini"))) + QStringLiteral("\rError: ")));
    EXPECT_FALSE(orv::test::errorOnLastLine(env.dialogs.shown[0].text).isEmpty()) << env.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
    EXPECT_FALSE(QFile::exists(QDir(gone).filePath(QStringLiteral("QN1.ini"))));

    // The item file cannot replace a folder of its name: the connection file stays, no poll
    // file, no summary.
    ASSERT_TRUE(QDir(env.path(QStringLiteral("out"))).mkdir(QStringLiteral("QN1.opc")));
    env.dialogs.shown.clear();
    EXPECT_FALSE(gw::bacnet::exportOpc(env.services(), env.path(QStringLiteral("out")), QStringLiteral("QN1"), s));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("QN1.opc")));
    // Files written before the failing one are left in place.
    EXPECT_TRUE(QFile::exists(out(QStringLiteral("QN1.ini"))));
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("QN1.poll"))));
}

} // namespace
