#pragma once

#include <QByteArray>
#include <QString>

// Cuts the gateway's replies into CR-ended lines and acts on each line by its kind and by
// the link's state. Never re-entered: text that arrives while it works waits its turn.
namespace orv::shell {

class ReceiveSink;

class ReceiveParser {
public:
    explicit ReceiveParser(ReceiveSink& sink) : m_sink(sink) { }

    // Takes one piece of received text (any length; lines may be split across pieces).
    void AnalizaRecepcion(QByteArrayView text);

    // BufferRecepcion: text not consumed yet.
    const QByteArray& buffer() const { return m_buffer; }
    // Empties the buffer; asked while a piece is being parsed, it takes effect after the line.
    void clearBuffer();

    // The type name the gateway last reported, in capitals.
    const QString& ProtocoloGateway() const { return m_gatewayProtocol; }

private:
    // The next occurrence of a text at or after a position of the buffer, remembered so
    // that searching "to the end of the buffer" for every line stays linear.
    struct Finder {
        QByteArrayView needle;
        qsizetype from = -1;
        qsizetype found = -1;
        qsizetype at(const QByteArray& buffer, qsizetype pos)
        {
            if (from >= 0 && from <= pos && (found < 0 || found >= pos))
                return found;
            return search(buffer, pos);
        }
        qsizetype search(const QByteArray& buffer, qsizetype pos);
    };

    void readReplyPrefix();
    void parseBuffer();
    void lineKind(QByteArrayView line, qsizetype start);
    void valueLine(qsizetype start);
    void linkState(QByteArrayView line, qsizetype start, qsizetype end);
    // The type reply found at q (the buffer's next "Protocol:" at or after the line's start,
    // -1 for none) for the line at `start`.
    void protocolLine(qsizetype q, qsizetype start);

    ReceiveSink& m_sink;
    QByteArray m_buffer;
    QByteArray m_pending;
    bool m_busy = false;
    bool m_clearAsked = false;
    QString m_gatewayProtocol;
    QByteArray m_reportedRaw;   // the bytes m_gatewayProtocol was read from
    QString m_projectTypeUpper; // the project's type in capitals, read once per piece
    QString m_replyPrefixText;  // the project's row's reply prefix; empty: it has none
    QByteArray m_replyPrefix;   // the same in Windows-1252, as lines are compared

    Finder m_start{"START"};
    Finder m_cancel{"CANCEL"};
    Finder m_protocol{"Protocol:"};
    Finder m_configError{"CONFIGURATION ERROR"};
    Finder m_dot{"."};
};

// The number a received text begins with, as the link reads values and counts; NaN when
// the text begins with a number too large for a double.
double receivedNumber(QByteArrayView text);

} // namespace orv::shell
