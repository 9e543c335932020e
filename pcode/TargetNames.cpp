#include "pcode/TargetNames.h"

#include "platform/CodePage.h"
#include "target/model/Cursor.h"

namespace redere6 {

std::string ReadTargetName(PcodeContext& pcode, std::uint32_t address) {
    const FileOffset at = pcode.OffsetOf(address);
    if (!pcode.File.Holds(at, 1)) {
        pcode.ReadOutside = true;
        return {};
    }
    Cursor cursor(pcode.File, at);
    std::u16string text;
    // Only whole units the file holds are read, so the cursor never fails.
    for (std::uint32_t unit = 0; unit < kMaxTargetNameBytes / 2 && cursor.Holds(2); ++unit) {
        const char16_t value = cursor.ReadWord();
        if (value == 0) break;
        text.push_back(value);
    }
    return ToCodePage(text, pcode.Model.CodePage);
}

}  // namespace redere6
