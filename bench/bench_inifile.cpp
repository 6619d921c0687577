#include "core/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString makeFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("big.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int s = 0; s < 50; ++s) {
        f.write(QStringLiteral("[Section%1]\r\n").arg(s).toLatin1());
        for (int k = 0; k < 100; ++k)
            f.write(QStringLiteral("Key%1=Value %2\r\n").arg(k).arg(s * 100 + k).toLatin1());
    }
    return path;
}

// Reads keys from a 5,000-key settings file: every read goes to the file, as the program does.
void BM_IniRead5000(benchmark::State& state)
{
    QTemporaryDir dir;
    orv::core::IniFile ini(makeFile(dir));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.read(QStringLiteral("Section%1").arg(i % 50), QStringLiteral("Key%1").arg(i % 100), QString()));
        ++i;
    }
}
BENCHMARK(BM_IniRead5000);

// Writes one key of a 5,000-key settings file, replacing the file in one step.
void BM_IniWrite5000(benchmark::State& state)
{
    QTemporaryDir dir;
    orv::core::IniFile ini(makeFile(dir));
    int i = 0;
    for (auto _ : state) {
        ini.write(QStringLiteral("Section%1").arg(i % 50), QStringLiteral("Key%1").arg(i % 100), QString::number(i));
        ++i;
    }
}
BENCHMARK(BM_IniWrite5000);

} // namespace

BENCHMARK_MAIN();
