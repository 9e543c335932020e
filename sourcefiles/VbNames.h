#pragma once

#include <string>
#include <string_view>

namespace redere6 {

// A name from the target as the rebuilt project's lines hold it: only what a VB identifier may
// hold is kept (ASCII letters, digits, "_" and the bytes above 127 of double-byte names); every
// other byte becomes "_", so no name can carry a path, a separator or a quote into a line.
std::string VbIdentifier(std::string_view name);

// The "Attribute VB_Name" line of a source file for an object's name.
std::string VbNameLine(std::string_view name);

}  // namespace redere6
