#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

// The DALI side of the simulated gateway: its ballast database, the devices its last bus scan
// found, the bus a scan would find, its own settings text, and the replies to the DALI form's
// commands ("RSP_OK" or "RSP_NO", a blank and the payload), with scripted faults.
namespace orv::sim {

// A ballast in the gateway's database.
struct DaliBallast {
    QByteArray random; // its random address as the gateway writes it
    int missing = 0;   // 0 present, 1 missing on the bus
    QByteArray name;   // as the form sent it
    QByteArray config; // its stored configuration, in the layout GETBUSCFG sends
};

// A device on the bus or in the scanned list; 255: no short address.
struct DaliDevice {
    int shortAddress = 255;
    QByteArray random;
    bool operator==(const DaliDevice&) const = default;
};

class DaliSim {
public:
    QMap<int, DaliBallast> database; // by short address, so GETDB walks them in ascending order
    QList<DaliDevice> scan;
    QList<DaliDevice> bus;
    // The 13 fields "GETQNDRCFG 13" answers; its address stays on loopback.
    QByteArray settings = "0,127.0.0.1,255.0.0.0, ,00502,00030,2,1,9600,0,001,-1,100";

    // What it was asked to do on the bus: "WINK 05", "WONK 00,05"; restarts after RESET~.
    QList<QByteArray> winks;

    // Scripts, by command word: a refusal with its text, a payload answered instead of the real
    // one, "RSP_WT" lines before the reply, no reply at all. Held words are answered only when
    // the test releases them (SimulatedGateway::releaseHeld).
    QHash<QByteArray, QByteArray> refuse;
    QHash<QByteArray, QByteArray> payload;
    QHash<QByteArray, QList<QByteArray>> working;
    QSet<QByteArray> silent;
    QSet<QByteArray> hold;

    // A ballast with the configuration a fresh one reports.
    void addBallast(int shortAddress, const QByteArray& random, const QByteArray& name, int missing = 0);
    static QByteArray freshConfig(const QByteArray& name);

    // The command word of a command line (up to its first blank).
    static QByteArray word(const QByteArray& command);
    // Whether the word is one of the DALI form's.
    static bool isDaliWord(const QByteArray& word);

    // The reply lines of a command: any "RSP_WT" lines, then exactly one "RSP_OK" or "RSP_NO"
    // line; none when the word is scripted silent.
    QList<QByteArray> answer(const QByteArray& command);

private:
    QByteArray execute(const QByteArray& word, const QByteArray& args);
};

} // namespace orv::sim
