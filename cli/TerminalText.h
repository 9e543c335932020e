#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace redere6 {

// Text from the target as the terminal may show it: every byte below 0x20 and 0x7F becomes "?",
// and so does a C1 control written as UTF-8 (C2 80 to C2 9F), so that no name can send the
// terminal an escape sequence (a new title, a cleared screen).
std::string TerminalSafe(std::string_view text);

// A dialog's text for the terminal: its CR LF line ends become "\n", every other control byte "?".
std::string TerminalLines(std::string_view text);

// What a run told the user beside its outputs (a Library folder or program refused), one line each
// after the program's name; a path in a notice may hold any byte.
std::string NoticeLines(const std::vector<std::string>& notices);

}  // namespace redere6
