/*
 * Answers DLL routines with Declare statements: the shared catalogue searches the built-in
 * catalogues, and any routine not found becomes a placeholder line.
 */
#include "apicatalogue/ApiCatalogue.h"

#include "apicatalogue/DeclareCatalogue.h"
#include "apicatalogue/DeclareLookup.h"
#include "platform/LineTexts.h"

namespace redere6 {

std::string FallbackDeclareLine(std::string_view library, std::string_view routine) {
    // The leading apostrophe turns the line into a VB comment rather than a statement.
    std::string line = "'Declare ";
    AppendOneLine(line, library);
    line += ':';
    AppendOneLine(line, routine);
    return line;
}

const ApiCatalogue& DefaultCatalogue() {
    static const ApiCatalogue catalogue;
    return catalogue;
}

std::string ApiCatalogue::LookupApiDeclare(const std::string& library, const std::string& routine) const {
    return LookupDeclare(DeclareCatalogues(), library, routine);
}

}  // namespace redere6
