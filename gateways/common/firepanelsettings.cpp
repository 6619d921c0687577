/*
 * Gathers what the fire-panel types' settings share: the base Modbus parameter set, the data-bits
 * list, how a stored list index and check box are read, and how the panel's serial line is written
 * into a frame. The readers go through Settings::LeeIniProyecto and core::leadingDigits.
 * writePanelLine names each field through storedField and writes it to the FrameBytes it is given.
 */
#include "gateways/common/firepanelsettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw {

ModbusSideParams firePanelParams()
{
    // The three-option set is the base; only the reading rules and the extra time-out key change
    // here.
    ModbusSideParams p = threeOptionParams();
    p.wholeRead = WholeRead::SignedDigits;
    p.numberRead = NumberRead::OfText;
    p.otherTimeoutKey = inactivityTimeoutKey();
    return p;
}

const QStringList& panelBitsItems()
{
    static const QStringList items{QStringLiteral("8"), QStringLiteral("7")};
    return items;
}

int firePanelListIndex(int stored, qsizetype count, bool noChoice)
{
    if (noChoice && stored == -1)
        return -1;
    return stored >= 0 && stored < count ? stored : 0;
}

void writePanelLine(core::FrameBytes& out, const QString& typeName, const QStringList& baudItems, int baudios, int bits,
                    int parityIndex)
{
    const QString baudField = storedField(typeName, QStringLiteral("Baudios"));
    // An index inside the list writes the number its item text shows as a 32-bit value.
    if (baudios >= 0 && baudios < baudItems.size())
        out.int32(baudField, fieldNumber(baudItems[baudios]));
    else
        out.fail(baudField, 4, core::FieldFault::NotValid);
    // Bits and parity are written as their list indexes through writeChoice.
    writeChoice(out, storedField(typeName, QStringLiteral("Bits")), bits);
    writeChoice(out, storedField(typeName, QStringLiteral("Paridad")), parityIndex);
}

QString firePanelListValue(int index, const QStringList& items)
{
    return core::listValue(index, index >= 0 ? items.value(index) : QString());
}

QString firePanelWholeKey(const core::Settings& settings, const QString& section, const QString& key, int def)
{
    return QString::number(core::leadingDigits(settings.LeeIniProyecto(section, key, QString::number(def)), true));
}

int firePanelCheck(const core::Settings& settings, const QString& section, const QString& key)
{
    const int v = core::leadingDigits(settings.LeeIniProyecto(section, key, QStringLiteral("0")), true);
    return v >= 0 && v <= 2 ? v : 0;
}

} // namespace orv::gw
