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
    // The name the reader tries first; a save keeps the name it finds.
    orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("Algorinet.DAT")), bytes);
    orv::fuzz::writeFile(orv::fuzz::scratchPath(ficheroTabla(kTablaEventos)), bytes);
    orv::fuzz::writeFile(orv::fuzz::scratchPath(ficheroTabla(kTablaComandos)), bytes);
    program.dialogs.shown.clear();

    AlgorinetPoints points(program.services);
    GridModel puntos;
    points.ConfigGrid(puntos);
    points.CargaDat(puntos);
    FUZZ_CHECK(program.systemBoxes() <= 1);
    FUZZ_CHECK(puntos.Cols() == kNumColumnas && puntos.Rows() >= 1 + kFilasFijas);
    for (int t = 1; t <= kFilasFijas; ++t)
        FUZZ_CHECK(tipoDe(puntos.text(t, kColTipo)) == t);

    GridModel tablas[2];
    orv::core::Columnas columnas;
    configTabla(tablas[0], columnas, kTablaEventos, program.services.language);
    configTabla(tablas[1], columnas, kTablaComandos, program.services.language);
    orv::core::readSideTable(orv::fuzz::scratchPath(ficheroTabla(kTablaEventos)), tablas[0]);
    orv::core::readSideTable(orv::fuzz::scratchPath(ficheroTabla(kTablaComandos)), tablas[1]);

    const std::optional<FalloAlgorinet> fault = points.ValidaDatos(puntos, tablas[0], tablas[1]);
    if (fault) {
        const GridModel& g = fault->tabla == kTablaPuntos ? puntos : tablas[fault->tabla - 1];
        FUZZ_CHECK(fault->row >= 1 && fault->row < g.Rows() && fault->col >= 0 && fault->col < g.Cols()
                   && !fault->message.isEmpty());
    }

    // The settings of a new configuration: no settings file in the scratch folder.
    program.services.project.FicheroConfProyecto = QStringLiteral("Algorinet");
    const AlgorinetImage image = algorinetFile(AlgorinetSettings::load(program.services.settings), puntos, tablas[0],
                                               tablas[1], program.clock.now());
    FUZZ_CHECK(image.content.size() == 723 + 7 * static_cast<qsizetype>(image.puntos));
    if (!fault && image.puntos <= 32767)
        FUZZ_CHECK(!image.content.failed());

    orv::shell::SignalTable table;
    program.dialogs.shown.clear();
    Carga_Senyales(program.services, table);
    FUZZ_CHECK(program.systemBoxes() <= 1);
    FUZZ_CHECK(table.numClaves() <= table.NumSenyales());
    return 0;
}
