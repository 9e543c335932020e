// Windows ANSI code pages: the language map and the conversions of target text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/CodePage.h"

using namespace redere6;

namespace {

struct TextCase {
    std::u16string Text;
    int CodePage;
    std::string Bytes;
};

const TextCase kTexts[] = {
    {u"Привет", 1251, "\xCF\xF0\xE8\xE2\xE5\xF2"},
    {u"你好", 936, "\xC4\xE3\xBA\xC3"},
    {u"日本語", 932, "\x93\xFA\x96\x7B\x8C\xEA"},
    {u"한국", 949, "\xC7\xD1\xB1\xB9"},
    {u"繁體", 950, "\xC1\x63\xC5\xE9"},
    {u"ภาษา", 874, "\xC0\xD2\xC9\xD2"},
    {u"Ελληνικά", 1253, "\xC5\xEB\xEB\xE7\xED\xE9\xEA\xDC"},
    {u"Café €", 1252, "Caf\xE9 \x80"},
    {u"plain", 936, "plain"},
    {u"", 1251, ""},
};

TEST(CodePage, TextComesBackAsTheBytesOfItsCodePage) {
    for (const TextCase& c : kTexts) {
        EXPECT_EQ(ToCodePage(c.Text, c.CodePage), c.Bytes) << c.CodePage;
        EXPECT_TRUE(CodePageHolds(c.Text, c.CodePage)) << c.CodePage;
        EXPECT_EQ(FromCodePage(c.Bytes, c.CodePage), c.Text) << c.CodePage;
    }
}

TEST(CodePage, ACharacterTheCodePageCannotHoldBecomesAQuestionMark) {
    const TextCase cases[] = {
        {u"Привет", 1252, "??????"},
        {u"a你b", 1251, "a?b"},
        {u"a\U0001F600b", 1252, "a?b"},                                 // a surrogate pair is one character
        {std::u16string(u"a") + char16_t(0xD800) + u"b", 1252, "a?b"},  // a lone surrogate
        {u"日本", 1253, "??"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ToCodePage(c.Text, c.CodePage), c.Bytes) << c.CodePage;
        EXPECT_FALSE(CodePageHolds(c.Text, c.CodePage)) << c.CodePage;
    }
}

TEST(CodePage, AsciiTextStaysAsItIsInEveryAnsiCodePageOnly) {
    std::u16string ascii;
    std::string bytes;
    for (char16_t unit = 1; unit < 0x80; ++unit) {
        ascii.push_back(unit);
        bytes.push_back(static_cast<char>(unit));
    }
    for (const int codePage : {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        EXPECT_EQ(ToCodePage(ascii, codePage), bytes) << codePage;
        EXPECT_TRUE(CodePageHolds(ascii, codePage)) << codePage;
    }
    // A code page that is not built on ASCII still goes through the converter.
    if (IsKnownCodePage(37)) {
        EXPECT_EQ(ToCodePage(u"AZ09", 37), "\xC1\xE9\xF0\xF9");
    }
}

TEST(CodePage, BytesWithoutACharacterKeepTheirValue) {
    // Windows-1252 leaves 81, 8D, 8F, 90 and 9D unassigned; a lead byte at the end has no trail.
    EXPECT_EQ(FromCodePage("a\x81\x8D\x8F\x90\x9D", 1252), std::u16string(u"a\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_EQ(FromCodePage("\xC4\xE3\xC4", 936), std::u16string(u"你\u00C4"));
    EXPECT_EQ(FromCodePage("\x80\x9F", 1252), std::u16string(u"\u20AC\u0178"));
}

TEST(CodePage, EveryLanguageHasItsWindowsAnsiCodePage) {
    // The rows keep their columns, a language family to a row.
    // clang-format off
    const std::pair<std::uint16_t, int> cases[] = {
        {0x0804, 936},  {0x1004, 936},  {0x0004, 936},  {0x0404, 950},  {0x0C04, 950},  {0x1404, 950},
        {0x0411, 932},  {0x0412, 949},  {0x0419, 1251}, {0x0422, 1251}, {0x0402, 1251}, {0x0405, 1250},
        {0x0415, 1250}, {0x040E, 1250}, {0x0408, 1253}, {0x041F, 1254}, {0x040D, 1255}, {0x0401, 1256},
        {0x0429, 1256}, {0x0425, 1257}, {0x0426, 1257}, {0x0427, 1257}, {0x042A, 1258}, {0x041E, 874},
        {0x0407, 1252}, {0x040C, 1252}, {0x0409, 1252}, {0x0809, 1252},
        // One primary language, three scripts: Latin sublanguages 1250, Cyrillic ones 1251.
        {0x041A, 1250}, {0x081A, 1250}, {0x0C1A, 1251}, {0x101A, 1250}, {0x141A, 1250}, {0x181A, 1250},
        {0x1C1A, 1251}, {0x201A, 1251}, {0x241A, 1250}, {0x281A, 1251},
        {0x042C, 1254}, {0x082C, 1251}, {0x0443, 1254}, {0x0843, 1251},
        {0x042B, 0},  // Armenian has no ANSI code page
        {0x0000, 0},
    };
    // clang-format on
    for (const auto& [language, codePage] : cases)
        EXPECT_EQ(AnsiCodePageOfLanguage(language), codePage) << std::hex << language;
    EXPECT_TRUE(IsEnglishLanguage(0x0409));
    EXPECT_TRUE(IsEnglishLanguage(0x0809));
    EXPECT_FALSE(IsEnglishLanguage(0x0804));
}

// The window's variable takes what --codepage takes; a value it does not take is told in the
// command line's words for --codepage, under the variable's name, and the run goes on without it.
TEST(CodePage, TheEnvironmentGivesOnlyACodePageTheOptionTakes) {
    const auto ignored = [](const std::string& quoted) {
        return "REDERE6_CODEPAGE takes a code page this system can convert, such as 1252, 1251 or 936, not " + quoted +
               "; it is ignored, and the code page is chosen from the target";
    };
    // The value given is quoted, each byte that could break the line or the terminal shown by its number.
    const std::pair<const char*, const char*> quoted[] = {{"12S1", "\"12S1\""},
                                                          {"a\"b\\c", "\"a\\x22b\\x5Cc\""},
                                                          {"1\n2\x1b[0m", "\"1\\x0A2\\x1B[0m\""},
                                                          {"\xC3\xA9", "\"\\xC3\\xA9\""}};
    for (const auto& [given, shown] : quoted)
        EXPECT_EQ(GivenCodePageRule("--codepage", given),
                  "--codepage takes a code page this system can convert, such as 1252, 1251 or 936, not " +
                      std::string(shown))
            << given;
    const std::pair<const char*, int> cases[] = {{"1251", 1251}, {"936", 936}, {"01252", 1252}, {"abc", 0},
                                                 {"65001", 0},   {"1251x", 0}, {" 1251", 0},    {"+1251", 0},
                                                 {"-1", 0},      {"99999", 0}, {"12345", 0},    {"123456", 0}};
    for (const auto& [text, codePage] : cases) {
        EXPECT_EQ(ParseGivenCodePage(text), codePage) << text;
        ::setenv("REDERE6_CODEPAGE", text, 1);
        const EnvironmentCodePage given = CodePageFromEnvironment();
        EXPECT_EQ(given.CodePage, codePage) << text;
        EXPECT_EQ(given.Ignored, codePage == 0 ? ignored("\"" + std::string(text) + "\"") : "") << text;
    }
    for (const char* unset : {"", static_cast<const char*>(nullptr)}) {
        if (unset)
            ::setenv("REDERE6_CODEPAGE", unset, 1);
        else
            ::unsetenv("REDERE6_CODEPAGE");
        const EnvironmentCodePage given = CodePageFromEnvironment();
        EXPECT_EQ(given.CodePage, 0);
        EXPECT_EQ(given.Ignored, "");
    }
    EXPECT_TRUE(IsKnownCodePage(1252));
    EXPECT_FALSE(IsKnownCodePage(0));
}

// The command line's --codepage wins over the variable; a variable it passes over (another page,
// or one refused) is told, one that gives the same page is not.
TEST(CodePage, TheOptionWinsOverTheVariableAndSaysWhatItPassesOver) {
    const auto passedOver = [](const std::string& quoted) {
        return "REDERE6_CODEPAGE " + quoted + " is ignored: --codepage 936 chooses the code page";
    };
    const std::pair<const char*, std::string> cases[] = {
        {"1251", passedOver("\"1251\"")},
        {"abc", passedOver("\"abc\"")},
        {"9\x1b", passedOver("\"9\\x1B\"")},
        {"936", ""},
        {"0936", ""},
        {"", ""},
    };
    for (const auto& [text, said] : cases) {
        ::setenv("REDERE6_CODEPAGE", text, 1);
        const EnvironmentCodePage given = CodePageFromEnvironment(936);
        EXPECT_EQ(given.CodePage, 936) << text;
        EXPECT_EQ(given.Ignored, said) << text;
    }
    ::unsetenv("REDERE6_CODEPAGE");
    EXPECT_EQ(CodePageFromEnvironment(936).CodePage, 936);
    EXPECT_EQ(CodePageFromEnvironment(936).Ignored, "");
}

}  // namespace
