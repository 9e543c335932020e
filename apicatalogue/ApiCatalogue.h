#pragma once

#include <string>

namespace redere6 {

// Turns a declared DLL routine back into its full Declare statement.
class ApiCatalogue {
public:
    virtual ~ApiCatalogue() = default;
    // The Declare statement of the routine, or the fallback comment when the catalogue has none.
    virtual std::string LookupApiDeclare(const std::string& library, const std::string& routine) const;
};

// The catalogue every run uses.
const ApiCatalogue& DefaultCatalogue();

// "'Declare " + library + ":" + routine: what a routine outside the catalogue gets.
std::string FallbackDeclareLine(const std::string& library, const std::string& routine);

}  // namespace redere6
