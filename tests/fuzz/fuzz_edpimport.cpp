// Two kinds of input, told apart by the first byte. Even: the rest is an EDP panel export; every
// item it yields is well formed and, imported into a table that already holds rows, adds rows
// the row rule leaves as they are, counts what it did, and touches no earlier row but its
// description. Odd: the rest is EDP.dat; the point table loads it without crashing and the
// signal list holds one signal per active row of the file.
#include "core/datafile.h"
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/text.h"
#include "fuzzsupport.h"
#include "gateways/common/datafilesignals.h"
#include "gateways/edp/edpimport.h"
#include "gateways/edp/edppoints.h"
#include "gateways/edp/edpsignals.h"
#include "gateways/edp/edpvocabulary.h"
#include "shell/model/signaltable.h"

#include <QRegularExpression>

using namespace orv::gw::edp;
using orv::core::GridModel;

namespace {

bool plainDecimal(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number.match(text).hasMatch();
}

void importExport(orv::fuzz::Program& program, const QByteArray& bytes)
{
    orv::core::LoadReport cut;
    const QList<EdpItem> items = readPoints(bytes, &cut);
    // A last line cut short is told and adds nothing; a whole one is read.
    FUZZ_CHECK(
        orv::fuzz::lastLineTaken(cut.count(), bytes, items.size(), [](const QByteArray& b) { return readPoints(b).size(); }));
    for (const EdpItem& item : items) {
        FUZZ_CHECK(std::any_of(kEdpTypes.begin(), kEdpTypes.end(), [&](const char* t) { return item.type == QLatin1String(t); }));
        FUZZ_CHECK(item.panel.isEmpty() || plainDecimal(item.panel));
        const bool panel = item.type == QLatin1String("1-P");
        FUZZ_CHECK(panel ? item.zoneNo.isEmpty() : plainDecimal(item.zoneNo));
        FUZZ_CHECK(item.type == QLatin1String("5-D") ? plainDecimal(item.detector) : item.detector.isEmpty());
    }

    // A table holding a panel point, a zone and a detector, the status rows ahead of them.
    EdpPoints points(program.services);
    GridModel grid;
    points.ConfigGrid(grid);
    const EdpCaptions& c = points.captions();
    const QStringList rows[] = {
        {QStringLiteral("3"),
         c.type0,
         QStringLiteral("1"),
         {},
         {},
         c.dzc[0],
         c.psig[2],
         QStringLiteral("cpu"),
         QStringLiteral("5"),
         c.es[0],
         c.siNo[1]},
        {QStringLiteral("4"),
         c.type0,
         QStringLiteral("1"),
         QStringLiteral("07"),
         {},
         c.dzc[3],
         {},
         QStringLiteral("zone"),
         QStringLiteral("6"),
         c.es[2],
         c.siNo[0]},
        {QStringLiteral("5"),
         c.type0,
         QStringLiteral("2"),
         QStringLiteral("12"),
         QStringLiteral("3"),
         c.dzc[4],
         {},
         QStringLiteral("det"),
         QStringLiteral("7"),
         c.es[2],
         c.siNo[1]},
    };
    for (const QStringList& row : rows) {
        const int r = grid.Rows();
        grid.insertRows(r, 1);
        for (int col = 0; col < kColumnCount; ++col)
            grid.setText(r, col, row[col]);
    }
    const GridModel before = grid;
    EdpImportOptions options;
    options.merge.addAll = !bytes.isEmpty() && (bytes.back() & 1);
    const orv::core::ImportCounts counts = importPoints(grid, items, options, c);
    FUZZ_CHECK(grid.Rows() == before.Rows() + counts.added);
    int updated = 0;
    for (int r = 1; r < before.Rows(); ++r) {
        for (int col = 0; col < kColumnCount; ++col) {
            if (col == kColDescription)
                updated += grid.text(r, col) != before.text(r, col);
            else
                FUZZ_CHECK(grid.text(r, col) == before.text(r, col));
        }
    }
    FUZZ_CHECK(updated <= counts.updated);
    for (int r = before.Rows(); r < grid.Rows(); ++r) {
        EdpRow row;
        for (int col = 0; col < kColumnCount; ++col)
            row[static_cast<std::size_t>(col)] = grid.text(r, col);
        const EdpRow added = row;
        rowRule(row, c);
        FUZZ_CHECK(row == added);
    }
}

void loadDataFile(orv::fuzz::Program& program, const QByteArray& bytes)
{
    orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("EDP.dat")), bytes);
    EdpPoints points(program.services);
    GridModel grid;
    points.ConfigGrid(grid);
    points.CargaDat(grid);
    FUZZ_CHECK(grid.Cols() == kColumnCount && grid.Rows() >= 3);

    program.dialogs.shown.clear();
    // Every active line but one with text for its row number, which is no point line, and one
    // the point table leaves out as it loads the file.
    orv::core::DataRows dataRows;
    orv::core::LoadReport damaged;
    int active = 0;
    if (orv::core::Datos_Lee(program.services, 91, QStringLiteral("1.0"), dataRows, &damaged)) {
        orv::gw::tableLeftOut(points)(dataRows, damaged);
        for (qsizetype i = 0; i < dataRows.size(); ++i) {
            const QStringList& row = dataRows[i];
            active += !damaged.contains(orv::core::dataLineNumber(i)) && row.size() >= kColActive
                      && orv::core::leadingNumber(row[kColActive - 1]) != 0;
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
