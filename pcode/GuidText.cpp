#include "pcode/GuidText.h"

#include <array>

#include "target/model/HexText.h"

namespace redere6 {

std::string FormatGuid(PcodeContext& pcode, FileOffset at) {
    Cursor cursor(pcode.File, at);
    std::array<std::uint8_t, 16> b{};
    for (std::uint8_t& byte : b) byte = cursor.ReadByte();
    pcode.Finish(cursor);
    pcode.State.LastReadValue = b[15];

    // The three little-endian fields, then the last eight bytes as they stand.
    static constexpr std::array<std::size_t, 16> kTextOrder{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string text;
    text.reserve(35);
    for (std::size_t k = 0; k < kTextOrder.size(); ++k) {
        if (k == 4 || k == 6 || k == 8) text += '-';
        AppendHexByte(text, b[kTextOrder[k]]);
    }
    return text;
}

}  // namespace redere6
