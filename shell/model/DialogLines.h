#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace redere6 {

// The width a text of one line takes as a dialog shows it, in the unit `width` is given in.
using TextWidth = std::function<double(std::string_view text)>;

// One line of a dialog's text (UTF-8) broken into lines no wider than `width`; a line that fits is
// kept as it is. It breaks at spaces, never between a number and its unit ("60 s"): a word (a path,
// a name) goes whole to the next line when it does not fit after the words before it, and so does a
// part in parentheses (a command: "(chmod u+w PATH)") when a line holds it. Only what is wider than
// a whole line is broken inside, each part as few times as it can: a command at its spaces; a word
// after each '/' or '\'; a part of it still too wide after an '_' or a closing bracket, or before a
// '.' or an opening bracket ("FTestSplitter_" "FTestSplitter" "[MOUSEICON" "(-1)]" ".cur"), never
// inside an option ("--app-folder"); only a piece still too wide between its characters.
std::vector<std::string> BreakIntoLines(std::string_view line, double width, const TextWidth& widthOf);

}  // namespace redere6
