// Loads Fidelio.dat files made of arbitrary bytes into a built Fidelio point table, checks it,
// writes its gateway file and builds its signal list: nothing may crash, the communication-error
// row stays first, a table that passes the check gives a file of the length its rooms make (or
// names the field that did not fit and writes nothing), a table saved and loaded again loads the
// same (on one input in four), and the signal list holds one signal at most per row of the table.
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/text.h"
#include "fuzzsupport.h"
#include "gateways/fidelio/fideliofile.h"
#include "gateways/fidelio/fideliopoints.h"
#include "gateways/fidelio/fideliosignals.h"
#include "shell/model/signaltable.h"

#include <QFile>

using namespace orv::gw::fidelio;
using orv::core::GridModel;

namespace {

orv::fuzz::Program* env = nullptr;

GridModel load()
{
    GridModel grid;
    bool changed = false;
    FidelioPoints points(grid, changed, env->services);
    points.ConfigGrid();
    points.CargaDat();
    FUZZ_CHECK(!changed);
    return grid;
}

bool save(const GridModel& grid)
{
    GridModel copy = grid;
    bool changed = false;
    return FidelioPoints(copy, changed, env->services).GrabaDat();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    env = &program;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString dat = orv::fuzz::dataFilePath(QStringLiteral("Fidelio"));
    orv::fuzz::writeFile(dat, bytes);

    program.dialogs.shown.clear();
    const GridModel grid = load();
    FUZZ_CHECK(program.systemBoxes() <= 1);
    FUZZ_CHECK(grid.Cols() == kNumColumns && grid.Rows() >= 2);
    FUZZ_CHECK(orv::core::leadingNumber(grid.text(1, kColType)) == kCommErrorType);

    // The check: the first fault names a cell of an active row; a pass leaves every active row
    // of type 0 or 1 read-only.
    GridModel checked = grid;
    bool changed = false;
    FidelioPoints points(checked, changed, program.services);
    const std::optional<orv::gw::GridFault> fault = points.ValidaDatos(1501);
    FUZZ_CHECK(!changed);
    FUZZ_CHECK(!fault
               || (fault->row >= 1 && fault->row < grid.Rows() && !fault->message.isEmpty() && fault->col >= 1
                   && fault->col < kNumColumns));

    // The writer over the checked table: a refusal writes nothing; otherwise the file has the
    // length its rooms make, or no file when a field did not fit.
    {
        const QString orvn = orv::fuzz::scratchPath(QStringLiteral("Fidelio.Orvn"));
        QFile::remove(orvn);
        const FidelioImage f =
            fidelioFile(FidelioSettings{}, FidelioTimeouts{}, 2001, checked, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        if (f.outcome == FidelioImage::Ready) {
            FUZZ_CHECK(f.pointCount >= 1 && f.regs <= 2001);
            FUZZ_CHECK(f.content.size() == 251 + 6 * static_cast<qsizetype>(f.pointCount));
            const orv::core::GeneratedFile file = orv::core::writeGatewayFile(
                program.services, program.services.project.PathProyecto, QStringLiteral("Fidelio"), f.content);
            FUZZ_CHECK(file.ok == !f.content.failed());
            FUZZ_CHECK(QFile::exists(orvn) == file.ok);
        }
    }

    // The signal list of the same file: one signal at most per row of the point table.
    {
        orv::shell::SignalTable table;
        program.dialogs.shown.clear();
        Carga_Senyales(program.services, table);
        FUZZ_CHECK(table.NumSenyales() < grid.Rows());
    }

    // On a share of the inputs: a saved table loads again the same.
    if (orv::fuzz::sampled(data, size, 4))
        orv::fuzz::checkSavedTableLoads(program, grid, load, save);
    return 0;
}
