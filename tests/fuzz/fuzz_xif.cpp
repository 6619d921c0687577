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

const SnvtTable& tbl()
{
    static const SnvtTable t = [] {
        const auto gridRow = [](const char* itemIndex, const char* itemName, const char* importable) {
            return QStringList{"1", itemIndex, "0", itemName, "2", "0", "1", "0", "0", "0", "0", "1", importable};
        };
        SnvtTable s;
        s.load({QStringList(13), gridRow("105", "SNVT_temp_p", "1"), gridRow("81", "SNVT_switch.value", "1"),
                gridRow("81", "SNVT_switch.state", "1"), gridRow("92", "SNVT_obj_request", "1"),
                gridRow("93", "SNVT_obj_status", "1"), gridRow("39", "SNVT_x", "0")});
        return s;
    }();
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    // The file's text as the reader decodes it from the file, read from memory.
    const QString textValue = orv::core::fromAnsi(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    // With or without the node object variables: one of the two per input, picked by a hash of
    // the input, so that a kept input always takes the same one.
    const bool nodeObjects = orv::fuzz::sampled(data, size, 2);
    const std::vector<XifEntry> itemList = readXifText(QStringLiteral("f.xif"), textValue, tbl(), nodeObjects);
    FUZZ_CHECK(!itemList.empty() && itemList.front().itemName == QStringLiteral("<<f.xif>>\""));
    std::size_t variables = 0; // the variable entries
    for (std::size_t i = 1; i < itemList.size(); ++i) {
        const XifEntry& e = itemList[i];
        FUZZ_CHECK(e.itemName.startsWith(QStringLiteral("XIF Version ")) == (i == 1 && e.snvt == QStringLiteral(" ")));
        const double snvt = orv::core::leadingNumber(e.snvt);
        if (snvt == 0)
            continue;
        const int row = tbl().IndiceNombreSNVT(e.itemName);
        FUZZ_CHECK(row > 0 && tbl().TablaSNVT(row).Importable && tbl().TablaSNVT(row).Indice == snvt);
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
    XifImportOptions o;
    o.first = 1;
    o.last = 2;
    FUZZ_CHECK(importXif(points, tbl(), itemList, o) == 2 * static_cast<int>(variables));
    FUZZ_CHECK(grid.Rows() == before + 2 * static_cast<int>(variables));
    return 0;
}
