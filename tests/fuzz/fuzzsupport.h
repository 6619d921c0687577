#pragma once

#include "core/gridmodel.h"
#include "core/services.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

// What every fuzz target shares: a Qt core application, a scratch folder for the files a
// reader opens, and a check that ends the run (so that libFuzzer keeps the input) when a
// reader breaks one of its promises.
namespace orv::fuzz {

// The process's scratch folder, removed when the run ends. It lies in memory where the system
// offers that: the writers sync every file they replace, which on a disk costs most of the run.
inline QString scratchPath(const QString& name)
{
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/orvanta-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/orvanta-fuzz-XXXXXX"));
    return dir.filePath(name);
}

// The path of the type's data file (`type`.DAT) in the scratch folder: the name the reader tries
// first; a save keeps the name it finds.
inline QString dataFilePath(const QString& type)
{
    return scratchPath(type + QStringLiteral(".DAT"));
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
}

// A program with a project open in the scratch folder; its boxes are answered by script.
struct Program {
    core::ScriptedDialogs dialogs;
    core::FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 22, 41))};
    core::Services services{core::AppInfo{}, dialogs, clock};

    Program()
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = scratchPath(QString());
    }

    // The standard boxes shown: the readers' failure reports (the program's own boxes also
    // report keys that no language file was loaded for).
    std::size_t systemBoxes() const
    {
        return static_cast<std::size_t>(std::count_if(dialogs.shown.begin(), dialogs.shown.end(), [](const auto& box) {
            return box.kind == core::ScriptedDialogs::Shown::System;
        }));
    }
};

// The cells of every row of a points table from column 1 on: column 0 numbers a loaded row by
// its line in the file, which a second save and load may change.
inline QStringList contents(const core::GridModel& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid.Cols(); ++c)
            cells << grid.text(r, c);
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows;
}

// The whole lines of an export: its bytes up to its last line end, CR or LF (with `crOnly`, CR
// or CR LF). What follows is a last line without its line end, which the importers read only as
// a whole point, unless it holds nothing but blanks, tabs, end-of-file bytes 0x1A and LFs.
inline QByteArray wholeLinesOf(const QByteArray& bytes, bool crOnly = false)
{
    const auto closes = [&](qsizetype i) {
        const char c = bytes[i - 1];
        return c == '\r' || (c == '\n' && (!crOnly || (i >= 2 && bytes[i - 2] == '\r')));
    };
    qsizetype end = bytes.size();
    while (end > 0 && !closes(end))
        --end;
    return bytes.first(end);
}
inline bool cutShort(const QByteArray& bytes, bool crOnly = false)
{
    const QByteArray tail = bytes.sliced(wholeLinesOf(bytes, crOnly).size());
    return std::any_of(tail.begin(), tail.end(), [](char c) { return c != ' ' && c != '\t' && c != '\x1a' && c != '\n'; });
}

// How an importer takes an export's last line without its line end: told as cut short, and the
// export then reads as its whole lines; or read as a whole point, as it reads with a line end. An
// export that ends in a line end tells nothing. `read` is the number of entries a reader makes of
// some bytes, `got` what it made of `bytes`.
inline bool lastLineTaken(int told, const QByteArray& bytes, qsizetype got,
                          const std::function<qsizetype(const QByteArray&)>& read, bool crOnly = false)
{
    if (!cutShort(bytes, crOnly))
        return told == 0;
    if (told == 1)
        return read(wholeLinesOf(bytes, crOnly)) == got;
    return told == 0 && read(bytes + "\r\n") == got;
}

// The inputs of a point-table importer's target: the first byte chooses, the rest is the input.
// An even byte gives the rest to `anExport` (a panel export), an odd one to `aDataFile` (the
// type's data file). The program's language knows the list texts the table writes, so that rows
// read active and directions differ.
inline void exportOrDataFile(const std::uint8_t* data, std::size_t size,
                             const std::function<void(Program&, const QByteArray&)>& anExport,
                             const std::function<void(Program&, const QByteArray&)>& aDataFile)
{
    static Program program;
    static const bool words = [] {
        for (const char* key : {"0-No", "1-Si", "0-Ent", "1-Sal", "2-E/S"})
            program.services.language.insert(QString::fromLatin1(key), QString::fromLatin1(key));
        return true;
    }();
    Q_UNUSED(words);
    if (size == 0)
        return;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size) - 1);
    program.dialogs.shown.clear();
    if (data[0] % 2 == 0)
        anExport(program, bytes);
    else
        aDataFile(program, bytes);
}

// True for one input in `every` or so, chosen by the input's bytes (so that a kept input always
// takes the same path): the round trips of a saved table, which cost a target most of its time,
// run on that share of the inputs, and the run gets through that many more of them.
inline bool sampled(const std::uint8_t* data, std::size_t size, std::uint32_t every)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % every == 0;
}

[[noreturn]] inline void failed(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
    std::abort();
}

} // namespace orv::fuzz

#define FUZZ_CHECK(cond) ((cond) ? void(0) : orv::fuzz::failed(#cond, __FILE__, __LINE__))

namespace orv::fuzz {

// What a save makes of a loaded table loads without a fault, and the same again after another
// save: `load` reads the type's data file into a built table, `save` writes a table to it.
template <class Load, class Save> void checkSavedTableLoads(Program& program, const core::GridModel& grid, Load load, Save save)
{
    FUZZ_CHECK(save(grid));
    program.dialogs.shown.clear();
    const core::GridModel once = load();
    FUZZ_CHECK(program.dialogs.shown.empty());
    FUZZ_CHECK(save(once));
    FUZZ_CHECK(contents(load()) == contents(once));
}

} // namespace orv::fuzz

// libFuzzer calls this once before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt's own warnings would flood the fuzzer's log; a fatal message still aborts.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    new QCoreApplication(*argc, *argv); // lives until the process ends
    return 0;
}
