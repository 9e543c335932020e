#include "pcode/NameAtAddress.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace redere6 {

std::string ReadNameAtAddress(PcodeContext& pcode, std::uint32_t address) {
    const FileOffset at = pcode.OffsetOf(address);
    if (!pcode.File.Holds(at, 1)) {
        pcode.ReadOutside = true;
        return {};
    }
    // Whole characters left before the end of the file: the read never reaches past it.
    const std::uint64_t room = (pcode.File.End() - at) / 2;
    Cursor cursor(pcode.File, at);
    const std::u16string text =
        cursor.ReadUtf16Z(static_cast<std::uint32_t>(std::min<std::uint64_t>(room, Cursor::kMaxTextLength)));
    pcode.Finish(cursor);
    return ToCodePage(text, pcode.Model.CodePage);
}

}  // namespace redere6
