#include "sourcefiles/VbNames.h"

namespace redere6 {

std::string VbIdentifier(std::string_view name) {
    std::string identifier;
    identifier.reserve(name.size());
    for (unsigned char c : name) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c > 127;
        identifier.push_back(kept ? static_cast<char>(c) : '_');
    }
    return identifier;
}

std::string VbNameLine(std::string_view name) { return "Attribute VB_Name = \"" + VbIdentifier(name) + "\""; }

}  // namespace redere6
