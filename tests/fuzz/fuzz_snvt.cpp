// Loads LON.snvt files made of arbitrary bytes into the SNVT table: nothing may crash, every row
// is found by its name (the first row of a name, without regard to case), every look-up by
// number gives a row of that number that no earlier importable row of it beats, and fields stay
// within their widths.
#include "fuzzsupport.h"
#include "gateways/lon/lonsnvttable.h"

using namespace orv::gw::lon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    program.services.project.PathTemplates = orv::fuzz::scratchPath(QString());
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("LON.snvt")), bytes);

    SnvtTable table;
    program.dialogs.shown.clear();
    FUZZ_CHECK(CargaSNVT(program.services, table));
    FUZZ_CHECK(program.dialogs.shown.size() <= 1);
    for (int i = 1; i <= table.NumSNVT(); ++i) {
        const RegSNVT& r = table.TablaSNVT(i);
        FUZZ_CHECK(r.TipoDato >= 0 && r.TipoDato <= 255 && r.Offset >= 0 && r.Offset <= 255 && r.Filtro >= 0 && r.Filtro <= 255);
        FUZZ_CHECK(r.Indice >= -32768 && r.Indice <= 32767);
        const int byName = table.IndiceNombreSNVT(r.Nombre);
        FUZZ_CHECK(byName >= 1 && byName <= i && table.TablaSNVT(byName).Nombre.compare(r.Nombre, Qt::CaseInsensitive) == 0);
        if (r.Indice > 0) {
            const int byNumber = table.IndiceNumeroSNVT(r.Indice);
            FUZZ_CHECK(byNumber >= 1 && table.TablaSNVT(byNumber).Indice == r.Indice);
            FUZZ_CHECK(table.TablaSNVT(byNumber).Importable || !r.Importable);
        } else {
            FUZZ_CHECK(table.IndiceNumeroSNVT(r.Indice) == 0);
        }
    }
    return 0;
}
