/*
 * Holds the run-time library's export rows, built at compile time from a .def file. The build
 * checks them: no ordinal or name may repeat, and the first 629 rows must be ordinals 100 to 728
 * in order.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "pcode/RuntimeExports.h"

namespace redere6 {

namespace {

#define REDERE6_EXPORT(ordinal, name) RuntimeExport{ordinal, name},
constexpr auto kRows = std::to_array<RuntimeExport>({
#include "pcode/tables/RuntimeExports.def"
});
#undef REDERE6_EXPORT

// The lookup returns the first row of an ordinal, so an ordinal or a name twice would hide a row.
constexpr bool OrdinalsAndNamesOnce() {
    std::array<int, kRows.size()> ordinals{};
    std::array<std::string_view, kRows.size()> names{};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        ordinals[i] = kRows[i].Ordinal;
        names[i] = kRows[i].Name;
    }
    // Sorting puts equal values side by side, so adjacent_find finds any repeat.
    std::sort(ordinals.begin(), ordinals.end());
    std::sort(names.begin(), names.end());
    return std::adjacent_find(ordinals.begin(), ordinals.end()) == ordinals.end() &&
           std::adjacent_find(names.begin(), names.end()) == names.end();
}
static_assert(OrdinalsAndNamesOnce(), "pcode/tables/RuntimeExports.def: an ordinal or a name twice");

constexpr bool RunFrom100To728First() {
    // 629 rows, since 100 through 728 inclusive is 629 ordinals; the rows after them are not
    // checked here.
    for (std::size_t i = 0; i < 629; ++i)
        if (kRows[i].Ordinal != static_cast<int>(i) + 100) return false;
    return true;
}
static_assert(RunFrom100To728First(), "pcode/tables/RuntimeExports.def: ordinals 100 to 728 come first, in order");

}  // namespace

// Binding kRows to a 635-row array reference makes a .def with another row count fail to compile.
const std::array<RuntimeExport, 635>& RuntimeExports() { return kRows; }

}  // namespace redere6
