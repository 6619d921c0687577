// The receive parser over a million mixed gateway lines, against a baseline that only cuts the
// same pieces into lines.
#include "shell/link/receiveparser.h"
#include "shell/link/receivesink.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv::shell;

constexpr int kLines = 1000000;
constexpr qsizetype kPiece = 1024; // what one read of the serial line or one datagram might carry

// Takes everything and does nothing with it: the cost measured is the parser's own.
class NullSink final : public ReceiveSink {
public:
    int linkState() const override { return 2; }
    bool busIntWanted() const override { return true; }
    bool busExtWanted() const override { return true; }
    const GatewayType* projectRow() const override { return nullptr; }
    bool replyFormOpen() const override { return false; }
    QString projectTypeName() const override { return QStringLiteral("Modbus"); }
    qint64 bytesSent() const override { return 0; }
    void echo(QByteArrayView line) override { benchmark::DoNotOptimize(line.data()); }
    void clearAll() override { }
    bool signalValue(QByteArrayView key, double value) override
    {
        benchmark::DoNotOptimize(key.data());
        benchmark::DoNotOptimize(value);
        return true;
    }
    void unknownSignal() override { }
    void busIntFrame(QByteArrayView f) override { benchmark::DoNotOptimize(f.data()); }
    void busExtFrame(QByteArrayView f) override { benchmark::DoNotOptimize(f.data()); }
    void formReply(QByteArrayView) override { }
    void IniciaEnvioFichero() override { }
    void requestCancelled() override { }
    void EnviaBloque() override { }
    void transferSucceeded() override { }
    void transferCancelled() override { }
    void configurationError() override { }
    void ProtocoloConfirmado(int) override { }
    void protocolMismatch(const QString&) override { }
};

const QByteArray& mixedLines()
{
    static const QByteArray text = [] {
        // One cycle of twenty lines, weighted as a busy online link sends them: mostly value
        // and frame lines, now and then a status line, a clear and a type reply.
        const QByteArray kinds[] = {
            "MVA00001=12.5\r",
            "RUZ:01 03 00 00 00 0A C5 CD\r",
            "MVA00042=-3\r\n",
            "EXT:TX 0A 1B 2C\r",
            "MVA001-00003=1\r",
            "RUZ:01 03 14 00 01 00 02 00 03 00 04\r",
            "MVA00007=65535\r",
            "OK\r",
            "MVA00008=0\r",
            "EXT:RX 0A 1B 2C 3D\r",
            "MVA00009=1.5e3\r",
            "RUZ:01 06 00 01 00 03 98 0B\r",
            "MVA00010=100\r",
            "TIME=2026/03/04 05:06:07\r",
            "MVA00011=7\r",
            "EXT:TX 0B\r",
            "CLEARALL\r",
            "RUZ:01 03 02 00 07 F9 86\r",
            "Protocol:MODBUS.01.2\r",
            "MVA00012=3.25\r",
        };
        QByteArray all;
        all.reserve(kLines * 20);
        for (int i = 0; i < kLines; ++i)
            all += kinds[i % 20];
        return all;
    }();
    return text;
}

void Parser(benchmark::State& state)
{
    const QByteArray& text = mixedLines();
    for (auto _ : state) {
        NullSink sink;
        ReceiveParser parser(sink);
        for (qsizetype at = 0; at < text.size(); at += kPiece)
            parser.AnalizaRecepcion(QByteArrayView(text).sliced(at, std::min(kPiece, text.size() - at)));
        benchmark::DoNotOptimize(parser.buffer().size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(Parser)->Unit(benchmark::kMillisecond);

// The same pieces, the same buffer, only cut into lines.
void LineSplitBaseline(benchmark::State& state)
{
    const QByteArray& text = mixedLines();
    for (auto _ : state) {
        QByteArray buffer;
        qsizetype lines = 0;
        for (qsizetype at = 0; at < text.size(); at += kPiece) {
            buffer.append(QByteArrayView(text).sliced(at, std::min(kPiece, text.size() - at)));
            qsizetype pos = 0;
            for (qsizetype cr; (cr = buffer.indexOf('\r', pos)) >= 0; pos = cr + 1) {
                const QByteArrayView line(buffer.constData() + pos, cr - pos);
                benchmark::DoNotOptimize(line.data());
                ++lines;
            }
            buffer.remove(0, pos);
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(LineSplitBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
