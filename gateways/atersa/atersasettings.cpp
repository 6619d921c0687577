/*
 * Loads and saves the Atersa gateway settings kept in the project's Atersa section, together with
 * its Modbus side. load reads the section once through Reader. Each missing key falls back to its
 * default, and a list position out of range falls back to the first item. The Modbus side is then
 * read with atersaModbusParams. save writes entries() under Atersa, followed by the Modbus side's
 * entries under MODBUS, in a single call to EscribeIniProyecto. deviceKey builds the per-device
 * key names used here and by the map reader.
 */
#include "gateways/atersa/atersasettings.h"

#include "core/inifile.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::atersa {

namespace {

const QString kSection = QStringLiteral("Atersa");

// An index outside the list gives an empty text instead of reading past the list.
QString itemAt(const QStringList& items, int index)
{
    return index >= 0 && index < items.size() ? items[index] : QString();
}

// Reads the type's section from one parse of the file: about three hundred keys.
class Reader {
public:
    // The section's values are taken once at construction; later writes to the file are not seen
    // by this reader.
    explicit Reader(const core::Settings& s) : m_values(s.projectValues(kSection)) { }

    QString text(const QString& key, const QString& def) const { return m_values.read(kSection, key, def); }
    int integer(const QString& key, int def) const { return m_values.readInt(kSection, key, def); }
    // A position outside the list shows the list's first item.
    int list(const QString& key, const QStringList& items) const
    {
        // The stored text, default "0", becomes a position through listIndex; any result outside
        // 0..size-1 becomes 0, e.g. a stored 9 with four items gives 0.
        const int index = core::listIndex(text(key, QStringLiteral("0")));
        return index >= 0 && index < items.size() ? index : 0;
    }

private:
    core::IniValues m_values;
};

} // namespace

const ModbusSideParams& atersaModbusParams()
{
    // The lambda runs only on the first call; it starts from the hidden-slave parameter set and
    // changes two of its fields.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = hiddenSlaveParams();
        p.routerAsStored = true;
        p.slaveNote = QStringLiteral("Every Atersa device is a ModBus slave, the gateway then, provide multiple "
                                     "ModBus slave devices.");
        return p;
    }();
    return params;
}

const QStringList& deviceTypes()
{
    static const QStringList items{QStringLiteral("CICLO"), QStringLiteral("MET"), QStringLiteral("SIEL"), QStringLiteral("CSP")};
    return items;
}

const QStringList& busBauds()
{
    // The bus offers the rates of the Modbus side's serial line.
    return atersaModbusParams().baudItems;
}

QString deviceKey(int device, const QString& suffix)
{
    return QLatin1Char('D') + QString::number(device) + suffix;
}

AtersaSettings AtersaSettings::load(const core::Settings& settings)
{
    const Reader r(settings);
    AtersaSettings a;
    // The timeouts are read as integers, defaulting to 1000 and 500, and kept as their decimal
    // text for the form's fields.
    a.timeout = QString::number(r.integer(QStringLiteral("TimeoutPolling"), 1000));
    a.timeoutInterframe = QString::number(r.integer(QStringLiteral("TimeoutInterframe"), 500));
    a.rs485 = r.list(QStringLiteral("RS485"), rs485Items());
    // The baud position is checked against busBauds, which is the Modbus side's own baud list.
    a.baudios = r.list(QStringLiteral("Baudios"), busBauds());
    a.bits = r.list(QStringLiteral("Bits"), bitsItems());
    a.parityIndex = r.list(QStringLiteral("Paridad"), parityChoices());
    for (int n = 1; n <= kDevices; ++n) {
        AtersaDevice& d = a.devices[static_cast<std::size_t>(n - 1)];
        // Defaults: the name "Device n", the first of deviceTypes as the type, and not active.
        d.name = r.text(deviceKey(n, QStringLiteral("-Name")), QStringLiteral("Device ") + QString::number(n));
        d.type = r.text(deviceKey(n, QStringLiteral("-Type")), deviceTypes().front());
        d.active = r.integer(deviceKey(n, QStringLiteral("-Active")), 0) != 0;
    }
    // The Modbus side is read by its own loader with atersaModbusParams, not from this section.
    a.side = loadModbusSide(settings, atersaModbusParams());
    return a;
}

SettingEntries AtersaSettings::entries() const
{
    SettingEntries e;
    const auto add = [&e](QString key, QString value) { e.emplace_back(std::move(key), std::move(value)); };
    // Each list is written by listValue from its position and its item text; itemAt keeps a stale
    // position from indexing past the list.
    add(QStringLiteral("RS485"), core::listValue(rs485, itemAt(rs485Items(), rs485)));
    add(QStringLiteral("Baudios"), core::listValue(baudios, itemAt(busBauds(), baudios)));
    add(QStringLiteral("Bits"), core::listValue(bits, itemAt(bitsItems(), bits)));
    add(QStringLiteral("Paridad"), core::listValue(parityIndex, itemAt(parityChoices(), parityIndex)));
    // A timeout is saved as the leading number of the field's text, so "1500ms" keeps 1500.
    add(QStringLiteral("TimeoutPolling"), numberText(core::leadingNumber(timeout)));
    add(QStringLiteral("TimeoutInterframe"), numberText(core::leadingNumber(timeoutInterframe)));
    // Always the whole list, however many devices are ticked.
    add(QStringLiteral("NDevs"), QString::number(kDevices));
    // Every one of the kDevices devices gets its Active, Type and Name keys, in that order,
    // whether ticked or not.
    for (int n = 1; n <= kDevices; ++n) {
        const AtersaDevice& d = devices[static_cast<std::size_t>(n - 1)];
        add(deviceKey(n, QStringLiteral("-Active")), core::flagText(d.active));
        add(deviceKey(n, QStringLiteral("-Type")), d.type);
        add(deviceKey(n, QStringLiteral("-Name")), d.name);
    }
    return e;
}

bool AtersaSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> all;
    // The section's keys are gathered first and the Modbus side's appended after them, so one
    // write replaces both sections.
    for (const auto& [key, value] : entries())
        all.append({kSection, key, value});
    for (const auto& [key, value] : modbusSideEntries(atersaModbusParams(), side))
        all.append({QStringLiteral("MODBUS"), key, value});
    return settings.EscribeIniProyecto(all);
}

// List positions are turned back into 1-based device numbers; e.g. ticks on the first and third
// devices give {1, 3}.
std::vector<int> AtersaSettings::activeDevices() const
{
    std::vector<int> numbers;
    for (int n = 1; n <= kDevices; ++n) {
        if (devices[static_cast<std::size_t>(n - 1)].active)
            numbers.push_back(n);
    }
    return numbers;
}

} // namespace orv::gw::atersa
