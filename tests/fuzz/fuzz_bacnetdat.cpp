// Loads Bacnet.dat files made of arbitrary bytes into a built BACnet points table, checks it and
// saves it: nothing may crash, the communication-error rows keep their identity, every R/W the
// check leaves follows its object type, a table saved and loaded again loads the same (on one input in four), and the
// signal list is built from what was saved.
#include "core/gridmodel.h"
#include "core/text.h"
#include "fuzzsupport.h"
#include "gateways/bacnet/bacnetpoints.h"
#include "gateways/bacnet/bacnetsignals.h"
#include "shell/model/signaltable.h"

using namespace orv::gw::bacnet;
using orv::core::GridModel;

namespace {

constexpr int kDevices = 3;

orv::fuzz::Program* env = nullptr;

GridModel load()
{
    GridModel grid;
    bool changed = false;
    BacnetPoints points(grid, changed, env->services);
    points.ConfigGrid(kDevices);
    points.CargaDat();
    FUZZ_CHECK(!changed);
    return grid;
}

bool save(const GridModel& grid)
{
    GridModel copy = grid;
    bool changed = false;
    return BacnetPoints(copy, changed, env->services).GrabaDat();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    env = &program;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orv::fuzz::writeFile(orv::fuzz::dataFilePath(QStringLiteral("Bacnet")), bytes);

    program.dialogs.shown.clear();
    const GridModel grid = load();
    FUZZ_CHECK(program.systemBoxes() <= 1);
    FUZZ_CHECK(grid.Cols() == kNumColumns && grid.Rows() >= kDevices + 1);
    for (int d = 1; d <= kDevices; ++d) {
        FUZZ_CHECK(orv::core::leadingNumber(grid.text(d, kColType)) == kErrorType);
        FUZZ_CHECK(grid.text(d, kColDisp) == QString::number(d));
        FUZZ_CHECK(grid.text(d, kColInstance) == QStringLiteral("-"));
    }

    GridModel checked = grid;
    bool changed = false;
    BacnetPoints points(checked, changed, program.services);
    const std::optional<orv::gw::GridFault> fault = points.ValidaDatos(kDevices, 500);
    FUZZ_CHECK(!fault
               || (fault->row >= 1 && fault->row < grid.Rows() && !fault->message.isEmpty() && fault->col >= 1
                   && fault->col < kNumColumns));
    const int last = fault ? fault->row - 1 : checked.Rows() - 1;
    for (int r = 1; r <= last; ++r) {
        if (orv::core::leadingNumber(checked.text(r, kColActive)) > 0)
            FUZZ_CHECK(checked.text(r, kColRW) == accessByType(checked.text(r, kColType), checked.text(r, kColRW), false));
    }

    // The signal list of the same file: one signal at most per line, each of an active device.
    {
        const QString open = program.services.project.FicheroConfProyecto;
        orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("Bacnet.ini")),
                             "[Bacnet]\r\nMaquinas=3\r\nM1-Activada=1\r\nM3-Activada=1\r\n");
        orv::shell::SignalTable table;
        program.dialogs.shown.clear();
        Carga_Senyales(program.services, table);
        FUZZ_CHECK(table.NumSenyales() <= grid.Rows() - 1);
        for (int i = 1; i <= table.NumSenyales(); ++i)
            FUZZ_CHECK(table.Senyales(i).Dispositivo == QStringLiteral("1")
                       || table.Senyales(i).Dispositivo == QStringLiteral("3"));
        program.services.project.FicheroConfProyecto = open;
    }

    // On a share of the inputs: a saved table loads again the same.
    if (orv::fuzz::sampled(data, size, 4))
        orv::fuzz::checkSavedTableLoads(program, grid, load, save);
    return 0;
}
