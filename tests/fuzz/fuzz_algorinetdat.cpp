// Loads Algorinet.dat files made of arbitrary bytes into the points table, with the same bytes
// as its event/state and command tables, checks the three, writes the gateway file and builds
// the signal list: nothing may crash, the fixed rows stay first, a fault names a cell of its
// table, and the file keeps its layout whatever the tables hold.
#include "core/gridmodel.h"
#include "core/sidetable.h"
#include "fuzzsupport.h"
#include "gateways/algorinet/algorinetfile.h"
#include "gateways/algorinet/algorinetpoints.h"
#include "gateways/algorinet/algorinetsignals.h"
#include "shell/model/signaltable.h"

using namespace orv::gw::algorinet;
using orv::core::GridModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orv::fuzz::writeFile(orv::fuzz::dataFilePath(QStringLiteral("Algorinet")), bytes);
    orv::fuzz::writeFile(orv::fuzz::scratchPath(tableFile(kEventTable)), bytes);
    orv::fuzz::writeFile(orv::fuzz::scratchPath(tableFile(kCommandTable)), bytes);
    program.dialogs.shown.clear();

    AlgorinetPoints points(program.services);
    GridModel pointRows;
    points.ConfigGrid(pointRows);
    points.CargaDat(pointRows);
    FUZZ_CHECK(program.systemBoxes() <= 1);
    FUZZ_CHECK(pointRows.Cols() == kColumnCount && pointRows.Rows() >= 1 + kFixedRows);
    for (int t = 1; t <= kFixedRows; ++t)
        FUZZ_CHECK(typeOf(pointRows.text(t, kColType)) == t);

    GridModel tables[2];
    orv::core::Columnas gridColumns;
    configureTable(tables[0], gridColumns, kEventTable, program.services.language);
    configureTable(tables[1], gridColumns, kCommandTable, program.services.language);
    orv::core::readSideTable(orv::fuzz::scratchPath(tableFile(kEventTable)), tables[0]);
    orv::core::readSideTable(orv::fuzz::scratchPath(tableFile(kCommandTable)), tables[1]);

    const std::optional<AlgorinetFault> fault = points.ValidaDatos(pointRows, tables[0], tables[1]);
    if (fault) {
        const GridModel& g = fault->tbl == kPointTable ? pointRows : tables[fault->tbl - 1];
        FUZZ_CHECK(fault->row >= 1 && fault->row < g.Rows() && fault->col >= 0 && fault->col < g.Cols()
                   && !fault->message.isEmpty());
    }

    // The settings of a new configuration: no settings file in the scratch folder.
    program.services.project.FicheroConfProyecto = QStringLiteral("Algorinet");
    const AlgorinetImage image =
        algorinetFile(AlgorinetSettings::load(program.services.settings), pointRows, tables[0], tables[1], program.clock.now());
    FUZZ_CHECK(image.content.size() == 723 + 7 * static_cast<qsizetype>(image.pointCount));
    if (!fault && image.pointCount <= 32767)
        FUZZ_CHECK(!image.content.failed());

    orv::shell::SignalTable table;
    program.dialogs.shown.clear();
    Carga_Senyales(program.services, table);
    FUZZ_CHECK(program.systemBoxes() <= 1);
    FUZZ_CHECK(table.keyCount() <= table.NumSenyales());
    return 0;
}
