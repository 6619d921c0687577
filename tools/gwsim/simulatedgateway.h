#pragma once

#include "tools/gwsim/dalisim.h"
#include "tools/gwsim/profiles.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;
class QUdpSocket;

// A stand-in for a Quenderlin gateway: answers the link's commands over UDP on loopback
// and over a pseudo-terminal, takes a configuration file in acknowledged blocks, and can be
// told to misbehave. It records what it received.
namespace orv::sim {

// How a Panasonic gateway answers "DISC" with its "--" lines: the units its adaptor found
// (three on link 1, one on link 2), none at all, still scanning, 65 on link 1, or nothing.
enum class DiscAnswer { Normal, Empty, Scan, TooMany, Silent };

// How the gateway behaves; tests change it between steps.
struct GatewayScript {
    QByteArray type = "MODBUS";                 // reported after "Protocol:"
    QByteArray version = "01.2";                // reported after the type and a "."
    QByteArray identity = "Quenderlin_GW-0001"; // the discovery answer's marker and name
    bool silent = false;                        // answers nothing at all
    bool cancelSend = false;                    // "CANCEL" instead of "START"
    int cancelAfterBlocks = -1;                 // "CANCEL" after that many blocks (-1: never)
    qint64 bytesOffset = 0;                     // added to every "Bytes:" count
    bool splitLines = false;                    // every reply line reaches the link in two reads
    int splitDelayMs = 25;                      // pause between the two halves
    bool crlf = false;                          // lines end in CR LF instead of CR
    int restartMs = 0;                          // silent this long after RESET~ and after an accepted file
    bool dali = false;                          // answers the DALI form's commands from `SimulatedGateway::dali`
    bool panasonic = false;                     // answers "DISC" as a Panasonic gateway, as `disc` says
    DiscAnswer disc = DiscAnswer::Normal;
    int discEndMs = 0;                // the answer's closing "\" comes this long after the rest
    KeyForm keys = KeyForm::Register; // how value lines name their registers
    QList<SimRegister> registers;     // what the periodic activity reports
    int valueLimit = 1000;            // the values it reports lie below it
};

class SimulatedGateway : public QObject {
    Q_OBJECT
public:
    explicit SimulatedGateway(QObject* parent = nullptr);
    ~SimulatedGateway() override;

    GatewayScript script;

    // Stands in for a type of the profile table: its type answer, version and registers.
    void useProfile(const TypeProfile& profile);

    // UDP on a loopback address; port 0 lets the system choose (see udpPort()).
    bool listenUdp(quint16 port = 0, const QHostAddress& address = QHostAddress(QHostAddress::LocalHost),
                   QString* error = nullptr);
    quint16 udpPort() const;
    QHostAddress udpAddress() const;
    // Also hears datagrams sent to a loopback broadcast address on the UDP port, as a gateway
    // hears a discovery probe; it answers from its own address. Call after listenUdp().
    bool listenBroadcast(const QHostAddress& broadcast, QString* error = nullptr);

    // A pseudo-terminal whose device (ptyPath()) the link opens as its serial port.
    bool openPty(QString* error = nullptr);
    QString ptyPath() const { return m_ptyPath; }

    void close();

    // What it received: each command without framing, each UDP datagram as it came.
    QList<QByteArray> commands() const { return m_commands; }
    QList<QByteArray> datagrams() const { return m_datagrams; }
    QByteArray serialInput() const { return m_serialInput; } // every byte read from the pseudo-terminal
    void clearRecord();

    // The last file the link sent, whether length and checksum were right, and restarts.
    QByteArray lastFile() const { return m_lastFile; }
    bool lastFileAccepted() const { return m_lastFileAccepted; }
    int filesAccepted() const { return m_filesAccepted; }
    int restarts() const { return m_restarts; }
    // True while the gateway restarts: it hears nothing and says nothing.
    bool restarting() const;

    // Monitors the link switched on.
    bool changesOn() const { return m_changesOn; }
    bool busIntOn() const { return m_busIntOn; }
    bool busExtOn() const { return m_busExtOn; }

    // The DALI gateway's database, scan, settings and scripts, used while script.dali is set.
    DaliSim dali;
    // Sends the replies held back by dali.hold, in the order they were held.
    void releaseHeld();
    qsizetype heldReplies() const { return m_held.size(); }

    // Register values the link reads and writes ("MVA00001?" / "MVA00001=5").
    QHash<QByteArray, QByteArray> values;

    // Sends a line to the peer that spoke last on each channel.
    void sendLine(const QByteArray& line);
    // A changed value, reported when the link asked for changes: "MVA" + 5-digit register, or
    // with a device "MVA" + 3-digit device + "-" + 5-digit register.
    void reportValue(int address, const QByteArray& value);
    void reportValue(int device, int address, const QByteArray& value);
    // One value line per register of the script, in the script's key form.
    void reportRegisters(const std::function<QByteArray(const SimRegister&)>& valueOf);
    // A frame of the Modbus side ("RUZ") or of the other side ("EXT"), sent when wanted.
    void reportFrame(bool internal, const QByteArray& frame);

    // The 32-bit little-endian sum of the bytes after the first four, as a gateway file
    // carries it in front.
    static quint32 checksum(const QByteArray& file);

signals:
    void commandReceived(const QByteArray& command);
    void fileReceived(bool accepted);
    // A restart began (it lasts script.restartMs) and ended: the gateway answers again.
    void restartStarted();
    void restarted();

private:
    struct Channel;
    void readUdp();
    void readDatagrams(QUdpSocket& socket);
    void readPty();
    void input(Channel& c, const QByteArray& bytes);
    void command(Channel& c, const QByteArray& text);
    void block(Channel& c, const QByteArray& bytes);
    void reply(Channel& c, const QList<QByteArray>& lines);
    void flushQueue(Channel& c);
    void restart();
    void daliCommand(Channel& c, const QByteArray& text);
    void discAnswer(Channel& c);

    QUdpSocket* m_udp = nullptr;
    QUdpSocket* m_broadcast = nullptr;
    std::unique_ptr<Channel> m_udpChannel;
    std::unique_ptr<Channel> m_ptyChannel;
    int m_master = -1;
    int m_slaveKeep = -1;
    QString m_ptyPath;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_restart = nullptr;

    QList<std::pair<bool, QByteArray>> m_held; // (over UDP, line)
    QList<QByteArray> m_commands;
    QList<QByteArray> m_datagrams;
    QByteArray m_serialInput;
    QByteArray m_lastFile;
    bool m_lastFileAccepted = false;
    int m_filesAccepted = 0;
    int m_restarts = 0;
    bool m_changesOn = false;
    bool m_busIntOn = false;
    bool m_busExtOn = false;
};

} // namespace orv::sim
