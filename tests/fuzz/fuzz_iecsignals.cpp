// Builds the IEC signal list from a register map file made of arbitrary bytes, with a small
// settings file that polls some of the six meters: the list holds every usable map row (one
// whose address names a register) once per polled meter, each entry queries by its own key, and
// a key leads to the first entry that has it.
#include "core/datafile.h"
#include "fuzzsignals.h"
#include "fuzzsupport.h"
#include "gateways/common/registermapfile.h"
#include "gateways/iec/iecsignals.h"
#include "shell/model/signaltable.h"

#include <bit>
#include <fuzzer/FuzzedDataProvider.h>

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Program env;
    FuzzedDataProvider in(data, size);
    const auto polled = static_cast<unsigned>(in.ConsumeIntegralInRange(0, 63)); // one bit per slot
    const bool sameSlaves = in.ConsumeBool();
    const std::vector<std::uint8_t> rest = in.ConsumeRemainingBytes<std::uint8_t>();
    const QByteArray map(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));

    QByteArray ini = "[IEC8705102]\r\n";
    for (int p = 0; p < 2; ++p) {
        ini += "P" + QByteArray::number(p) + "-NDevs=3\r\n";
        for (int slot = 1; slot <= 3; ++slot) {
            const QByteArray key = "P" + QByteArray::number(p) + "-D" + QByteArray::number(slot);
            ini += key + "-On=" + ((polled >> (3 * p + slot - 1)) & 1u ? "1" : "0") + "\r\n";
            ini += key + "-Slv=" + QByteArray::number(sameSlaves ? 5 : 3 * p + slot) + "\r\n";
        }
    }
    fuzz::writeFile(fuzz::scratchPath(QStringLiteral("IEC8705102.ini")), ini);
    fuzz::writeFile(fuzz::scratchPath(QStringLiteral("IEC8705102.dat")), map);
    env.dialogs.shown.clear();

    core::DataRows rows;
    core::LoadReport report;
    FUZZ_CHECK(core::Tabla_Lee(env.services, 4, QStringLiteral("IEC8705102.dat"), rows, report, gw::iec::damagedMapLine));
    shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
    gw::iec::Carga_Senyales(env.services, table);
    FUZZ_CHECK(env.systemBoxes() == 0);
    const int meters = std::popcount(polled);
    FUZZ_CHECK(table.NumSenyales() == meters * rows.size());
    for (int i = 1; i <= table.NumSenyales() && i <= 4096; ++i) {
        const shell::RegSenyal& e = table.Senyales(i);
        const QString key = shell::SignalTable::keyValue(e.Slave, e.AddMB);
        FUZZ_CHECK(e.Consulta == QLatin1Char('M') + key);
        FUZZ_CHECK(e.Referencia == QStringLiteral("R"));
        const int first = table.IndiceSenyal(key);
        FUZZ_CHECK(first >= 1 && first <= i);
        FUZZ_CHECK(table.Senyales(first).Consulta == e.Consulta);
        const QStringList& row = rows[(i - 1) % rows.size()];
        FUZZ_CHECK(e.Nombre == row.value(2) && e.Atributo1 == row.value(3) && e.Atributo2 == row.value(1));
        FUZZ_CHECK(gw::mapAddress(row.value(0), gw::AddressForm::DecimalOrHex) == e.AddMB && e.AddMB >= 0);
    }
    return 0;
}
