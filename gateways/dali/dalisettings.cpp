#include "gateways/dali/dalisettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::dali {

namespace {

const QString kSection = QStringLiteral("MODBUS");

// An integer key, where a key present without a value reads as missing: an empty time-out must
// not turn failsafe on with a time-out of 0.
int readIntOrDefault(const core::Settings& settings, const QString& key, int def)
{
    const QString text = core::trimBlanks(settings.LeeIniProyecto(kSection, key, QString()));
    return text.isEmpty() ? def : core::leadingInt(text);
}

} // namespace

const ModbusSideParams& daliParams()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.ip = QStringLiteral("192.168.100.246");
        p.baudItems = modbusBaudList(6);
        p.rs485Default = 1;
        p.baudDefault = 3;
        p.parityDefault = 3;
        p.outOfListNoChoice = true;
        p.setsNewIp = false;
        p.keyOrder = KeyOrder::TimeoutBeforeNagle;
        p.ipLabel = QStringLiteral("IP");
        p.netMaskLabel = QStringLiteral("NetMask");
        p.ipHelp = QStringLiteral("Quenderlin IP");
        p.netMaskHelp = QStringLiteral("NetMask");
        p.portHelp = QStringLiteral("Port TCP");
        return p;
    }();
    return params;
}

DaliSettings DaliSettings::load(const core::Settings& settings)
{
    DaliSettings d;
    d.side = loadModbusSide(settings, daliParams());
    d.updateOnFading = settings.LeeIniProyectoEntero(kSection, QStringLiteral("UpdateOnFading"), 0) == 1;
    const int timeout = readIntOrDefault(settings, QStringLiteral("TmoutFailsafe"), -1);
    d.failsafe = timeout != -1;
    if (d.failsafe)
        d.tmoutFailsafe = QString::number(timeout);
    // A level saved empty or without a number went to the gateway as 0, so it reads back as 0:
    // the next send must not carry a 100 nobody typed. Only a missing key is a new project's 100.
    d.failsafeLvl = QString::number(settings.LeeIniProyectoEntero(kSection, QStringLiteral("FailsafeLvl"), 100));
    return d;
}

SettingEntries DaliSettings::entries() const
{
    SettingEntries all = modbusSideEntries(daliParams(), side);
    all.emplace_back(QStringLiteral("UpdateOnFading"), core::flagText(updateOnFading));
    all.emplace_back(QStringLiteral("TmoutFailsafe"), failsafe ? tmoutFailsafe : QStringLiteral("-1"));
    all.emplace_back(QStringLiteral("FailsafeLvl"), failsafeLvl);
    return all;
}

bool DaliSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> list;
    for (const auto& [key, value] : entries())
        list.append({kSection, key, value});
    return settings.EscribeIniProyecto(list);
}

} // namespace orv::gw::dali
