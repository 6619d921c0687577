// Builds the Ziton ZP3 signal list from a settings file and a groups table made of arbitrary
// bytes: nothing may crash or hang; the list holds the fixed registers, the panel faults the
// settings name (cut to what a register address holds), the 508 points, and then one entry per
// group address not listed before, each named after its address.
#include "core/settings.h"
#include "fuzzsignals.h"
#include "fuzzsupport.h"
#include "gateways/ziton/zitonmap.h"
#include "shell/model/signaltable.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Program env;
    FuzzedDataProvider in(data, size);
    const std::string ini = in.ConsumeRandomLengthString(512);
    const std::vector<std::uint8_t> rest = in.ConsumeRemainingBytes<std::uint8_t>();
    fuzz::writeFile(fuzz::scratchPath(QStringLiteral("ZitonZP3.ini")), QByteArray::fromStdString(ini));
    fuzz::writeFile(fuzz::scratchPath(QStringLiteral("ZitonZP3.grp")),
                    QByteArray(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size())));
    env.dialogs.shown.clear();

    shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
    gw::ziton::Carga_Senyales(env.services, table);
    FUZZ_CHECK(env.systemBoxes() == 0);
    const int faults = gw::ziton::zitonPanelFaults(env.services);
    FUZZ_CHECK(faults >= 0 && 4 + faults <= 32767);
    const int fixed = 4 + faults + 508;
    FUZZ_CHECK(table.NumSenyales() >= fixed);
    for (int i = fixed + 1; i <= table.NumSenyales(); ++i) {
        const shell::RegSenyal& e = table.Senyales(i);
        FUZZ_CHECK(e.AddMB >= -32768 && e.AddMB <= 32767);
        FUZZ_CHECK(e.Nombre == QStringLiteral("Group-Add %1").arg(e.AddMB));
        // A group is listed once, and never over a register the map has already.
        FUZZ_CHECK(table.IndiceSenyal(shell::SignalTable::keyValue(e.AddMB)) == i);
    }
    return 0;
}
