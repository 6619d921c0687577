#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// The main() of a benchmark that shows widgets: an application on the offscreen platform
// unless another one is asked for.
namespace orv::bench {

inline int runWithWidgets(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace orv::bench
