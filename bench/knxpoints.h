#pragma once

#include "core/gridmodel.h"
#include "gateways/knx/knxcatalog.h"

#include <QStringList>
#include <vector>

// A KNX point table of `points` valid data points after the fixed row, with 1,000 listening
// entries spread over them: what the benchmarks of the check, the gateway file, the data file
// and the signal list run over.
inline void fillKnxPoints(orv::core::GridModel& grid, int points)
{
    using namespace orv::gw::knx;
    std::vector<QStringList> listening(static_cast<std::size_t>(points));
    for (int i = 0; i < 1000; ++i)
        listening[static_cast<std::size_t>(i % points)] << QStringLiteral("6/%1").arg(i);
    grid.setRows(points + 2);
    for (int r = 2; r < points + 2; ++r) {
        grid.setText(r, kColNumber, QString::number(r));
        grid.setText(r, kColType, QString::fromLatin1(kTypes[kDataType]));
        grid.setText(r, kColEIS, QString::fromLatin1(kEisTypes[4].text));
        grid.setText(r, kColGroup, QString::number(20000 + r));
        grid.setText(r, kColListen, listening[static_cast<std::size_t>(r - 2)].join(QStringLiteral(", ")));
        grid.setText(r, kColW, QStringLiteral("W"));
        grid.setText(r, kColT, QStringLiteral("T"));
        grid.setText(r, kColFormat, QString::fromLatin1(kFormats[0].text));
        grid.setText(r, kColAddMB, QString::number(r));
        grid.setText(r, kColRW, QString::fromLatin1(kAccesses[1]));
        grid.setText(r, kColActive, QStringLiteral("1-Si"));
    }
}
