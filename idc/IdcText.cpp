/*
 * Turns text into the inside of IDC string literals and formats addresses the way the script
 * writes them. EscapeFormatText and IdcString both build on EscapeText.
 */
#include "idc/IdcText.h"

#include "target/model/HexText.h"

namespace redere6 {

namespace {

// Only ASCII digits and the letters A to F in either case count; these are the characters a reader
// could take into a "\x" escape.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

void AppendByteEscape(std::string& out, char c) {
    out += "\\x";
    AppendHexByte(out, static_cast<std::uint8_t>(c));
}

}  // namespace

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool afterByteEscape = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // afterByteEscape chains: after byte 0x01 the text "AB" becomes "\x01\x41\x42", since each
        // escaped digit makes the next digit escaped too.
        const bool byteEscape = (byte < 32 && c != '\r' && c != '\n') || (afterByteEscape && IsHexDigit(c));
        if (byteEscape)
            AppendByteEscape(out, c);
        else if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\n";
        else if (c == '\n')
            out += "\\r";
        else
            out.push_back(c);
        afterByteEscape = byteEscape;
    }
    return out;
}

std::string EscapeFormatText(std::string_view text) {
    std::string out;
    // EscapeText adds no percent sign, so doubling after escaping gives the same result as
    // doubling before: "50%" becomes "50%%".
    for (const char c : EscapeText(text)) {
        if (c == '%') out.push_back('%');
        out.push_back(c);
    }
    return out;
}

std::string IdcString(std::string_view text) { return "\"" + EscapeText(text) + "\""; }

std::string PcodeAddress(std::uint64_t address) { return "0x00" + Hex(address); }

std::string ScriptAddress(std::uint64_t address) { return "0x" + Hex(address); }

}  // namespace redere6
