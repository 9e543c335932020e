#pragma once

#include <cstdint>
#include <string_view>

#include "idc/ScriptLines.h"

namespace redere6 {

// The item calls of the form-data items, each one line at an image address written "0x" + hex.
// Names and comments are escaped as every string of the script is.
void UndefineItem(const ScriptLines& lines, std::uint64_t at);
// "Make" + type: Byte, Word, Dword.
void TypeItem(const ScriptLines& lines, std::string_view type, std::uint64_t at);
// The element count as the item writes it: "1", "0x18", " 0xC" ...
void ArrayItem(const ScriptLines& lines, std::uint64_t at, std::string_view count);
// The separator stands between the address's comma and the name: "" or " ".
void NameItem(const ScriptLines& lines, std::uint64_t at, std::string_view separator, std::string_view name);
void CommentItem(const ScriptLines& lines, std::uint64_t at, std::string_view text);

}  // namespace redere6
