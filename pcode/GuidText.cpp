#include "pcode/GuidText.h"

#include <array>

namespace redere6 {

namespace {

void AppendByte(std::string& text, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
}

}  // namespace

std::string FormatGuid(RunContext& ctx, std::uint64_t fileOffset) {
    PositionGuard position(ctx.Reader);
    ctx.Reader.Seek(fileOffset);
    std::array<std::uint8_t, 16> b{};
    for (std::uint8_t& byte : b) byte = ctx.Reader.ReadByte();
    ctx.LastReadValue = b[15];

    std::string text;
    text.reserve(35);
    for (unsigned k : {3u, 2u, 1u, 0u}) AppendByte(text, b[k]);
    text += '-';
    for (unsigned k : {5u, 4u}) AppendByte(text, b[k]);
    text += '-';
    for (unsigned k : {7u, 6u}) AppendByte(text, b[k]);
    text += '-';
    for (std::size_t k = 8; k < b.size(); ++k) AppendByte(text, b[k]);
    return text;
}

}  // namespace redere6
