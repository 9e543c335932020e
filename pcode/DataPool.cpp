/*
 * Reads the data pool through the ObjectInfo being walked. Each slot read fetches the pool address
 * first, then the slot's dword at that address's file offset.
 */
#include "pcode/DataPool.h"

#include "pcode/TargetNames.h"
#include "target/model/LayoutsObjectInfo.h"

namespace redere6 {

std::uint32_t ReadDataPoolAddress(PcodeContext& pcode) {
    Cursor cursor(pcode.File, pcode.ObjectInfo + ObjectInfoLayout::ConstantPoolAddress);
    const std::uint32_t pool = cursor.ReadDWord();
    pcode.Finish(cursor);
    return pool;
}

std::uint32_t ReadDataPoolSlot(PcodeContext& pcode, std::uint32_t byteOffset) {
    const std::uint32_t pool = ReadDataPoolAddress(pcode);
    Cursor cursor(pcode.File, pcode.OffsetOf(pool) + byteOffset);
    const std::uint32_t value = cursor.ReadDWord();
    pcode.Finish(cursor);
    pcode.State.LastReadValue = value;
    return value;
}

std::int64_t DataPoolSlotFileOffset(PcodeContext& pcode, std::uint32_t byteOffset) {
    const std::uint32_t value = ReadDataPoolSlot(pcode, byteOffset);
    // A zero slot stays 0 instead of going negative. For example, 0x00401000 with an ImageBase of
    // 0x00400000 gives 0x1000, which replaces the raw value ReadDataPoolSlot left in
    // LastReadValue.
    const std::int64_t offset = value == 0 ? 0 : static_cast<std::int64_t>(value) - pcode.Model.ImageBase;
    pcode.State.LastReadValue = static_cast<double>(offset);
    return offset;
}

std::string ReadUnicodeStringAt(PcodeContext& pcode, std::uint32_t address) { return ReadTargetName(pcode, address); }

}  // namespace redere6
