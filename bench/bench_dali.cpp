// The DALI form's command dialogue against the simulated gateway on each transport, in commands
// per second: the ballast walk (GETBUSCFG and SETCFG over 64 online ballasts, the pause between
// two ballasts ended at once, so nothing waits on the wall clock between commands), Refresh of a
// 64-entry database and the read of a 64-device scan.
#include "gateways/dali/dalidialogue.h"
#include "gateways/dali/dalisettings.h"
#include "gateways/dali/dalitable.h"
#include "shell/gatewaytype.h"
#include "shell/link/linkhost.h"
#include "simlink.h"

#include <QCoreApplication>
#include <array>
#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::gw::dali;

using bench::spinUntil;

// Sixty-four online ballasts, shown nowhere.
class BallastView final : public DaliDialogueView {
public:
    BallastView()
    {
        rows.fill(BallastRow(kColumnCount));
        for (BallastRow& r : rows)
            r[kColStatus] = QStringLiteral("Online");
    }
    void setLabel(Label, const QString&) override { }
    void setHelp(const QString&) override { }
    void UpdateGUISend(bool) override { }
    void setBusy(bool) override { }
    void showMessage(const QString&) override { ++messages; }
    QString ballastStatus(int a) const override { return rows[static_cast<std::size_t>(a)][kColStatus]; }
    BallastRow ballastRow(int a) const override { return rows[static_cast<std::size_t>(a)]; }
    void setBallastRow(int a, const BallastRow& row, bool) override { rows[static_cast<std::size_t>(a)] = row; }
    DaliSettings gatewaySettings() const override { return {}; }

    std::array<BallastRow, kBallasts> rows;
    int messages = 0;
};

// Hands the reply lines to the dialogue, as the main window does for the open form.
class DaliHost final : public shell::QuietLinkHost {
public:
    const shell::GatewayType* projectRow() const override { return &row; }
    bool replyFormOpen() const override { return true; }
    void formReply(const QString& reply) override
    {
        if (dialogue)
            dialogue->DALI_Rec(reply);
    }
    // The DALI row as far as the link reads it.
    const shell::GatewayType row = [] {
        shell::GatewayType r;
        r.number = kDali;
        r.replyPrefix = QString::fromLatin1(kReplyPrefix);
        return r;
    }();
    DaliDialogue* dialogue = nullptr;
};

class LinkAccess final : public shell::GatewayLink {
public:
    explicit LinkAccess(shell::Link& l) : link(l) { }
    int EstadoEnlace() const override { return link.EstadoEnlace(); }
    void TransmitOrvanta(const QString& trm, bool transparent) override { link.TransmitOrvanta(trm, transparent); }
    QString IPGateway() const override { return {}; }
    void setIPGateway(const QString&) override { }
    shell::Link& link;
};

// A DALI project, a link on one transport and a simulated DALI gateway with 64 ballasts.
struct Rig : bench::SimLink<DaliHost> {
    explicit Rig(bool udp) : SimLink(udp, kDali), access(*link), dialogue(services, view, &access)
    {
        for (int a = 0; a < kBallasts; ++a) {
            sim.dali.addBallast(a, QByteArray::number(0xA00000 + a, 16), "Ballast " + QByteArray::number(a));
            sim.dali.scan.append({a % 2 ? a : 255, QByteArray::number(0xB00000 + a, 16)});
        }
        dialogue.setAutoTick(false);
        host.dialogue = &dialogue;
        ok = goOnline();
    }

    // One walk; false when it did not end.
    bool walk(int code)
    {
        if (!dialogue.startWalk(code))
            return false;
        return idle();
    }
    bool idle()
    {
        return spinUntil([&] {
            if (dialogue.timer2On())
                dialogue.pauseEnded();
            return dialogue.mPendingCmd == 0;
        });
    }

    BallastView view;
    LinkAccess access;
    DaliDialogue dialogue;
    bool ok = false;
};

void BallastWalk(benchmark::State& state)
{
    const bool udp = state.range(0) == 1;
    const int code = state.range(1) == 1 ? kSetCfg : kGetBusCfg;
    Rig rig(udp);
    if (!rig.ok) {
        state.SkipWithError("the simulated gateway did not come online");
        return;
    }
    for (auto _ : state) {
        if (!rig.walk(code)) {
            state.SkipWithError("the walk did not end");
            return;
        }
    }
    if (rig.view.messages != 0)
        state.SkipWithError("the gateway refused a ballast");
    state.SetItemsProcessed(state.iterations() * kBallasts);
    state.SetLabel(std::string(code == kSetCfg ? "SETCFG" : "GETBUSCFG") + (udp ? ", UDP loopback" : ", pseudo-terminal")
                   + ", items = commands");
}
BENCHMARK(BallastWalk)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->ArgNames({"udp", "save"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Refresh (GETLENDB, then GETDB for each entry) or the scan read (GETLENSCAN, then GETSCAN).
void ListRead(benchmark::State& state)
{
    const bool udp = state.range(0) == 1;
    const bool scan = state.range(1) == 1;
    Rig rig(udp);
    if (!rig.ok) {
        state.SkipWithError("the simulated gateway did not come online");
        return;
    }
    for (auto _ : state) {
        if (scan)
            rig.dialogue.DALI_Send(kGetLenScan);
        else
            rig.dialogue.cmdDevRefresh_Click();
        if (!rig.idle() || (scan ? rig.dialogue.lists().scan.size() : rig.dialogue.lists().dev.size()) != kBallasts) {
            state.SkipWithError("the list was not read whole");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * (kBallasts + 1));
    state.SetLabel(std::string(scan ? "scan read" : "Refresh") + (udp ? ", UDP loopback" : ", pseudo-terminal")
                   + ", items = commands");
}
BENCHMARK(ListRead)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->ArgNames({"udp", "scan"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
