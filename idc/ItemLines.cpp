/*
 * Writes one indented IDC call per item, at an address given as "0x" and hexadecimal. Names and
 * comments pass through IdcString; the type and count texts go in unescaped.
 */
#include "idc/ItemLines.h"

#include <string>

#include "idc/IdcText.h"

namespace redere6 {

void UndefineItem(const ScriptLines& lines, std::uint64_t at) {
    lines.Line("    MakeUnkn(" + ScriptAddress(at) + ",0);");
}

void TypeItem(const ScriptLines& lines, std::string_view type, std::uint64_t at) {
    lines.Line("    Make" + std::string(type) + "(" + ScriptAddress(at) + ");");
}

void ArrayItem(const ScriptLines& lines, std::uint64_t at, std::string_view count) {
    lines.Line("    MakeArray(" + ScriptAddress(at) + "," + std::string(count) + ");");
}

void NameItem(const ScriptLines& lines, std::uint64_t at, std::string_view separator, std::string_view name) {
    // With separator " " the line reads MakeName(0x401000, "..."); with "" there is no blank after
    // the comma.
    lines.Line("    MakeName(" + ScriptAddress(at) + "," + std::string(separator) + IdcString(name) + ");");
}

void CommentItem(const ScriptLines& lines, std::uint64_t at, std::string_view text) {
    lines.Line("    MakeComm(" + ScriptAddress(at) + ", " + IdcString(text) + ");");
}

}  // namespace redere6
