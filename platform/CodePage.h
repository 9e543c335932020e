#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace redere6 {

// Windows ANSI code pages, converted with the C library's converter (iconv).

inline constexpr int kDefaultCodePage = 1252;

// True when this system can convert text of the code page.
bool IsKnownCodePage(int codePage);

// The ANSI code page Windows gives the language of a language id (its primary language, and for
// the languages written in more than one script its sublanguage); 0 for a language without one.
int AnsiCodePageOfLanguage(std::uint16_t languageId);

// True when the language id names English, whatever its country.
bool IsEnglishLanguage(std::uint16_t languageId);

// UTF-16 text as bytes of the code page; a character the code page cannot hold becomes '?'.
std::string ToCodePage(std::u16string_view text, int codePage);

// True when the code page holds every character of the text.
bool CodePageHolds(std::u16string_view text, int codePage);

// Bytes of the code page as UTF-16. A byte the code page leaves unassigned, or a lead byte
// without its trail byte, keeps its own value, as Windows converts it.
std::u16string FromCodePage(std::string_view bytes, int codePage);

// The code page a user gave as text ("1251"): 0 unless it is a number this system converts.
int ParseGivenCodePage(std::string_view text);

// What a code page the user gives must be, told by what gave it ("--codepage", "REDERE6_CODEPAGE")
// with the value given, quoted: both front ends refuse a value in these words.
std::string GivenCodePageRule(std::string_view givenBy, std::string_view given);

// The code page a front end runs with: the command line's --codepage (`option`, 0 when not given),
// else the one REDERE6_CODEPAGE gives; 0 when neither gives one, the variable unset, empty, or giving
// none this system converts. Ignored is what the front end tells of a variable that gives none, or
// that --codepage passes over for another (the run goes on without it).
struct EnvironmentCodePage {
    int CodePage = 0;
    std::string Ignored;
};
EnvironmentCodePage CodePageFromEnvironment(int option = 0);

}  // namespace redere6
