#pragma once

#include <QString>
#include <array>

// The Panasonic auto discovery's dialogue: after "DISC" the gateway lists, between "/" and
// "\", the indoor units its adaptor found on each link ("Link1", "Link2", then one "LK" line
// per unit). It keeps what was reported per slot and tells the form how the answer ended.
// Its 5-second bound is a tick the form's timer gives, so tests call it instead of waiting.
namespace orv::gw::panasonic {

class PanasonicDiscovery {
public:
    static constexpr int kSlots = 128;
    static constexpr int kPerLink = 64;

    // How a line or the tick ended the dialogue.
    enum class End { None, Updated, Scanning, Link1Exceeded, Link2Exceeded, NoResponse };

    // One reported unit: two-digit addresses, both empty when the slot was not found.
    struct Found {
        QString ou;
        QString iu;
        bool found() const { return !ou.isEmpty(); }
    };

    // "DISC" was sent: waiting for the answer to open ("/"), whatever ran before.
    void start() { m_state = 1; }
    // The form closed: nothing more is taken.
    void stop() { m_state = 0; }
    // One answer line without its "--"; lines while idle change nothing.
    End PANA_Rec(const QString& trm);
    // The 5 seconds are up: a dialogue still running ends without an answer.
    End tick();

    int mEstadoDescubrir() const { return m_state; }
    int mPosDescubrir() const { return m_pos; }
    bool running() const { return m_state != 0; }
    // What the answer reported for slot n (1..128).
    const Found& found(int n) const { return m_found.at(static_cast<std::size_t>(n - 1)); }

    // The message that tells the user how it ended, shown as it stands, and its icon.
    static QString message(End end);
    static int icon(End end);

private:
    End finish(End end)
    {
        m_state = 0;
        return end;
    }

    int m_state = 0;
    int m_pos = 1;
    std::array<Found, kSlots> m_found;
};

} // namespace orv::gw::panasonic
