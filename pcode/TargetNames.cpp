#include "pcode/TargetNames.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace redere6 {

std::string ReadTargetName(PcodeContext& pcode, std::uint32_t address) {
    const FileOffset at = pcode.OffsetOf(address);
    if (!pcode.File.Holds(at, 1)) {
        pcode.ReadOutside = true;
        return {};
    }
    auto& last = pcode.State.LastName;
    if (last.Held && last.Address == address && last.CodePage == pcode.Model.CodePage) {
        if (last.Bytes > 0) pcode.File.MarkRead(at + last.Bytes);
        return last.Text;
    }
    // Read from the bytes at once, not unit by unit through a cursor: a target may name one long
    // text from thousands of instructions. Only whole units the file holds are read.
    const std::span<const std::uint8_t> bytes = pcode.File.BytesFrom(at);
    const std::size_t units = std::min<std::size_t>(bytes.size() / 2, kMaxTargetNameBytes / 2);
    std::u16string text;
    std::size_t read = 0;
    while (read < units) {
        const auto value = static_cast<char16_t>(bytes[2 * read] | bytes[2 * read + 1] << 8);
        ++read;
        if (value == 0) break;
        text.push_back(value);
    }
    if (read > 0) pcode.File.MarkRead(at + 2 * read);
    last = {true, address, pcode.Model.CodePage, 2 * read, ToCodePage(text, pcode.Model.CodePage)};
    return last.Text;
}

}  // namespace redere6
