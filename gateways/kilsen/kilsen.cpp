/*
 * Loads and saves the Kilsen settings and builds the bytes of its gateway file.
 * KilsenSettings::load reads the panel-side values from [Kilsen], and the Modbus side and firmware
 * text from [MODBUS]. save writes them back as one list of entries. kilsenFile lays out the Modbus
 * frame and then fills the three panel-side fields from the same settings. kilsenPanels turns the
 * firmware text into a panel count of 3 or 7.
 */
#include "gateways/kilsen/kilsen.h"

#include "core/frame.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/firepanelsettings.h"

namespace orv::gw::kilsen {

namespace {

const QString kSection = QStringLiteral("Kilsen");
const QString kModbus = QStringLiteral("MODBUS");

QString wholeKey(const core::Settings& s, const QString& key, int def)
{
    return firePanelWholeKey(s, kSection, key, def);
}

} // namespace

const ModbusSideParams& kilsenParams()
{
    // Built once on the first call, then shared by load, save, the gateway file and the form, so
    // each of them reads the same fire-panel parameters.
    static const ModbusSideParams params = firePanelParams();
    return params;
}

const core::FrameVariant& kilsenFileFrame()
{
    using I = core::FrameItem;
    // Kilsen sets the value of the parity byte itself.
    static const core::FrameVariant frame = core::frameRow(kKilsen, core::standardHeader(), {I::blanks(32)}, core::classicBlock(),
                                                           {I::keepAlive(), I::mode(), I::blanks(2)}, 169);
    return frame;
}

const QStringList& kilsenFirmwares()
{
    static const QStringList items{QStringLiteral("V.42.0.x"), QStringLiteral("V.42.1.x")};
    return items;
}

int kilsenPanels(const QString& fwVersion)
{
    return fwVersion == kilsenFirmwares().front() ? 3 : 7;
}

KilsenSettings KilsenSettings::load(const core::Settings& settings)
{
    KilsenSettings k;
    // The defaults passed for missing keys are a 2000 ms time-out, peripheral 2 and panel 1.
    k.timeout = wholeKey(settings, QStringLiteral("TimeoutErrCom_ms"), 2000);
    k.nPerifer = wholeKey(settings, QStringLiteral("NPerifer"), 2);
    k.nCentral = wholeKey(settings, QStringLiteral("NCentral"), 1);
    k.side = loadModbusSide(settings, kilsenParams());
    // A missing FwVersion gives the first firmware, so a fresh project has 3 panels.
    k.fwVersion = settings.LeeIniProyecto(kModbus, QStringLiteral("FwVersion"), kilsenFirmwares().front());
    return k;
}

bool KilsenSettings::save(const core::Settings& settings) const
{
    // Only the time-out is reduced to its leading number before saving; NPerifer and NCentral are
    // written exactly as typed.
    QList<core::IniEntry> entries{
        {kSection, QStringLiteral("TimeoutErrCom_ms"), numberText(core::leadingNumber(timeout))},
        {kSection, QStringLiteral("NPerifer"), nPerifer},
        {kSection, QStringLiteral("NCentral"), nCentral},
    };
    for (const auto& [key, value] : modbusSideEntries(kilsenParams(), side))
        entries.append({kModbus, key, value});
    entries.append({kModbus, QStringLiteral("FwVersion"), fwVersion});
    return settings.EscribeIniProyecto(entries);
}

core::FrameBytes kilsenFile(const KilsenSettings& settings, const QDateTime& when)
{
    // The common frame fields are written first. The three writes below then fill their named
    // fields in that frame.
    core::FrameBytes out = modbusFrame(settings.side, kilsenParams(), kilsenFileFrame(), QStringLiteral("Kilsen"), when);
    writeCarried(out, QStringLiteral("NPerifer"), settings.nPerifer, 1, kByteNumber);
    // The panel number is a byte to the panel, written in a 16-bit field.
    writeCarried(out, QStringLiteral("NCentral"), settings.nCentral, 2, kByteNumber);
    writeTime(out, QStringLiteral("TimeoutErrCom_ms"), settings.timeout, core::TimeField::Int16);
    return out;
}

} // namespace orv::gw::kilsen
