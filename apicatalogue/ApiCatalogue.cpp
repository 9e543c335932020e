#include "apicatalogue/ApiCatalogue.h"

namespace redere6 {

std::string FallbackDeclareLine(const std::string& library, const std::string& routine) {
    return "'Declare " + library + ":" + routine;
}

const ApiCatalogue& DefaultCatalogue() {
    static const ApiCatalogue catalogue;
    return catalogue;
}

std::string ApiCatalogue::LookupApiDeclare(const std::string& library, const std::string& routine) const {
    return FallbackDeclareLine(library, routine);
}

}  // namespace redere6
