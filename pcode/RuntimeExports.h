#pragma once

#include <array>
#include <string_view>

namespace redere6 {

// One export of the Visual Basic 6 run-time library, MSVBVM60.DLL.
struct RuntimeExport {
    int Ordinal;
    std::string_view Name;
};

// All 635 exports; no ordinal and no name occurs twice.
const std::array<RuntimeExport, 635>& RuntimeExports();

// The name of the export with this ordinal; "" when the library exports none.
std::string_view RuntimeExportName(int ordinal);

}  // namespace redere6
