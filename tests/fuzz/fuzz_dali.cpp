// Feeds arbitrary bytes to the DALI form's readers of gateway replies: as the payload of a reply
// to one command of the dialogue (the first byte picks the command and whether the reply is OK or
// NO, so that the inputs share the commands out), as a received ballast text and as a received
// settings text.
// Nothing may crash, a ballast row keeps its cells, a reply ends a command or leaves it pending,
// and what the builders make of anything read is well formed.
#include "fuzzsupport.h"
#include "core/text.h"
#include "gateways/dali/daliconfigtexts.h"
#include "gateways/dali/dalidialogue.h"
#include "gateways/dali/dalitable.h"

using namespace orv::gw::dali;

namespace {

class View final : public DaliDialogueView {
public:
    View() { rows.fill(BallastRow(kColumnCount)); }
    void setLabel(Label, const QString&) override { }
    void setHelp(const QString&) override { }
    void UpdateGUISend(bool on) override { sending = on; }
    void setBusy(bool) override { }
    void showMessage(const QString&) override { }
    QString ballastStatus(int a) const override
    {
        FUZZ_CHECK(a >= 0 && a < kBallasts);
        return a % 2 ? QStringLiteral("Online") : QString();
    }
    BallastRow ballastRow(int a) const override
    {
        FUZZ_CHECK(a >= 0 && a < kBallasts);
        return rows[static_cast<std::size_t>(a)];
    }
    void setBallastRow(int a, const BallastRow& row, bool) override
    {
        FUZZ_CHECK(a >= 0 && a < kBallasts && row.size() == kColumnCount);
        rows[static_cast<std::size_t>(a)] = row;
    }
    DaliSettings gatewaySettings() const override { return settings; }

    bool sending = false;
    std::array<BallastRow, kBallasts> rows;
    DaliSettings settings;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    if (size == 0)
        return 0;
    const std::size_t pick = data[0] % (2 * kDaliCommands.size());
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size) - 1);
    program.dialogs.shown.clear();

    BallastRow row(kColumnCount);
    row[kColShort] = QStringLiteral("5");
    row[kColStatus] = QStringLiteral("Online");
    DALI_ParseBusCfg(text, row);
    FUZZ_CHECK(row.size() == kColumnCount && row[kColShort] == QStringLiteral("5"));
    FUZZ_CHECK(row[kColStatus] == QStringLiteral("Online"));
    const QString sent = DALI_BuildBusCfg(row);
    // Every field is written; only a name read with its commas (the reply's rest from the name on)
    // can end the text in one. The name goes without its blanks, so a comma before them ends it.
    FUZZ_CHECK(sent.count(QLatin1Char(',')) >= 24
               && (!sent.endsWith(QLatin1Char(',')) || orv::core::trimBlanks(row[kColName]).endsWith(QLatin1Char(','))));

    DaliSettings settings;
    const int fields = DALI_ParseGwCfg(text, settings);
    FUZZ_CHECK(fields >= 0 && fields <= 13);
    const QStringList sentSettings = DALI_BuildGwCfg(settings).split(QLatin1Char(','));
    FUZZ_CHECK(sentSettings.size() >= 13);
    // Whatever was received, the keep-alive goes as a time, never negative; and settings the judge
    // lets through send the slave in its three digits and a failsafe time-out without a sign.
    const QString& keepAlive = sentSettings[5];
    FUZZ_CHECK(!keepAlive.startsWith(QLatin1Char('-')) && keepAlive.size() >= 5);
    if (!gwCfgContent(settings).failed()) {
        const QStringList tail = sentSettings.mid(sentSettings.size() - 3);
        FUZZ_CHECK(tail[0].size() == 3 && tail[0].toInt() <= 255 && !tail[0].startsWith(QLatin1Char('-')));
        FUZZ_CHECK(!settings.failsafe || !tail[1].startsWith(QLatin1Char('-')));
    }

    View view;
    view.settings = settings;
    DaliDialogue dialogue(program.services, view, nullptr);
    dialogue.setAutoTick(false);
    const DaliCommand& c = kDaliCommands[pick / 2];
    dialogue.DALI_Send(c.code, 5, 7, text);
    dialogue.DALI_Rec(QString::fromLatin1(pick % 2 == 0 ? "OK " : "NO ") + text);
    // A walk's pause ends, then anything still pending times out.
    for (int i = 0; i < 2 && dialogue.timer2On(); ++i)
        dialogue.pauseEnded();
    for (int i = 0; i < 1300 && dialogue.mPendingCmd != 0; ++i) {
        dialogue.tick();
        if (dialogue.timer2On())
            dialogue.pauseEnded();
    }
    FUZZ_CHECK(dialogue.mPendingCmd == 0 && !view.sending);
    return 0;
}
