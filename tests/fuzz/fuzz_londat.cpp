// Loads LON.dat files made of arbitrary bytes into a built LON points table, checks it and saves
// it: nothing may crash, the communication-error rows keep their identity, every Modbus access
// the check leaves follows its NV access, and a table saved and loaded again loads the same (on one input in four).
// The signal list is built from the same bytes, its devices in use taken from the input too:
// every key reaches the first entry of its register.
#include "core/gridmodel.h"
#include "core/text.h"
#include "fuzzsignals.h"
#include "fuzzsupport.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsignals.h"
#include "shell/model/signaltable.h"

using namespace orv::gw::lon;
using orv::core::GridModel;

namespace {

constexpr int kDevices = 3;

orv::fuzz::Program* env = nullptr;

GridModel load()
{
    GridModel grid;
    bool changed = false;
    LonPoints points(grid, changed, env->services);
    points.ConfigGrid(kDevices, 600);
    points.CargaDat();
    FUZZ_CHECK(!changed);
    return grid;
}

bool save(const GridModel& grid)
{
    GridModel copy = grid;
    bool changed = false;
    return LonPoints(copy, changed, env->services).GrabaDat();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    env = &program;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orv::fuzz::writeFile(orv::fuzz::dataFilePath(QStringLiteral("LON")), bytes);

    const int devices = size > 0 ? data[0] % 6 : 0;
    QByteArray ini = "[LON]\r\nNDevs=" + QByteArray::number(devices) + "\r\n";
    for (int n = 1; n <= devices; ++n)
        ini += "D" + QByteArray::number(n) + "-On=" + (size > 1 && ((data[1] >> n) & 1) ? "1" : "0") + "\r\n";
    orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("LON.ini")), ini);
    orv::shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
    Carga_Senyales(program.services, table);
    for (int i = 1; i <= table.NumSenyales(); ++i) {
        const int first = table.IndiceSenyal(orv::shell::SignalTable::keyValue(table.Senyales(i).AddMB));
        FUZZ_CHECK(first >= 1 && first <= i && table.Senyales(first).AddMB == table.Senyales(i).AddMB);
    }

    program.dialogs.shown.clear();
    const GridModel grid = load();
    FUZZ_CHECK(program.systemBoxes() <= 1);
    FUZZ_CHECK(grid.Cols() == kNumColumns && grid.Rows() >= kDevices + 2);
    FUZZ_CHECK(grid.text(1, kColSnvt) == QStringLiteral("-2") && grid.text(1, kColDisp).isEmpty());
    for (int d = 1; d <= kDevices; ++d) {
        FUZZ_CHECK(grid.text(d + 1, kColSnvt) == QStringLiteral("-1"));
        FUZZ_CHECK(grid.text(d + 1, kColDisp) == QString::number(d));
    }

    GridModel checked = grid;
    bool changed = false;
    LonPoints points(checked, changed, program.services);
    const std::optional<orv::gw::GridFault> fault = points.ValidaDatos(kDevices, 600);
    FUZZ_CHECK(!fault
               || (fault->row >= 1 && fault->row < grid.Rows() && !fault->message.isEmpty()
                   && (fault->col == kColDisp || fault->col == kColFormat || fault->col == kColAddMB)));
    const int last = fault ? fault->row : checked.Rows() - 1;
    for (int r = 1; r <= last; ++r) {
        if (orv::core::leadingNumber(checked.text(r, kColActive)) > 0)
            FUZZ_CHECK(checked.text(r, kColRW) == LonPoints::modbusAccess(checked.text(r, kColSnvt), checked.text(r, kColNvRW)));
    }

    // On a share of the inputs: a saved table loads again the same.
    if (orv::fuzz::sampled(data, size, 4))
        orv::fuzz::checkSavedTableLoads(program, grid, load, save);
    return 0;
}
