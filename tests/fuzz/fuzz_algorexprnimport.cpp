// An Algorex EP5 or EP7 export of arbitrary bytes, its layout and character set chosen by the
// first byte: each line parser takes the whole input as a line without reading past it, no line
// is both a description and a point of one layout, a Hebrew EP5 description holds no byte of
// 128..223, and the points read, imported into a table that already holds rows, add exactly the
// rows counted and change no earlier row but its description.
#include "core/ansi.h"
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "fuzzsupport.h"
#include "gateways/algorexprn/algorexprnimport.h"
#include "gateways/algorexprn/algorexprnpoints.h"

using namespace orv::gw::algorexprn;
using orv::core::GridModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const EpLayout layout = data[0] & 1 ? EpLayout::EP5 : EpLayout::EP7;
    const int charSet = data[0] & 2 ? 177 : 0;
    // A copy of exactly the input's bytes, so that a read past a line's end is caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size) - 1);

    QByteArray d7, d5;
    Direccion a7{}, a5{};
    FUZZ_CHECK(!(AnalizaDescripcionEP7(bytes, &d7) && AnalizaPuntoEP7(bytes, &a7)));
    FUZZ_CHECK(!(AnalizaDescripcionEP5(bytes, &d5, charSet) && AnalizaPuntoEP5(bytes, &a5)));

    orv::core::LoadReport cut;
    const QList<ImportEntry> entries = readPoints(bytes, layout, charSet, &cut);
    // A last line cut short is told and adds nothing; a whole one is read. Its lines end at CR or
    // CR LF alone.
    FUZZ_CHECK(orv::fuzz::lastLineTaken(
        cut.count(), bytes, entries.size(), [&](const QByteArray& b) { return readPoints(b, layout, charSet).size(); }, true));
    for (const ImportEntry& e : entries) {
        FUZZ_CHECK(!e.isFileRow);
        if (layout == EpLayout::EP5 && charSet == 177) {
            for (const char c : orv::core::toAnsi(e.descriptionText)) {
                const auto b = static_cast<unsigned char>(c);
                FUZZ_CHECK(b < 128 || b >= 224);
            }
        }
    }

    GridModel grid(1, kColumnCount);
    const char* const rows[][kColumnCount] = {
        {"1", "2-Dialer", "-", "-", "-", "-", "Dialer", "30000", "0-Ent", "0-Ana", "1-Si"},
        {"2", "1-Element", "1", "2", "3", "4", "Hall", "7", "0-Ent", "0-Ana", "1-Si"},
    };
    for (const auto& row : rows) {
        const int r = grid.Rows();
        grid.insertRows(r, 1);
        for (int c = 0; c < kColumnCount; ++c)
            grid.setText(r, c, QString::fromLatin1(row[c]));
    }
    const GridModel before = grid;
    AlgorexImportOptions options;
    options.merge.addAll = (data[0] & 4) != 0;
    const AlgorexImportTexts texts{QStringLiteral("1-Element"), QStringLiteral("0-Ent"), QStringLiteral("0-Ana"),
                                   QStringLiteral("1-Si")};
    const orv::core::ImportCounts counts = importPoints(grid, entries, options, texts);
    FUZZ_CHECK(grid.Rows() == before.Rows() + counts.added);
    for (int r = 1; r < before.Rows(); ++r) {
        for (int c = 0; c < kColumnCount; ++c)
            FUZZ_CHECK(c == kColDescription || grid.text(r, c) == before.text(r, c));
    }
    return 0;
}
