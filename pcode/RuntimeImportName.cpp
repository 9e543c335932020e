#include "pcode/RuntimeImportName.h"

#include "pcode/RuntimeExports.h"

namespace redere6 {

std::string RuntimeImportName(const RunContext& ctx, std::uint32_t iatValue) {
    std::string name;
    for (const ImportedFunction& function : ctx.Model.Pe.LastImport.Functions) {
        if (function.ThunkValue != iatValue) continue;
        if (!function.Name.empty()) {
            name = function.Name;
        } else if (const std::string_view exported = RuntimeExportName(function.Ordinal); !exported.empty()) {
            name = exported;
        }
    }
    return name;
}

}  // namespace redere6
