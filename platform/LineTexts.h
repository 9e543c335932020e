#pragma once

#include <string>
#include <string_view>

namespace redere6 {

// The line as one line of a file: CR and LF inside become <CR> and <LF>, NUL is dropped.
std::string OneLine(std::string_view line);
// OneLine of the line, appended to `out`.
void AppendOneLine(std::string& out, std::string_view line);
// Whether OneLine changes the line: it holds a CR, an LF or a NUL.
bool ChangedByOneLine(std::string_view line);
// A value from the target as a project line holds it: OneLine, and every other byte below 0x20
// and DEL as "?", so that no control byte reaches a line the IDE reads.
std::string ProjectLineText(std::string_view text);

}  // namespace redere6
