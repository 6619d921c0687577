#pragma once

#include <QString>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace orv::core {
class Services;
struct FrameVariant;
} // namespace orv::core

// One row per gateway type: what the shell needs to open its form and build its signal
// list, without including any gateway's header.
namespace orv::shell {

class SignalTable;
struct SignalLayout;

// The gateway link as an open form uses it: its state, a command to the gateway, and the
// address the next connection opens. The link controller implements it over its link.
class GatewayLink {
public:
    virtual ~GatewayLink() = default;
    virtual int EstadoEnlace() const = 0;
    // Hands one command to the gateway, shown in the console (nothing while offline).
    virtual void TransmitOrvanta(const QString& trm, bool envioTransparenteyNoConsola = false) = 0;
    virtual QString IPGateway() const = 0;
    // The address the next Conecta opens (a gateway that took a new address).
    virtual void setIPGateway(const QString& ip) = 0;
};

// What a configuration form or a signal-list builder is handed.
struct GatewayContext {
    GatewayContext(core::Services& s, QWidget* owner = nullptr, GatewayLink* gatewayLink = nullptr,
                   std::function<void(const QString& path)> opener = {})
        : services(s), parent(owner), link(gatewayLink), openFile(std::move(opener))
    {
    }

    core::Services& services;
    QWidget* parent = nullptr;   // the main window, owner of the form
    GatewayLink* link = nullptr; // null where there is no link (a builder run by a test, a tool)
    // Opens a file with the desktop's program for it; empty: nothing is opened.
    std::function<void(const QString& path)> openFile;
};

struct GatewayType {
    int number = 0;            // protocol number
    bool offeredForNew = true; // listed by the new-project dialog
    bool modal = true;         // the form runs modally (DALI's does not)

    // The type writes a gateway file, so the toolbar offers Send (DALI writes none).
    bool sendsFile = true;
    // The gateway has a side besides its Modbus one whose signals and bus traffic the program
    // shows: the Signals and BusExt commands (4Slave's ports are all Modbus: it has none).
    bool hasOtherSide = true;
    // The log file of the other side's bus viewer; empty: the type name + ".log" (Modbus
    // TCP-RTU logs to "ModbusRTU.log").
    QString busLogName;
    // The gateway's type answer carries a licence digit, the fourth character after the dot
    // that ends the type name (Mitsubishi G50); buildSignals is handed it as `lic`.
    bool licenceInTypeAnswer = false;

    // Creates the type's configuration form; empty: the type's form is not available yet.
    std::function<QDialog*(const GatewayContext&)> createForm;

    // Appends the type's signals to the emptied table; `lic` is the licence digit of the
    // gateway's type reply (0 unless licenceInTypeAnswer). Empty: the list stays empty.
    std::function<void(const GatewayContext&, SignalTable&, int lic)> buildSignals;
    // How the signal viewer shows the type's signals: a constant of the type's own folder;
    // null, the generic layout.
    const SignalLayout* signalLayout = nullptr;

    // The frame of the type's gateway file (first line, filler, Modbus block, tail), one per
    // data version or firmware, in variant order; empty for a type without a gateway file.
    std::vector<const core::FrameVariant*> frames;

    // A type with two layouts: when the project's data file declares exactly this data version,
    // the second form and builder serve it instead of the first.
    QString altDataVersion;
    std::function<QDialog*(const GatewayContext&)> createAltForm;
    std::function<void(const GatewayContext&, SignalTable&, int lic)> buildAltSignals;

    // Reply lines meant for the type's open form ("RSP_" for DALI, "--" for Panasonic): a line
    // that begins with the prefix reaches onReply with that form, prefix removed, once the
    // receive parser has returned, in arrival order; the console shows it whole as any line.
    // Nothing is called while no form of the type is open. Empty: the type has no such lines.
    QString replyPrefix;
    std::function<void(QDialog* form, const QString& line)> onReply;
    // The link went online (true) or offline (false) while the type's form is open.
    std::function<void(QDialog* form, bool online)> onOnline;
};

// The table of every gateway type the program configures, handed to the shell by main().
class GatewayTypeTable {
public:
    explicit GatewayTypeTable(std::vector<GatewayType> rows = {}) : m_rows(std::move(rows)) { }

    // The row of a protocol number; nullptr for a number without a row.
    const GatewayType* find(int number) const
    {
        for (const GatewayType& row : m_rows) {
            if (row.number == number)
                return &row;
        }
        return nullptr;
    }
    GatewayType* find(int number) { return const_cast<GatewayType*>(std::as_const(*this).find(number)); }
    const std::vector<GatewayType>& rows() const { return m_rows; }

private:
    std::vector<GatewayType> m_rows;
};

} // namespace orv::shell
