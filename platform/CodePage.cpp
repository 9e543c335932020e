#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace redere6 {

namespace {

constexpr std::uint16_t kEnglish = 0x09;
constexpr std::uint16_t kChinese = 0x04;
constexpr std::uint16_t kSerbianCroatianBosnian = 0x1A;
constexpr std::uint16_t kAzeri = 0x2C;
constexpr std::uint16_t kUzbek = 0x43;

struct LanguageCodePage {
    std::uint16_t PrimaryLanguage;
    int CodePage;
};

// Languages written in one script, by primary language id.
constexpr LanguageCodePage kLanguages[] = {
    {0x01, 1256}, {0x02, 1251}, {0x03, 1252}, {0x05, 1250}, {0x06, 1252}, {0x07, 1252}, {0x08, 1253}, {0x09, 1252},
    {0x0A, 1252}, {0x0B, 1252}, {0x0C, 1252}, {0x0D, 1255}, {0x0E, 1250}, {0x0F, 1252}, {0x10, 1252}, {0x11, 932},
    {0x12, 949},  {0x13, 1252}, {0x14, 1252}, {0x15, 1250}, {0x16, 1252}, {0x17, 1252}, {0x18, 1250}, {0x19, 1251},
    {0x1B, 1250}, {0x1C, 1250}, {0x1D, 1252}, {0x1E, 874},  {0x1F, 1254}, {0x20, 1256}, {0x21, 1252}, {0x22, 1251},
    {0x23, 1251}, {0x24, 1250}, {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2A, 1258}, {0x2D, 1252},
    {0x2F, 1251}, {0x36, 1252}, {0x38, 1252}, {0x3E, 1252}, {0x3F, 1251}, {0x40, 1251}, {0x41, 1252}, {0x44, 1251},
    {0x50, 1251}, {0x56, 1252},
};

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : cd_(::iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (Open()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return cd_; }

    // Feeds the input through: each converted chunk goes to `take`; at a sequence that cannot be
    // converted, `skip` moves past it, or returns false to stop.
    template <typename Take, typename Skip>
    bool Convert(char*& in, std::size_t& left, Take take, Skip skip) {
        char buffer[256];
        while (left > 0) {
            char* out = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t result = ::iconv(cd_, &in, &left, &out, &room);
            take(buffer, out);
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            if (!skip()) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

std::string IconvName(int codePage) { return "CP" + std::to_string(codePage); }

// The Windows ANSI code pages hold ASCII as it is; their ASCII texts need no converter, whose
// opening costs more than most of the texts it would convert.
bool KeepsAscii(int codePage) {
    constexpr int kAnsi[] = {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
    return std::find(std::begin(kAnsi), std::end(kAnsi), codePage) != std::end(kAnsi);
}

bool IsAscii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; });
}

std::uint16_t UnitAt(const char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

bool IsHighSurrogate(std::uint16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(std::uint16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// Converts UTF-16 text into the code page. Strict: false at the first character it cannot hold;
// otherwise such a character becomes '?'.
bool Encode(std::u16string_view text, int codePage, bool strict, std::string& out) {
    if (KeepsAscii(codePage) && IsAscii(text)) {
        out.assign(text.begin(), text.end());
        return true;
    }
    Converter converter(IconvName(codePage), "UTF-16LE");
    std::string in;
    in.reserve(2 * text.size());
    for (char16_t unit : text) {
        in.push_back(static_cast<char>(unit & 0xFF));
        in.push_back(static_cast<char>(unit >> 8));
    }
    if (!converter.Open()) {
        // Without a converter only ASCII is certain.
        for (char16_t unit : text) {
            if (unit >= 0x80 && strict) return false;
            out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        }
        return true;
    }
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    const bool held = converter.Convert(
        inPtr, inLeft, [&](const char* begin, const char* end) { out.append(begin, end); },
        [&] {
            if (strict) return false;
            // One character (a surrogate pair counts as one) becomes '?'.
            out.push_back('?');
            std::size_t skip = 2;
            if (inLeft >= 4 && IsHighSurrogate(UnitAt(inPtr)) && IsLowSurrogate(UnitAt(inPtr + 2))) skip = 4;
            skip = std::min(skip, inLeft);
            inPtr += skip;
            inLeft -= skip;
            return true;
        });
    if (!held) return false;
    // A code page that combines characters may still hold the last one.
    char buffer[256];
    for (;;) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = ::iconv(converter.Handle(), nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result != static_cast<std::size_t>(-1) || errno != E2BIG) return true;
    }
}

}  // namespace

bool IsKnownCodePage(int codePage) {
    if (codePage <= 0 || codePage > 65535) return false;
    return Converter(IconvName(codePage), "UTF-16LE").Open();
}

int AnsiCodePageOfLanguage(std::uint16_t languageId) {
    const std::uint16_t primary = languageId & 0x3FF;
    const std::uint16_t sublanguage = languageId >> 10;
    switch (primary) {
        case kChinese:
            // Simplified for the PRC and Singapore (and the neutral id), Traditional elsewhere.
            return sublanguage == 0x00 || sublanguage == 0x02 || sublanguage == 0x04 ? 936 : 950;
        case kSerbianCroatianBosnian: {
            // The Cyrillic sublanguages of Serbian and Bosnian; the others are written in Latin.
            constexpr std::uint16_t kCyrillic[] = {0x03, 0x07, 0x08, 0x0A, 0x0C, 0x19, 0x1B};
            const bool cyrillic =
                std::find(std::begin(kCyrillic), std::end(kCyrillic), sublanguage) != std::end(kCyrillic);
            return cyrillic ? 1251 : 1250;
        }
        case kAzeri:
        case kUzbek: return sublanguage == 0x02 ? 1251 : 1254;
        default: break;
    }
    for (const LanguageCodePage& entry : kLanguages)
        if (entry.PrimaryLanguage == primary) return entry.CodePage;
    return 0;
}

bool IsEnglishLanguage(std::uint16_t languageId) { return (languageId & 0x3FF) == kEnglish; }

std::string ToCodePage(std::u16string_view text, int codePage) {
    std::string out;
    Encode(text, codePage, false, out);
    return out;
}

bool CodePageHolds(std::u16string_view text, int codePage) {
    std::string out;
    return Encode(text, codePage, true, out);
}

std::u16string FromCodePage(std::string_view bytes, int codePage) {
    std::u16string out;
    out.reserve(bytes.size());
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (char c : bytes) out.push_back(static_cast<char16_t>(c));
        return out;
    }
    Converter converter("UTF-16LE", IconvName(codePage));
    if (!converter.Open()) {
        for (char c : bytes) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
        return out;
    }
    std::string in(bytes);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    converter.Convert(
        inPtr, inLeft,
        [&](const char* begin, const char* end) {
            for (const char* p = begin; p + 1 < end; p += 2) out.push_back(static_cast<char16_t>(UnitAt(p)));
        },
        [&] {
            // The byte stands for itself.
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*inPtr)));
            ++inPtr;
            --inLeft;
            return true;
        });
    return out;
}

int ParseGivenCodePage(std::string_view text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    int value = 0;
    for (char digit : text) value = value * 10 + (digit - '0');
    return IsKnownCodePage(value) ? value : 0;
}

namespace {

// The value in double quotes, each byte that is no printable ASCII (and `"`, `\`) as \xNN, so that
// what was given shows whole on one line of any terminal.
std::string Quoted(std::string_view given) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (const char c : given) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\')
            quoted += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
        else
            quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string GivenCodePageRule(std::string_view givenBy, std::string_view given) {
    return std::string(givenBy) + " takes a code page this system can convert, such as 1252, 1251 or 936, not " +
           Quoted(given);
}

EnvironmentCodePage CodePageFromEnvironment(int option) {
    constexpr std::string_view kVariable = "REDERE6_CODEPAGE";
    const char* text = std::getenv(kVariable.data());
    if (!text || !*text) return {option, {}};
    const int codePage = ParseGivenCodePage(text);
    if (option != 0 && codePage != option)
        return {option, std::string(kVariable) + " " + Quoted(text) + " is ignored: --codepage " +
                            std::to_string(option) + " chooses the code page"};
    if (codePage != 0) return {codePage, {}};
    return {0, GivenCodePageRule(kVariable, text) + "; it is ignored, and the code page is chosen from the target"};
}

}  // namespace redere6
