#pragma once

#include <span>
#include <string>
#include <string_view>

#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

// The Declare statement of a DLL routine that the target declares, from the catalogues in `catalogues`.
// The library name selects the first catalogue whose name equals it in lower case (the bare name only
// where the catalogue has one; no blank, folder or other extension is accepted): its own entries. A
// catalogue holds a few entries filed under another library, so after its own entries come, of every
// other catalogue in order, those whose Lib text names the library: equal to it ignoring ASCII case,
// once a final ".dll" is dropped from either (no other extension). Among these candidates, of those
// whose Key equals the routine ignoring ASCII case the first whose declared name equals it too answers,
// else the first of them; when none does, the first whose text contains the routine ignoring ASCII case. The entry
// comes back exactly as stored. An empty routine or a routine no candidate holds gets FallbackDeclareLine.
std::string LookupDeclare(std::span<const DeclareCatalogue> catalogues, std::string_view library,
                          std::string_view routine);

}  // namespace redere6
