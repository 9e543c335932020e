/*
 * Checks the runtime export table, which maps ordinals to export names. RuntimeExportName looks up
 * one ordinal and gives an empty name for any ordinal without a row. RuntimeExports gives the
 * whole table, whose row order and uniqueness are also pinned here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>

#include "pcode/RuntimeExports.h"

using namespace redere6;

// The cases cover both ends of the contiguous run (100 and 728) and each of the six ordinals that
// stand outside it.
TEST(RuntimeExports, NamesByOrdinal) {
    const std::pair<int, std::string_view> cases[] = {
        {100, "ThunRTMain"},
        {101, "VBDllUnRegisterServer"},
        {186, "ProcCallEngine"},
        {644, "VarPtr"},
        {728, "_allmul"},
        {999, "TipInvokeMethod2"},
        {16, "TipInvokeMethod"},
        {24, "IID_IVbaHost"},
        {25, "EbGetObjConnectionCounts"},
        {0, "CreateIExprSrvObj"},
        {10, "EbGetVBAObject"},
    };
    for (const auto& [ordinal, name] : cases) EXPECT_EQ(RuntimeExportName(ordinal), name) << ordinal;
}

TEST(RuntimeExports, OrdinalsWithoutAnExportHaveNoName) {
    // The ranges fill the spaces around the six out-of-run ordinals, so 0, 10, 16, 24 and 25 are
    // each left out. They also cover values past 999, the largest int16 and every negative
    // ordinal.
    const std::pair<int, int> gaps[] = {{1, 9},     {11, 15},     {17, 23},       {26, 99},
                                        {729, 998}, {1000, 1100}, {32767, 32767}, {-32768, -1}};
    for (const auto& [first, last] : gaps)
        for (int ordinal = first; ordinal <= last; ++ordinal) EXPECT_EQ(RuntimeExportName(ordinal), "") << ordinal;
}

// Row i holds ordinal 100 + i for the first 629 rows, so row 628 holds 728. The six others follow
// in the order shown, giving 629 + 6 = 635 rows.
TEST(RuntimeExports, RowsRunFrom100To728ThenTheSixOthers) {
    const auto& rows = RuntimeExports();
    ASSERT_EQ(rows.size(), 635u);
    for (std::size_t i = 0; i < 629; ++i) EXPECT_EQ(rows[i].Ordinal, static_cast<int>(i) + 100) << i;
    const int tail[] = {999, 16, 24, 25, 0, 10};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(rows[629 + i].Ordinal, tail[i]) << i;
}

// A false second from set::insert marks a duplicate. Names must also be non-empty, so an empty
// result from RuntimeExportName can only mean that no export has that ordinal.
TEST(RuntimeExports, NoOrdinalOrNameTwice) {
    std::set<int> ordinals;
    std::set<std::string_view> names;
    for (const RuntimeExport& row : RuntimeExports()) {
        EXPECT_TRUE(ordinals.insert(row.Ordinal).second) << row.Ordinal;
        EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
        EXPECT_FALSE(row.Name.empty()) << row.Ordinal;
    }
}
