/*
 * Looks up a run-time export's name by a linear search over the export table; the first row with
 * that ordinal wins.
 */
#include "pcode/RuntimeExports.h"

#include <algorithm>

namespace redere6 {

std::string_view RuntimeExportName(int ordinal) {
    const auto& rows = RuntimeExports();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [ordinal](const RuntimeExport& e) { return e.Ordinal == ordinal; });
    return row == rows.end() ? std::string_view{} : row->Name;
}

}  // namespace redere6
