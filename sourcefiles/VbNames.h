#pragma once

#include <string>
#include <string_view>

namespace redere6 {

// A name from the target as the rebuilt project's lines hold it, read character by character in
// the run's code page: only what a VB identifier may hold is kept (ASCII letters, digits, "_", a
// byte above 127 that is a letter of the code page, every double-byte character whole, whatever
// its trail byte); every other byte, a lone lead byte included, becomes "_", so no name can carry
// a path, a separator, a quote or a control byte into a line.
std::string VbIdentifier(std::string_view name, int codePage);

// A library class as a Begin line names it, "Lib.Class": each side of its first "." cleaned as an
// identifier, so that the line holds one class and one name whatever the target wrote.
std::string VbClassName(std::string_view name, int codePage);

// A name as VB compares names, read in the run's code page: ASCII letters in lower case, each
// double-byte character as it stands (its trail byte may be an ASCII letter of its own).
std::string CaseBlindName(std::string_view name, int codePage);

// The "Attribute VB_Name" line of a source file for an object's name.
std::string VbNameLine(std::string_view name, int codePage);

}  // namespace redere6
