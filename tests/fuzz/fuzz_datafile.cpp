// Reads configuration data files and project tables made of arbitrary bytes: a reader either
// refuses the file with one message and leaves the caller's rows alone, or returns rows of the
// promised width holding the file's cells; rows written back read the same.
#include "core/ansi.h"
#include "core/datafile.h"
#include "core/text.h"
#include "fuzzsupport.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <iterator>

using namespace orv::core;

namespace {

// Types that keep a data file, and the versions their readers ask for.
constexpr int kTypes[] = {47, 16, 22, 38, 13, 33, 83, 60, 63, 30, 91, 39};
const char* const kVersions[] = {"RUZ.1.0", "RUZ.2.0", "1.0", "TREND.1.0"};

const DataRows kUntouched = {{QStringLiteral("untouched")}};

// The table rows of a file: the lines after the first `skip`.
QStringList rowLines(const QByteArray& bytes, qsizetype skip)
{
    const QStringList lines = splitLines(fromAnsi(bytes));
    return lines.mid(std::min(skip, lines.size()));
}

// Each row holds `count` cells: the line's TAB-separated fields from field `first` on.
void checkRows(const DataRows& rows, const QStringList& lines, qsizetype first, qsizetype count)
{
    FUZZ_CHECK(rows.size() == lines.size());
    for (qsizetype r = 0; r < rows.size() && r < 64; ++r) {
        FUZZ_CHECK(rows[r].size() == count);
        const QStringList fields = lines[r].split(QLatin1Char('\t'));
        for (qsizetype c = 0; c < count && c < 64; ++c)
            FUZZ_CHECK(rows[r][c] == fields.value(first + c));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program env;
    FuzzedDataProvider in(data, size);
    const int protocolo = in.PickValueInArray(kTypes);
    const QString version = QString::fromLatin1(in.PickValueInArray(kVersions));
    const int gridColumns = in.ConsumeIntegralInRange(0, 40);
    const bool conPrimera = in.ConsumeBool();
    const std::vector<std::uint8_t> rest = in.ConsumeRemainingBytes<std::uint8_t>();
    const QByteArray bytes(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));
    Services& s = env.services;
    const QString name = s.protocols.NombreProtocolo(protocolo);
    orv::fuzz::writeFile(orv::fuzz::scratchPath(name + QStringLiteral(".dat")), bytes);
    env.dialogs.shown.clear();

    // The declared version: empty after a refusal, or when the second line holds no "=".
    std::size_t failures = env.systemBoxes();
    const QString declared = VersionDatosProtocolo(s, protocolo);
    FUZZ_CHECK(env.systemBoxes() - failures <= 1);
    FUZZ_CHECK(env.systemBoxes() == failures || declared.isEmpty());

    failures = env.systemBoxes();
    DataRows dataRows = kUntouched;
    if (!Datos_Lee(s, protocolo, version, dataRows)) {
        FUZZ_CHECK(env.systemBoxes() == failures + 1);
        FUZZ_CHECK(dataRows == kUntouched);
    } else {
        FUZZ_CHECK(env.systemBoxes() == failures);
        const qsizetype cells = dataRows.isEmpty() ? 0 : dataRows.first().size();
        FUZZ_CHECK(dataRows.isEmpty() || (cells >= 1 && cells < kMaxDataColumns));
        checkRows(dataRows, rowLines(bytes, 4), 1, cells);

        // Written from a grid (title row, then the row number and the cells) and read again,
        // every row comes back with its cells trimmed of blanks.
        if (!dataRows.isEmpty()) {
            DataRows grid{QStringList(cells + 1, QStringLiteral("Title"))};
            for (qsizetype r = 0; r < dataRows.size(); ++r)
                grid.append(QStringList{QString::number(r + 1)} + dataRows[r]);
            FUZZ_CHECK(Datos_Graba(s, protocolo, version, grid));
            DataRows again;
            FUZZ_CHECK(Datos_Lee(s, protocolo, version, again));
            FUZZ_CHECK(again.size() == dataRows.size());
            for (qsizetype r = 0; r < dataRows.size() && r < 64; ++r) {
                QStringList trimmed;
                std::transform(dataRows[r].begin(), dataRows[r].end(), std::back_inserter(trimmed),
                               [](const QString& cell) { return trimBlanks(cell); });
                FUZZ_CHECK(again[r] == trimmed);
            }
            orv::fuzz::writeFile(orv::fuzz::scratchPath(name + QStringLiteral(".dat")), bytes);
        }
    }

    failures = env.systemBoxes();
    DataRows tbl = kUntouched;
    FUZZ_CHECK(Tabla_Lee(s, gridColumns, name + QStringLiteral(".dat"), tbl, conPrimera));
    FUZZ_CHECK(env.systemBoxes() == failures);
    checkRows(tbl, rowLines(bytes, 1), conPrimera ? 0 : 1, gridColumns);
    return 0;
}
