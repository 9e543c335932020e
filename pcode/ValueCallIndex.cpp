/*
 * Collects the descriptors of module procedures that P-code calls for a value. Build walks the
 * method table of every object record, decodes each procedure's code once, and for every value
 * call reads the call's data-pool slot. It follows that slot to a module procedure stub and
 * records the descriptor the stub jumps to. One set tracks procedures already decoded and another
 * the descriptors found. The second becomes the sorted vector that CalledForValue searches. A byte
 * allowance, shared with the caller and counted down, caps the decoding; when a procedure would
 * overrun it, the index found so far is returned.
 */
#include "pcode/ValueCallIndex.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>

#include "pcode/DecodedInstruction.h"
#include "pcode/InstructionDecoder.h"
#include "target/model/Cursor.h"
#include "target/model/EntryAllowance.h"
#include "target/model/ImagePlaces.h"
#include "target/model/LayoutsObjectInfo.h"
#include "target/model/ProcedureCode.h"
#include "target/read/ObjectInfoReader.h"
#include "target/read/ObjectTable.h"

namespace redere6 {

namespace {

constexpr std::uint8_t kValueCalls[] = {0x5E, 0x0B, 0x0C};  // ImpAdCallI4, ImpAdCallI2, ImpAdCallCy

bool IsValueCall(const DecodedInstruction& instruction) {
    // Only a plain, wholly decoded instruction of at least three bytes counts, since its operand
    // word is then read as a pool slot.
    return instruction.Lead == 0 && instruction.Whole && instruction.Length >= 3 &&
           std::find(std::begin(kValueCalls), std::end(kValueCalls), instruction.Opcode) != std::end(kValueCalls);
}

// The descriptor a module procedure's stub at this address jumps to.
std::optional<FileOffset> DescriptorOfStub(const TargetView& file, std::uint32_t imageBase, std::uint32_t stubAddress) {
    const auto stub = OffsetInsideImage(file, imageBase, ImageAddress(stubAddress));
    // The whole stub layout must lie in the file before any of its bytes are tested.
    if (!stub || !file.Holds(*stub, ModuleProcedureStubLayout::Size)) return std::nullopt;
    const auto bytes = file.Bytes().subspan(stub->Value(), ModuleProcedureStubLayout::Size);
    // Every tested byte must match, or the target is not a stub of this shape and names nothing.
    for (const TestedByte& tested : ModuleProcedureStubLayout::Tested)
        if (bytes[tested.At] != tested.Value) return std::nullopt;
    // The stub holds the descriptor as an image address, which is turned into a file offset inside
    // the image.
    const auto descriptor = DWordAt(file, *stub + ModuleProcedureStubLayout::DescriptorAddress);
    if (!descriptor) return std::nullopt;
    return OffsetInsideImage(file, imageBase, ImageAddress(*descriptor));
}

MethodCountWidth WidthOf(const ObjectRecord& record) {
    // Module kinds store their method count as a DWord, all others as a Word.
    return IsModuleKind(record.TypeFlags) ? MethodCountWidth::DWord : MethodCountWidth::Word;
}

}  // namespace

ValueCallIndex ValueCallIndex::Build(const TargetView& file, const ProjectModel& model,
                                     std::uint64_t& decodeAllowance) {
    std::set<std::uint64_t> called;
    std::set<std::uint64_t> walked;
    // Its own allowance: the run's is the procedure passes' to take.
    EntryAllowance entries;
    for (const ObjectRecord& record : model.ObjectRecords) {
        const FileOffset info(record.InfoOffset);
        DataPoolField pool;
        MethodTableHead head;
        MethodTable table;
        // A record whose pool, table head or table cannot be read is skipped rather than ending
        // the pass.
        if (ReadObjectDataPool(file, info, pool) != RunError::None ||
            ReadMethodTableHead(file, info, WidthOf(record), head) != RunError::None ||
            ReadMethodTable(file, model.ImageBase, entries, info, head, nullptr, table) != RunError::None)
            continue;
        const auto poolOffset = OffsetInsideImage(file, model.ImageBase, pool.Pool);
        if (!poolOffset) continue;
        for (const MethodEntry& entry : table.Entries) {
            if (!entry.Descriptor) continue;
            // Objects that share a method table share its procedures: each is decoded once.
            if (!walked.insert(entry.Descriptor->Value()).second) continue;
            const std::span<const std::uint8_t> code = ProcedureCodeBefore(file, *entry.Descriptor);
            // The check comes before the subtraction so the unsigned allowance cannot wrap; the
            // procedure that does not fit is not decoded or charged.
            if (code.size() > decodeAllowance) return ValueCallIndex(called);
            decodeAllowance -= code.size();
            DecodedInstruction instruction;
            for (std::span<const std::uint8_t> left = code; !left.empty();) {
                DecodeInstruction(left, instruction);
                if (IsValueCall(instruction)) {
                    // Pool slots are 4 bytes each: an operand of 3 reads the DWord 12 bytes past
                    // the pool's start.
                    const std::uint64_t slot = 4ull * instruction.OperandWord(0);
                    if (const auto stub = DWordAt(file, *poolOffset + slot))
                        if (const auto descriptor = DescriptorOfStub(file, model.ImageBase, *stub))
                            called.insert(descriptor->Value());
                }
                // At least one byte is consumed, so an instruction decoded with length 0 cannot
                // stall the loop; the step is clamped to what is left, so an overlong length ends
                // it.
                left = left.subspan(std::min<std::size_t>(std::max<std::uint32_t>(instruction.Length, 1), left.size()));
            }
        }
    }
    // A std::set iterates in ascending order without duplicates, which gives the sorted vector
    // binary_search needs.
    return ValueCallIndex(called);
}

bool ValueCallIndex::CalledForValue(FileOffset descriptor) const {
    return std::binary_search(descriptors_.begin(), descriptors_.end(), descriptor.Value());
}

}  // namespace redere6
