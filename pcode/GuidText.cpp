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

    return GuidText(b);
}

}  // namespace redere6
