#include "sourcefiles/VbNames.h"

#include "platform/AsciiCase.h"

namespace redere6 {

std::string VbIdentifier(std::string_view name) {
    std::string identifier;
    identifier.reserve(name.size());
    for (unsigned char c : name) {
        identifier.push_back(IsAsciiWordByte(c) || c > 127 ? static_cast<char>(c) : '_');
    }
    return identifier;
}

std::string VbNameLine(std::string_view name) { return "Attribute VB_Name = \"" + VbIdentifier(name) + "\""; }

}  // namespace redere6
