#include "pcode/GuidText.h"

#include <array>

#include "target/model/HexText.h"

namespace redere6 {

std::string FormatGuid(PcodeContext& pcode, FileOffset at) {
    Cursor cursor(pcode.File, at);
    const std::array<std::uint8_t, 16> b = cursor.ReadGuid();
    pcode.Finish(cursor);
    pcode.State.LastReadValue = b[15];

    return GuidText(b);
}

}  // namespace redere6
