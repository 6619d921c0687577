#pragma once

#include "shell/model/signaltable.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Checks a type's signal-list builder shares: a rebuild from the same settings gives the same
// table.
namespace orv::test {

// Runs `build` twice over `table` (which it empties first) and expects the same entries
// (address and device, from `first` on) and the same number of keys.
inline void expectRebuildsTheSame(const shell::SignalTable& table, const std::function<void()>& build, int first = 1)
{
    build();
    std::vector<std::pair<int, QString>> before;
    for (int i = first; i <= table.NumSenyales(); ++i)
        before.emplace_back(table.Senyales(i).AddMB, table.Senyales(i).Dispositivo);
    const int keys = table.keyCount();
    build();
    ASSERT_EQ(static_cast<std::size_t>(table.NumSenyales() - first + 1), before.size());
    for (int i = first; i <= table.NumSenyales(); ++i) {
        EXPECT_EQ(table.Senyales(i).AddMB, before[static_cast<std::size_t>(i - first)].first) << "entry " << i;
        EXPECT_EQ(table.Senyales(i).Dispositivo, before[static_cast<std::size_t>(i - first)].second) << "entry " << i;
    }
    EXPECT_EQ(table.keyCount(), keys);
}

} // namespace orv::test
