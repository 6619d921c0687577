/*
 * Drives the Panasonic auto-discovery state machine with scripted answer lines and timer ticks.
 * Each script is checked for how it ended, the state left behind and, on an update, which of the
 * slots were found. An answer opens with "/", each "LinkN" restarts the slot count for that link,
 * "LK" lines fill slots, and "\" closes it. Any end reached is reported once, and later input no
 * longer changes the result. The second test fixes the user-facing text and icon of each end.
 */
#include "gateways/panasonic/panasonicdiscovery.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using orv::gw::panasonic::PanasonicDiscovery;
using End = PanasonicDiscovery::End;

namespace {

// One unit line: the outdoor unit at characters 6 and 7, the indoor unit at 10 and 11.
QString lk(int link, const char* ou, const char* iu)
{
    // Example: lk(1, "01", "02") gives "LK1OU01IU02".
    return QStringLiteral("LK%1OU%2IU%3").arg(link).arg(QString::fromLatin1(ou), QString::fromLatin1(iu));
}

QStringList unitLines(int link, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("LK%1OU01IU%2").arg(link).arg(i % 64 + 1, 2, 10, QLatin1Char('0'));
    return lines;
}

// "TICK" stands for the 5-second timer, "START" for a confirmed "Auto discover".
struct Script {
    const char* name;
    bool started;
    QStringList lines;
    End end;                                                  // how a line or the tick ended it
    int state;                                                // afterwards
    std::map<int, std::pair<const char*, const char*>> units; // the found slots, when it ends updated
};

TEST(PanasonicDiscovery, EachAnswerEndsAsTheGatewaySaidAndReportsItsSlots)
{
    const QString full[] = {QStringLiteral("/"), QStringLiteral("Link1"), lk(1, "01", "01"), lk(1, "01", "02"),
                            lk(1, "02", "15"),   QStringLiteral("Link2"), lk(2, "03", "07"), QStringLiteral("\\")};
    // These scripts pin down the slot rules. Link 1 fills slots 1..64 and link 2 starts at 65, and
    // a repeated "Link1" overwrites from slot 1 while leaving later slots as they were. A short or
    // bad "LK" line still uses a slot but is not found, whereas one before any "LinkN" uses none.
    // Addresses with a space are read as numbers and reported with two digits, so " 7" becomes
    // "07".
    const Script scripts[] = {
        {"three units on link 1, one on link 2",
         true,
         QStringList(std::begin(full), std::end(full)),
         End::Updated,
         0,
         {{1, {"01", "01"}}, {2, {"01", "02"}}, {3, {"02", "15"}}, {65, {"03", "07"}}}},
        {"link 2 announced first",
         true,
         {"/", "Link2", lk(2, "03", "07"), "Link1", lk(1, "04", "09"), "\\"},
         End::Updated,
         0,
         {{1, {"04", "09"}}, {65, {"03", "07"}}}},
        {"a repeated Link1 starts at slot 1 again",
         true,
         {"/", "Link1", lk(1, "01", "01"), lk(1, "01", "02"), "Link1", lk(1, "05", "05"), "\\"},
         End::Updated,
         0,
         {{1, {"05", "05"}}, {2, {"01", "02"}}}},
        {"no unit at all", true, {"/", "\\"}, End::Updated, 0, {}},
        {"still scanning", true, {"/", "SCAN"}, End::Scanning, 0, {}},
        {"SCAN and Link1 before / are ignored", true, {"SCAN", "Link1", lk(1, "01", "01")}, End::None, 1, {}},
        {"... and the tick ends it", true, {"SCAN", "Link1", "TICK"}, End::NoResponse, 0, {}},
        {"65 units on link 1", true, QStringList{"/", "Link1"} + unitLines(1, 65), End::Link1Exceeded, 0, {}},
        {"64 units on link 1 pass", true, QStringList{"/", "Link1"} + unitLines(1, 64), End::None, 3, {}},
        {"65 units on link 2", true, QStringList{"/", "Link2"} + unitLines(2, 65), End::Link2Exceeded, 0, {}},
        {"an LK line of 7 characters has no indoor unit",
         true,
         {"/", "Link1", "LK1OU02", lk(1, "02", "03"), "\\"},
         End::Updated,
         0,
         {{2, {"02", "03"}}}},
        {"an LK line of 5 characters has no outdoor unit",
         true,
         {"/", "Link1", "LK1OU", lk(1, "02", "03"), "\\"},
         End::Updated,
         0,
         {{2, {"02", "03"}}}},
        {"bad addresses are not found, good ones take two digits",
         true,
         {"/", "Link1", lk(1, "00", "05"), lk(1, "32", "05"), lk(1, "01", "65"), lk(1, "0x", "05"), lk(1, " 7", "5 "), "\\"},
         End::Updated,
         0,
         {{5, {"07", "05"}}}},
        {"an LK line before its link is dropped",
         true,
         {"/", lk(1, "01", "01"), "Link1", lk(1, "02", "02"), "\\"},
         End::Updated,
         0,
         {{1, {"02", "02"}}}},
        {"\\ after the tick changes nothing", true, {"/", "Link1", lk(1, "01", "01"), "TICK", "\\"}, End::NoResponse, 0, {}},
        {"Auto discover again mid-answer starts over",
         true,
         {"/", "Link1", lk(1, "01", "01"), "START", "Link1", lk(1, "09", "09"), "/", "Link1", lk(1, "03", "03"), "\\"},
         End::Updated,
         0,
         {{1, {"03", "03"}}}},
        {"lines while idle change nothing", false, {"/", "Link1", lk(1, "01", "01"), "\\"}, End::None, 0, {}},
        {"a tick while idle says nothing", false, {"TICK"}, End::None, 0, {}},
        {"other lines are ignored",
         true,
         {"/", "Link1", "hello", "/", lk(1, "01", "01"), "link1", "\\"},
         End::Updated,
         0,
         {{1, {"01", "01"}}}},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        PanasonicDiscovery d;
        if (s.started)
            d.start();
        // Every end the lines gave; whatever follows an end is ignored.
        std::vector<End> ends;
        for (const QString& line : s.lines) {
            // TICK and START stand in for the timer and the confirmed command. Every other line
            // goes to `PANA_Rec`, which returns `End::None` while the answer is still open.
            End end = End::None;
            if (line == QStringLiteral("TICK"))
                end = d.tick();
            else if (line == QStringLiteral("START"))
                d.start();
            else
                end = d.PANA_Rec(line);
            if (end != End::None)
                ends.push_back(end);
        }
        // A script expects exactly one end, or none when `s.end` is `End::None`.
        EXPECT_EQ(ends, s.end == End::None ? std::vector<End>{} : std::vector<End>{s.end});
        EXPECT_EQ(d.mEstadoDescubrir(), s.state);
        // Slots are only checked after an update, because the other ends report no units.
        if (s.end != End::Updated)
            continue;
        // Slots absent from `s.units` must report not found, so a stray slot would fail here.
        for (int n = 1; n <= PanasonicDiscovery::kSlots; ++n) {
            SCOPED_TRACE(n);
            const auto it = s.units.find(n);
            EXPECT_EQ(d.found(n).found(), it != s.units.end());
            if (it != s.units.end()) {
                EXPECT_EQ(d.found(n).ou, QString::fromLatin1(it->second.first));
                EXPECT_EQ(d.found(n).iu, QString::fromLatin1(it->second.second));
            }
        }
    }
}

TEST(PanasonicDiscovery, EndsAreWordedAsTheGatewayUserExpects)
{
    struct Case {
        End end;
        const char* text;
        int icon;
    };
    // Icon 1 goes with the update and the still-scanning notice, and icon 3 with the two overflows
    // and the missing answer.
    const Case cases[] = {
        {End::Updated, "Configuration has been updated!", 1},
        {End::Scanning, "Wait for CZ-FUNC2 to finish SCAN process.", 1},
        {End::Link1Exceeded, "Number of IUs for Link1 exceeded.", 3},
        {End::Link2Exceeded, "Number of IUs for Link2 exceeded.", 3},
        {End::NoResponse, "No response/Response uncompleted from the gateway", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PanasonicDiscovery::message(c.end), QString::fromLatin1(c.text));
        EXPECT_EQ(PanasonicDiscovery::icon(c.end), c.icon);
    }
}

} // namespace
