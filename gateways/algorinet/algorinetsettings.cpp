/*
 * Reads and writes the Algorinet gateway's project settings: two millisecond fields in the
 * [Algorinet] section, two tuning keys and the Modbus side in [MODBUS]. load and save both take
 * their Modbus keys and read rules from algorinetModbusParams, so save writes the same keys that
 * load reads. readHiddenKeys fills the two tuning keys on an object that already exists, and save
 * writes neither of them.
 */
#include "gateways/algorinet/algorinetsettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::algorinet {

namespace {

const QString kSection = QStringLiteral("Algorinet");
const QString kModbus = QStringLiteral("MODBUS");

// def is turned into text and handed over as the key's default, so a missing key parses to def
// itself before leadingDigits keeps the key's leading digits.
int wholeKey(const core::Settings& settings, const QString& key, int def)
{
    return core::leadingDigits(settings.LeeIniProyecto(kSection, key, QString::number(def)), true);
}

} // namespace

const ModbusSideParams& algorinetModbusParams()
{
    // Built once, on the first call, by a function-local static; load and save then share this one
    // object by reference.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.wholeRead = WholeRead::SignedDigits;
        p.otherTimeoutKey = inactivityTimeoutKey();
        p.baudHelp = false;
        return p;
    }();
    return params;
}

AlgorinetSettings AlgorinetSettings::load(const core::Settings& settings)
{
    AlgorinetSettings a;
    // A missing key gives 0, and the number is turned back into text, so the field shows the
    // digits that were parsed rather than the file's raw text.
    a.timeoutResponse = QString::number(wholeKey(settings, QStringLiteral("TimeoutResponse_ms"), 0));
    a.pollRate = QString::number(wholeKey(settings, QStringLiteral("PollRate_ms"), 0));
    a.side = loadModbusSide(settings, algorinetModbusParams());
    return a;
}

void AlgorinetSettings::readHiddenKeys(const core::Settings& settings)
{
    debounceCmd = wholeKey(settings, QStringLiteral("debounceCmd"), 1);
    maxRetries = wholeKey(settings, QStringLiteral("maxRetries"), 5);
}

bool AlgorinetSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> entries{
        {kSection, QStringLiteral("TimeoutResponse_ms"), numberText(core::leadingNumber(timeoutResponse))},
        {kSection, QStringLiteral("PollRate_ms"), numberText(core::leadingNumber(pollRate))},
    };
    // The pairs come from the same params that load uses, so each [MODBUS] key written can be read
    // back by loadModbusSide.
    for (const auto& [key, value] : modbusSideEntries(algorinetModbusParams(), side))
        entries.append({kModbus, key, value});
    return settings.EscribeIniProyecto(entries);
}

} // namespace orv::gw::algorinet
