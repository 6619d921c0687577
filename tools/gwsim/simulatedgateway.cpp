/*
 * Simulates a gateway on two channels, UDP datagrams on a loopback address (with an optional
 * shared broadcast socket) and the master side of a pseudo-terminal, and records everything it
 * receives. Datagrams pass through readDatagrams and serial bytes through readPty and input, which
 * cut them into commands for command to dispatch. command answers through reply, which applies the
 * script's silence, line ending and splitting and queues pieces for flushQueue. "SEND~" switches a
 * channel to receiving, so bytes go to block until the declared size, and an accepted file calls
 * restart. While the restart timer runs, input is dropped and replies are suppressed.
 */
#include "tools/gwsim/simulatedgateway.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <optional>
#include <utility>
#include <unistd.h>

namespace orv::sim {

// One way in: the UDP socket or the pseudo-terminal, each with its own transfer.
struct SimulatedGateway::Channel {
    // Chooses between datagram output and the pseudo-terminal buffer in flushQueue, and between
    // counting one block per datagram or per 128 bytes in block.
    bool udp = false;
    QHostAddress peer;
    // Set from every datagram, including ones that are ignored; while it is 0, UDP output is
    // dropped and sendLine skips this channel.
    quint16 peerPort = 0;
    QByteArray input; // serial text not yet a whole command
    // Set by "SEND~"; while true, incoming bytes feed block instead of command, until the file
    // reaches `expected` bytes or is cancelled.
    bool receiving = false;
    qint64 expected = 0;
    // Serial bytes acknowledged so far, always a multiple of 128.
    qint64 acked = 0;
    // Compared with script.cancelAfterBlocks.
    int blocks = 0;
    QByteArray file;
    QList<QByteArray> queue; // reply pieces waiting their turn
    // Paces the queue one piece per timeout when replies are split.
    QTimer* timer = nullptr;
    QByteArray out; // pseudo-terminal bytes the kernel did not take yet
    // Enabled only while `out` holds bytes, so it wakes flushQueue when the kernel can take more.
    QSocketNotifier* writable = nullptr;
};

namespace {

// "MVA" + 5-digit register + "b" + 2-digit bit + "=" + value.
struct BitWrite {
    QByteArray address;
    int bit = 0;
    bool on = false;
};

// Fixed positions, for example "MVA00012b03=1": address "00012", bit 3, on. Text shorter than 13
// characters, a bit above 15 or a value that is not a number gives nullopt, and command then tries
// its later branches.
std::optional<BitWrite> bitWrite(const QByteArray& text)
{
    if (text.size() < 13 || !text.startsWith("MVA") || text[8] != 'b' || text[11] != '=')
        return std::nullopt;
    const auto digits = [](QByteArrayView v) {
        return std::all_of(v.begin(), v.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    const QByteArray address = text.mid(3, 5);
    const QByteArray bit = text.mid(9, 2);
    if (!digits(address) || !digits(bit) || bit.toInt() > 15)
        return std::nullopt;
    bool number = false;
    // Any nonzero number sets the bit, such as "2" or "0.5"; "0" or "0.0" clears it.
    const double value = text.mid(12).trimmed().toDouble(&number);
    if (!number)
        return std::nullopt;
    return BitWrite{address, bit.toInt(), value != 0};
}

} // namespace

// The single-shot timer's active period is the restart window that restarting() reports; its
// timeout emits restarted.
SimulatedGateway::SimulatedGateway(QObject* parent) : QObject(parent), m_restart(new QTimer(this))
{
    m_restart->setSingleShot(true);
    connect(m_restart, &QTimer::timeout, this, &SimulatedGateway::restarted);
}

SimulatedGateway::~SimulatedGateway()
{
    close();
}

// Starts at index 4 because the first four bytes hold the stored sum. The sum wraps modulo 2^32.
// Example: the bytes after the header are 0x01 and 0xFF, giving 256. A file of four bytes or fewer
// sums to 0.
quint32 SimulatedGateway::checksum(const QByteArray& file)
{
    quint32 sum = 0;
    for (qsizetype i = 4; i < file.size(); ++i)
        sum += static_cast<quint8>(file[i]);
    return sum;
}

bool SimulatedGateway::listenUdp(quint16 port, const QHostAddress& address, QString* error)
{
    if (!address.isLoopback()) {
        if (error)
            *error = QStringLiteral("The simulated gateway listens on loopback addresses only");
        return false;
    }
    m_udp = new QUdpSocket(this);
    // On failure the socket is deleted and the pointer reset, so udpPort() reports 0.
    if (!m_udp->bind(address, port)) {
        if (error)
            *error = m_udp->errorString();
        delete m_udp;
        m_udp = nullptr;
        return false;
    }
    // The channel exists only after a successful bind; readDatagrams stops as soon as it is gone.
    m_udpChannel = std::make_unique<Channel>();
    m_udpChannel->udp = true;
    m_udpChannel->timer = new QTimer(this);
    connect(m_udpChannel->timer, &QTimer::timeout, this, [this] { flushQueue(*m_udpChannel); });
    connect(m_udp, &QUdpSocket::readyRead, this, &SimulatedGateway::readUdp);
    return true;
}

bool SimulatedGateway::listenBroadcast(const QHostAddress& broadcast, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The broadcast socket reuses m_udp's port and feeds the same UDP channel, while answers are
    // written from m_udp, so a discovery reply comes from the gateway's own address.
    if (!m_udp)
        return fail(QStringLiteral("The simulated gateway listens for broadcasts only beside its UDP port"));
    if (!broadcast.isLoopback())
        return fail(QStringLiteral("The simulated gateway listens on loopback addresses only"));
    // Repeated calls replace the earlier broadcast socket.
    delete m_broadcast;
    m_broadcast = new QUdpSocket(this);
    // Every simulated gateway on the port hears the same probe.
    if (!m_broadcast->bind(broadcast, m_udp->localPort(), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        const QString why = m_broadcast->errorString();
        delete m_broadcast;
        m_broadcast = nullptr;
        return fail(why);
    }
    connect(m_broadcast, &QUdpSocket::readyRead, this, [this] { readDatagrams(*m_broadcast); });
    return true;
}

quint16 SimulatedGateway::udpPort() const
{
    return m_udp ? m_udp->localPort() : 0;
}

QHostAddress SimulatedGateway::udpAddress() const
{
    return m_udp ? m_udp->localAddress() : QHostAddress();
}

bool SimulatedGateway::openPty(QString* error)
{
    // strerror reads errno before close() runs; close() undoes the partial setup and also shuts
    // the UDP side.
    const auto fail = [&](const char* step) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QString::fromLatin1(step), QString::fromLocal8Bit(std::strerror(errno)));
        close();
        return false;
    };
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return fail("grantpt");
    char name[128];
    if (ptsname_r(m_master, name, sizeof name) != 0)
        return fail("ptsname");
    m_ptyPath = QString::fromLocal8Bit(name);
    // Nonblocking, so readPty's loop ends when read fails with no data, and flushQueue's write
    // returns short instead of waiting.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Held open so that the line stays up while the link closes and opens its end.
    m_slaveKeep = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slaveKeep < 0)
        return fail("open");
    // Raw mode keeps the terminal from echoing or translating the link's bytes, such as CR into
    // LF; if tcgetattr fails, the settings stay as they were.
    termios t{};
    if (tcgetattr(m_slaveKeep, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(m_slaveKeep, TCSANOW, &t);
    }
    m_ptyChannel = std::make_unique<Channel>();
    m_ptyChannel->timer = new QTimer(this);
    connect(m_ptyChannel->timer, &QTimer::timeout, this, [this] { flushQueue(*m_ptyChannel); });
    m_ptyChannel->writable = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // Stays off until flushQueue has bytes the kernel refused.
    m_ptyChannel->writable->setEnabled(false);
    connect(m_ptyChannel->writable, &QSocketNotifier::activated, this, [this] { flushQueue(*m_ptyChannel); });
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimulatedGateway::readPty);
    return true;
}

// Can run more than once: each pointer is reset and both descriptors are set to -1. The notifiers
// and channel timers are deleted before the descriptors and channels they refer to go away.
void SimulatedGateway::close()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_ptyChannel) {
        delete m_ptyChannel->writable;
        delete m_ptyChannel->timer;
        m_ptyChannel.reset();
    }
    if (m_slaveKeep >= 0)
        ::close(m_slaveKeep);
    if (m_master >= 0)
        ::close(m_master);
    m_slaveKeep = m_master = -1;
    m_ptyPath.clear();
    if (m_udpChannel) {
        delete m_udpChannel->timer;
        m_udpChannel.reset();
    }
    delete m_broadcast;
    m_broadcast = nullptr;
    delete m_udp;
    m_udp = nullptr;
}

bool SimulatedGateway::restarting() const
{
    return m_restart->isActive();
}

void SimulatedGateway::restart()
{
    // Counted on every call, even when restartMs is 0 or less and nothing else changes.
    ++m_restarts;
    if (script.restartMs <= 0)
        return;
    // Whatever it was receiving is lost with the restart, and so is what the link had asked
    // for: it reports changes and bus frames again only when the link asks anew.
    m_changesOn = false;
    m_busIntOn = false;
    m_busExtOn = false;
    for (Channel* c : {m_udpChannel.get(), m_ptyChannel.get()}) {
        if (c) {
            c->input.clear();
            c->receiving = false;
        }
    }
    m_restart->start(script.restartMs);
    emit restartStarted();
}

// Leaves lastFile and the counters alone.
void SimulatedGateway::clearRecord()
{
    m_commands.clear();
    m_datagrams.clear();
    m_serialInput.clear();
}

void SimulatedGateway::readUdp()
{
    if (m_udp)
        readDatagrams(*m_udp);
}

void SimulatedGateway::readDatagrams(QUdpSocket& socket)
{
    // Every datagram is recorded before filtering, including non-"IS" ones and those arriving
    // during a restart.
    while (m_udpChannel && socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket.receiveDatagram();
        if (!d.isValid())
            continue;
        Channel& c = *m_udpChannel;
        c.peer = d.senderAddress();
        c.peerPort = static_cast<quint16>(d.senderPort());
        const QByteArray bytes = d.data();
        m_datagrams.append(bytes);
        if (!bytes.startsWith("IS") || restarting())
            continue; // not for a gateway, or a gateway that is not up
        const QByteArray payload = bytes.mid(2);
        // During a transfer, the whole payload after "IS" is file data, with no line splitting.
        if (c.receiving) {
            block(c, payload);
            continue;
        }
        // A datagram may carry a command with its line end, or several: each piece between CR
        // and LF is one. A bare "IS" keeps the link alive and is not answered.
        for (const QByteArray& piece : payload.split('\r')) {
            for (const QByteArray& text : piece.split('\n')) {
                // A RESET~ starts a restart, so later commands in the same datagram are dropped.
                if (!text.isEmpty() && !restarting()) // a reset in the datagram ends it
                    command(c, text);
            }
        }
    }
}

void SimulatedGateway::readPty()
{
    char buf[4096];
    for (;;) {
        // Reads until read returns 0 or fails, which the nonblocking descriptor does once it is
        // drained.
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        const QByteArray bytes(buf, static_cast<qsizetype>(n));
        // Recorded even while restarting, when the bytes are otherwise dropped.
        m_serialInput.append(bytes);
        if (!restarting())
            input(*m_ptyChannel, bytes);
        // A handler of an emitted signal may have called close(), which resets the channel.
        if (!m_ptyChannel)
            break;
    }
}

void SimulatedGateway::input(Channel& c, const QByteArray& bytes)
{
    c.input.append(bytes);
    for (;;) {
        if (c.receiving) {
            // Takes no more than the file still lacks, and the rest stays buffered as commands.
            // Example: expected 300, file 250, input 80 takes 50 and leaves 30.
            const qint64 take = std::min<qint64>(c.expected - c.file.size(), c.input.size());
            if (take <= 0)
                break;
            block(c, c.input.left(take));
            c.input.remove(0, take);
            continue;
        }
        // The line ends at whichever of CR or LF comes first. "INFO?\r\n" gives "INFO?", then an
        // empty line that is skipped.
        qsizetype end = c.input.indexOf('\r');
        const qsizetype lf = c.input.indexOf('\n');
        if (end < 0 || (lf >= 0 && lf < end))
            end = lf;
        if (end < 0)
            break;
        const QByteArray text = c.input.left(end);
        c.input.remove(0, end + 1);
        if (!text.isEmpty())
            command(c, text);
    }
}

void SimulatedGateway::block(Channel& c, const QByteArray& bytes)
{
    c.file.append(bytes);
    QList<QByteArray> lines;
    const auto finish = [&](bool accepted) {
        c.receiving = false;
        m_lastFile = c.file;
        m_lastFileAccepted = accepted;
        if (accepted)
            ++m_filesAccepted;
        emit fileReceived(accepted);
    };
    if (c.udp) {
        ++c.blocks;
    } else {
        // Serial transfers count one block per full 128 bytes, plus a final partial one. Example:
        // 300 bytes gives blocks at 128 and 256, and a third at 300.
        while (c.file.size() - c.acked >= 128) {
            c.acked += 128;
            ++c.blocks;
        }
        if (c.file.size() == c.expected && c.file.size() > c.acked)
            ++c.blocks;
    }
    // Checked before completion, so a cancel count reached by the last block wins over acceptance;
    // 0 cancels at the first block.
    if (script.cancelAfterBlocks >= 0 && c.blocks >= script.cancelAfterBlocks) {
        finish(false);
        reply(c, {"CANCEL"});
        return;
    }
    if (c.file.size() >= c.expected) {
        // A datagram can overshoot the declared size, which fails the length check. The stored sum
        // is little-endian: 10 00 00 00 reads as 16.
        const bool lengthOk = c.file.size() == c.expected && c.file.size() >= 4;
        quint32 stored = 0;
        for (int i = 0; i < 4 && i < c.file.size(); ++i)
            stored |= static_cast<quint32>(static_cast<quint8>(c.file[i])) << (8 * i);
        const bool accepted = lengthOk && stored == checksum(c.file);
        finish(accepted);
        reply(c, {"Bytes:" + QByteArray::number(c.file.size() + script.bytesOffset), accepted ? "SUCCES" : "CANCEL"});
        // The reply was issued first, because reply is suppressed once restarting() is true.
        if (accepted)
            restart(); // with its new configuration
        return;
    }
    // On the serial channel only a block that lands on a 128-byte boundary is acknowledged: after
    // 200 bytes, nothing; after 256, "Bytes:256".
    if (c.udp || c.file.size() == c.acked)
        reply(c, {"Bytes:" + QByteArray::number(c.file.size() + script.bytesOffset)});
}

void SimulatedGateway::command(Channel& c, const QByteArray& text)
{
    m_commands.append(text);
    emit commandReceived(text);
    const auto ok = [&] { reply(c, {"OK"}); };

    // Checked first, so DALI words shadow every other command here.
    if (script.dali && DaliSim::isDaliWord(DaliSim::word(text))) {
        daliCommand(c, text);
    } else if (text == "INFO?") {
        reply(c, {script.identity + ' ' + script.type, "Protocol:" + script.type + '.' + script.version});
    } else if (text.startsWith("SEND~")) {
        bool valid = false;
        const qint64 size = text.mid(5).toLongLong(&valid);
        // A size of 0 or one that is not a number leaves the channel in command mode.
        if (!valid || size <= 0 || script.cancelSend) {
            reply(c, {"CANCEL"});
            return;
        }
        c.receiving = true;
        c.expected = size;
        c.acked = 0;
        c.blocks = 0;
        c.file.clear();
        reply(c, {"START"});
    } else if (text == "RESET~") {
        // The DALI form reads "RSP_" lines; a script may keep the gateway silent as it resets.
        if (!script.dali)
            ok();
        else if (!dali.silent.contains("RESET~"))
            reply(c, {"RSP_OK"});
        // Comes after the answer so that restarting() does not swallow it.
        restart();
    } else if (text == "ONCHANGES" || text == "OFCHANGES") {
        m_changesOn = text == "ONCHANGES";
        ok();
    } else if (text.startsWith("BUSINT") || text.startsWith("BUSEXT")) {
        (text.startsWith("BUSINT") ? m_busIntOn : m_busExtOn) = !text.endsWith("OFF");
        ok();
    } else if (text.startsWith("MV") && text.endsWith('?')) {
        // Drops the leading 'M' and the trailing '?': "MVA00001?" reads key "VA00001" and answers
        // "MVA00001=0" when unset.
        const QByteArray key = text.mid(1, text.size() - 2);
        reply(c, {'M' + key + '=' + values.value(key, "0")});
    } else if (const std::optional<BitWrite> w = bitWrite(text)) {
        // One bit of a register: set (any value but 0) or cleared; the answer is the register's value.
        const QByteArray key = "VA" + w->address;
        quint32 value = values.value(key, "0").toUInt();
        // Example: value 5 with bit 1 set gives 7, and with bit 0 cleared gives 4. A stored value
        // that is not an unsigned number counts as 0.
        value = w->on ? value | (1u << w->bit) : value & ~(1u << w->bit);
        values.insert(key, QByteArray::number(value));
        reply(c, {'M' + key + '=' + values.value(key)});
    } else if (text.startsWith("MV") && text.contains('=')) {
        const qsizetype eq = text.indexOf('=');
        // "MVA00003=12" stores "12" under "VA00003" and echoes the command.
        values.insert(text.mid(1, eq - 1), text.mid(eq + 1));
        reply(c, {text});
    } else if (text == "TIME?") {
        reply(c, {"TIME=" + QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")).toLatin1()});
    } else if (text == "HELP") {
        reply(c, {"Commands:", "INFO? SEND~<size> RESET~ HELP TIME? TIME=<yyyy/mm/dd hh:nn:ss>",
                  "ONCHANGES OFCHANGES BUSINTALL BUSINTOFF BUSEXTALL BUSEXTOFF DEBUG=<n>",
                  "MVA<addr>? MVA<addr>=<value> MVA<addr>b<bit>=<value>"});
    } else if (text == "DISC" && script.panasonic) {
        discAnswer(c);
    } else if (text.startsWith("DEBUG=") || text.startsWith("TIME=") || text == "COMIT" || text == "DISC") {
        ok();
    } else if (script.dali) {
        reply(c, {"RSP_NO unknown command"});
    } else {
        reply(c, {"ERROR: unknown command " + text});
    }
}

void SimulatedGateway::daliCommand(Channel& c, const QByteArray& text)
{
    QList<QByteArray> lines = dali.answer(text);
    // For held words the last answer line waits in m_held with its channel kind, and releaseHeld
    // sends it later.
    if (!lines.isEmpty() && dali.hold.contains(DaliSim::word(text)))
        m_held.append({c.udp, lines.takeLast()});
    reply(c, lines);
}

// Unit lines carry the outdoor unit at characters 6 and 7 and the indoor unit at 10 and 11.
static QByteArray unitLine(int link, int ou, int iu)
{
    // unitLine(1, 1, 2) gives "--LK1OU01IU02".
    return "--LK" + QByteArray::number(link) + "OU" + QByteArray::number(ou).rightJustified(2, '0') + "IU"
           + QByteArray::number(iu).rightJustified(2, '0');
}

void SimulatedGateway::discAnswer(Channel& c)
{
    QList<QByteArray> lines{"--/"};
    switch (script.disc) {
    case DiscAnswer::Silent: return;
    // "Scan" never sends the closing line.
    case DiscAnswer::Scan: reply(c, {"--/", "--SCAN"}); return;
    case DiscAnswer::Empty: break;
    case DiscAnswer::Normal:
        lines << "--Link1" << unitLine(1, 1, 1) << unitLine(1, 1, 2) << unitLine(1, 2, 15) << "--Link2" << unitLine(2, 3, 7);
        break;
    case DiscAnswer::TooMany:
        lines << "--Link1";
        // Indices 0 to 63 give outdoor unit 1 with indoor units 1 to 64; index 64 gives outdoor
        // unit 2, indoor unit 1.
        for (int i = 0; i < 65; ++i)
            lines << unitLine(1, 1 + i / 64, i % 64 + 1);
        break;
    }
    const QByteArray end = "--\\";
    if (script.discEndMs <= 0) {
        reply(c, lines << end);
        return;
    }
    reply(c, lines);
    const bool udp = c.udp;
    // The channel is looked up by kind when the timer fires, so nothing is sent if close() removed
    // it meanwhile.
    QTimer::singleShot(script.discEndMs, this, [this, udp, end] {
        if (Channel* ch = udp ? m_udpChannel.get() : m_ptyChannel.get())
            reply(*ch, {end});
    });
}

void SimulatedGateway::releaseHeld()
{
    // Emptied before sending; lines whose channel has closed are dropped.
    const auto held = std::exchange(m_held, {});
    for (const auto& [udp, line] : held) {
        if (Channel* c = udp ? m_udpChannel.get() : m_ptyChannel.get())
            reply(*c, {line});
    }
}

void SimulatedGateway::reply(Channel& c, const QList<QByteArray>& lines)
{
    if (script.silent || restarting())
        return;
    const QByteArray ending = script.crlf ? QByteArray("\r\n") : QByteArray("\r");
    for (const QByteArray& line : lines) {
        const QByteArray whole = line + ending;
        if (script.splitLines && whole.size() > 1) {
            // The split point counts only the line, not its ending: "OK" with CR splits into "O"
            // and "K\r".
            const qsizetype half = std::max<qsizetype>(1, line.size() / 2);
            c.queue.append(whole.left(half));
            c.queue.append(whole.mid(half));
        } else {
            c.queue.append(whole);
        }
    }
    // An interval of 0 when unsplit, although flushQueue then empties the queue at once.
    c.timer->setInterval(script.splitLines ? script.splitDelayMs : 0);
    flushQueue(c);
}

void SimulatedGateway::flushQueue(Channel& c)
{
    // Split replies go one piece per timer turn, so the link reads each half on its own.
    const bool paced = script.splitLines;
    // Unpaced, every piece goes now; paced, one piece per call, with the timer calling again.
    while (!c.queue.isEmpty()) {
        const QByteArray piece = c.queue.takeFirst();
        if (c.udp) {
            // Pieces are dropped until a peer has spoken.
            if (m_udp && c.peerPort != 0)
                m_udp->writeDatagram(piece, c.peer, c.peerPort);
        } else {
            c.out.append(piece);
        }
        if (paced)
            break;
    }
    if (!c.udp && m_master >= 0) {
        // Writes until the kernel refuses; the remainder waits in `out` for the write notifier.
        while (!c.out.isEmpty()) {
            const ssize_t n = ::write(m_master, c.out.constData(), static_cast<size_t>(c.out.size()));
            if (n <= 0)
                break;
            c.out.remove(0, static_cast<qsizetype>(n));
        }
        c.writable->setEnabled(!c.out.isEmpty());
    }
    if (c.queue.isEmpty())
        c.timer->stop();
    else if (!c.timer->isActive())
        c.timer->start();
}

void SimulatedGateway::sendLine(const QByteArray& line)
{
    // UDP only once a peer has spoken; the pseudo-terminal whenever it is open.
    if (m_udpChannel && m_udpChannel->peerPort != 0)
        reply(*m_udpChannel, {line});
    if (m_ptyChannel)
        reply(*m_ptyChannel, {line});
}

void SimulatedGateway::useProfile(const TypeProfile& profile)
{
    // For example, "modbus" is answered as "MODBUS".
    script.type = QByteArray(profile.name).toUpper();
    script.version = profile.version;
    script.keys = profile.keys;
    script.dali = profile.dialogue == Dialogue::Dali;
    script.panasonic = profile.dialogue == Dialogue::Panasonic;
    parseRegisters(profile.registers, &script.registers);
    script.valueLimit = profile.valueLimit;
}

namespace {

QByteArray digits(int value, int width)
{
    // digits(7, 5) gives "00007"; wider numbers are not cut.
    return QByteArray::number(value).rightJustified(width, '0');
}

} // namespace

void SimulatedGateway::reportValue(int address, const QByteArray& value)
{
    const QByteArray key = "VA" + digits(address, 5);
    // Always stored for "MV…?" reads, but sent only after "ONCHANGES".
    values.insert(key, value);
    if (m_changesOn)
        sendLine('M' + key + '=' + value);
}

void SimulatedGateway::reportValue(int device, int address, const QByteArray& value)
{
    // Device 3, register 42 gives "VA003-00042".
    const QByteArray key = "VA" + digits(device, 3) + '-' + digits(address, 5);
    values.insert(key, value);
    if (m_changesOn)
        sendLine('M' + key + '=' + value);
}

void SimulatedGateway::reportRegisters(const std::function<QByteArray(const SimRegister&)>& valueOf)
{
    // valueOf runs once per register, in the script's order.
    for (const SimRegister& r : std::as_const(script.registers)) {
        if (script.keys == KeyForm::DeviceRegister)
            reportValue(r.device, r.address, valueOf(r));
        else
            reportValue(r.address, valueOf(r));
    }
}

void SimulatedGateway::reportFrame(bool internal, const QByteArray& frame)
{
    // Sent only after the matching BUSINT or BUSEXT command switched it on.
    if (internal ? m_busIntOn : m_busExtOn)
        sendLine((internal ? "RUZ:" : "EXT:") + frame);
}

} // namespace orv::sim
