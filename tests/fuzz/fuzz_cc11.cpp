// A CC11 export: every listed entry after the file's heading is a point with an element other
// than 0 and a description of four parts; imported into a W grid that already holds points, it
// adds rows of valid sectors and known codes with ever higher addresses, counts what it did,
// and touches no earlier row but its description.
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/text.h"
#include "fuzzsupport.h"
#include "gateways/cerberus/cerberuscc11import.h"
#include "gateways/cerberus/cerberuscodes.h"
#include "gateways/cerberus/cerberuspoints.h"

using namespace orv::gw::cerberus;
using orv::core::GridModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    if (size == 0)
        return 0;
    // The first byte chooses the options, the rest is the file.
    const std::uint8_t flags = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size) - 1);

    QList<Cc11Entry> entryList;
    orv::core::LoadReport cut;
    leeFicheroPuntos(QStringLiteral("export.txt"), bytes, (flags & 1) != 0, entryList, &cut);
    // A last line cut short is told and adds nothing; a whole one is read.
    FUZZ_CHECK(orv::fuzz::lastLineTaken(cut.count(), bytes, entryList.size(), [flags](const QByteArray& b) {
        QList<Cc11Entry> read;
        leeFicheroPuntos(QStringLiteral("export.txt"), b, (flags & 1) != 0, read);
        return read.size();
    }));
    FUZZ_CHECK(!entryList.isEmpty() && entryList.front().header);
    for (qsizetype i = 1; i < entryList.size(); ++i) {
        const Cc11Point& p = entryList[i].pointEntry;
        FUZZ_CHECK(!entryList[i].header);
        FUZZ_CHECK(valorHex(p.adf) != 0);
        FUZZ_CHECK(p.descriptionText.count(QStringLiteral(" - ")) >= 3);
        FUZZ_CHECK(!(orv::core::leadingNumber(p.csx) == 1501 && p.sector == QLatin1String("0")));
    }

    CerberusPoints points(program.services, Variant::W);
    GridModel grid;
    points.ConfigGrid(grid);
    const QStringList rows[] = {
        {QStringLiteral("3"), DameCSX(Variant::W, 1501), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("0001"),
         QStringLiteral("a"), QStringLiteral("40"), QStringLiteral("0-Ent"), QStringLiteral("0-Ana"), QStringLiteral("1-Si")},
        {QStringLiteral("4"), DameCSX(Variant::W, 1601), QStringLiteral("B"), QStringLiteral("12"), QStringLiteral("0002"),
         QStringLiteral("b"), QStringLiteral("41"), QStringLiteral("0-Ent"), QStringLiteral("0-Ana"), QStringLiteral("1-Si")},
    };
    for (const QStringList& row : rows) {
        const int r = grid.Rows();
        grid.insertRows(r, 1);
        for (int col = 0; col < kColumnCount; ++col)
            grid.setText(r, col, row[col]);
    }
    const GridModel before = grid;
    Cc11Options options;
    options.dms = 12;
    options.allTypes = (flags & 2) != 0;
    options.mezcla.addAll = (flags & 4) != 0;
    options.assignAddress = (flags & 8) == 0;
    const orv::core::ImportCounts counts =
        importPoints(grid, entryList, options, {QStringLiteral("0-Ent"), QStringLiteral("0-Ana"), QStringLiteral("1-Si")});
    FUZZ_CHECK(grid.Rows() == before.Rows() + counts.added);
    for (int r = 1; r < before.Rows(); ++r) {
        for (int col = 0; col < kColumnCount; ++col)
            FUZZ_CHECK(col == kColDescription || grid.text(r, col) == before.text(r, col));
    }
    int address = 41;
    for (int r = before.Rows(); r < grid.Rows(); ++r) {
        const QString& sector = grid.text(r, kColSector);
        FUZZ_CHECK(sector.size() == 1 && QStringLiteral("ABCDEF0").contains(sector.front().toUpper()));
        FUZZ_CHECK(!grid.text(r, kColCSX).endsWith(QLatin1Char('?')));
        FUZZ_CHECK(grid.text(r, kColAddMB) == (options.assignAddress ? QString::number(++address) : QString()));
    }
    return 0;
}
