#include "platform/TextBytesCodePage.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/CharsetDetector.h"
#include "platform/CodePage.h"

namespace redere6 {

namespace {

// Fewer bytes above ASCII than these tell nothing: a detector names Hebrew for four Russian letters.
constexpr std::size_t kMinTextBytes = 16;
// The detector's confidence an answer needs, and how far ahead of an answer of another code page.
constexpr int kMinConfidence = 25;
constexpr int kMinLead = 10;
// The share of the characters above ASCII, in percent, that must be letters of the answer's script.
constexpr std::size_t kMinLetterShare = 90;

struct CharsetCodePage {
    std::string_view Charset;
    int CodePage;
};

constexpr CharsetCodePage kCharsets[] = {
    {"windows-1251", 1251}, {"ISO-8859-5", 1251},   {"KOI8-R", 1251},       {"windows-1253", 1253},
    {"ISO-8859-7", 1253},   {"windows-1255", 1255}, {"ISO-8859-8", 1255},   {"ISO-8859-8-I", 1255},
    {"windows-1256", 1256}, {"ISO-8859-6", 1256},   {"Shift_JIS", 932},     {"GB18030", 936},
    {"EUC-KR", 949},        {"Big5", 950},          {"windows-1250", 1252}, {"windows-1252", 1252},
    {"windows-1254", 1252}, {"ISO-8859-1", 1252},   {"ISO-8859-2", 1252},   {"ISO-8859-9", 1252},
};

// The letters of each script's code page (and the CJK pages' punctuation and full-width forms), a
// range to a row.
struct ScriptRange {
    int CodePage;
    char16_t First;
    char16_t Last;
};

constexpr ScriptRange kLetters[] = {
    {1251, 0x0400, 0x052F}, {1253, 0x0386, 0x03CE}, {1255, 0x05D0, 0x05EA}, {1256, 0x0621, 0x06D5},
    {932, 0x3000, 0x30FF},  {932, 0x4E00, 0x9FFF},  {932, 0xFF01, 0xFF9F},  {936, 0x3000, 0x303F},
    {936, 0x3400, 0x9FFF},  {936, 0xFF01, 0xFF5E},  {949, 0x3000, 0x303F},  {949, 0x3131, 0x318E},
    {949, 0x4E00, 0x9FFF},  {949, 0xAC00, 0xD7A3},  {949, 0xFF01, 0xFF5E},  {950, 0x3000, 0x303F},
    {950, 0x3100, 0x312F},  {950, 0x3400, 0x9FFF},  {950, 0xFF01, 0xFF5E},
};

bool IsLetterOf(char16_t c, int codePage) {
    return std::any_of(std::begin(kLetters), std::end(kLetters), [c, codePage](const ScriptRange& range) {
        return range.CodePage == codePage && c >= range.First && c <= range.Last;
    });
}

// True when nearly every character above ASCII of the bytes, read in the code page, is a letter
// of its script: a detector's answer that reads as symbols and points is no answer.
bool AreLettersOf(std::string_view bytes, int codePage) {
    std::size_t above = 0;
    std::size_t letters = 0;
    for (const char16_t c : FromCodePage(bytes, codePage)) {
        if (c < 0x80) continue;
        ++above;
        if (IsLetterOf(c, codePage)) ++letters;
    }
    return above > 0 && letters * 100 >= above * kMinLetterShare;
}

}  // namespace

int WindowsCodePageOfCharset(std::string_view charset) {
    for (const CharsetCodePage& entry : kCharsets)
        if (entry.Charset == charset) return entry.CodePage;
    return 0;
}

TextBytesCodePage CodePageOfTextBytes(std::string_view bytes) {
    const auto above = static_cast<std::size_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    if (above < kMinTextBytes) return {};
    if (const std::string& failure = CharsetDetectorFailure(); !failure.empty())
        return {.CodePage = 0, .DetectorFailure = failure};
    const std::vector<CharsetGuess> guesses = DetectCharsets(bytes);
    if (guesses.empty()) return {};
    const int codePage = WindowsCodePageOfCharset(guesses.front().Name);
    if (codePage == 0 || codePage == kDefaultCodePage || guesses.front().Confidence < kMinConfidence) return {};
    for (const CharsetGuess& other : guesses) {
        const int otherPage = WindowsCodePageOfCharset(other.Name);
        if (otherPage == 0 || otherPage == codePage) continue;
        if (guesses.front().Confidence - other.Confidence < kMinLead) return {};
        break;
    }
    return {.CodePage = AreLettersOf(bytes, codePage) ? codePage : 0, .DetectorFailure = {}};
}

}  // namespace redere6
