#include "pcode/RuntimeImportName.h"

#include "pcode/RuntimeExports.h"

namespace redere6 {

void IndexRuntimeImports(RunContext& ctx) {
    auto& names = ctx.Pcode.RuntimeImportNames;
    names.clear();
    for (const ImportedFunction& function : ctx.Model.Pe.LastImport.Functions) {
        const std::string_view name = function.Name.empty() ? RuntimeExportName(function.Ordinal) : function.Name;
        if (!name.empty()) names[function.ThunkValue] = name;
    }
}

std::string RuntimeImportName(const RunContext& ctx, std::uint32_t iatValue) {
    const auto& names = ctx.Pcode.RuntimeImportNames;
    const auto found = names.find(iatValue);
    return found == names.end() ? std::string() : std::string(found->second);
}

}  // namespace redere6
