/*
 * Benchmarks the project store over a generated tree of 2,000 project folders. LargeStore writes
 * one Project.ini into every Site/Hall/Project folder under a temporary ProjectsMB root, and
 * store() builds it once so both benchmarks share the same tree on disk. Each benchmark makes its
 * own ProjectStore over the shared services and checks a count, so a wrong walk is reported as an
 * error instead of being timed.
 */
#include "core/services.h"
#include "shell/model/projectstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A store of 2,000 projects in 200 folders: 20 sites of 10 halls, 10 projects in each hall.
class LargeStore {
public:
    // Members are built in declaration order, so m_dialogs and m_clock exist before m_services
    // takes them; the clock is fixed at midnight on the first day of 2026.
    LargeStore() : m_clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0))), m_services(info(), m_dialogs, m_clock)
    {
        m_services.protocols.CargaProtocolos();
        m_services.project.PathProjects = m_dir.filePath(QStringLiteral("ProjectsMB"));
        for (int site = 0; site < 20; ++site) {
            for (int hall = 0; hall < 10; ++hall) {
                for (int p = 0; p < 10; ++p) {
                    const QString folder = QStringLiteral("%1/Site %2/Hall %3/Project %4")
                                               .arg(m_services.project.PathProjects)
                                               .arg(site)
                                               .arg(hall)
                                               .arg(p);
                    QDir().mkpath(folder);
                    QFile f(folder + QStringLiteral("/Project.ini"));
                    f.open(QIODevice::WriteOnly);
                    f.write("[Project]\r\nDesc=Boiler plant\r\nProt=Modbus\r\nModified=2025/11/02 10:00:00\r\n"
                            "ModifiedVersion=Orvanta V.1.0.0\r\nSent=2025/11/03 08:30:00\r\nSentVersion=Orvanta V.1.0.0\r\n");
                }
            }
        }
    }
    orv::core::Services& services() { return m_services; }

private:
    static orv::core::AppInfo info() { return {}; }
    QTemporaryDir m_dir;
    orv::core::ScriptedDialogs m_dialogs;
    orv::core::FixedClock m_clock;
    orv::core::Services m_services;
};

LargeStore& store()
{
    // A function-local static: the 2,000 folders are written once, on first use, and the temporary
    // directory lasts until the program exits.
    static LargeStore s;
    return s;
}

// Builds the folder tree of the whole store (every project folder is read to tell it apart).
void BM_FolderTree2000(benchmark::State& state)
{
    orv::shell::ProjectStore s(store().services());
    for (auto _ : state) {
        const QStringList keys = s.folderKeys();
        // The expected 220 equals the 20 site folders plus the 200 hall folders.
        if (keys.size() != 220)
            state.SkipWithError("wrong folder count");
        benchmark::DoNotOptimize(keys);
    }
}
BENCHMARK(BM_FolderTree2000)->Unit(benchmark::kMillisecond);

// Lists the projects of every folder, as a user clicking through the whole tree would.
void BM_ListAllFolders2000(benchmark::State& state)
{
    orv::shell::ProjectStore s(store().services());
    // The keys are taken once, outside the loop, so only the listing of each folder is timed.
    const QStringList keys = s.folderKeys();
    for (auto _ : state) {
        std::size_t rows = 0;
        for (const QString& key : keys)
            rows += s.CargaListaProyectos(key).size();
        if (rows != 2000)
            state.SkipWithError("wrong project count");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ListAllFolders2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
