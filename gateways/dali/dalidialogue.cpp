/*
 * Runs the DALI gateway's commands one at a time. DALI_Send builds the command line, marks it
 * pending and starts the tick timer, whose count is the command's time-out. DALI_Rec, or the
 * time-out in tick, passes the answer to DALI_Answer, which hands it to the pending command's
 * reply step. A step updates DaliLists, the ballast table and the fields through the view, and it
 * may send the next command of a chain (a length, then each entry by index) instead of ending. A
 * ballast walk reads or writes each online ballast in turn, with the second timer as the pause
 * between two ballasts.
 */
#include "gateways/dali/dalidialogue.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/dali/dalitable.h"
#include "shell/gatewaytype.h"

namespace orv::gw::dali {

namespace {

// At least two digits: 5 gives 05, 255 stays 255.
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// The leading number of a text as a 16-bit count; 0 when it does not fit.
int countOf(const QString& text)
{
    return core::leadingInt16(text);
}

// The leading number of a text as a byte; nothing when it does not fit one.
std::optional<int> byteOf(const QString& text)
{
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(text));
    if (v < 0 || v > 255)
        return std::nullopt;
    return static_cast<int>(v);
}

// A position after the entry at `p` was removed from a list now `size` long.
int afterRemoval(int p, qsizetype size)
{
    // The same position stays chosen unless it fell off the end, in which case the new last entry
    // is chosen. A list of 3 that lost entry 2 chooses 1, and one that lost entry 0 chooses 0. An
    // empty list gives -1, so callers test for that first.
    return p >= size ? static_cast<int>(size) - 1 : p;
}

} // namespace

int DaliLists::DALI_FirstFreeShort() const
{
    // Addresses that the database or the scan already hold are taken. The result kBallasts means
    // none is free, which callers test with >= kBallasts.
    for (int a = 0; a < kBallasts; ++a) {
        if (!mDBShorts.count(a) && !mScanShorts.count(a))
            return a;
    }
    return kBallasts;
}

QString DaliLists::shortText(int shortAddress)
{
    // 255 is the address of a device without a short address, and it shows as empty text.
    return shortAddress == 255 ? QString() : twoDigits(shortAddress);
}

int DaliLists::addDev(const DaliDevEntry& entry)
{
    qsizetype at = dev.size();
    // When unsorted, a new entry goes last. When sorted, it goes before the first entry whose
    // address text is greater, so equal addresses keep their arrival order. The two-digit padding
    // makes the texts compare as numbers for 00..99, and the empty text of 255 comes first.
    if (devSorted) {
        at = 0;
        while (at < dev.size() && shortText(dev[at].shortAddress) <= shortText(entry.shortAddress))
            ++at;
    }
    // The selection follows its entry: an insert at or before it moves it one down, so selection 2
    // with an insert at 1 becomes 3.
    if (devSelected >= at)
        ++devSelected;
    dev.insert(at, entry);
    return static_cast<int>(at);
}

void DaliLists::sortDev()
{
    // After sorting, the selected entry is found again by its address text and name. Once the sort
    // has moved the entries the pointer serves only as a flag, and with duplicate pairs the last
    // match wins.
    const DaliDevEntry* chosen = devSelected >= 0 && devSelected < dev.size() ? &dev[devSelected] : nullptr;
    const QString chosenText = chosen ? shortText(chosen->shortAddress) + QLatin1Char('\n') + chosen->name : QString();
    std::stable_sort(dev.begin(), dev.end(), [](const DaliDevEntry& x, const DaliDevEntry& y) {
        return shortText(x.shortAddress) < shortText(y.shortAddress);
    });
    if (chosen) {
        for (qsizetype i = 0; i < dev.size(); ++i) {
            if (shortText(dev[i].shortAddress) + QLatin1Char('\n') + dev[i].name == chosenText)
                devSelected = static_cast<int>(i);
        }
    }
}

const DaliCommand* daliCommand(int code)
{
    // An unknown code gives null; DALI_Send then sends nothing and commandLine returns an empty
    // text.
    for (const DaliCommand& c : kDaliCommands) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

DaliEnabling daliEnabling(bool online, bool sending)
{
    // The devices page asks for the gateway: a command ending after the link dropped must not
    // open it to a command that could only time out.
    return {!sending, online && !sending, online};
}

DaliDialogue::DaliDialogue(core::Services& services, DaliDialogueView& view, shell::GatewayLink* link, QObject* parent)
    : QObject(parent), m_s(services), m_view(view), m_link(link)
{
    // Timer 1 counts ticks of kTickMs toward the pending command's time-out; timer 2 is the pause
    // between two ballasts of a walk.
    m_timer1.setInterval(kTickMs);
    m_timer2.setInterval(kPauseMs);
    connect(&m_timer1, &QTimer::timeout, this, &DaliDialogue::tick);
    connect(&m_timer2, &QTimer::timeout, this, &DaliDialogue::pauseEnded);
}

QString DaliDialogue::Traduce(const char* key) const
{
    return m_s.Traduce(QString::fromLatin1(key));
}

void DaliDialogue::setAutoTick(bool on)
{
    // The wanted states are kept apart from the running ones, so turning auto tick on starts
    // exactly the timers that were asked for in the meantime.
    m_autoTick = on;
    setTimer1(m_timer1On);
    setTimer2(m_timer2On);
}

void DaliDialogue::setTimer1(bool on)
{
    m_timer1On = on;
    // Off and on again restarts the period: the first tick comes a whole second after a send.
    m_timer1.stop();
    if (on && m_autoTick)
        m_timer1.start();
}

void DaliDialogue::setTimer2(bool on)
{
    m_timer2On = on;
    // Stopped first, so that a restart begins a whole pause.
    m_timer2.stop();
    if (on && m_autoTick)
        m_timer2.start();
}

void DaliDialogue::stop()
{
    setTimer1(false);
    setTimer2(false);
}

QString DaliDialogue::commandLine(int code, int a1, int a2, const QString& name)
{
    const DaliCommand* c = daliCommand(code);
    if (!c)
        return {};
    QString line = QString::fromLatin1(c->word);
    const QString blank = QStringLiteral(" ");
    const QString comma = QStringLiteral(",");
    // Arguments follow one blank as two-digit numbers separated by commas: Args::Two with 5 and 12
    // appends " 05,12" to the word. The Ballast forms take mCurBallast rather than a1, so
    // DALI_Send sets it first.
    switch (c->args) {
    case DaliCommand::Args::None: break;
    case DaliCommand::Args::One: line += blank + twoDigits(a1); break;
    case DaliCommand::Args::Two: line += blank + twoDigits(a1) + comma + twoDigits(a2); break;
    case DaliCommand::Args::NameAfterOne: line += blank + twoDigits(a1) + comma + name; break;
    case DaliCommand::Args::TwoAndName:
        // An empty name goes as one blank, so the field after the last comma is never empty.
        line += blank + twoDigits(a1) + comma + twoDigits(a2) + comma + (name.isEmpty() ? blank : name);
        break;
    case DaliCommand::Args::Ballast: line += blank + twoDigits(mCurBallast); break;
    case DaliCommand::Args::BallastText: {
        // Built from the row as it is now; limited level cells are rewritten in the table.
        BallastRow row = m_view.ballastRow(mCurBallast);
        const BallastRow before = row;
        line += blank + twoDigits(mCurBallast) + comma + DALI_BuildBusCfg(row);
        if (row != before)
            m_view.setBallastRow(mCurBallast, row, false);
        break;
    }
    case DaliCommand::Args::Settings: line += blank + DALI_BuildGwCfg(m_view.gatewaySettings()); break;
    }
    // A name from the gateway or the data file may hold a line end: sent as it is, the gateway
    // would read the rest as a second command.
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Every command line ends with a carriage return.
    return line + QLatin1Char('\r');
}

void DaliDialogue::DALI_Send(int code, int a1, int a2, const QString& name)
{
    const DaliCommand* c = daliCommand(code);
    if (!c)
        return;
    // This stores state the reply steps need. The database total starts at 0, and the old and new
    // addresses are kept for replyChgSa and replyMove2Db, which read them when the answer comes.
    if (code == kGetLenDb)
        mDBTotal = 0;
    if (code == kChgSa)
        mOldShort = a1;
    if (code == kMove2Db)
        m_moveShort = a2;
    if (code == kSetCfg && refusesBallast(a1)) {
        // A walk that meets such a row ends there.
        mBallastWalk = 0;
        setTimer1(false);
        setTimer2(false);
        mPendingCmd = 0;
        m_view.setBusy(false);
        m_view.UpdateGUISend(false);
        return;
    }
    if (code == kGetBusCfg || code == kSetCfg)
        mCurBallast = a1;
    if (c->key) {
        QString text = Traduce(c->key);
        if (code == kGetBusCfg || code == kSetCfg)
            text += QLatin1Char(' ') + QString::number(mCurBallast);
        // The label shows the translated text, then the ballast number for the two ballast
        // commands, then the command's suffix.
        m_view.setLabel(c->label, text + QString::fromLatin1(c->suffix));
    }
    const QString line = commandLine(code, a1, a2, name);
    mPendingCmd = code;
    m_view.UpdateGUISend(true);
    // Off, count reset, then on: each command's time-out counts from its own send, also when a
    // reply step sends the next command while the previous timer was running.
    setTimer1(false);
    mTickCount = 0;
    mTimeoutTicks = c->timeoutTicks;
    setTimer1(true);
    m_view.setBusy(true);
    // Offline the link sends nothing: the command ends by its time-out.
    if (m_link)
        m_link->TransmitOrvanta(line, false);
}

void DaliDialogue::DALI_Rec(const QString& trm)
{
    // The first two characters are the status, and the answer text starts one character later: "OK
    // 12" answers 1 with "12", and "NO ..." answers 0.
    const QStringView status = QStringView(trm).left(2);
    int ok = 0;
    if (status == QLatin1String("OK")) {
        ok = 1;
    } else if (status == QLatin1String("NO")) {
        ok = 0;
    } else {
        // The gateway still works on it: the time-out is not restarted.
        if (status == QLatin1String("WT"))
            m_view.setHelp(trm);
        return;
    }
    m_view.setBusy(false);
    DALI_Answer(ok, trm.mid(3));
}

void DaliDialogue::tick()
{
    // A tick that comes while timer 1 is not wanted is ignored.
    if (!m_timer1On)
        return;
    ++mTickCount;
    // With mTimeoutTicks 5 the fifth tick times out; with 0 or 1 the first one does.
    if (mTickCount < mTimeoutTicks)
        return;
    m_view.setBusy(false);
    mTickCount = 0;
    for (const Label l : {Label::Gateway, Label::Config, Label::Devices})
        m_view.setLabel(l, QString());
    // The time-out answers as a failure with its translated text, so DALI_Answer ends the command
    // and shows that text, unless the pending step leaves, as a walk does.
    DALI_Answer(0, Traduce("X216"));
}

void DaliDialogue::pauseEnded()
{
    if (!m_timer2On)
        return;
    setTimer2(false);
    // Only a walk that is waiting after a ballast goes on. State 2 with an empty failure lets
    // walkStep move to the next ballast, and the empty text shows no message if the walk ends
    // there.
    if (mBallastWalk == 1) {
        mBallastWalk = 2;
        DALI_Answer(0, QString());
    }
}

void DaliDialogue::DALI_Answer(int ok, const QString& text)
{
    Answer a;
    a.ok = ok;
    a.text = text;
    // The step may turn the answer into a success, set leave to skip everything below, set end, or
    // put a message. A step that sends the next command leaves end false, so the chain goes on
    // under the new pending code.
    if (const ReplyStep step = replyStepOf(mPendingCmd))
        (this->*step)(a);
    if (a.leave)
        return;
    // Any failure still standing ends the command, with the gateway's text or the time-out's as
    // the message.
    if (a.ok == 0) {
        a.message = a.text;
        a.end = true;
    }
    // The command ends before its message shows: no time-out fires behind the open box.
    if (a.end) {
        setTimer1(false);
        m_view.UpdateGUISend(false);
        mPendingCmd = 0;
    }
    if (!a.message.isEmpty())
        m_view.showMessage(a.message);
}

void DaliDialogue::walkStep(Answer& a)
{
    // A failed read of one ballast counts as done, so the walk goes on without a message. The
    // empty answer after the pause also lands here and is not parsed.
    if (mPendingCmd == kGetBusCfg) {
        if (a.ok == 1) {
            BallastRow row = m_view.ballastRow(mCurBallast);
            DALI_ParseBusCfg(a.text, row);
            m_view.setBallastRow(mCurBallast, row, true);
        } else {
            a.ok = 1;
        }
    }
    if (mBallastWalk == 1) {
        // The reply or time-out of one ballast of a walk: the next follows after the pause.
        setTimer1(false);
        setTimer2(true);
        // A failed write during a walk also leaves here, so it shows no message and the walk goes
        // on.
        a.leave = true;
        return;
    }
    if (mBallastWalk == 2) {
        // In state 2 the walk takes the next online ballast after this one and sends the same
        // pending code to it. A row refused there has already ended the walk inside DALI_Send, and
        // leaving keeps the answer from ending it a second time.
        ++mCurBallast;
        if (DALI_NextOnlineBallast()) {
            mBallastWalk = 1;
            DALI_Send(mPendingCmd, mCurBallast);
            a.leave = true;
            return;
        }
    }
    // With no walk, or no ballast left, the command ends.
    m_view.setLabel(Label::Config, QString());
    a.end = true;
}

bool DaliDialogue::DALI_NextOnlineBallast()
{
    // Online means the status text of kStatuses[2], which replyGetDb and replyMove2Db give a
    // ballast that is on the bus. When none is left the walk ends in state 0.
    for (; mCurBallast >= 0 && mCurBallast < kBallasts; ++mCurBallast) {
        if (m_view.ballastStatus(mCurBallast) == QLatin1String(kStatuses[2].text))
            return true;
    }
    m_view.setLabel(Label::Config, QString());
    mBallastWalk = 0;
    return false;
}

bool DaliDialogue::startWalk(int code)
{
    // Every ballast the walk would write is looked at before the first is: none or all.
    if (code == kSetCfg) {
        QStringList refused;
        for (int a = 0; a < kBallasts; ++a) {
            if (m_view.ballastStatus(a) == QLatin1String(kStatuses[2].text))
                refused << refusedValues(a);
        }
        if (!refused.isEmpty()) {
            refuseValues(refused);
            return false;
        }
    }
    mCurBallast = 0;
    // When no ballast is online, nothing is sent and false is returned.
    if (!DALI_NextOnlineBallast())
        return false;
    mBallastWalk = 1;
    DALI_Send(code, mCurBallast);
    return true;
}

DaliDialogue::ReplyStep DaliDialogue::replyStepOf(int code)
{
    struct Route {
        int code;
        ReplyStep step;
    };
    // The walk's two codes share its step; a code without a row has no step of its own, and
    // only the failure rule of DALI_Answer applies to it.
    static constexpr Route kRoutes[] = {
        {kGetLenDb, &DaliDialogue::replyGetLenDb},     {kGetDb, &DaliDialogue::replyGetDb},
        {kDelDb, &DaliDialogue::replyDelDb},           {kDelAllDb, &DaliDialogue::replyDelAllDb},
        {kChgSa, &DaliDialogue::replyChgSa},           {kChgName, &DaliDialogue::replyChgName},
        {kWink, &DaliDialogue::replyWinkOrWonk},       {kWonk, &DaliDialogue::replyWinkOrWonk},
        {kGetBusCfg, &DaliDialogue::walkStep},         {kSetCfg, &DaliDialogue::walkStep},
        {kBusScan, &DaliDialogue::replyBusScan},       {kGetLenScan, &DaliDialogue::replyGetLenScan},
        {kGetScan, &DaliDialogue::replyGetScan},       {kMove2Db, &DaliDialogue::replyMove2Db},
        {kGetQndrCfg, &DaliDialogue::replyGetQndrCfg}, {kSetQndrCfg, &DaliDialogue::replySetQndrCfg},
        {kReset, &DaliDialogue::replyReset},
    };
    for (const Route& r : kRoutes) {
        if (r.code == code)
            return r.step;
    }
    return nullptr;
}

// Each step below leaves out what it cannot do (an entry that is not there, an address that is
// no byte) and goes on with the next.

void DaliDialogue::clearDevicesLabel()
{
    m_view.setLabel(Label::Devices, QString());
}

void DaliDialogue::endWith(Answer& a, const char* key)
{
    // Ends the command with a message even on success, as an empty list or a malformed entry does.
    clearDevicesLabel();
    a.message = Traduce(key);
    a.end = true;
}

void DaliDialogue::fetchFirst(Answer& a, int code, int total, int& index, const char* noneKey)
{
    // The index restarts at 0. A total of 0, which an unreadable count also gives, ends with the
    // "none" message.
    index = 0;
    if (total > 0)
        DALI_Send(code, index);
    else
        endWith(a, noneKey);
}

void DaliDialogue::fetchNext(Answer& a, int code, int total, int& index)
{
    ++index;
    // While entries remain, end is cleared so the chain goes on even if the caller set it. After
    // the last entry the caller's end stands.
    if (index < total) {
        a.end = false;
        DALI_Send(code, index);
    } else {
        clearDevicesLabel();
    }
}

void DaliDialogue::replyGetLenDb(Answer& a)
{
    if (a.ok != 1)
        return;
    mDBTotal = countOf(a.text);
    // Every status is reset first; the entries then read set the ballasts they list.
    for (int s = 0; s < kBallasts; ++s)
        m_view.DALI_SetBallastStatus(s, 0);
    fetchFirst(a, kGetDb, mDBTotal, mDBIndex, "X243");
}

void DaliDialogue::replyGetDb(Answer& a)
{
    if (a.ok != 1)
        return;
    DaliLists& l = m_lists;
    a.end = true;
    // The entry reads "short,random,missing,name". The search starts after the first character,
    // and the name is everything after the third comma, commas included: "05,AB,0,Hall" is address
    // 5, random AB, on the bus, named Hall.
    const qsizetype c1 = a.text.indexOf(QLatin1Char(','), 1);
    const qsizetype c2 = c1 < 0 ? -1 : a.text.indexOf(QLatin1Char(','), c1 + 1);
    const qsizetype c3 = c2 < 0 ? -1 : a.text.indexOf(QLatin1Char(','), c2 + 1);
    // Fewer than three commas ends the whole read with a message.
    if (c3 < 0) {
        endWith(a, "X244");
        return;
    }
    const std::optional<int> shortAddress = byteOf(a.text.left(c1));
    const int missing = core::leadingInt(a.text.mid(c2 + 1, c3 - c2 - 1));
    const QString name = a.text.mid(c3 + 1);
    if (shortAddress) {
        l.addDev({*shortAddress, a.text.mid(c1 + 1, c2 - c1 - 1), missing == 0, name});
        m_view.MuestraContador(0, static_cast<int>(l.dev.size()));
        // The flag is 0 (on the bus), 1 (missing) or 2; any other number names no status.
        if (missing >= 0 && missing <= 2)
            m_view.DALI_SetBallastStatus(*shortAddress, 2 - missing);
        m_view.EscribeCelda(*shortAddress, name);
        l.mDBShorts.insert(*shortAddress);
        m_view.listsChanged();
    }
    fetchNext(a, kGetDb, mDBTotal, mDBIndex);
}

void DaliDialogue::replyDelDb(Answer& a)
{
    if (a.ok != 1) {
        clearDevicesLabel();
        return;
    }
    DaliLists& l = m_lists;
    // The scan is read again even when no entry is chosen any more (a reply that came late):
    // the command never waits for a time-out after the gateway's success.
    if (l.devSelected >= 0 && l.devSelected < l.dev.size()) {
        // The selected entry is taken as the one deleted, since cmdDevDelete_Click sent its
        // address.
        const int shortAddress = l.dev[l.devSelected].shortAddress;
        m_view.DALI_SetBallastStatus(shortAddress, 0);
        l.mDBShorts.erase(shortAddress);
        const int p = l.devSelected;
        l.dev.removeAt(p);
        l.devSelected = -1;
        m_view.MuestraContador(0, static_cast<int>(l.dev.size()));
        if (!l.dev.isEmpty()) {
            // The entry now at the same position, or the new last one, is selected and fills the
            // fields.
            l.devSelected = afterRemoval(p, l.dev.size());
            lwDev_ItemClick();
        } else {
            m_view.setField(Field::DevShort, QString());
            m_view.setField(Field::DevName, QString());
        }
        m_view.listsChanged();
    }
    clearDevicesLabel();
    DALI_Send(kGetLenScan);
}

void DaliDialogue::replyDelAllDb(Answer& a)
{
    if (a.ok == 1) {
        DaliLists& l = m_lists;
        l.mDBShorts.clear();
        l.dev.clear();
        l.devSelected = -1;
        m_view.MuestraContador(0, 0);
        m_view.setField(Field::DevShort, QString());
        m_view.setField(Field::DevName, QString());
        for (int s = 0; s < kBallasts; ++s)
            m_view.DALI_SetBallastStatus(s, 0);
        m_view.listsChanged();
        DALI_Send(kGetLenScan);
    }
    clearDevicesLabel();
}

void DaliDialogue::replyChgSa(Answer& a)
{
    DaliLists& l = m_lists;
    const bool ok = a.ok == 1;
    // A success ends the command even when the entry or the new address can no longer be read
    // (a reply that came late); only what can be read is changed.
    if (ok && l.devSelected >= 0 && l.devSelected < l.dev.size()) {
        // The new address is read back from the field that cmdDevChangeShort_Click took it from.
        // The old address kept by DALI_Send leaves the set, and the table row moves with it.
        if (const std::optional<int> n = byteOf(m_view.field(Field::DevShort))) {
            l.dev[l.devSelected].shortAddress = *n;
            l.mDBShorts.erase(mOldShort);
            l.mDBShorts.insert(*n);
            // From now on addDev also inserts in address order.
            l.devSorted = true;
            l.sortDev();
            m_view.listsChanged();
            m_view.DALI_MoveBallastRow(mOldShort, *n);
        }
    }
    a.end = a.end || ok;
    clearDevicesLabel();
}

void DaliDialogue::replyChgName(Answer& a)
{
    if (a.ok == 1) {
        DaliLists& l = m_lists;
        const QString name = m_view.field(Field::DevName);
        if (l.devSelected >= 0 && l.devSelected < l.dev.size())
            l.dev[l.devSelected].name = name;
        // The table cell is found by the address in the short field, not by the entry's own
        // address.
        if (const std::optional<int> n = byteOf(m_view.field(Field::DevShort)))
            m_view.EscribeCelda(*n, name);
        m_view.listsChanged();
        a.end = true;
    }
    clearDevicesLabel();
}

void DaliDialogue::replyWinkOrWonk(Answer& a)
{
    a.end = a.end || a.ok == 1;
    clearDevicesLabel();
}

void DaliDialogue::replyBusScan(Answer& a)
{
    if (a.ok == 1)
        DALI_Send(kGetLenScan);
    else
        clearDevicesLabel();
}

void DaliDialogue::replyGetLenScan(Answer& a)
{
    DaliLists& l = m_lists;
    mScanTotal = 0;
    // The scan list is emptied before the answer is checked, so a failed read leaves it empty.
    l.scan.clear();
    l.scanSelected = -1;
    m_view.MuestraContador(1, 0);
    l.mScanShorts.clear();
    m_view.listsChanged();
    if (a.ok != 1)
        return;
    mScanTotal = countOf(a.text);
    fetchFirst(a, kGetScan, mScanTotal, mScanIndex, "X245");
}

void DaliDialogue::replyGetScan(Answer& a)
{
    if (a.ok != 1)
        return;
    a.end = true;
    // A scan entry reads "short,random"; without a comma the read ends with a message.
    const qsizetype comma = a.text.indexOf(QLatin1Char(','), 1);
    if (comma < 0) {
        endWith(a, "X244");
        return;
    }
    if (const std::optional<int> shortAddress = byteOf(a.text.left(comma)))
        DALI_AddScanItem(*shortAddress, a.text.mid(comma + 1));
    fetchNext(a, kGetScan, mScanTotal, mScanIndex);
}

void DaliDialogue::replyMove2Db(Answer& a)
{
    if (a.ok == 1) {
        DaliLists& l = m_lists;
        // Filed under the address the command carried, so list, table and gateway agree.
        const int shortAddress = m_moveShort;
        // The short field is cleared; lwScan_ItemClick fills it again when another entry gets
        // selected.
        m_view.setField(Field::ScanShort, QString());
        const QString name = m_view.field(Field::ScanName);
        const bool scanned = l.scanSelected >= 0 && l.scanSelected < l.scan.size();
        l.addDev({shortAddress, scanned ? l.scan[l.scanSelected].random : QString(), true, name});
        m_view.MuestraContador(0, static_cast<int>(l.dev.size()));
        m_view.DALI_SetBallastStatus(shortAddress, 2);
        m_view.EscribeCelda(shortAddress, name);
        l.mDBShorts.insert(shortAddress);
        l.mScanShorts.erase(shortAddress);
        if (scanned) {
            const int p = l.scanSelected;
            l.scan.removeAt(p);
            l.scanSelected = -1;
            m_view.MuestraContador(1, static_cast<int>(l.scan.size()));
            if (!l.scan.isEmpty()) {
                l.scanSelected = afterRemoval(p, l.scan.size());
                lwScan_ItemClick();
            }
        }
        // The scan total drops by the entry moved.
        --mScanTotal;
        m_view.listsChanged();
        a.end = true;
    }
    clearDevicesLabel();
}

void DaliDialogue::replyGetQndrCfg(Answer& a)
{
    if (a.ok == 1) {
        DaliSettings settings = m_view.gatewaySettings();
        // The text is parsed into a copy of the form's settings, so fields not received keep their
        // values; the view gets the number of fields that were applied.
        const int fields = DALI_ParseGwCfg(a.text, settings);
        m_view.applyGatewaySettings(settings, fields);
        a.end = true;
    }
    m_view.setLabel(Label::Gateway, QString());
}

void DaliDialogue::replySetQndrCfg(Answer& a)
{
    // A stored configuration is followed by a reset, and the chain goes on without ending.
    if (a.ok == 1)
        DALI_Send(kReset);
    m_view.setLabel(Label::Gateway, QString());
}

void DaliDialogue::replyReset(Answer& a)
{
    // Whatever the gateway says, or its silence: it restarts on the address just sent, and the
    // next connection opens to it.
    a.ok = 1;
    a.end = true;
    if (m_link)
        m_link->setIPGateway(m_view.field(Field::Ip));
    core::Espera(0.1, this, [] {});
}

void DaliDialogue::DALI_AddScanItem(int shortAddress, const QString& random)
{
    DaliLists& l = m_lists;
    l.scan.append({shortAddress, random});
    m_view.MuestraContador(1, static_cast<int>(l.scan.size()));
    // The first entry found is selected at once and fills the scan fields.
    if (l.scan.size() == 1) {
        l.scanSelected = 0;
        lwScan_ItemClick();
    }
    l.mScanShorts.insert(shortAddress);
    m_view.listsChanged();
}

void DaliDialogue::lwScan_ItemClick()
{
    const DaliLists& l = m_lists;
    if (l.scanSelected < 0 || l.scanSelected >= l.scan.size())
        return;
    const int own = l.scan[l.scanSelected].shortAddress;
    // The proposed address is the device's own, or the first free one when it has none; if none is
    // free the field is left empty.
    const int a = own != 255 ? own : l.DALI_FirstFreeShort();
    m_view.setField(Field::ScanShort, a >= kBallasts ? QString() : DaliLists::shortText(a));
}

void DaliDialogue::lwDev_ItemClick()
{
    const DaliLists& l = m_lists;
    if (l.devSelected < 0 || l.devSelected >= l.dev.size())
        return;
    m_view.setField(Field::DevShort, DaliLists::shortText(l.dev[l.devSelected].shortAddress));
    m_view.setField(Field::DevName, l.dev[l.devSelected].name);
}

std::optional<int> DaliDialogue::typedShort(Field f) const
{
    // A typed short address must lie in 0..kBallasts-1.
    const std::int64_t n = core::roundHalfEven(core::leadingNumber(m_view.field(f)));
    if (n < 0 || n >= kBallasts)
        return std::nullopt;
    return static_cast<int>(n);
}

bool DaliDialogue::ask(const char* key)
{
    // Yes only when the box returns 1.
    return m_s.dialogs.MuestraMsgBox(Traduce(key), m_s.app.title, 1, 1, 2, Traduce("Si"), Traduce("No")) == 1;
}

void DaliDialogue::refuse(const QString& text, int icon)
{
    m_s.dialogs.notice(text, icon, m_s.app.title);
}

QStringList DaliDialogue::refusedValues(int a) const
{
    QStringList lines;
    // Faults are judged as sending would see them, so levels outside 0..100 are limited rather
    // than refused.
    for (const BallastFault& fault : DALI_BallastFaults(m_view.ballastRow(a), true))
        lines << ballastFaultLine(a, fault);
    return lines;
}

void DaliDialogue::refuseValues(const QStringList& lines)
{
    refuse(Traduce("ValoresRechazadosDALI") + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")), 2);
}

bool DaliDialogue::refusesBallast(int a)
{
    const QStringList refused = refusedValues(a);
    if (refused.isEmpty())
        return false;
    refuseValues(refused);
    return true;
}

void DaliDialogue::cmdScan_Click()
{
    DALI_Send(kBusScan);
}

void DaliDialogue::cmdWonk_Click()
{
    const DaliLists& l = m_lists;
    if (l.scanSelected < 0 || l.scanSelected >= l.scan.size())
        return;
    // Wonk carries the scan position and an address: the first free one, or else the device's own.
    // A device with neither is refused.
    int a = l.DALI_FirstFreeShort();
    if (a >= kBallasts) {
        const int own = l.scan[l.scanSelected].shortAddress;
        if (own == 255) {
            refuse(Traduce("X212"), 3);
            return;
        }
        a = own;
    }
    DALI_Send(kWonk, l.scanSelected, a);
}

void DaliDialogue::cmdAdd2DB_Click()
{
    const DaliLists& l = m_lists;
    if (l.scanSelected < 0 || l.scanSelected >= l.scan.size())
        return;
    const std::optional<int> n = typedShort(Field::ScanShort);
    if (!n)
        return;
    // An address the database already holds is refused before anything is sent.
    if (l.mDBShorts.count(*n)) {
        refuse(QStringLiteral("Short Address: ") + QString::number(*n) + QLatin1Char(' ') + Traduce("X206"), 2);
        return;
    }
    DALI_Send(kMove2Db, l.scanSelected, *n, m_view.field(Field::ScanName));
}

void DaliDialogue::cmdAddAll_Click()
{
    const DaliLists& l = m_lists;
    if (l.scanSelected < 0 || l.scanSelected >= l.scan.size())
        return;
    // The entry's own address as its text shows it: a device without one reads 0.
    const int own = l.scan[l.scanSelected].shortAddress;
    const int n = own == 255 ? 0 : own;
    // Only the selected entry is moved, under its own address; one outside the ballast range is
    // skipped without a message.
    if (n >= kBallasts)
        return;
    if (l.mDBShorts.count(n)) {
        refuse(QStringLiteral("Short Address: ") + QString::number(n) + QLatin1Char(' ') + Traduce("X206"), 2);
        return;
    }
    DALI_Send(kMove2Db, l.scanSelected, n, m_view.field(Field::ScanName));
}

void DaliDialogue::cmdDevChangeShort_Click()
{
    const DaliLists& l = m_lists;
    if (l.devSelected < 0 || l.devSelected >= l.dev.size())
        return;
    const int old = l.dev[l.devSelected].shortAddress;
    const std::optional<int> n = typedShort(Field::DevShort);
    // An unreadable or unchanged address sends nothing.
    if (!n || *n == old)
        return;
    if (l.mDBShorts.count(*n)) {
        refuse(QStringLiteral("Short Address: ") + QString::number(*n) + QLatin1Char(' ') + Traduce("X208"), 2);
        return;
    }
    DALI_Send(kChgSa, old, *n);
}

void DaliDialogue::cmdDevChangeName_Click()
{
    const DaliLists& l = m_lists;
    if (l.devSelected < 0 || l.devSelected >= l.dev.size())
        return;
    const QString name = m_view.field(Field::DevName);
    if (name == l.dev[l.devSelected].name)
        return;
    DALI_Send(kChgName, l.dev[l.devSelected].shortAddress, 0, name);
}

void DaliDialogue::cmdDevDelete_Click()
{
    const DaliLists& l = m_lists;
    // Asks for confirmation first; the reply step removes the selected entry.
    if (l.devSelected < 0 || l.devSelected >= l.dev.size() || !ask("X209"))
        return;
    DALI_Send(kDelDb, l.dev[l.devSelected].shortAddress);
}

void DaliDialogue::cmdDevDeleteAll_Click()
{
    if (m_lists.dev.isEmpty() || !ask("X211"))
        return;
    DALI_Send(kDelAllDb);
}

void DaliDialogue::cmdDevWink_Click()
{
    const DaliLists& l = m_lists;
    if (l.devSelected < 0 || l.devSelected >= l.dev.size())
        return;
    DALI_Send(kWink, l.dev[l.devSelected].shortAddress);
}

void DaliDialogue::cmdDevRefresh_Click()
{
    DaliLists& l = m_lists;
    // The list is emptied first; the database read that follows refills it entry by entry.
    l.dev.clear();
    l.devSelected = -1;
    m_view.MuestraContador(0, 0);
    l.mDBShorts.clear();
    m_view.setField(Field::DevShort, QString());
    m_view.setField(Field::DevName, QString());
    m_view.listsChanged();
    DALI_Send(kGetLenDb);
}

void DaliDialogue::cmdConReceive_Click()
{
    DALI_Send(kGetQndrCfg);
}

void DaliDialogue::cmdConSend_Click()
{
    // The gateway would restart on an address it cannot use, and the link would take it.
    const DaliSettings settings = m_view.gatewaySettings();
    for (const auto& [prefix, address] :
         {std::pair{QStringLiteral("IP: "), settings.side.ip}, std::pair{QStringLiteral("NetMask: "), settings.side.netMask}}) {
        if (!core::EsIPValida(address)) {
            // An empty address leaves no blank of its own before the translated text's.
            refuse(core::trimBlanks(prefix + address) + Traduce("incorrecta"), 2);
            return;
        }
    }
    if (!ask("X207"))
        return;
    // Stamped before the command goes out, whatever the gateway then answers.
    const QString ini = core::pathNoCase(m_s.project.PathProyecto, QStringLiteral("Project.ini"));
    m_s.settings.EscribeIniFichero(QStringLiteral("Project"), QStringLiteral("Sent"), core::stamp(m_s.clock.now()), ini);
    m_s.settings.EscribeIniFichero(QStringLiteral("Project"), QStringLiteral("SentVersion"), m_s.app.versionText(), ini);
    DALI_Send(kSetQndrCfg);
}

} // namespace orv::gw::dali
