// Loads KNX.dat files made of arbitrary bytes into the KNX point table, checks the table, builds
// the signal list and generates the gateway file in memory under every firmware: nothing may
// crash, the fixed row stays, a fault names a cell of the table, the bit groups never count past
// their members, and a file that is made has the length its counts give.
#include "core/gridmodel.h"
#include "fuzzsupport.h"
#include "gateways/knx/knxcheck.h"
#include "gateways/knx/knxdata.h"
#include "gateways/knx/knxfile.h"
#include "gateways/knx/knxsettings.h"
#include "gateways/knx/knxsignals.h"
#include "gateways/knx/knxtable.h"
#include "shell/model/signaltable.h"

using namespace orv::gw::knx;
using orv::core::GridModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    program.services.project.FicheroConfProyecto = QStringLiteral("KNX");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orv::fuzz::writeFile(orv::fuzz::dataFilePath(QStringLiteral("KNX")), bytes);
    // No input touches the settings: read once, as every input would read them.
    static const KnxSettings settings = KnxSettings::load(program.services.settings);

    for (int firmware = 0; firmware < 3; ++firmware) {
        program.dialogs.shown.clear();
        GridModel grid;
        orv::core::Columnas gridColumns;
        bool changed = false;
        KnxTable table(grid, gridColumns, changed, program.services.language);
        table.ConfigGrid();
        table.setFirmware(*knxFirmware(firmware));
        table.setCapacity(knxCapacity(firmware));
        CargaDat(program.services, table);
        FUZZ_CHECK(program.systemBoxes() <= 2);
        FUZZ_CHECK(grid.Cols() == kColumnCount && grid.Rows() >= 2);
        FUZZ_CHECK(grid.text(1, kColType) == QLatin1String(kTypes[kCommErrorType]));

        const KnxFileResult file = GeneraFicheroKnx(settings, table, program.clock.now());
        if (!file.stopped && !file.content.failed()) {
            const int record = firmware == 0 ? 12 : 13;
            const int fixed = firmware == 0 ? 255 : 257;
            FUZZ_CHECK(file.content.size() == fixed + record * file.G + 2 * file.L + 4 * file.N);
        }

        GridModel checkedGrid = grid;
        KnxTable checked(checkedGrid, gridColumns, changed, program.services.language);
        checked.setFirmware(*knxFirmware(firmware));
        checked.setCapacity(knxCapacity(firmware));
        const std::optional<KnxFault> fault = ValidaDatos(checked);
        FUZZ_CHECK(!fault
                   || (fault->row >= 1 && fault->row < grid.Rows() && fault->col >= 1 && fault->col < kColumnCount
                       && !fault->messages.empty()));
    }

    orv::shell::SignalTable list;
    Carga_Senyales(program.services, list);
    FUZZ_CHECK(list.keyCount() <= list.NumSenyales());
    for (int g = 1; g <= list.NumGruposBits(); ++g)
        FUZZ_CHECK(list.GruposBits(g).NumMiembros <= orv::shell::RegGrupoBits::kMaxMembers);
    return 0;
}
