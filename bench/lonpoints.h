#pragma once

#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/lon/lonpoints.h"

// A LON points table of `rows` rows after the title, the error rows of `devices` devices first,
// then active 16-bit points at distinct addresses 1.., spread over the devices; written to the
// open project's LON.dat.
inline void writeLonPoints(orv::core::Services& services, int devices, int rows)
{
    orv::core::GridModel grid;
    bool changed = false;
    orv::gw::lon::LonPoints points(grid, changed, services);
    points.ConfigGrid(devices, 3000);
    const int first = grid.Rows();
    grid.setRows(rows + 1);
    for (int r = first; r <= rows; ++r) {
        const int n = r - first;
        const QString cells[] = {QString::number(r),
                                 QString::number(n % devices + 1),
                                 QStringLiteral("105"),
                                 QStringLiteral("SNVT_temp_p"),
                                 QString::number(n / devices),
                                 QStringLiteral("0"),
                                 QStringLiteral("3-16bit unsig"),
                                 QStringLiteral("1"),
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 QString(),
                                 QStringLiteral("RW"),
                                 QStringLiteral("Point %1").arg(n),
                                 QStringLiteral("1-16 bits unsigned"),
                                 QString::number(n + 1),
                                 QStringLiteral("1-RW"),
                                 QStringLiteral("1-Si")};
        for (int c = 0; c < orv::gw::lon::kNumColumns; ++c)
            grid.setText(r, c, cells[c]);
    }
    points.GrabaDat();
}
