#include "gateways/panasonic/panasonicdiscovery.h"

namespace orv::gw::panasonic {

namespace {

// A reported address as the gateway file takes it: a number lo..hi in two digits; anything
// else is no address.
QString address(const QString& text, int hi)
{
    const QString t = text.trimmed();
    bool ok = !t.isEmpty();
    for (const QChar c : t)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int v = ok ? t.toInt() : 0;
    if (v < 1 || v > hi)
        return {};
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

PanasonicDiscovery::End PanasonicDiscovery::PANA_Rec(const QString& trm)
{
    if (m_state == 1 && trm == QStringLiteral("/")) {
        m_found.fill({});
        m_state = 2;
        return End::None;
    }
    if (m_state == 0 || m_state == 1)
        return End::None;
    if (trm.startsWith(QStringLiteral("Link1"))) {
        m_state = 3;
        m_pos = 1;
    } else if (trm.startsWith(QStringLiteral("Link2"))) {
        m_state = 4;
        m_pos = kPerLink + 1;
    } else if (trm.startsWith(QStringLiteral("SCAN"))) {
        return finish(End::Scanning);
    } else if (trm == QStringLiteral("\\")) {
        return finish(End::Updated);
    } else if (trm.startsWith(QStringLiteral("LK"))) {
        // Before its link is announced a unit has no slot: the gateway names the link first.
        if (m_state == 2)
            return End::None;
        if (m_state == 3 && m_pos > kPerLink)
            return finish(End::Link1Exceeded);
        if (m_state == 4 && m_pos > kSlots)
            return finish(End::Link2Exceeded);
        // Characters 6 and 7 the outdoor unit, 10 and 11 the indoor unit; a slot with either
        // missing or out of range is not found.
        const QString ou = address(trm.mid(5, 2), 31);
        const QString iu = address(trm.mid(9, 2), 64);
        Found& f = m_found.at(static_cast<std::size_t>(m_pos - 1));
        f = ou.isEmpty() || iu.isEmpty() ? Found{} : Found{ou, iu};
        ++m_pos;
    }
    return End::None;
}

PanasonicDiscovery::End PanasonicDiscovery::tick()
{
    return m_state == 0 ? End::None : finish(End::NoResponse);
}

QString PanasonicDiscovery::message(End end)
{
    switch (end) {
    case End::Updated: return QStringLiteral("Configuration has been updated!");
    case End::Scanning: return QStringLiteral("Wait for CZ-FUNC2 to finish SCAN process.");
    case End::Link1Exceeded: return QStringLiteral("Number of IUs for Link1 exceeded.");
    case End::Link2Exceeded: return QStringLiteral("Number of IUs for Link2 exceeded.");
    case End::NoResponse: return QStringLiteral("No response/Response uncompleted from the gateway");
    case End::None: break;
    }
    return {};
}

int PanasonicDiscovery::icon(End end)
{
    return end == End::Updated || end == End::Scanning ? 1 : 3;
}

} // namespace orv::gw::panasonic
