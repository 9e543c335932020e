#pragma once

#include <span>
#include <string>
#include <string_view>

#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

// The Declare statement of a DLL routine that the target declares, from the catalogues in `catalogues`.
// The library name selects the first catalogue whose name equals it in lower case (the bare name only
// where the catalogue has one; no blank, folder or other extension is accepted). In that catalogue,
// the first entry whose Key equals the routine ignoring ASCII case answers; when none does, the first
// entry whose text contains the routine ignoring ASCII case. The entry comes back exactly as stored.
// An empty routine, an unknown library or a routine no entry holds gets FallbackDeclareLine.
std::string LookupDeclare(std::span<const DeclareCatalogue> catalogues, std::string_view library,
                          std::string_view routine);

}  // namespace redere6
