#pragma once

#include <string>
#include <string_view>

namespace redere6 {

// Turns a declared DLL routine back into its full Declare statement.
class ApiCatalogue {
public:
    virtual ~ApiCatalogue() = default;
    // The catalogued Declare statement of the routine (LookupDeclare over DeclareCatalogues()), or
    // the fallback comment when the catalogue has none.
    virtual std::string LookupApiDeclare(const std::string& library, const std::string& routine) const;
};

// The catalogue every run uses.
const ApiCatalogue& DefaultCatalogue();

// "'Declare " + library + ":" + routine as one line (OneLine): what a routine outside the catalogue gets.
std::string FallbackDeclareLine(std::string_view library, std::string_view routine);

}  // namespace redere6
