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
        benchmark::DoNotOptimize(
            ini.read(QStringLiteral("Section%1").arg(i % 50), QStringLiteral("Key%1").arg(i % 100), QString()));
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

// A type's settings file: 5,000 other lines, and the 530 keys a form saves (SIA, Samsung).
QString makeProjectFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("SIA.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int s = 0; s < 50; ++s) {
        f.write(QStringLiteral("[Other%1]\r\n").arg(s).toLatin1());
        for (int k = 0; k < 99; ++k)
            f.write(QStringLiteral("Key%1=Value %2\r\n").arg(k).arg(s * 100 + k).toLatin1());
    }
    return path;
}

QList<orv::core::IniEntry> formKeys(int round)
{
    QList<orv::core::IniEntry> entries;
    entries.reserve(530);
    for (int i = 0; i < 500; ++i)
        entries.append(
            {QStringLiteral("SIA"), QStringLiteral("Zona%1").arg(i), QStringLiteral("%1 (text %2)").arg(round).arg(i)});
    for (int i = 0; i < 30; ++i)
        entries.append({QStringLiteral("MODBUS"), QStringLiteral("Key%1").arg(i), QString::number(round + i)});
    return entries;
}

// The 530 keys saved as one edit: one read, one replacement of the file.
void BM_IniSave530AsOneEdit(benchmark::State& state)
{
    QTemporaryDir dir;
    const orv::core::IniFile ini(makeProjectFile(dir));
    int round = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.write(formKeys(++round)));
}
BENCHMARK(BM_IniSave530AsOneEdit)->Unit(benchmark::kMillisecond);

// The same keys saved one write at a time, each replacing the file.
void BM_IniSave530Singly(benchmark::State& state)
{
    QTemporaryDir dir;
    const orv::core::IniFile ini(makeProjectFile(dir));
    int round = 0;
    for (auto _ : state) {
        for (const orv::core::IniEntry& e : formKeys(++round))
            benchmark::DoNotOptimize(ini.write(e.section, e.key, e.value));
    }
}
BENCHMARK(BM_IniSave530Singly)->Unit(benchmark::kMillisecond)->Iterations(1);

// The 530 keys loaded back from one parse of the file.
void BM_IniLoad530FromOneParse(benchmark::State& state)
{
    QTemporaryDir dir;
    const orv::core::IniFile ini(makeProjectFile(dir));
    ini.write(formKeys(1));
    const QList<orv::core::IniEntry> keys = formKeys(1);
    for (auto _ : state) {
        const orv::core::IniValues values = ini.values();
        for (const orv::core::IniEntry& e : keys)
            benchmark::DoNotOptimize(values.read(e.section, e.key, QString()));
    }
}
BENCHMARK(BM_IniLoad530FromOneParse)->Unit(benchmark::kMillisecond);

// The same keys loaded one read at a time, each reading the file.
void BM_IniLoad530Singly(benchmark::State& state)
{
    QTemporaryDir dir;
    const orv::core::IniFile ini(makeProjectFile(dir));
    ini.write(formKeys(1));
    const QList<orv::core::IniEntry> keys = formKeys(1);
    for (auto _ : state) {
        for (const orv::core::IniEntry& e : keys)
            benchmark::DoNotOptimize(ini.read(e.section, e.key, QString()));
    }
}
BENCHMARK(BM_IniLoad530Singly)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
