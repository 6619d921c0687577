// Reads the register map files that the device types take from their templates (made of
// arbitrary bytes) with device settings chosen by the input, and builds their signal lists:
// nothing may crash or hang, and each list holds only what its map and settings allow. Every
// line after the title is either a row of the map or a damaged line, which the list leaves out
// without a box (the map tab tells it).
// A type with such a map adds its own function below.
#include "core/ansi.h"
#include "core/datafile.h"
#include "core/text.h"
#include "fuzzsignals.h"
#include "fuzzsupport.h"
#include "gateways/atersa/atersamap.h"
#include "gateways/common/registermapfile.h"
#include "gateways/evsege/evsegemap.h"
#include "shell/model/signaltable.h"

#include <QSet>

#include <fuzzer/FuzzedDataProvider.h>

using namespace orv;

namespace {

// The usable rows of a map file, each a register of the map (its address written as `form` says)
// or a block marker (whose address is not read); every other line after the title is damaged and
// was noted in the one report.
core::DataRows usableRows(fuzz::Program& env, const QByteArray& map, const QString& file, const core::LineCheck& damaged,
                          gw::AddressForm form)
{
    core::DataRows rows;
    core::LoadReport report;
    FUZZ_CHECK(core::Tabla_Lee(env.services, 4, file, rows, report, damaged));
    const qsizetype lines = core::splitLines(core::fromAnsi(map)).size();
    FUZZ_CHECK(rows.size() + report.count() == std::max<qsizetype>(lines - 1, 0));
    for (const QStringList& row : rows) {
        FUZZ_CHECK(gw::mapAddress(row.value(0), form).has_value()
                   || core::trimBlanks(row.value(2)).startsWith(QStringLiteral("<<<")));
    }
    return rows;
}

// The program's boxes that name the map file: a damaged lines' box, which no signal list shows.
std::size_t damagedBoxes(const fuzz::Program& env, const QString& file)
{
    return static_cast<std::size_t>(std::count_if(env.dialogs.shown.begin(), env.dialogs.shown.end(), [&](const auto& box) {
        return box.kind != core::ScriptedDialogs::Shown::System && box.text.contains(file);
    }));
}

// Atersa: devices ticked and typed by the input over an arbitrary Atersa.dat. Every walk ends
// within its block of 50 rows; entries follow the ticked devices in order, each a usable row of
// the device's own type that a marker row or an empty description could not be.
void atersa(fuzz::Program& env, FuzzedDataProvider& in, const QByteArray& map)
{
    const QStringList types{QStringLiteral("CICLO"), QStringLiteral("MET"),   QStringLiteral("SIEL"),
                            QStringLiteral("CSP"),   QStringLiteral("ciclo"), QString()};
    const int count = in.ConsumeIntegralInRange(0, 120);
    QByteArray ini = "[Atersa]\r\nNDevs=" + QByteArray::number(count) + "\r\n";
    std::vector<std::pair<int, QString>> known; // active devices with a type of the four
    for (int n = 1; n <= count; ++n) {
        if (!in.ConsumeBool())
            continue;
        const QString type = types[in.ConsumeIntegralInRange<qsizetype>(0, types.size() - 1)];
        ini += "D" + QByteArray::number(n) + "-Active=1\r\n";
        if (!type.isEmpty())
            ini += "D" + QByteArray::number(n) + "-Type=" + type.toLatin1() + "\r\n";
        const QString effective = type.isEmpty() ? QStringLiteral("CICLO") : type;
        if (types.indexOf(effective) < 4)
            known.emplace_back(n, effective);
    }
    fuzz::writeFile(fuzz::scratchPath(QStringLiteral("Atersa.ini")), ini);
    fuzz::writeFile(fuzz::scratchPath(QStringLiteral("Atersa.dat")), map);
    env.dialogs.shown.clear();

    QSet<QString> registers; // address, coding, description and values of each usable row
    const gw::AddressForm form = gw::AddressForm::LeadingDecimal;
    for (const QStringList& row : usableRows(env, map, QStringLiteral("Atersa.dat"), gw::atersa::damagedMapLine, form)) {
        registers.insert(QString::number(gw::mapAddress(row.value(0), form).value_or(0)) + u'|' + row.value(1) + u'|'
                         + row.value(2) + u'|' + row.value(3));
    }
    shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
    gw::atersa::Carga_Senyales(env.services, table);
    FUZZ_CHECK(env.systemBoxes() == 0);
    FUZZ_CHECK(damagedBoxes(env, QStringLiteral("Atersa.dat")) == 0u);
    FUZZ_CHECK(table.NumSenyales() <= static_cast<int>(known.size()) * gw::atersa::kRowsPerBlock);

    std::size_t device = 0;
    int inDevice = 0;
    for (int i = 1; i <= table.NumSenyales(); ++i) {
        const shell::RegSenyal& e = table.Senyales(i);
        while (device < known.size() && known[device].first != e.Slave) {
            ++device;
            inDevice = 0;
        }
        FUZZ_CHECK(device < known.size());
        FUZZ_CHECK(++inDevice <= gw::atersa::kRowsPerBlock);
        FUZZ_CHECK(e.Dispositivo == QString::number(e.Slave) + QLatin1Char('-') + known[device].second);
        // No register lies below 0, and 0 ends a block's rows.
        FUZZ_CHECK(e.AddMB >= 1 && e.AddMB <= 32767);
        const QString description = core::trimBlanks(e.Nombre);
        FUZZ_CHECK(!description.isEmpty() && !description.startsWith(QStringLiteral("<<<")));
        FUZZ_CHECK(registers.contains(QString::number(e.AddMB) + u'|' + e.Atributo2 + u'|' + e.Nombre + u'|' + e.Atributo1));
        const QString key = shell::SignalTable::keyValue(e.Slave, e.AddMB);
        FUZZ_CHECK(e.Consulta == QLatin1Char('M') + key);
        const int first = table.IndiceSenyal(key);
        FUZZ_CHECK(first >= 1 && first <= i);
    }
}

// EVSE: an arbitrary EVSEGE.dat. One entry per usable line after the title, in file order,
// keyed by its address; a key leads to the first entry that has it.
void evsege(fuzz::Program& env, const QByteArray& map)
{
    fuzz::writeFile(fuzz::scratchPath(QStringLiteral("EVSEGE.dat")), map);
    env.dialogs.shown.clear();
    const core::DataRows rows =
        usableRows(env, map, QStringLiteral("EVSEGE.dat"), gw::evsege::damagedMapLine, gw::AddressForm::Decimal);
    shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
    gw::evsege::Carga_Senyales(env.services, table);
    FUZZ_CHECK(env.systemBoxes() == 0);
    FUZZ_CHECK(damagedBoxes(env, QStringLiteral("EVSEGE.dat")) == 0u);
    FUZZ_CHECK(table.NumSenyales() == rows.size());
    for (int i = 1; i <= table.NumSenyales(); ++i) {
        const shell::RegSenyal& e = table.Senyales(i);
        const QStringList& row = rows[i - 1];
        FUZZ_CHECK(gw::mapAddress(row.value(0), gw::AddressForm::Decimal) == e.AddMB && e.AddMB >= 0);
        FUZZ_CHECK(e.Referencia == row.value(1) && e.Nombre == row.value(2) && e.Atributo2 == row.value(3));
        const int first = table.IndiceSenyal(shell::SignalTable::keyValue(e.AddMB));
        FUZZ_CHECK(first >= 1 && first <= i && table.Senyales(first).AddMB == e.AddMB);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Program env;
    FuzzedDataProvider in(data, size);
    const std::size_t mapSize = in.ConsumeIntegralInRange<std::size_t>(0, size);
    const std::vector<std::uint8_t> mapBytes = in.ConsumeBytes<std::uint8_t>(mapSize);
    const QByteArray map(reinterpret_cast<const char*>(mapBytes.data()), static_cast<qsizetype>(mapBytes.size()));
    atersa(env, in, map);
    evsege(env, map);
    return 0;
}
