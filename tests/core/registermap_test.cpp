/*
 * Tests EmpaquetaRegistro, which packs a format, a write flag and an index into one entry, and
 * RegisterMap, which holds a fixed number of registers numbered from 1 and lists its non-zero
 * cells through used. Cases are tables walked under SCOPED_TRACE, so a failure names its row.
 */
#include "core/registermap.h"

#include <gtest/gtest.h>

using orv::core::EmpaquetaRegistro;
using orv::core::RegisterMap;

namespace {

TEST(RegisterMap, PacksFormatWriteFlagAndIndex)
{
    struct Case {
        const char* name;
        int format;
        bool writable;
        int index;
        std::int32_t entry;
    };
    // The expected entries put the write flag in bit 15, the format in bits 12 to 14 and the index
    // in the low 12 bits. Format 1, writable, index 502 gives 0x8000 + 0x1000 + 0x1F6 = 37366, and
    // format 7, writable, index 4095 fills all 16 bits.
    const Case cases[] = {
        {"format 1, writable, index 502", 1, true, 502, 37366},
        {"format 5, read only, index 0 given as 1024", 5, false, 1024, 21504},
        {"format 5, writable, group record 3", 5, true, 3, 0xD003},
        {"format 1, read only, record 0", 1, false, 0, 0x1000},
        {"the largest entry", 7, true, 4095, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EmpaquetaRegistro(c.format, c.writable, c.index), c.entry);
    }
}

TEST(RegisterMap, StoresInsideItsRangeOnlyAndWalksTheUsedCells)
{
    RegisterMap map(3000);
    struct Set {
        const char* name;
        int registerNo;
        std::int32_t value;
        bool stored;
    };
    // Rows run in order on one map. Valid numbers are 1 to the size, 3000 here, and set returns
    // false without storing outside them. Storing 0 is accepted and frees the cell, even one never
    // set.
    const Set sets[] = {
        {"the last register", 3000, 0x1001, true},
        {"register 0 is outside", 0, 0x1002, false},
        {"one past the end is outside", 3001, 0x1003, false},
        {"a negative register is outside", -5, 0x1004, false},
        {"the first register", 1, 0x9005, true},
        {"a middle register", 1500, 0x2006, true},
        {"a later set replaces an earlier one", 1, 0x3007, true},
        {"a register set back to 0 is free again", 1500, 0, true},
        {"a register cleared before it was used", 2, 0, true},
    };
    for (const Set& s : sets) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(map.set(s.registerNo, s.value), s.stored);
    }
    // Reading outside the range gives 0.
    EXPECT_EQ(map.at(0), 0);
    EXPECT_EQ(map.at(3001), 0);
    EXPECT_EQ(map.at(1), 0x3007);
    // used lists only cells whose value is not 0, in ascending register order, each with its
    // latest value.
    const std::vector<RegisterMap::Cell> used = map.used();
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0].registerNo, 1);
    EXPECT_EQ(used[0].value, 0x3007);
    EXPECT_EQ(used[1].registerNo, 3000);
    EXPECT_EQ(used[1].value, 0x1001);

    // A size of 0 or less leaves no register to set, and a negative size reads back as 0.
    RegisterMap none(0);
    EXPECT_FALSE(none.set(1, 1));
    EXPECT_TRUE(none.used().empty());
    RegisterMap negative(-3);
    EXPECT_EQ(negative.size(), 0);
    EXPECT_FALSE(negative.set(1, 1));
}

} // namespace
