#include "pcode/DataPool.h"

#include "platform/CodePage.h"
#include "target/model/ReadChecks.h"

namespace redere6 {

namespace {

constexpr std::uint32_t kDataPoolField = 0x34;

}  // namespace

std::uint32_t ReadDataPoolSlot(RunContext& ctx, std::uint32_t byteOffset) {
    PositionGuard position(ctx.Reader);
    ctx.Reader.Seek(static_cast<std::uint64_t>(ctx.ObjectInfoOffset) + kDataPoolField);
    const std::uint32_t pool = ctx.Reader.ReadDWord();
    ctx.Reader.Seek(FileOffsetOf(ctx, pool) + byteOffset);
    const std::uint32_t value = ctx.Reader.ReadDWord();
    ctx.LastReadValue = value;
    return value;
}

std::int64_t DataPoolSlotFileOffset(RunContext& ctx, std::uint32_t byteOffset) {
    const std::uint32_t value = ReadDataPoolSlot(ctx, byteOffset);
    const std::int64_t offset = value == 0 ? 0 : static_cast<std::int64_t>(value) - ctx.Model.ImageBase;
    ctx.LastReadValue = static_cast<double>(offset);
    return offset;
}

std::string ReadUnicodeStringAt(RunContext& ctx, std::uint32_t address) {
    PositionGuard position(ctx.Reader);
    ctx.Reader.Seek(FileOffsetOf(ctx, address));
    return ToCodePage(ctx.Reader.ReadUtf16Z(), ctx.Model.CodePage);
}

}  // namespace redere6
