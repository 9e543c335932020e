#pragma once

#include <string_view>

namespace redere6 {

// What a call of the member does to the P-code stack ("Pop x2", "None"), by the member's exact
// name whatever its class; "Unknown" for a name the table does not hold.
std::string_view StackEffectOfMember(std::string_view classKey, std::string_view memberText);

}  // namespace redere6
