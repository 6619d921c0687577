// Two kinds of input, told apart by the first byte. Even: the rest is an Esser panel export;
// every item it yields is well formed and, imported into a table that already holds rows, adds
// rows the row rule leaves as they are, counts what it did, and touches no earlier row but its
// description. Odd: the rest is Esser.dat; the point table loads it without crashing, keeps its
// six status rows first, and the signal list holds one signal per active row of the file.
#include "core/datafile.h"
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/text.h"
#include "fuzzsupport.h"
#include "gateways/common/datafilesignals.h"
#include "gateways/esser/esserimport.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/esser/essersignals.h"
#include "shell/model/signaltable.h"

#include <cmath>

using namespace orv::gw::esser;
using orv::core::GridModel;

namespace {

// A number as the importer writes it: finite, with no blank and no leading zero.
bool plainNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) && !text.contains(u' ') && !(text.size() > 1 && text.startsWith(u'0') && text[1] != u'.');
}

void importExport(orv::fuzz::Program& program, const QByteArray& bytes)
{
    orv::core::LoadReport cut;
    const QList<EsserItem> items = readPoints(bytes, &cut);
    // A last line cut short is told and adds nothing; a whole one is read.
    FUZZ_CHECK(
        orv::fuzz::lastLineTaken(cut.count(), bytes, items.size(), [](const QByteArray& b) { return readPoints(b).size(); }));
    for (const EsserItem& item : items) {
        FUZZ_CHECK(item.kind == QLatin1String("0-D") || item.kind == QLatin1String("1-Z") || item.kind == QLatin1String("2-C"));
        FUZZ_CHECK(plainNumber(item.zoneNo));
        FUZZ_CHECK(item.kind == QLatin1String("0-D") ? plainNumber(item.detector) : item.detector.isEmpty());
        FUZZ_CHECK(!item.description.startsWith(u' ') && !item.description.endsWith(u' '));
    }

    // A table holding a zone "05" and a detector after the six status rows.
    EsserPoints points(program.services);
    GridModel grid;
    points.ConfigGrid(grid);
    const EsserCaptions& c = points.captions();
    const QStringList rows[] = {
        {QStringLiteral("7"),
         c.type0,
         QStringLiteral("05"),
         {},
         c.dzc[1],
         QStringLiteral("zone"),
         QStringLiteral("250"),
         c.es[2],
         c.ad[0],
         c.siNo[1]},
        {QStringLiteral("8"), c.type0, QStringLiteral("12"), QStringLiteral("3"), c.dzc[0], QStringLiteral("det"),
         QStringLiteral("7"), c.es[2], c.ad[0], c.siNo[0]},
    };
    for (const QStringList& row : rows) {
        const int r = grid.Rows();
        grid.insertRows(r, 1);
        for (int col = 0; col < kEsserColumns; ++col)
            grid.setText(r, col, row[col]);
    }
    const GridModel before = grid;
    EsserImportOptions options;
    options.merge.addAll = !bytes.isEmpty() && (bytes.back() & 1);
    options.kinds[1] = !bytes.isEmpty() && (bytes.front() & 1);
    const orv::core::ImportCounts counts = importPoints(grid, items, options, c);
    FUZZ_CHECK(grid.Rows() == before.Rows() + counts.added);
    int updated = 0;
    for (int r = 1; r < before.Rows(); ++r) {
        for (int col = 0; col < kEsserColumns; ++col) {
            if (col == kEsserColDescription)
                updated += grid.text(r, col) != before.text(r, col);
            else
                FUZZ_CHECK(grid.text(r, col) == before.text(r, col));
        }
    }
    FUZZ_CHECK(updated <= counts.updated);
    for (int r = before.Rows(); r < grid.Rows(); ++r) {
        FUZZ_CHECK(grid.text(r, kEsserColAddMB) == QString::number(250 + r - before.Rows() + 1));
        QStringList added;
        for (int col = 0; col < kEsserColumns; ++col)
            added << grid.text(r, col);
        points.UpdateRow(grid, r);
        for (int col = 0; col < kEsserColumns; ++col)
            FUZZ_CHECK(grid.text(r, col) == added[col]);
    }
}

void loadDataFile(orv::fuzz::Program& program, const QByteArray& bytes)
{
    orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("Esser.dat")), bytes);
    EsserPoints points(program.services);
    GridModel grid;
    points.ConfigGrid(grid);
    points.CargaDat(grid);
    FUZZ_CHECK(grid.Cols() == kEsserColumns && grid.Rows() >= 1 + kEsserStatusRows);
    for (int t = 1; t <= kEsserStatusRows; ++t)
        FUZZ_CHECK(grid.text(t, kEsserColType).startsWith(QString::number(t) + u'-'));
    (void)points.ValidaDatos(grid);

    program.dialogs.shown.clear();
    // Every active line but one with text for its row number, which is no point line, and one
    // the point table leaves out as it loads the file.
    orv::core::DataRows dataRows;
    orv::core::LoadReport damaged;
    int active = 0;
    if (orv::core::Datos_Lee(program.services, kEsser, QStringLiteral("1.0"), dataRows, &damaged)) {
        orv::gw::tableLeftOut(points)(dataRows, damaged);
        for (qsizetype i = 0; i < dataRows.size(); ++i) {
            const QStringList& row = dataRows[i];
            active += !damaged.contains(orv::core::dataLineNumber(i)) && row.size() >= kEsserColActive
                      && orv::core::leadingInt16(row[kEsserColActive - 1]) != 0;
        }
    }
    orv::shell::SignalTable table;
    Carga_Senyales(program.services, table);
    FUZZ_CHECK(table.NumSenyales() == active);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orv::fuzz::exportOrDataFile(data, size, importExport, loadDataFile);
    return 0;
}
