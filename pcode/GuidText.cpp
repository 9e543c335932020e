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

    std::string text;
    text.reserve(35);
    for (std::size_t k : {3, 2, 1, 0}) AppendHexByte(text, b[k]);
    text += '-';
    for (std::size_t k : {5, 4}) AppendHexByte(text, b[k]);
    text += '-';
    for (std::size_t k : {7, 6}) AppendHexByte(text, b[k]);
    text += '-';
    for (std::size_t k = 8; k < 16; ++k) AppendHexByte(text, b[k]);
    return text;
}

}  // namespace redere6
