/*
 * Checks the EDP priority helpers against a table of cases. priorityTable puts in byte p a value
 * for the first state, in state order, whose priority is p, and leaves 0 where no state has p.
 * duplicatedPriority names the first repeated value, or none.
 */
#include "gateways/edp/edpcoding.h"

#include <gtest/gtest.h>

using namespace orv::gw::edp;

namespace {

TEST(EdpCoding, PriorityTableAndDuplicates)
{
    struct Case {
        const char* name;
        EdpPriorities priorities; // Fire, TAL, Active, Test, Trouble, PreAlarm, Disconnect, Unknown
        std::array<std::uint8_t, 8> table;
        std::optional<int> duplicated;
    };
    const Case cases[] = {
        {"defaults", {0, 2, 4, 3, 6, 1, 5, 7}, {0, 1, 5, 4, 6, 3, 2, 7}, std::nullopt},
        {"TAL 0 beside Fire 0: the first in state order, no state has 2", {0, 0, 4, 3, 6, 1, 5, 7}, {0, 1, 0, 4, 6, 3, 2, 7}, 0},
        {"Unknown 9 lands in no byte", {0, 2, 4, 3, 6, 1, 5, 9}, {0, 1, 5, 4, 6, 3, 2, 0}, std::nullopt},
        {"Fire and Test both 3", {3, 2, 4, 3, 6, 1, 5, 7}, {0, 1, 5, 0, 6, 3, 2, 7}, 3},
        {"the first repeat is named", {5, 5, 1, 1, 0, 2, 3, 4}, {2, 6, 1, 3, 7, 0, 0, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(priorityTable(c.priorities), c.table);
        EXPECT_EQ(duplicatedPriority(c.priorities), c.duplicated);
    }
    // The defaults equal the first case's priorities, so their table is that case's table.
    EXPECT_EQ(defaultPriorities(), cases[0].priorities);
    EXPECT_EQ(priorityDuplicatedText(3), QStringLiteral("Priority duplicated: 3"));
}

} // namespace
