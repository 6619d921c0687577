#pragma once

#include <QByteArrayView>
#include <QString>

// What the receive parser acts on: console, signal table, viewers, forms and the link's
// state. The link implements it; tests record it.
namespace orv::shell {

struct GatewayType;

class ReceiveSink {
public:
    virtual ~ReceiveSink() = default;

    // What the parser reads.
    virtual int linkState() const = 0;
    virtual bool busIntWanted() const = 0;             // BusIntActivo
    virtual bool busExtWanted() const = 0;             // BusExtActivo
    virtual const GatewayType* projectRow() const = 0; // the row of ProtocoloActual; null: none
    virtual bool replyFormOpen() const = 0;            // the project type's form is open and takes reply lines
    virtual QString projectTypeName() const = 0;       // NombreProtocolo(ProtocoloActual)
    virtual qint64 bytesSent() const = 0;              // PosicionEnvio - 1

    // Line kinds. Lines are the received bytes, one per character in Windows-1252.
    virtual void echo(QByteArrayView line) = 0; // console ">" + line
    virtual void clearAll() = 0;                // console "CLEARALL", then BorraValores
    // A value line of the online link; false when the key is not in the signal index.
    virtual bool signalValue(QByteArrayView key, double value) = 0;
    virtual void unknownSignal() = 0; // console "RecibidaSenyalNoExistente"
    virtual void busIntFrame(QByteArrayView frame) = 0;
    virtual void busExtFrame(QByteArrayView frame) = 0;
    // A line for the open form: it began with the row's reply prefix, here removed.
    virtual void formReply(QByteArrayView line) = 0;

    // Link state.
    virtual void IniciaEnvioFichero() = 0; // "START" after "SEND~"
    virtual void requestCancelled() = 0;   // "CANCEL" after "SEND~"
    virtual void EnviaBloque() = 0;        // the gateway counted every byte sent
    virtual void transferSucceeded() = 0;  // "SUCCES"
    virtual void transferCancelled() = 0;  // "CANCEL" while sending
    virtual void configurationError() = 0; // "CONFIGURATION ERROR"
    virtual void ProtocoloConfirmado(int lic) = 0;
    virtual void protocolMismatch(const QString& reported) = 0;
};

} // namespace orv::shell
