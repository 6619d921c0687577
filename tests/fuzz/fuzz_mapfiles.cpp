// Reads the register map files that the device types take from their templates (made of
// arbitrary bytes) with device settings chosen by the input, and builds their signal lists:
// nothing may crash or hang, and each list holds only what its map and settings allow.
// A type with such a map adds its own function below.
#include "core/datafile.h"
#include "core/text.h"
#include "fuzzsignals.h"
#include "fuzzsupport.h"
#include "gateways/atersa/atersamap.h"
#include "gateways/evsege/evsegemap.h"
#include "shell/model/signaltable.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace orv;

namespace {

// Atersa: devices ticked and typed by the input over an arbitrary Atersa.dat. Every walk ends
// within its block of 50 rows; entries follow the ticked devices in order, each a row of the
// device's own type that a marker row or an empty description could not be.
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

    core::DataRows rows;
    FUZZ_CHECK(core::Tabla_Lee(env.services, 4, QStringLiteral("Atersa.dat"), rows, true));
    shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
    gw::atersa::Carga_Senyales(env.services, table);
    FUZZ_CHECK(env.systemBoxes() == 0);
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
        FUZZ_CHECK(e.AddMB != 0 && e.AddMB >= -32768 && e.AddMB <= 32767);
        const QString description = core::trimBlanks(e.Nombre);
        FUZZ_CHECK(!description.isEmpty() && !description.startsWith(QStringLiteral("<<<")));
        const QString key = shell::SignalTable::keyValue(e.Slave, e.AddMB);
        FUZZ_CHECK(e.Consulta == QLatin1Char('M') + key);
        const int first = table.IndiceSenyal(key);
        FUZZ_CHECK(first >= 1 && first <= i);
    }
}

// EVSE: an arbitrary EVSEGE.dat. One entry per line after the title whose address fits 16 bits,
// in file order, keyed by that address; a key leads to the first entry that has it.
void evsege(fuzz::Program& env, const QByteArray& map)
{
    fuzz::writeFile(fuzz::scratchPath(QStringLiteral("EVSEGE.dat")), map);
    env.dialogs.shown.clear();
    core::DataRows rows;
    FUZZ_CHECK(core::Tabla_Lee(env.services, 4, QStringLiteral("EVSEGE.dat"), rows, true));
    shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
    gw::evsege::Carga_Senyales(env.services, table);
    FUZZ_CHECK(env.systemBoxes() == 0);
    FUZZ_CHECK(table.NumSenyales() <= rows.size());
    const auto address = [&rows](qsizetype r) { return core::roundHalfEven(core::leadingNumber(rows[r].value(0))); };
    const auto fits = [](std::int64_t a) { return a >= -32768 && a <= 32767; };
    qsizetype row = 0;
    for (int i = 1; i <= table.NumSenyales(); ++i) {
        const shell::RegSenyal& e = table.Senyales(i);
        // The entry is the next row whose address fits.
        while (row < rows.size() && !fits(address(row)))
            ++row;
        FUZZ_CHECK(row < rows.size() && address(row) == e.AddMB);
        FUZZ_CHECK(e.Referencia == rows[row].value(1) && e.Nombre == rows[row].value(2) && e.Atributo2 == rows[row].value(3));
        ++row;
        const int first = table.IndiceSenyal(shell::SignalTable::keyValue(e.AddMB));
        FUZZ_CHECK(first >= 1 && first <= i && table.Senyales(first).AddMB == e.AddMB);
    }
    for (; row < rows.size(); ++row)
        FUZZ_CHECK(!fits(address(row)));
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
