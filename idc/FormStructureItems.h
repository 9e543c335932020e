#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "idc/ScriptLines.h"

namespace redere6 {

// The start of a form's data block: its name and its kind byte, the image addresses of the
// block's first byte and of the name's length word.
struct FormBlockStart {
    std::string_view FormName;
    std::uint8_t KindByte = 0;
    std::uint64_t BlockAddress = 0;
    std::uint64_t NameLengthAddress = 0;
};

// A block marker as the walk handles it: the image address of the 255 that ended the last
// property stream, the code it makes with the signature byte being handled, whether the walk is
// inside a menu level, how far that signature byte lies behind the 255, and whether no marker
// item has named the 255 yet.
struct BlockMarker {
    std::uint64_t EndByteAddress = 0;
    int Code = 0;
    bool InMenu = false;
    int Length = 1;
    bool Unnamed = false;
};

// A control block header: the image address of its length dword, the control's name, id byte
// and kind byte, and whether it is a control-array member.
struct ControlHeader {
    std::uint64_t Address = 0;
    std::string_view Name;
    std::uint8_t IdByte = 0;
    std::uint8_t KindByte = 0;
    bool ArrayMember = false;
};

// The kind's name that a control header's signature comment gives; empty for no known kind.
std::string_view ControlKindName(std::uint8_t kindByte);

// Names the block's first 96 bytes, the form's name length, name and kind byte.
void WriteFormBlockStart(const ScriptLines& lines, const FormBlockStart& start);

// Names the marker's 255 (when the marker always names it, or it is still unnamed) and the
// signature byte behind it, with what it opens or closes. A code the walk does not take at that
// level gets nothing.
void WriteBlockMarker(const ScriptLines& lines, const BlockMarker& marker);

// Names the header's fields: length, id byte, Index (array members), name length, name, kind.
void WriteControlHeader(const ScriptLines& lines, const ControlHeader& header);

// Names an external control's library name: its length word at `lengthWordAddress` and its text.
void WriteLibraryName(const ScriptLines& lines, std::string_view formName, std::string_view library,
                      std::optional<std::uint16_t> arrayIndex, std::uint64_t lengthWordAddress);

}  // namespace redere6
