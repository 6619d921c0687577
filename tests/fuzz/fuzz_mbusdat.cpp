// Loads MBus.dat files made of arbitrary bytes into a built M-Bus point table, checks it, saves
// it and builds the signal list from it: nothing may crash, the fixed rows keep their identity,
// a table saved and loaded again loads the same (on one input in four), and every signal is an active row of the
// gateway or of a used meter, keyed by its register.
#include "core/gridmodel.h"
#include "core/text.h"
#include "fuzzsignals.h"
#include "fuzzsupport.h"
#include "gateways/mbus/mbuspoints.h"
#include "gateways/mbus/mbussignals.h"
#include "shell/model/signaltable.h"

using namespace orv::gw::mbus;
using orv::core::GridModel;

namespace {

constexpr int kDevices = 3;

orv::fuzz::Program* env = nullptr;

GridModel load()
{
    GridModel grid;
    bool changed = false;
    MBusPoints points(grid, changed, env->services);
    points.ConfigGrid(kDevices, 10000);
    points.CargaDat();
    FUZZ_CHECK(!changed);
    return grid;
}

bool save(const GridModel& grid)
{
    GridModel copy = grid;
    bool changed = false;
    return MBusPoints(copy, changed, env->services).GrabaDat();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    env = &program;
    static const bool settings = [] {
        // Meters 1 and 3 of 3 are used.
        orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("MBus.ini")),
                             "[MBus]\r\nMaquinas=3\r\nM1-Activada=1\r\nM3-Activada=1\r\n");
        return true;
    }();
    (void)settings;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orv::fuzz::writeFile(orv::fuzz::dataFilePath(QStringLiteral("MBus")), bytes);
    program.services.project.FicheroConfProyecto = QStringLiteral("MBus");

    program.dialogs.shown.clear();
    const GridModel grid = load();
    FUZZ_CHECK(program.systemBoxes() <= 1);
    FUZZ_CHECK(grid.Cols() == kNumColumns && grid.Rows() >= 5 + 3 * kDevices);
    for (int d = 1; d <= kDevices; ++d) {
        FUZZ_CHECK(grid.text(4 + d, kColDev) == QString::number(d));
        FUZZ_CHECK(orv::core::leadingNumber(grid.text(4 + kDevices + d, kColCod)) == kCodeForceElement);
    }

    GridModel checked = grid;
    bool changed = false;
    MBusPoints points(checked, changed, program.services);
    const std::optional<orv::gw::GridFault> fault = points.ValidaDatos(kDevices, 10000);
    FUZZ_CHECK(!fault
               || (fault->row >= 1 && fault->row < grid.Rows() && !fault->message.isEmpty()
                   && (fault->col == kColDev || fault->col == kColReg || fault->col == kColAddMB)));

    // The signals: every entry is an active row of the gateway or of meter 1 or 3.
    orv::shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
    Carga_Senyales(program.services, table);
    FUZZ_CHECK(table.NumSenyales() <= grid.Rows());
    for (int i = 1; i <= table.NumSenyales(); ++i) {
        const orv::shell::RegSenyal& s = table.Senyales(i);
        FUZZ_CHECK(s.Dispositivo == QStringLiteral("0") || s.Dispositivo == QStringLiteral("1")
                   || s.Dispositivo == QStringLiteral("3"));
        FUZZ_CHECK(table.IndiceSenyal(orv::shell::SignalTable::keyValue(s.AddMB)) >= 1);
    }

    if (orv::fuzz::sampled(data, size, 4)) {
        // A saved table loads again the same, and so once more after another save.
        FUZZ_CHECK(save(grid));
        const GridModel once = load();
        FUZZ_CHECK(save(once));
        FUZZ_CHECK(orv::fuzz::contents(load()) == orv::fuzz::contents(once));
    }
    return 0;
}
