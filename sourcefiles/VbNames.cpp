/*
 * Turns names from the target into VB identifiers, Lib.Class names, case-blind comparison keys and
 * the VB_Name attribute line. Each function walks the name with CharacterLength in the run's code
 * page. A double-byte character is therefore kept or skipped whole, and its trail byte is never
 * cleaned or lowered on its own.
 */
#include "sourcefiles/VbNames.h"

#include "platform/AsciiCase.h"
#include "platform/CodePageLetters.h"
#include "platform/DoubleByteCharacters.h"

namespace redere6 {

std::string VbIdentifier(std::string_view name, int codePage) {
    std::string identifier;
    identifier.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = CharacterLength(name, at, codePage);
        if (length == 2) {
            identifier.append(name.substr(at, 2));
        } else {
            const auto byte = static_cast<unsigned char>(name[at]);
            identifier.push_back(IsAsciiWordByte(byte) || IsCodePageLetterByte(byte, codePage) ? name[at] : '_');
        }
        at += length;
    }
    return identifier;
}

std::string VbClassName(std::string_view name, int codePage) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return VbIdentifier(name, codePage);
    // Only the first dot splits the name; any later dot falls on the class side and goes through
    // VbIdentifier with the rest.
    return VbIdentifier(name.substr(0, dot), codePage) + "." + VbIdentifier(name.substr(dot + 1), codePage);
}

std::string CaseBlindName(std::string_view name, int codePage) {
    std::string key(name);
    for (std::size_t at = 0; at < key.size();) {
        const std::size_t length = CharacterLength(key, at, codePage);
        if (length == 1) key[at] = AsciiLower(key[at]);
        at += length;
    }
    return key;
}

std::string VbNameLine(std::string_view name, int codePage) {
    return "Attribute VB_Name = \"" + VbIdentifier(name, codePage) + "\"";
}

}  // namespace redere6
