/*
 * Supplies the Modbus parameter sets of the Kilsen, SIA, Ziton ZP3 and Notifier ID3000 forms, each
 * built from firePanelParams once and then shared, plus the helpers that turn stored panel values
 * into list indexes, list texts, whole numbers and check states. Each getter holds its set in a
 * function-local static, so the first call builds it and every later call returns the same object.
 */
#include "gateways/common/firepanelparams.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw {

const ModbusSideParams& kilsenParams()
{
    // Kilsen takes the shared fire-panel set unchanged.
    static const ModbusSideParams params = firePanelParams();
    return params;
}

const ModbusSideParams& siaParams()
{
    static const ModbusSideParams params = firePanelParams();
    return params;
}

const ModbusSideParams& zitonZp3Params()
{
    // An immediately invoked lambda lets the static start from the shared set and change only its
    // default address.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = firePanelParams();
        p.ip = QStringLiteral("192.168.100.246");
        return p;
    }();
    return params;
}

const ModbusSideParams& notifierId3000Params()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p = firePanelParams();
        // The field keeps the keep-alive label and help but edits the inactivity time-out,
        // which is what this gateway's file carries.
        p.timeoutKey = QStringLiteral("tmoutInactivity_sec");
        // Emptied so the inactivity time-out is not also read and kept as a second key; timeoutKey
        // now carries it.
        p.otherTimeoutKey.clear();
        p.ipLabel = QStringLiteral("IP Gateway");
        p.routerHelp = QStringLiteral("Router");
        p.bothHelp = QStringLiteral("TCP + RTU active");
        return p;
    }();
    return params;
}

const QStringList& panelBitsItems()
{
    static const QStringList items{QStringLiteral("8"), QStringLiteral("7")};
    return items;
}

int firePanelListIndex(int stored, qsizetype count, bool noChoice)
{
    // With noChoice, stored -1 gives -1; without it, -1 falls through to 0. For stored 5 and count
    // 3 the result is 0 as well.
    if (noChoice && stored == -1)
        return -1;
    return stored >= 0 && stored < count ? stored : 0;
}

QString firePanelListValue(int index, const QStringList& items)
{
    // Index -1 skips the lookup and pairs the index with empty text; an index past the list also
    // gets empty text from value().
    return core::listValue(index, index >= 0 ? items.value(index) : QString());
}

QString firePanelWholeKey(const core::Settings& settings, const QString& section, const QString& key, int def)
{
    // The default is passed as text, so a missing key reads as def.
    return QString::number(core::leadingDigits(settings.LeeIniProyecto(section, key, QString::number(def)), true));
}

int firePanelCheck(const core::Settings& settings, const QString& section, const QString& key)
{
    const int v = core::leadingDigits(settings.LeeIniProyecto(section, key, QStringLiteral("0")), true);
    // For example, 3 or -1 both read as 0.
    return v >= 0 && v <= 2 ? v : 0;
}

} // namespace orv::gw
