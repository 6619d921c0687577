/*
 * Tests ReceiveParser by feeding it byte pieces and checking the ordered calls it makes on a
 * recording sink, plus what it leaves in its buffer. Each table row sets the sink's link state,
 * project type and name, monitor and form flags and bytes sent, and runs as its own parameterised
 * case. The sink also plays the link's state changes, so later lines of the same call are read in
 * the new state. A start moves to state 4 with 128 bytes counted, each block adds 128, and
 * confirmation, refusal or the end of a transfer go back to state 2 (a mismatch goes to 0).
 * Separate tests cover the type kept after a mismatch, feeding again from inside a callback,
 * clearing from inside a callback, and input arriving one byte at a time.
 */
#include "shell/gatewaytype.h"
#include "shell/link/receiveparser.h"
#include "shell/link/receivesink.h"
#include "testenv.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using orv::shell::GatewayType;
using orv::shell::GatewayTypeTable;
using orv::shell::ReceiveParser;

namespace {

// The rows the parser asks: two types whose forms take reply lines of their own prefix, and
// one whose type answer carries a licence digit. Other numbers have no row.
GatewayType ownRow(int number, const QString& replyPrefix, bool licence = false)
{
    // Only the number, reply prefix and licence flag are set; the other fields keep GatewayType's
    // defaults.
    GatewayType row;
    row.number = number;
    row.replyPrefix = replyPrefix;
    row.licenceInTypeAnswer = licence;
    return row;
}

const GatewayTypeTable& testRows()
{
    // A function-local static is built once on first use, so the pointers that projectRow hands
    // out stay valid for every sink. Types 5 and 47, which many rows use, have no row here.
    static const GatewayTypeTable table(
        {ownRow(83, QStringLiteral("RSP_")), ownRow(92, QStringLiteral("--")), ownRow(39, QString(), true)});
    return table;
}

// Records every call of the parser as one short text, and plays the link's state changes.
class RecordingSink : public orv::shell::ReceiveSink {
public:
    // Defaults are state 2, type 5 named Modbus, both monitors off, no form and nothing sent;
    // every table row overrides all of them.
    int state = 2;
    bool busInt = false, busExt = false, formOpen = false;
    int type = 5;
    QString typeName = QStringLiteral("Modbus");
    qint64 sent = 0;
    // signalValue returns true only for these keys; for any other key the parser is expected to
    // follow with unknownSignal.
    QStringList known{QStringLiteral("VA00001"), QStringLiteral("VA001-00003")};
    QStringList events;
    // An optional hook that runs after each echo is recorded, so a test can call back into the
    // parser while it is still parsing.
    std::function<void(QByteArrayView)> onEcho;

    int linkState() const override { return state; }
    bool busIntWanted() const override { return busInt; }
    bool busExtWanted() const override { return busExt; }
    const GatewayType* projectRow() const override { return testRows().find(type); }
    bool replyFormOpen() const override { return formOpen; }
    QString projectTypeName() const override { return typeName; }
    qint64 bytesSent() const override { return sent; }

    void echo(QByteArrayView line) override
    {
        // fromLatin1 keeps every byte, so an LF left at the start of a line shows up in the
        // record, as in "echo:\nX".
        events << QStringLiteral("echo:") + QString::fromLatin1(line);
        if (onEcho)
            onEcho(line);
    }
    void clearAll() override { events << QStringLiteral("clear"); }
    bool signalValue(QByteArrayView key, double value) override
    {
        const QString k = QString::fromLatin1(key);
        // arg(double) uses six significant digits, so 1234567890123456789 is recorded as
        // 1.23457e+18 and -2.5e2 as -250.
        events << QStringLiteral("value:%1=%2").arg(k).arg(value);
        return known.contains(k);
    }
    void unknownSignal() override { events << QStringLiteral("unknown"); }
    void busIntFrame(QByteArrayView f) override { events << QStringLiteral("int:") + QString::fromLatin1(f); }
    void busExtFrame(QByteArrayView f) override { events << QStringLiteral("ext:") + QString::fromLatin1(f); }
    void formReply(QByteArrayView r) override { events << QStringLiteral("reply:") + QString::fromLatin1(r); }
    // This plays a started transfer: state 4 with the first 128-byte block counted as sent, so a
    // following "Bytes:128" equals bytesSent and calls for the next block.
    void IniciaEnvioFichero() override
    {
        events << QStringLiteral("start");
        state = 4;
        sent = 128;
    }
    void requestCancelled() override
    {
        events << QStringLiteral("refused");
        state = 2;
    }
    // Each block adds 128 to the count that the parser compares against the next Bytes: line; with
    // 256 sent, "Bytes:255" is ignored and "Bytes:256" sends.
    void EnviaBloque() override
    {
        events << QStringLiteral("block");
        sent += 128;
    }
    void transferSucceeded() override
    {
        events << QStringLiteral("success");
        state = 2;
    }
    void transferCancelled() override
    {
        events << QStringLiteral("cancel");
        state = 2;
    }
    void configurationError() override { events << QStringLiteral("conferr"); }
    // Confirmation returns to state 2, while a mismatch below drops the link to state 0.
    void ProtocoloConfirmado(int lic) override
    {
        events << QStringLiteral("confirm:%1").arg(lic);
        state = 2;
    }
    void protocolMismatch(const QString& reported) override
    {
        events << QStringLiteral("mismatch:") + reported;
        state = 0;
    }
};

// One case holds the starting state, type number and name, the pieces fed in order, the events
// expected and the bytes left buffered. The monitor and form flags and the bytes sent come last
// and have defaults, so short rows can leave them out.
struct Row {
    const char* name;
    int state;
    int type;
    const char* typeName;
    std::vector<QByteArray> pieces;
    QStringList expected;
    QByteArray rest = {};
    bool busInt = false, busExt = false, formOpen = false;
    qint64 sent = 0;
};

// Trailing initialisers fill rest, busInt, busExt, formOpen and sent in that order; for example
// "{}, true" sets only busInt, and "{}, false, false, false, 256" sets only sent.
const Row kRows[] = {
    // Lines
    {"keeps text without CR for the next piece", 2, 5, "Modbus", {"MVA000", "01=5\r"}, {"echo:MVA00001=5", "value:VA00001=5"}},
    {"keeps an unfinished line in the buffer", 1, 5, "Modbus", {"OK\rREA"}, {"echo:OK"}, "REA"},
    {"takes CR LF as one line end", 1, 5, "Modbus", {"OK\r\nREADY\r"}, {"echo:OK", "echo:READY"}},
    {"keeps a second LF at the start of the next line", 1, 5, "Modbus", {"OK\r\n\nX\r"}, {"echo:OK", "echo:\nX"}},
    {"drops an LF that ends the buffer", 1, 5, "Modbus", {"OK\r\n"}, {"echo:OK"}, ""},
    {"echoes an empty line", 1, 5, "Modbus", {"\r"}, {"echo:"}},
    // Values
    {"stores a value line in state 2", 2, 5, "Modbus", {"MVA00001=12.5\r"}, {"echo:MVA00001=12.5", "value:VA00001=12.5"}},
    {"reads a signed value with an exponent",
     2,
     5,
     "Modbus",
     {"MVA00001= -2.5e2xyz\r"},
     {"echo:MVA00001= -2.5e2xyz", "value:VA00001=-250"}},
    {"updates a device key", 2, 5, "Modbus", {"MVA001-00003=1\r"}, {"echo:MVA001-00003=1", "value:VA001-00003=1"}},
    {"reports a key missing from the index", 2, 5, "Modbus", {"MVA00009=1\r"}, {"echo:MVA00009=1", "value:VA00009=1", "unknown"}},
    {"reads a signed whole number after blanks",
     2,
     5,
     "Modbus",
     {"MVA00001=  +7 x\r"},
     {"echo:MVA00001=  +7 x", "value:VA00001=7"}},
    {"reads a whole number longer than fifteen digits",
     2,
     5,
     "Modbus",
     {"MVA00001=1234567890123456789\r"},
     {"echo:MVA00001=1234567890123456789", "value:VA00001=1.23457e+18"}},
    {"reads no number as 0", 2, 5, "Modbus", {"MVA00001=\r"}, {"echo:MVA00001=", "value:VA00001=0"}},
    {"only echoes a read", 2, 5, "Modbus", {"MVA00001?\r"}, {"echo:MVA00001?"}},
    {"only echoes a short key", 2, 5, "Modbus", {"MVA1=5\r"}, {"echo:MVA1=5"}},
    {"only echoes a value line shorter than its key", 2, 5, "Modbus", {"MVA0000\r"}, {"echo:MVA0000"}},
    {"only echoes a value too large for a number", 2, 5, "Modbus", {"MVA00001=1e999\r"}, {"echo:MVA00001=1e999"}},
    {"only echoes value lines in state 1", 1, 5, "Modbus", {"MVA00001=5\r"}, {"echo:MVA00001=5"}},
    // Other kinds
    {"clears on CLEARALL and echoes only that word", 0, 5, "Modbus", {"CLEARALL now\r"}, {"clear"}},
    {"neither echoes nor acts on CLOSED", 1, 5, "Modbus", {"CLOSED\r"}, {}},
    {"passes an internal frame while its monitor is wanted", 2, 5, "Modbus", {"RUZ:01 03 00\r"}, {"int:01 03 00"}, {}, true},
    {"drops an internal frame while its monitor is off", 2, 5, "Modbus", {"RUZ:01 03 00\r"}, {}},
    {"passes a bare RUZ as an empty frame", 2, 5, "Modbus", {"RUZ\r"}, {"int:"}, {}, true},
    {"passes an external frame while its monitor is wanted", 2, 5, "Modbus", {"EXT:TX 1\r"}, {"ext:TX 1"}, {}, false, true},
    {"drops an external frame while its monitor is off", 2, 5, "Modbus", {"EXT:TX 1\r"}, {}, {}, true, false},
    {"hands RSP_ to the open DALI form and echoes it",
     2,
     83,
     "DALI",
     {"RSP_OK\r"},
     {"reply:OK", "echo:RSP_OK"},
     {},
     false,
     false,
     true},
    {"only echoes RSP_ without the DALI form", 2, 83, "DALI", {"RSP_OK\r"}, {"echo:RSP_OK"}},
    {"hands -- lines to the Panasonic form",
     2,
     92,
     "Panasonic",
     {"--unit 1\r"},
     {"reply:unit 1", "echo:--unit 1"},
     {},
     false,
     false,
     true},
    {"only echoes -- lines without the Panasonic form", 2, 92, "Panasonic", {"--unit 1\r"}, {"echo:--unit 1"}},
    {"only echoes -- lines of other types", 2, 5, "Modbus", {"--unit 1\r"}, {"echo:--unit 1"}, {}, false, false, true},
    {"only echoes another type's reply lines", 2, 92, "Panasonic", {"RSP_OK\r"}, {"echo:RSP_OK"}, {}, false, false, true},
    {"hands the prefix alone as an empty reply", 2, 83, "DALI", {"RSP_\r"}, {"reply:", "echo:RSP_"}, {}, false, false, true},
    // Type confirmation
    {"confirms the project's type", 1, 47, "KNX", {"Protocol:KNX.01.2\r"}, {"echo:Protocol:KNX.01.2", "confirm:0"}},
    {"reads a blank after the colon as part of the name",
     1,
     47,
     "KNX",
     {"Protocol: KNX.01.2\r"},
     {"echo:Protocol: KNX.01.2", "mismatch: KNX"}},
    {"compares type names in capitals", 1, 47, "KNX", {"Protocol:knx.01\r"}, {"echo:Protocol:knx.01", "confirm:0"}},
    {"reports another type", 1, 47, "KNX", {"Protocol:MODBUS.01\r"}, {"echo:Protocol:MODBUS.01", "mismatch:MODBUS"}},
    {"confirms with text before the marker",
     1,
     5,
     "Modbus",
     {"GW Protocol:MODBUS.1\r"},
     {"echo:GW Protocol:MODBUS.1", "confirm:0"}},
    {"waits for a dot before reading the type", 1, 47, "KNX", {"Protocol:KNX\r"}, {"echo:Protocol:KNX"}},
    {"confirms in state 0", 0, 47, "KNX", {"Protocol:KNX.1\r"}, {"echo:Protocol:KNX.1", "confirm:0"}},
    {"confirms again in state 2", 2, 47, "KNX", {"Protocol:KNX.1\r"}, {"echo:Protocol:KNX.1", "confirm:0"}},
    {"confirms in state 5", 5, 47, "KNX", {"Protocol:KNX.1\r"}, {"echo:Protocol:KNX.1", "confirm:0"}},
    {"leaves a later line's type to its own turn",
     1,
     47,
     "KNX",
     {"OK\rProtocol:KNX.1\r"},
     {"echo:OK", "echo:Protocol:KNX.1", "confirm:0"}},
    {"reads the G50 licence digit",
     1,
     39,
     "MitsubishiG50",
     {"Protocol:MITSUBISHIG50.V1.2\r"},
     {"echo:Protocol:MITSUBISHIG50.V1.2", "confirm:2"}},
    {"reads licence 0 without a digit there",
     1,
     39,
     "MitsubishiG50",
     {"Protocol:MITSUBISHIG50.V1.x\r"},
     {"echo:Protocol:MITSUBISHIG50.V1.x", "confirm:0"}},
    {"reads licence 0 past the buffer's end",
     1,
     39,
     "MitsubishiG50",
     {"Protocol:MITSUBISHIG50.V\r"},
     {"echo:Protocol:MITSUBISHIG50.V", "confirm:0"}},
    {"gives other types licence 0", 1, 47, "KNX", {"Protocol:KNX.V1.2\r"}, {"echo:Protocol:KNX.V1.2", "confirm:0"}},
    {"shows a configuration error", 1, 5, "Modbus", {"CONFIGURATION ERROR\r"}, {"echo:CONFIGURATION ERROR", "conferr"}},
    {"ignores a configuration error with a type reply in the buffer",
     2,
     5,
     "Modbus",
     {"CONFIGURATION ERROR\rProtocol:MODBUS.1\r"},
     {"echo:CONFIGURATION ERROR", "echo:Protocol:MODBUS.1", "confirm:0"}},
    {"ignores type replies while a transfer is asked for", 3, 5, "Modbus", {"Protocol:KNX.1\r"}, {"echo:Protocol:KNX.1"}},
    // Transfer
    {"starts sending on START anywhere in the buffer", 3, 5, "Modbus", {"OK\rSTART\r"}, {"echo:OK", "start", "echo:START"}},
    {"prefers START to CANCEL", 3, 5, "Modbus", {"CANCEL START\r"}, {"echo:CANCEL START", "start"}},
    {"takes CANCEL as a refusal", 3, 5, "Modbus", {"CANCEL\r"}, {"echo:CANCEL", "refused"}},
    {"treats later lines of the same call in the new state",
     3,
     5,
     "Modbus",
     {"START\rBytes:128\r"},
     {"echo:START", "start", "echo:Bytes:128", "block"}},
    {"sends the next block when every byte is counted",
     4,
     5,
     "Modbus",
     {"Bytes:256\r"},
     {"echo:Bytes:256", "block"},
     {},
     false,
     false,
     false,
     256},
    {"ignores a count short of the bytes sent",
     4,
     5,
     "Modbus",
     {"Bytes:255\r"},
     {"echo:Bytes:255"},
     {},
     false,
     false,
     false,
     256},
    {"ignores a count too large for a number",
     4,
     5,
     "Modbus",
     {"Bytes:1e999\r"},
     {"echo:Bytes:1e999"},
     {},
     false,
     false,
     false,
     256},
    {"ends on SUCCESS", 4, 5, "Modbus", {"SUCCESS\r"}, {"echo:SUCCESS", "success"}},
    {"ends on CANCEL while sending", 4, 5, "Modbus", {"CANCEL\r"}, {"echo:CANCEL", "cancel"}},
    {"ignores a type reply while sending", 4, 5, "Modbus", {"Protocol:MODBUS.1\r"}, {"echo:Protocol:MODBUS.1"}},
};

// The fixture is empty: each Row from kRows becomes one test, and all the work happens in the test
// body.
class ReceiveParserTable : public ::testing::TestWithParam<Row> { };

TEST_P(ReceiveParserTable, Acts)
{
    // A fresh sink per row keeps events and state from leaking between cases.
    const Row& row = GetParam();
    RecordingSink sink;
    sink.state = row.state;
    sink.type = row.type;
    sink.typeName = QString::fromLatin1(row.typeName);
    sink.busInt = row.busInt;
    sink.busExt = row.busExt;
    sink.formOpen = row.formOpen;
    sink.sent = row.sent;
    ReceiveParser parser(sink);
    // Pieces are passed in order, so rows with several pieces test text carried over from one call
    // to the next.
    for (const QByteArray& piece : row.pieces)
        parser.AnalizaRecepcion(piece);
    // QStringList equality checks both the calls and their order.
    EXPECT_EQ(sink.events, row.expected);
    // rest defaults to empty, so most rows also check that every line was used up.
    EXPECT_EQ(parser.buffer(), row.rest);
}

// caseName turns each row's description into the name of its test.
INSTANTIATE_TEST_SUITE_P(Lines, ReceiveParserTable, ::testing::ValuesIn(kRows),
                         [](const auto& row) { return orv::test::caseName(row.param.name); });

TEST(ReceiveParser, KeepsTheReportedTypeAfterAMismatch)
{
    RecordingSink sink;
    sink.state = 1;
    ReceiveParser parser(sink);
    // The default project is type 5 (Modbus), so "knx" is a mismatch; the name kept is the text
    // before the dot, in capitals.
    parser.AnalizaRecepcion("Protocol:knx.1\r");
    EXPECT_EQ(parser.ProtocoloGateway(), QStringLiteral("KNX"));
}

TEST(ReceiveParser, HoldsTextThatArrivesWhileItWorks)
{
    RecordingSink sink;
    sink.state = 1;
    ReceiveParser parser(sink);
    // A reply that comes in during a call is parsed after the buffer in hand, in order.
    sink.onEcho = [&](QByteArrayView line) {
        // Only line A triggers the nested feed, so B is queued exactly once.
        if (line == "A")
            parser.AnalizaRecepcion("B\r");
    };
    // The expected order shows that B, which arrived during A's echo, is handled after C, the rest
    // of the buffer in hand.
    parser.AnalizaRecepcion("A\rC\r");
    EXPECT_EQ(sink.events, (QStringList{"echo:A", "echo:C", "echo:B"}));
    EXPECT_TRUE(parser.buffer().isEmpty());
}

TEST(ReceiveParser, ClearingFromACallOutDropsTheRestSafely)
{
    RecordingSink sink;
    sink.state = 1;
    ReceiveParser parser(sink);
    sink.onEcho = [&](QByteArrayView line) {
        if (line == "A") {
            // LATE is queued and then the clear drops it together with B and the unfinished C, so
            // nothing after A is echoed.
            parser.AnalizaRecepcion("LATE\r");
            parser.clearBuffer();
        }
    };
    parser.AnalizaRecepcion("A\rB\rC");
    EXPECT_EQ(sink.events, QStringList{"echo:A"});
    EXPECT_TRUE(parser.buffer().isEmpty());
    // The parser keeps working after the clear: D is read as a fresh line.
    parser.AnalizaRecepcion("D\r");
    EXPECT_EQ(sink.events, (QStringList{"echo:A", "echo:D"}));
}

TEST(ReceiveParser, ReadsEachLineOnceOverManyPieces)
{
    RecordingSink sink;
    sink.state = 1;
    ReceiveParser parser(sink);
    const QByteArray text = "ONE\r\nTWO\rPROTOCOL\rEND\r";
    // With one byte per call, the CR LF pair split across calls still ends a single line. PROTOCOL
    // has no "Protocol:" marker and is only echoed.
    for (char ch : text)
        parser.AnalizaRecepcion(QByteArrayView(&ch, 1));
    EXPECT_EQ(sink.events, (QStringList{"echo:ONE", "echo:TWO", "echo:PROTOCOL", "echo:END"}));
}

} // namespace
