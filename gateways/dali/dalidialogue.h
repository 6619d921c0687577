#pragma once

#include "gateways/dali/daliconfigtexts.h"
#include "gateways/dali/dalisettings.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QList>
#include <array>
#include <cstdint>
#include <optional>
#include <set>

namespace orv::core {
class Services;
}
namespace orv::shell {
class GatewayLink;
}

// The command dialogue with the DALI gateway: one command line at a time, its "RSP_" reply
// or its time-out, and the paced walk over the online ballasts. It shows and reads everything
// through DaliDialogueView, so it runs without widgets.
namespace orv::gw::dali {

// What every reply line of the gateway begins with.
inline constexpr char kReplyPrefix[] = "RSP_";

// The entries of the two lists of the "DALI Devices" tab.
struct DaliDevEntry {
    int shortAddress = 0;
    QString random; // as the gateway writes it
    bool online = true;
    QString name;
};
struct DaliScanEntry {
    int shortAddress = 255; // 255: the device has none
    QString random;
};

// The database list, the scanned list, their selections and the two sets of short addresses
// the commands check against; the form draws them.
struct DaliLists {
    QList<DaliDevEntry> dev;
    int devSelected = -1;
    bool devSorted = false; // on after the first readdressing: the list stays in address order
    QList<DaliScanEntry> scan;
    int scanSelected = -1;
    std::set<int> mDBShorts;
    std::set<int> mScanShorts;

    // The first short address in neither set; 64 when all are taken.
    int DALI_FirstFreeShort() const;
    // A short address as the lists show it: two digits, empty for none (255).
    static QString shortText(int shortAddress);
    // Adds a database entry at the end, or at its place once sorted; returns its position.
    int addDev(const DaliDevEntry& entry);
    void sortDev();
};

// What the dialogue needs of the form.
class DaliDialogueView {
public:
    enum class Label { Gateway, Devices, Config }; // lblMsgGW, lblMsgDev, lblMsgCom
    enum class Field { ScanShort, ScanName, DevShort, DevName, Ip };

    virtual ~DaliDialogueView() = default;
    virtual void setLabel(Label label, const QString& text) = 0;
    virtual void setHelp(const QString& text) = 0;
    // A command is pending (true) or ended (false): the tabs lock and unlock.
    virtual void UpdateGUISend(bool sending) = 0;
    virtual void setBusy(bool busy) = 0;
    // The program's message box with one button.
    virtual void showMessage(const QString& text) = 0;
    // The ballast of short address a (0..63): its status cell and its whole row.
    virtual QString ballastStatus(int a) const = 0;
    virtual BallastRow ballastRow(int a) const = 0;
    // Writes the row back; `changed` marks the ballast table changed.
    virtual void setBallastRow(int a, const BallastRow& row, bool changed) = 0;
    // The settings of the "ModBus" tab as they stand.
    virtual DaliSettings gatewaySettings() const = 0;

    // The commissioning side: the edit fields, the lists drawn again after a change, the count
    // labels, the ballast table's status, name and row moves, and received gateway settings
    // (`fields`: how many the text carried). A view without that side ignores them.
    virtual QString field(Field) const { return {}; }
    virtual void setField(Field, const QString&) { }
    virtual void listsChanged() { }
    virtual void MuestraContador(int, int) { }
    virtual void DALI_SetBallastStatus(int, int) { }
    virtual void EscribeCelda(int, const QString&) { }
    virtual void DALI_MoveBallastRow(int, int) { }
    virtual void applyGatewaySettings(const DaliSettings&, int) { }
};

// The commands by code; the codes are what the form and the reply steps speak of.
enum DaliCode : int {
    kGetLenDb = 1,
    kGetDb = 2,
    kDelDb = 3,
    kDelAllDb = 4,
    kChgSa = 5,
    kChgName = 6,
    kWink = 7,
    kGetBusCfg = 8,
    kSetCfg = 9,
    kBusScan = 10,
    kGetLenScan = 11,
    kGetScan = 12,
    kWonk = 13,
    kMove2Db = 14,
    kSetQndrCfg = 20,
    kGetQndrCfg = 21,
    kReset = 22,
};

// One row of the command table.
struct DaliCommand {
    enum class Args : std::uint8_t { None, One, Two, NameAfterOne, TwoAndName, Ballast, BallastText, Settings };
    int code;
    const char* word; // the command line before its arguments
    Args args;
    DaliDialogueView::Label label;
    const char* key;    // translated progress text; nullptr: the labels stay as they are
    const char* suffix; // shown after it untranslated
    int timeoutTicks;
};

using Label = DaliDialogueView::Label;
using Field = DaliDialogueView::Field;
inline constexpr std::array<DaliCommand, 17> kDaliCommands = {{
    {kGetLenDb, "GETLENDB", DaliCommand::Args::None, Label::Devices, "X230", "...", 10},
    {kGetDb, "GETDB", DaliCommand::Args::One, Label::Devices, nullptr, "", 10},
    {kDelDb, "DELDB", DaliCommand::Args::One, Label::Devices, "X231", "...", 10},
    {kDelAllDb, "DELALLDB", DaliCommand::Args::None, Label::Devices, "X232", "...", 20},
    {kChgSa, "CHGSA", DaliCommand::Args::Two, Label::Devices, "Changing", " short address...", 10},
    {kChgName, "CHGNAME", DaliCommand::Args::NameAfterOne, Label::Devices, "X234", "...", 10},
    {kWink, "WINK", DaliCommand::Args::One, Label::Devices, "X235", "...", 10},
    {kGetBusCfg, "GETBUSCFG", DaliCommand::Args::Ballast, Label::Config, "X236", "...", 10},
    {kSetCfg, "SETCFG", DaliCommand::Args::BallastText, Label::Config, "X237", "...", 20},
    {kBusScan, "BUSSCAN", DaliCommand::Args::None, Label::Devices, "X238", "...", 1200},
    {kGetLenScan, "GETLENSCAN", DaliCommand::Args::None, Label::Devices, nullptr, "", 10},
    {kGetScan, "GETSCAN", DaliCommand::Args::One, Label::Devices, nullptr, "", 10},
    {kWonk, "WONK", DaliCommand::Args::Two, Label::Devices, "X239", "...", 10},
    {kMove2Db, "MOVE2DB", DaliCommand::Args::TwoAndName, Label::Devices, "X240", "...", 10},
    {kSetQndrCfg, "SETQNDRCFG", DaliCommand::Args::Settings, Label::Gateway, "X242", "...", 10},
    {kGetQndrCfg, "GETQNDRCFG 13", DaliCommand::Args::None, Label::Gateway, "X241", "...", 10},
    {kReset, "RESET~", DaliCommand::Args::None, Label::Gateway, nullptr, "", 3},
}};

// The command of a code; nullptr for a code without one.
const DaliCommand* daliCommand(int code);

// What the form's controls are while online or not and while a command is pending or not.
struct DaliEnabling {
    bool tabs;           // the tab strip, the "ModBus" and "DALI Config" pages
    bool devices;        // the "DALI Devices" page: online and idle only
    bool onlineCommands; // the gateway buttons and menu entries
};
DaliEnabling daliEnabling(bool online, bool sending);

class DaliDialogue final : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 1000;  // the reply time-out counts these
    static constexpr int kPauseMs = 1500; // between two ballasts of a walk

    DaliDialogue(core::Services& services, DaliDialogueView& view, shell::GatewayLink* link, QObject* parent = nullptr);

    // Sends a command of the table: its label, the line with its CR, pending, time-out armed.
    // `name` is the text argument of CHGNAME and MOVE2DB.
    void DALI_Send(int code, int a1 = 0, int a2 = 0, const QString& name = {});
    // The command line of a code as it goes to the link (CR included), without sending it.
    QString commandLine(int code, int a1 = 0, int a2 = 0, const QString& name = {});
    // A reply line, "RSP_" taken off.
    void DALI_Rec(const QString& trm);
    // "Read from DALI" (GETBUSCFG) or "Save to DALI" (SETCFG) over every online ballast;
    // false when none is online or, for SETCFG, an online ballast's row holds a value the
    // ballast must not receive (refused, naming the ballast and the field; nothing is sent).
    bool startWalk(int code);
    // Advances the ballast cursor to the next row reading "Online"; false past 63.
    bool DALI_NextOnlineBallast();

    // The lists of the "DALI Devices" tab.
    DaliLists& lists() { return m_lists; }
    // A list entry was clicked: its fields are filled.
    void lwScan_ItemClick();
    void lwDev_ItemClick();

    // The commissioning commands: their checks, questions and refusals, then the command.
    void cmdScan_Click();
    void cmdWonk_Click();
    void cmdAdd2DB_Click();
    void cmdAddAll_Click();
    void cmdDevChangeShort_Click();
    void cmdDevChangeName_Click();
    void cmdDevDelete_Click();
    void cmdDevDeleteAll_Click();
    void cmdDevWink_Click();
    void cmdDevRefresh_Click();
    void cmdConReceive_Click();
    void cmdConSend_Click();

    // Tests drive the ticks themselves: the timers then only record on and off.
    void setAutoTick(bool on);
    bool timer1On() const { return m_timer1On; }
    bool timer2On() const { return m_timer2On; }
    // Both timers off: the form unloads.
    void stop();

    int mPendingCmd = 0;
    int mTimeoutTicks = 0;
    int mTickCount = 0;
    int mCurBallast = 0;
    int mBallastWalk = 0;
    int mDBTotal = 0;
    int mDBIndex = 0;
    int mScanTotal = 0;
    int mScanIndex = 0;
    int mOldShort = 0;

public slots:
    // Timer1: the reply time-out.
    void tick();
    // Timer2: the pause after a ballast of a walk has ended.
    void pauseEnded();

private:
    // What the reply handler's steps share: the reply flag and payload, the end flag, the
    // message, and whether a step left the handler.
    struct Answer {
        int ok = 0;
        QString text;
        bool end = false;
        QString message;
        bool leave = false;
    };
    void DALI_Answer(int ok, const QString& text);
    // The step of DALI_Answer for the pending command, from a table by code; null: none.
    using ReplyStep = void (DaliDialogue::*)(Answer& a);
    static ReplyStep replyStepOf(int code);
    // GETBUSCFG and SETCFG: one ballast of the walk answered or timed out.
    void walkStep(Answer& a);
    // One step per command of the table, and what several share: the devices label emptied,
    // and the end of the command with a translated message.
    void replyGetLenDb(Answer& a);
    void replyGetDb(Answer& a);
    void replyDelDb(Answer& a);
    void replyDelAllDb(Answer& a);
    void replyChgSa(Answer& a);
    void replyChgName(Answer& a);
    void replyWinkOrWonk(Answer& a);
    void replyBusScan(Answer& a);
    void replyGetLenScan(Answer& a);
    void replyGetScan(Answer& a);
    void replyMove2Db(Answer& a);
    void replyGetQndrCfg(Answer& a);
    void replySetQndrCfg(Answer& a);
    void replyReset(Answer& a);
    void clearDevicesLabel();
    void endWith(Answer& a, const char* key);
    // A list read entry by entry (the database, the scan): after its count the first entry is
    // asked for, or with none the read ends with `noneKey`; after each entry the next, or the end.
    void fetchFirst(Answer& a, int code, int total, int& index, const char* noneKey);
    void fetchNext(Answer& a, int code, int total, int& index);
    void DALI_AddScanItem(int shortAddress, const QString& random);
    // A typed short address: its leading number, halves to even; none outside 0..63.
    std::optional<int> typedShort(Field f) const;
    bool ask(const char* key);
    void refuse(const QString& text, int icon);
    // The values of ballast `a`'s row the ballast must not receive, one line each.
    QStringList refusedValues(int a) const;
    // One box naming every refused value: nothing is sent until all are mended.
    void refuseValues(const QStringList& lines);
    // Refuses SETCFG for ballast `a` when its row holds a value the ballast must not receive.
    bool refusesBallast(int a);
    void setTimer1(bool on);
    void setTimer2(bool on);
    QString Traduce(const char* key) const;

    core::Services& m_s;
    DaliDialogueView& m_view;
    shell::GatewayLink* m_link;
    QTimer m_timer1;
    QTimer m_timer2;
    bool m_timer1On = false;
    bool m_timer2On = false;
    bool m_autoTick = true;
    DaliLists m_lists;
    int m_moveShort = 0; // the address a pending MOVE2DB files the device under
};

} // namespace orv::gw::dali
