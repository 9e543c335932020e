#include "pcode/DescriptorReturnSignals.h"

#include <algorithm>
#include <span>

#include "pcode/DecodedInstruction.h"
#include "pcode/InstructionDecoder.h"
#include "target/model/Cursor.h"
#include "target/model/LayoutsObjectInfo.h"
#include "target/model/ProcedureCode.h"

namespace redere6 {

namespace {

using Layout = ProcedureDescriptorLayout;

constexpr std::uint16_t kStringLocal = 1;
constexpr std::uint16_t kVariantLocal = 2;
constexpr std::uint16_t kObjectLocal = 3;
constexpr std::uint16_t kArrayLocal = 0x105;  // its entry carries 6 bytes more
constexpr std::uint8_t kStoreLong = 0x71;     // FStR4
constexpr std::uint32_t kStoreLongLength = 3;
constexpr std::uint8_t kEndProc = 0x14;
constexpr std::size_t kDescriptorAlignment = 4;

bool IsReturnSlot(std::int16_t offset, std::uint16_t type) {
    if (type == kVariantLocal) return offset == kVariantReturnSlot;
    return offset == kReturnSlot && (type == kStringLocal || type == kObjectLocal || type == kArrayLocal);
}

// Whether the instruction's operands hold the bytes of frame offset -0x88 anywhere: an operand
// that is not a frame offset may hold them too, which only keeps the procedure a Sub.
bool NamesReturnSlot(const DecodedInstruction& instruction) {
    static constexpr std::uint8_t kSlotBytes[] = {static_cast<std::uint8_t>(kReturnSlot & 0xFF),
                                                  static_cast<std::uint8_t>((kReturnSlot >> 8) & 0xFF)};
    const auto bytes = instruction.OperandBytes;
    return std::search(bytes.begin(), bytes.end(), std::begin(kSlotBytes), std::end(kSlotBytes)) != bytes.end();
}

}  // namespace

bool DescriptorHandsBackItsFirstLocal(const TargetView& file, FileOffset descriptor) {
    if (!file.Holds(descriptor, Layout::FirstLocal + Layout::LocalEntrySize)) return false;
    Cursor fields(file, descriptor, Layout::FirstLocal + Layout::LocalEntrySize);
    fields.Seek(descriptor + Layout::LocalsTable);
    const std::uint16_t tableLength = fields.ReadWord();
    fields.Seek(descriptor + Layout::LocalsCount);
    const std::uint16_t count = fields.ReadWord();
    fields.Seek(descriptor + Layout::LocalsFlags);
    const std::uint8_t flags = fields.ReadByte();
    const auto offset = static_cast<std::int16_t>(fields.ReadWord());
    const std::uint16_t type = fields.ReadWord();
    if ((flags & Layout::ReturnsValue) == 0 || count == 0) return false;
    // The table holds at least its head and an entry per local, and lies in the file.
    if (tableLength < Layout::LocalsTableHead + Layout::LocalEntrySize * count) return false;
    if (!file.Holds(descriptor + Layout::LocalsTable, tableLength)) return false;
    return IsReturnSlot(offset, type);
}

bool ReturnSlotOnlyStored(const TargetView& file, FileOffset descriptor, std::uint64_t& decodeAllowance) {
    const std::span<const std::uint8_t> code = ProcedureCodeBefore(file, descriptor);
    if (code.empty() || code.size() > decodeAllowance) return false;
    decodeAllowance -= code.size();
    Cursor frame(file, descriptor + Layout::FrameSize, 2);
    if (frame.ReadWord() < 4) return false;

    bool stored = false;
    DecodedInstruction instruction;
    for (std::span<const std::uint8_t> left = code; !left.empty();) {
        DecodeInstruction(left, instruction);
        if (!instruction.Whole) return false;
        if (NamesReturnSlot(instruction)) {
            const bool storesLong = instruction.Lead == 0 && instruction.Opcode == kStoreLong &&
                                    instruction.Length == kStoreLongLength &&
                                    instruction.OperandWord(0) == static_cast<std::uint16_t>(kReturnSlot);
            if (!storesLong) return false;
            stored = true;
        }
        left = left.subspan(std::max<std::uint32_t>(instruction.Length, 1));
        // The code's length counts the bytes, fewer than 4 and of any value, that align the descriptor.
        if (instruction.Lead == 0 && instruction.Opcode == kEndProc && left.size() < kDescriptorAlignment) break;
    }
    return stored;
}

}  // namespace redere6
