// Feeds arbitrary answer lines to the Panasonic auto discovery's dialogue, with starts and ticks
// among them, in every state. Nothing may crash, the state stays 0..4, the next slot stays on
// its link's side, and every slot reported found carries two-digit addresses in range.
#include "fuzzsupport.h"
#include "gateways/panasonic/panasonicdiscovery.h"

using orv::gw::panasonic::PanasonicDiscovery;

namespace {

bool twoDigits(const QString& text, int hi)
{
    if (text.size() != 2 || !text.at(0).isDigit() || !text.at(1).isDigit())
        return false;
    const int v = text.toInt();
    return v >= 1 && v <= hi;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PanasonicDiscovery d;
    // A line of "\x01" is the 5-second tick, "\x02" a confirmed "Auto discover".
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        PanasonicDiscovery::End end = PanasonicDiscovery::End::None;
        if (line == QStringLiteral("\x01"))
            end = d.tick();
        else if (line == QStringLiteral("\x02"))
            d.start();
        else
            end = d.PANA_Rec(line);
        FUZZ_CHECK(d.mEstadoDescubrir() >= 0 && d.mEstadoDescubrir() <= 4);
        FUZZ_CHECK(end == PanasonicDiscovery::End::None || d.mEstadoDescubrir() == 0);
        FUZZ_CHECK(end == PanasonicDiscovery::End::None || !PanasonicDiscovery::message(end).isEmpty());
        if (d.mEstadoDescubrir() == 3)
            FUZZ_CHECK(d.mPosDescubrir() >= 1 && d.mPosDescubrir() <= PanasonicDiscovery::kPerLink + 1);
        if (d.mEstadoDescubrir() == 4)
            FUZZ_CHECK(d.mPosDescubrir() > PanasonicDiscovery::kPerLink && d.mPosDescubrir() <= PanasonicDiscovery::kSlots + 1);
    }
    for (int n = 1; n <= PanasonicDiscovery::kSlots; ++n) {
        const PanasonicDiscovery::Found& f = d.found(n);
        FUZZ_CHECK(f.found() ? twoDigits(f.ou, 31) && twoDigits(f.iu, 64) : f.iu.isEmpty());
    }
    return 0;
}
