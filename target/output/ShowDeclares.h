#pragma once

#include "apicatalogue/ApiCatalogue.h"
#include "target/output/OutputContext.h"
#include "target/read/DeclaredRoutines.h"

namespace redere6 {

// Writes the Declare statements of a scan to the current source list and Object Details: a
// form-kind object's and a class module's as "Private " + the statement; a note when the pools were cut; the closing
// blank line when the pool was scanned.
void ShowDeclares(OutputContext& ctx, const ApiCatalogue& catalogue, DeclareOwner owner, const DeclareScan& scan);

}  // namespace redere6
