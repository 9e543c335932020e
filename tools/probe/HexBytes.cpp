/*
 * Converts between instruction bytes and hex text, and splits case files into cases. ParseHex and
 * HexText are the two directions. ParseCaseLine strips a comment and hands the rest to ParseHex,
 * and ParseCaseFile applies it to each line, so one bad line throws and stops the whole file.
 */
#include "tools/probe/HexBytes.h"

#include <stdexcept>

namespace probe {

namespace {

// Gives the value of one hex digit in either case, or -1 for any other character; ParseHex treats
// -1 as a failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// CR counts as a separator so that case files with CRLF line ends parse. LF never arrives from a
// case file, because ParseCaseFile splits on it.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

}  // namespace

std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsSeparator(text[i])) {
            ++i;
            continue;
        }
        // A digit must have its partner right after it: "0401 0" fails here, and "0 4" fails below
        // because the blank is not a digit.
        if (i + 1 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
    }
    return bytes;
}

std::string HexText(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        if (!text.empty()) text += ' ';
        // The high nibble comes first, then the low one: 0x5A gives "5A".
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> ParseCaseLine(std::string_view line) {
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) return std::nullopt;
    auto bytes = ParseHex(line);
    if (!bytes) throw std::invalid_argument("not hex bytes: " + std::string(line));
    return bytes;
}

std::vector<std::vector<std::uint8_t>> ParseCaseFile(std::string_view text) {
    std::vector<std::vector<std::uint8_t>> cases;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (auto bytes = ParseCaseLine(text.substr(0, end))) cases.push_back(std::move(*bytes));
        // A last line without LF is still parsed, and npos then ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return cases;
}

}  // namespace probe
