/*
 * Handles the FC330A type outside its form. It holds the Modbus side parameters and loads and
 * saves the [FC330A] keys together with the Modbus side. It also writes the gateway file, which is
 * the frame followed by the poll rate, the fire-zone address and 20 NUL bytes.
 */
#include "gateways/fc330a/fc330a.h"

#include "core/frame.h"
#include "core/settings.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::fc330a {

namespace {

const QString kSection = QStringLiteral("FC330A");
const QString kPollRate = QStringLiteral("TimeoutPollRate_ms");
const QString kFrZone = QStringLiteral("FrZoneAddress");

} // namespace

const core::FrameVariant& fc330aFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame = core::frameRow(kFc330a, core::standardHeader(), {I::blanks(32)}, core::classicBlock(),
                                                           {I::keepAlive(), I::mode(), I::blanks(2)}, 169);
    return frame;
}

const ModbusSideParams& fc330aParams()
{
    // The lambda runs once and starts from the three-option parameters. It adds the inactivity
    // time-out as the other time-out key and sets the boxes side by side.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.otherTimeoutKey = inactivityTimeoutKey();
        p.boxesSideBySide = true; // the panel's own group goes below them
        return p;
    }();
    return params;
}

Fc330aSettings Fc330aSettings::load(const core::Settings& settings)
{
    Fc330aSettings s;
    // The poll rate is read as an integer, 1000 when the key is missing, and turned into the
    // field's text.
    s.pollRate = QString::number(settings.LeeIniProyectoEntero(kSection, kPollRate, 1000));
    s.frZoneAddress = settings.LeeIniProyectoEntero(kSection, kFrZone, 0);
    s.side = loadModbusSide(settings, fc330aParams());
    return s;
}

bool Fc330aSettings::save(const core::Settings& settings) const
{
    // The poll rate is written first and its result kept. saveModbusSide then runs whatever that
    // result was, and the function returns false if either write failed.
    const bool pollSaved = settings.EscribeIniProyecto(kSection, kPollRate, QString::number(fieldNumber(pollRate)));
    return saveModbusSide(settings, fc330aParams(), side) && pollSaved;
}

core::FrameBytes fc330aFile(const Fc330aSettings& settings, const QDateTime& when)
{
    core::FrameBytes out = modbusFrame(settings.side, fc330aParams(), fc330aFileFrame(), QStringLiteral("FC330A"), when);
    writeTime(out, kPollRate, settings.pollRate, core::TimeField::Int32, TimeText::IsZero);
    // frZoneAddress goes out as it was read from the settings.
    out.byte(kFrZone, settings.frZoneAddress);
    // Twenty NUL bytes close the file's content.
    out.fill(20, '\0');
    return out;
}

} // namespace orv::gw::fc330a
