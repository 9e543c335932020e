#pragma once

// The entries the VB6 IDE keeps in a form's binary file (.frx) at the offsets its form file names:
// pictures, the items of a List or ItemData, texts too long or too many-lined for a line, and an
// OLE container's object.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testcorpus {

// The picture a .frx keeps at an offset: its bytes behind the entry's header (entry length,
// "lt\0\0", picture length), empty for an entry without a picture; nullopt when no picture
// entry stands there.
std::optional<std::string_view> FrxPicture(std::string_view frx, std::uint32_t offset);

// The items of a List or ItemData property: a count word, and when it is not 0 a word not read
// (the longest item's length for List, 3 for ItemData), then each item as a length word and its
// bytes (an ItemData item is the number's text). Nullopt when the items run past the file.
std::optional<std::vector<std::string>> FrxList(std::string_view frx, std::uint32_t offset);

// A text property kept in the .frx (a multi-line TextBox's Text): a length byte and the bytes.
// Nullopt when the text runs past the file.
std::optional<std::string_view> FrxText(std::string_view frx, std::uint32_t offset);

// A text whose length byte counts more bytes than follow because a line-ending conversion dropped
// the CR of each CR LF (as a repository does to a .frx it takes for text): the text with each lone
// LF made CR LF again, when that makes up the length exactly; nullopt otherwise.
std::optional<std::string> FrxTextLostCr(std::string_view frx, std::uint32_t offset);

// An OLE container's object: a word and a dword whose sum is the object's length, then the
// object's bytes. Nullopt when the object runs past the file.
std::optional<std::string_view> FrxOleObject(std::string_view frx, std::uint32_t offset);

// The kinds of entry a .frx holds.
enum class FrxEntryKind { Picture, List, Text, OleObject };

// The whole entry of a kind at an offset, its header or counts included; nullopt when it runs
// past the file.
std::optional<std::string_view> FrxEntryBytes(std::string_view frx, std::uint32_t offset, FrxEntryKind kind);

}  // namespace testcorpus
