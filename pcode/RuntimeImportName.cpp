/*
 * Indexes and looks up run-time routine names by the value of their import-address-table entry,
 * both through the map kept in PcodeState. IndexRuntimeImports fills that map and
 * RuntimeImportName only reads it, so look-ups made before indexing find nothing.
 */
#include "pcode/RuntimeImportName.h"

#include "pcode/RuntimeExports.h"

namespace redere6 {

void IndexRuntimeImports(PcodeState& state, const ImportRecord& runtime) {
    auto& names = state.RuntimeImportNames;
    // Clearing first means a second indexing replaces the old index rather than mixing two import
    // records.
    names.clear();
    for (const ImportedFunction& function : runtime.Functions) {
        const std::string_view name = function.Name.empty() ? RuntimeExportName(function.Ordinal) : function.Name;
        // Routines with no name and no ordinal export name are left out; a later function with the
        // same thunk value overwrites an earlier one.
        if (!name.empty()) names[function.ThunkValue] = name;
    }
}

std::string RuntimeImportName(const PcodeState& state, std::uint32_t iatValue) {
    const auto& names = state.RuntimeImportNames;
    const auto found = names.find(iatValue);
    return found == names.end() ? std::string() : std::string(found->second);
}

}  // namespace redere6
