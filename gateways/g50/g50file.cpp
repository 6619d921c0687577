#include "gateways/g50/g50file.h"

#include "core/ansi.h"
#include "core/frame.h"
#include "core/framefile.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"

#include <algorithm>

namespace orv::gw::g50 {

namespace {

std::int64_t whole(const QString& text)
{
    return core::roundHalfEven(core::leadingNumber(text));
}

// One index byte per controller, of all four. An index its list does not hold is refused by its
// key as the settings file holds it ("D2-Type"), with its stored text, so that the user is told
// which controller's choice to mend; its byte stays 0 to keep the run's length.
QByteArray indexBytes(core::FrameBytes& out, const G50Settings& g, QString G50Controller::*entry, const QStringList& list,
                      const char* key)
{
    QByteArray bytes;
    for (int n = 1; n <= kMaxG50; ++n) {
        const QString& stored = g.d[static_cast<std::size_t>(n - 1)].*entry;
        const std::int64_t i = whole(stored);
        if (i < 0 || i >= list.size()) {
            out.fail({QStringLiteral("D%1-").arg(n) + QLatin1String(key), core::FieldFault::NotValid, 0, -1, stored}, 0);
            bytes.append('\0');
        } else {
            bytes.append(static_cast<char>(i));
        }
    }
    return bytes;
}

} // namespace

const core::FrameVariant& g50FileFrame()
{
    static const core::FrameVariant frame = [] {
        using I = core::FrameItem;
        core::HeaderVariant h;
        h.nameInCapitals = false;
        h.textWidth = 0; // CR LF right after the date
        h.lineWidth = 56;
        h.after = {I::bytes("G50Setting1", 4), I::bytes("G50Setting2", 4)};
        return core::frameRow(kG50, h, {}, core::classicBlock(), {I::keepAlive(), I::mode(), I::blanks(2)}, 137);
    }();
    return frame;
}

core::FrameBytes g50File(const G50Settings& g, const QDateTime& when)
{
    core::FrameValues values;
    values.modbus = blockValues(g.side, g50ModbusParams());
    core::FrameBytes out;
    // The index bytes end the first line: their refusals come first, as the bytes do.
    values.bytes.insert(QStringLiteral("G50Setting1"),
                        indexBytes(out, g, &G50Controller::dualSetp, g50DualSetp(), "DualSetpCfg"));
    values.bytes.insert(QStringLiteral("G50Setting2"), indexBytes(out, g, &G50Controller::type, g50Types(), "Type"));
    core::writeFrame(out, g50FileFrame(), QStringLiteral("MitsubishiG50"), when, values);
    // The gateway's own minimums bring a shorter time up to them.
    out.time(QStringLiteral("TmConnectG50_s"), std::max<std::int64_t>(5, whole(g.tmConnect)), core::TimeField::Int16, 1,
             g.tmConnect);
    out.time(QStringLiteral("TmResponseG50_s"), std::max<std::int64_t>(20, whole(g.tmResponse)), core::TimeField::Int16, 1,
             g.tmResponse);
    const double polling = static_cast<double>(std::max<std::int64_t>(1, whole(g.tmPolling)));
    out.time(QStringLiteral("TmPolling_s"), core::roundHalfEven(polling * 1000), core::TimeField::Int32, 1000, g.tmPolling);
    out.byte(QStringLiteral("TmLocked_con"), std::min<std::int64_t>(100, whole(g.tmLocked)));
    out.byte(QStringLiteral("DesacPollAuto"), g.desacPollAuto ? 1 : 0);
    // The gateway counts alarm-code scans from 33 on when told 32.
    const std::int64_t scans = whole(g.scanAlarmCodes);
    out.byte(QStringLiteral("ScanAlarmCodes"), scans == 32 ? 33 : std::min<std::int64_t>(100, scans));
    out.byte(QStringLiteral("HalfDegreeSP"), g.halfDegree ? 1 : 0);
    out.byte(QStringLiteral("DisableDualSetpTempUpdate"), whole(g.disableDualSetpTempUpdate));
    out.fill(1, ' ');
    for (int n = 1; n <= kMaxG50; ++n) {
        const G50Controller& c = g.d[static_cast<std::size_t>(n - 1)];
        // Blank-padded with no terminator: a 16-character address fills the field.
        QByteArray ip = core::toAnsi(c.ip).left(16);
        ip.append(16 - ip.size(), ' ');
        out.raw(ip);
        // A polled controller is called on its port; an idle one keeps what it holds.
        const bool polled = n <= g.devices && c.active;
        if (polled)
            writeCarried(out, QStringLiteral("D%1-Port").arg(n), c.port, 4, kPortNumber);
        else
            out.int32(QStringLiteral("D%1-Port").arg(n), whole(c.port));
        out.byte(QStringLiteral("D%1-Active").arg(n), polled ? 1 : 0);
    }
    return out;
}

G50Settings g50FileSettings(G50Settings settings, const core::Settings& stored)
{
    settings.readHiddenKeys(stored);
    return settings;
}

void writeG50File(core::Services& services, const G50Settings& settings, const core::FrameBytes& content,
                  const core::FieldNamer& describe)
{
    const int activeItems = settings.activeItems();
    if (activeItems == 0) {
        services.dialogs.notice(services.Traduce(QStringLiteral("A116")), 2);
        return;
    }
    core::FileSummary summary;
    summary.lead = QStringLiteral("G50:") + QString::number(activeItems) + QStringLiteral(". \r");
    core::GeneraFicheroQuenderlin(services, QStringLiteral("MitsubishiG50"), content, summary, describe);
}

void GeneraFicheroG50(core::Services& services, G50Settings settings, const core::FieldNamer& describe)
{
    settings = g50FileSettings(std::move(settings), services.settings);
    writeG50File(services, settings, g50File(settings, services.clock.now()), describe);
}

} // namespace orv::gw::g50
