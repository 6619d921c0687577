// Feeds arbitrary bytes to the DALI form's readers of gateway replies: as the payload of a reply
// to one command of the dialogue (the first byte picks the command and whether the reply is OK or
// NO, so that the inputs share the commands out), as a received ballast text and as a received
// settings text. The same bytes, cut at tabs, are the texts of the settings fields a user types
// (port, failsafe level, failsafe time-out, slave, keep-alive; the first byte's top bit sets
// failsafe on), from which the settings text is built too.
// Nothing may crash, a ballast row keeps its cells, a reply ends a command or leaves it pending,
// and what the builders make of anything read or typed is well formed: the settings text has its
// 13 fields, and what its judge lets through is what it sends.
#include "fuzzsupport.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/dali/daliconfigtexts.h"
#include "gateways/dali/dalidialogue.h"
#include "gateways/dali/dalitable.h"

#include <optional>

using namespace orv::gw::dali;

namespace {

// A field of digits only, at least `width` of them: its number.
std::optional<qint64> digitsField(const QString& field, int width)
{
    if (field.size() < width || field.size() > 18)
        return std::nullopt;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return field.toLongLong();
}

// The settings text of any settings has 13 fields, never sends a negative keep-alive and, with
// failsafe off, sends the time-out as -1 and the level within 0..100. Settings the judge lets
// through send the port and the slave as the numbers the gateway files write of their texts,
// within what the files carry, and the failsafe values within their ranges: no number field holds
// a sign or anything typed after its number.
void checkSettingsText(const DaliSettings& settings)
{
    const GwCfgText cfg = DALI_GwCfg(settings);
    FUZZ_CHECK(cfg.text == DALI_BuildGwCfg(settings) && cfg.content.failures() == gwCfgContent(settings).failures());
    const QStringList f = cfg.text.split(QLatin1Char(','));
    FUZZ_CHECK(f.size() == 13);
    FUZZ_CHECK(!f[5].startsWith(QLatin1Char('-')) && f[5].size() >= 5);
    const std::optional<qint64> level = digitsField(f[12], 3);
    FUZZ_CHECK(settings.failsafe || (f[11] == QStringLiteral("-1") && level && kFailsafeLevel.within(*level)));
    if (cfg.content.failed())
        return;
    const orv::core::ModbusBlockValues file = orv::gw::blockValues(settings.side, daliParams());
    const std::optional<qint64> port = digitsField(f[4], 5);
    FUZZ_CHECK(port && *port == file.port && orv::gw::kPortNumber.within(*port) && f[4].size() == 5);
    FUZZ_CHECK(digitsField(f[5], 5));
    const std::optional<qint64> slave = digitsField(f[10], 3);
    FUZZ_CHECK(slave && *slave == file.slave && f[10].size() == 3);
    FUZZ_CHECK(!settings.failsafe || digitsField(f[11], 5));
    FUZZ_CHECK(level && kFailsafeLevel.within(*level) && f[12].size() == 3);
}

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
    checkSettingsText(settings);

    DaliSettings typed;
    const QStringList texts = text.split(QLatin1Char('\t'));
    typed.side.port = texts.value(0);
    typed.failsafeLvl = texts.value(1);
    typed.tmoutFailsafe = texts.value(2);
    typed.failsafe = data[0] & 0x80;
    typed.side.rtu = {{1, 3, 0, 3, texts.value(3)}};
    typed.side.timeout = texts.value(4);
    checkSettingsText(typed);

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
