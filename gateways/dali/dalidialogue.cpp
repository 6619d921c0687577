#include "gateways/dali/dalidialogue.h"

#include "core/services.h"
#include "gateways/dali/dalitable.h"
#include "shell/gatewaytype.h"

namespace orv::gw::dali {

namespace {

// At least two digits: 5 gives 05, 255 stays 255.
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

const DaliCommand* daliCommand(int code)
{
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
    switch (c->args) {
    case DaliCommand::Args::None:
        break;
    case DaliCommand::Args::One:
        line += blank + twoDigits(a1);
        break;
    case DaliCommand::Args::Two:
        line += blank + twoDigits(a1) + comma + twoDigits(a2);
        break;
    case DaliCommand::Args::NameAfterOne:
        line += blank + twoDigits(a1) + comma + name;
        break;
    case DaliCommand::Args::TwoAndName:
        line += blank + twoDigits(a1) + comma + twoDigits(a2) + comma + (name.isEmpty() ? blank : name);
        break;
    case DaliCommand::Args::Ballast:
        line += blank + twoDigits(mCurBallast);
        break;
    case DaliCommand::Args::BallastText: {
        // Built from the row as it is now; limited level cells are rewritten in the table.
        BallastRow row = m_view.ballastRow(mCurBallast);
        const BallastRow before = row;
        line += blank + twoDigits(mCurBallast) + comma + DALI_BuildBusCfg(row);
        if (row != before)
            m_view.setBallastRow(mCurBallast, row, false);
        break;
    }
    case DaliCommand::Args::Settings:
        line += blank + DALI_BuildGwCfg(m_view.gatewaySettings());
        break;
    }
    // A name from the gateway or the data file may hold a line end: sent as it is, the gateway
    // would read the rest as a second command.
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line + QLatin1Char('\r');
}

void DaliDialogue::DALI_Send(int code, int a1, int a2, const QString& name)
{
    const DaliCommand* c = daliCommand(code);
    if (!c)
        return;
    if (code == kGetLenDb)
        mDBTotal = 0;
    if (code == kChgSa)
        mOldShort = a1;
    if (code == kGetBusCfg || code == kSetCfg)
        mCurBallast = a1;
    if (c->key) {
        QString text = Traduce(c->key);
        if (code == kGetBusCfg || code == kSetCfg)
            text += QLatin1Char(' ') + QString::number(mCurBallast);
        m_view.setLabel(c->label, text + QString::fromLatin1(c->suffix));
    }
    const QString line = commandLine(code, a1, a2, name);
    mPendingCmd = code;
    m_view.UpdateGUISend(true);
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
    if (!m_timer1On)
        return;
    ++mTickCount;
    if (mTickCount < mTimeoutTicks)
        return;
    m_view.setBusy(false);
    mTickCount = 0;
    for (const Label l : {Label::Gateway, Label::Config, Label::Devices})
        m_view.setLabel(l, QString());
    DALI_Answer(0, Traduce("X216"));
}

void DaliDialogue::pauseEnded()
{
    if (!m_timer2On)
        return;
    setTimer2(false);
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
    switch (mPendingCmd) {
    case kGetBusCfg:
    case kSetCfg:
        walkStep(a);
        break;
    default:
        break;
    }
    if (a.leave)
        return;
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
        a.leave = true;
        return;
    }
    if (mBallastWalk == 2) {
        ++mCurBallast;
        if (DALI_NextOnlineBallast()) {
            mBallastWalk = 1;
            DALI_Send(mPendingCmd, mCurBallast);
            a.leave = true;
            return;
        }
    }
    m_view.setLabel(Label::Config, QString());
    a.end = true;
}

bool DaliDialogue::DALI_NextOnlineBallast()
{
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
    mCurBallast = 0;
    if (!DALI_NextOnlineBallast())
        return false;
    mBallastWalk = 1;
    DALI_Send(code, mCurBallast);
    return true;
}

} // namespace orv::gw::dali
