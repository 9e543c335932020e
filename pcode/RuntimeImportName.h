#pragma once

#include <cstdint>
#include <string>

#include "pcode/PcodeState.h"
#include "target/model/PeStructures.h"

namespace redere6 {

// Indexes the run-time imports (the last import record) by the value of their
// import-address-table entry, once per run after the import walk: naming a call then costs one
// look-up however many imports the target has. A routine imported by name is named by its own
// name, one imported by ordinal by the run-time library's export of that ordinal. When several
// imports hold one value, the last that has a name gives it. The index holds views into the
// names kept with the model, not copies.
void IndexRuntimeImports(PcodeState& state, const ImportRecord& runtime);

// The name of the run-time routine whose import-address-table entry, as stored in the target,
// equals iatValue (from the index); "" when none has a name.
std::string RuntimeImportName(const PcodeState& state, std::uint32_t iatValue);

}  // namespace redere6
