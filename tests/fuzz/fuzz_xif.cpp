// Reads XIF files made of arbitrary bytes over a small SNVT table, with or without the node
// object variables (one of the two per input): nothing may crash, every list starts with the
// file's header, a version entry stands second or not at all, every variable entry names an
// importable row of its SNVT, and the import takes exactly the variable entries for each device
// of a range.
#include "core/ansi.h"
#include "core/gridmodel.h"
#include "core/text.h"
#include "fuzzsupport.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsnvttable.h"
#include "gateways/lon/lonxifimport.h"
#include "gateways/lon/lonxifreader.h"

using namespace orv::gw::lon;

namespace {

const SnvtTable& tabla()
{
    static const SnvtTable t = [] {
        const auto fila = [](const char* indice, const char* nombre, const char* importable) {
            return QStringList{"1", indice, "0", nombre, "2", "0", "1", "0", "0", "0", "0", "1", importable};
        };
        SnvtTable s;
        s.carga({QStringList(13), fila("105", "SNVT_temp_p", "1"), fila("81", "SNVT_switch.value", "1"),
                 fila("81", "SNVT_switch.state", "1"), fila("92", "SNVT_obj_request", "1"),
                 fila("93", "SNVT_obj_status", "1"), fila("39", "SNVT_x", "0")});
        return s;
    }();
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    // The file's text as the reader decodes it from the file, read from memory.
    const QString texto =
        orv::core::fromAnsi(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    // With or without the node object variables: one of the two per input, picked by a hash of
    // the input, so that a kept input always takes the same one.
    const bool nodeObjects = orv::fuzz::sampled(data, size, 2);
    const std::vector<XifEntry> lista = leeXifTexto(QStringLiteral("f.xif"), texto, tabla(), nodeObjects);
    FUZZ_CHECK(!lista.empty() && lista.front().nombre == QStringLiteral("<<f.xif>>\""));
    std::size_t variables = 0; // the variable entries
    for (std::size_t i = 1; i < lista.size(); ++i) {
        const XifEntry& e = lista[i];
        FUZZ_CHECK(e.nombre.startsWith(QStringLiteral("XIF Version ")) == (i == 1 && e.snvt == QStringLiteral(" ")));
        const double snvt = orv::core::leadingNumber(e.snvt);
        if (snvt == 0)
            continue;
        const int row = tabla().IndiceNombreSNVT(e.nombre);
        FUZZ_CHECK(row > 0 && tabla().TablaSNVT(row).Importable && tabla().TablaSNVT(row).Indice == snvt);
        FUZZ_CHECK(nodeObjects || (snvt != 92 && snvt != 93));
        FUZZ_CHECK(e.rw == QStringLiteral("R") || e.rw == QStringLiteral("W"));
        ++variables;
    }
    if (nodeObjects || variables > 200)
        return 0;
    orv::core::GridModel grid;
    bool changed = false;
    LonPoints points(grid, changed, program.services);
    points.ConfigGrid(2, 500);
    const int before = grid.Rows();
    XifImportacion o;
    o.primero = 1;
    o.ultimo = 2;
    FUZZ_CHECK(importaXif(points, tabla(), lista, o) == 2 * static_cast<int>(variables));
    FUZZ_CHECK(grid.Rows() == before + 2 * static_cast<int>(variables));
    return 0;
}
