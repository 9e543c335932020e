#include "sourcefiles/VbNames.h"

#include "platform/AsciiCase.h"

namespace redere6 {

std::string VbIdentifier(std::string_view name) {
    std::string identifier;
    identifier.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        identifier.push_back(IsAsciiWordByte(byte) || byte > 127 ? c : '_');
    }
    return identifier;
}

std::string VbNameLine(std::string_view name) { return "Attribute VB_Name = \"" + VbIdentifier(name) + "\""; }

}  // namespace redere6
