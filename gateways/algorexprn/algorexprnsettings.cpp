/*
 * Reads and writes the Algorex printer-port gateway's project settings. load reads the AlgorexPrn
 * section once into core::IniValues and fills the struct from it. The three printer-port keys are
 * stored as list texts and become indexes through listChoice. The Modbus side comes from
 * loadModbusSide instead. entries turns the struct back into ordered section, key and value
 * triples, and save hands them to the settings in one call. Category-status pairs are addressed by
 * a flat row number, which catStsOfRow splits and catStsKey names.
 */
#include "gateways/algorexprn/algorexprnsettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::algorexprn {

namespace {

const QString kModbus = QStringLiteral("MODBUS");

// Indexed by category minus one; categoryName is the only reader, and it guards the range.
constexpr const char* kCategoryNames[kCategories] = {
    "1-Alarm",      "2-Activate",  "3-Fault",      "4-Isolation", "5-Drift", "6-Impaired",
    "7-Unsuitable", "8-Deviation", "9-SetChanged", "10-Test",     "Other",   "Error",
};

int listChoice(const core::IniValues& v, const QString& key, const QStringList& items)
{
    // The key is always read from the AlgorexPrn section. A stored index outside the list falls
    // back to 0, the list's first entry: a baud index of 7 against five bauds gives 0.
    const int index = core::listIndex(v.read(algorexPrnTypeName(), key, QStringLiteral("0")));
    return index >= 0 && index < items.size() ? index : 0;
}

QString listText(const QStringList& items, int index)
{
    // An index outside the list passes an empty item text to core::listValue together with the
    // index.
    return core::listValue(index, index >= 0 && index < items.size() ? items[index] : QString());
}

} // namespace

QString algorexPrnTypeName()
{
    return QStringLiteral("AlgorexPrn");
}

const ModbusSideParams& algorexPrnModbusParams()
{
    // Built once on first call; every caller gets the same object, with the three-option base
    // edited to carry the inactivity time-out.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        editInactivityTimeout(p);
        return p;
    }();
    return params;
}

const QStringList& printerBauds()
{
    static const QStringList items{QStringLiteral("300"), QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("9600"),
                                   QStringLiteral("19200")};
    return items;
}

const QStringList& printerBits()
{
    static const QStringList items{QStringLiteral("8"), QStringLiteral("7")};
    return items;
}

const QStringList& printerParities()
{
    static const QStringList items{QStringLiteral("none"), QStringLiteral("even"), QStringLiteral("odd"),
                                   QStringLiteral("2stop")};
    return items;
}

QString categoryName(int category)
{
    // Any number outside 1..kCategories gives an empty text; for example, 11 gives "Other" and 13
    // gives "".
    return category >= 1 && category <= kCategories ? QString::fromLatin1(kCategoryNames[category - 1]) : QString();
}

CatSts catStsOfRow(int row)
{
    // Three rows per category: row 7 gives category 3, status 2, and row 33 gives category 12,
    // status 1, the single row of the last category.
    return {row / kStatuses + 1, row % kStatuses + 1};
}

QString catStsKey(int row)
{
    const CatSts cs = catStsOfRow(row);
    // Row 7 gives "C3S2", matching the key stored for that pair.
    return QStringLiteral("C%1S%2").arg(cs.category).arg(cs.status);
}

AlgorexPrnSettings AlgorexPrnSettings::load(const core::Settings& settings)
{
    const QString section = algorexPrnTypeName();
    const core::IniValues v = settings.projectValues(section);
    AlgorexPrnSettings s;
    s.baudios = listChoice(v, QStringLiteral("Baudios"), printerBauds());
    s.parityIndex = listChoice(v, QStringLiteral("Paridad"), printerParities());
    s.bits = listChoice(v, QStringLiteral("Bits"), printerBits());
    s.timeoutErrCom = v.readInt(section, QStringLiteral("TimeoutErrCom_ms"), 0);
    // Only the leading number of the stored text is kept, so a text such as "3 - name" still loads
    // as 3.
    s.charSet = core::leadingInt(v.read(section, QStringLiteral("CharSet"), QStringLiteral("0")));
    // STS1..STS3 hold the status names, and STS1txt..STS3txt the characters that mark each status.
    for (int j = 0; j < kStatuses; ++j) {
        const QString sts = QStringLiteral("STS") + QString::number(j + 1);
        s.statusNames[static_cast<std::size_t>(j)] = v.read(section, sts, QString());
        s.statusChars[static_cast<std::size_t>(j)] = v.read(section, sts + QStringLiteral("txt"), QString());
    }
    // A missing pair key loads as 0.
    for (int row = 0; row < kCatStsRows; ++row)
        s.values[static_cast<std::size_t>(row)] = v.readInt(section, catStsKey(row), 0);
    // Reads from the settings object, not from the section already read, because the Modbus keys
    // live in their own section.
    s.side = loadModbusSide(settings, algorexPrnModbusParams());
    return s;
}

std::vector<core::IniEntry> AlgorexPrnSettings::entries() const
{
    const QString section = algorexPrnTypeName();
    std::vector<core::IniEntry> out{
        {section, QStringLiteral("Baudios"), listText(printerBauds(), baudios)},
        {section, QStringLiteral("Paridad"), listText(printerParities(), parityIndex)},
        {section, QStringLiteral("Bits"), listText(printerBits(), bits)},
        {section, QStringLiteral("TimeoutErrCom_ms"), QString::number(timeoutErrCom)},
        {section, QStringLiteral("CharSet"), QString::number(charSet)},
    };
    // The CAT keys carry the fixed category names, not anything loaded, so they are rewritten the
    // same on every save.
    for (int n = 1; n <= kCategories; ++n)
        out.push_back({section, QStringLiteral("CAT") + QString::number(n), categoryName(n)});
    for (int j = 0; j < kStatuses; ++j)
        out.push_back({section, QStringLiteral("STS") + QString::number(j + 1), statusNames[static_cast<std::size_t>(j)]});
    for (int row = 0; row < kCatStsRows; ++row)
        out.push_back({section, catStsKey(row), QString::number(values[static_cast<std::size_t>(row)])});
    for (int j = 0; j < kStatuses; ++j)
        out.push_back({section, QStringLiteral("STS%1txt").arg(j + 1), statusChars[static_cast<std::size_t>(j)]});
    // Modbus keys go to the MODBUS section, after every AlgorexPrn key.
    for (const auto& [key, value] : modbusSideEntries(algorexPrnModbusParams(), side))
        out.push_back({kModbus, key, value});
    return out;
}

bool AlgorexPrnSettings::save(const core::Settings& settings) const
{
    const std::vector<core::IniEntry> e = entries();
    // The entry vector is copied into the QList the settings writer takes; the writer's result is
    // returned as is.
    return settings.EscribeIniProyecto(QList<core::IniEntry>(e.begin(), e.end()));
}

} // namespace orv::gw::algorexprn
