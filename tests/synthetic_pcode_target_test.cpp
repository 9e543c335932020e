// The synthetic P-code target of the describer benchmark: the operands it chooses for FE and FF
// instructions index the data-pool slots of their kind, those slots lead to the stubs and names
// the instructions follow, every used FE and FF row occurs in its code, and those whose operands
// it chooses are described without the failure path.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/SyntheticPcodeTarget.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/DescribedCode.h"

using namespace redere6;

namespace {

// 32 KiB of P-code for SyntheticPcodeTarget.
constexpr std::size_t kPcodeBytes = 32u << 10;

// Built once, on first use, and shared by every test in the process.
const testsupport::BuiltTarget& Target() {
    static const testsupport::BuiltTarget target = SyntheticPcodeTarget(kPcodeBytes);
    return target;
}

// The bytes at the image address a slot of the first module's data pool holds.
std::uint32_t SlotTarget(std::uint16_t slot) {
    const testsupport::BuiltTarget& target = Target();
    // Slots are 4 bytes wide, so slot 3 reads the dword at constantPool + 12; subtracting
    // imageBase turns the stored absolute address into the form Byte, Word and Dword take here.
    return target.Dword(target.layout.objects.front().constantPool + 4u * slot) - target.imageBase;
}

TEST(SyntheticPcodeTarget, PoolSlotsLeadToTheStubsAndNamesItsInstructionsFollow) {
    const testsupport::BuiltTarget& target = Target();
    const testsupport::ObjectLayout& module = target.layout.objects.front();
    // Each declare-stub slot's target must start with 0xA1.
    for (std::uint16_t slot : kSyntheticPoolSlots.DeclareStubs) EXPECT_EQ(target.Byte(SlotTarget(slot)), 0xA1);

    // The vectored stub must hold 0x25FF followed by the absolute address of the import address
    // table.
    const std::uint32_t vectored = SlotTarget(kSyntheticPoolSlots.VectoredStub);
    EXPECT_EQ(target.Word(vectored), 0x25FF);
    EXPECT_EQ(target.Dword(vectored + 2), target.imageBase + target.layout.importAddressTable);

    const std::uint32_t stub = SlotTarget(kSyntheticPoolSlots.ModuleStub);
    EXPECT_EQ(target.Byte(stub), 0xBA);
    EXPECT_EQ(target.Byte(stub + 5), 0xB9);
    EXPECT_EQ(target.Word(stub + 10), 0xE1FF);
    // The module stub's dword at +1 is an absolute address; it must be the module's first
    // procedure descriptor, whose first dword points back at objectInfo.
    const std::uint32_t descriptor = target.Dword(stub + 1) - target.imageBase;
    EXPECT_EQ(descriptor, module.procedureDescriptors.front());
    EXPECT_EQ(target.Dword(descriptor), target.imageBase + module.objectInfo);

    const std::uint32_t thunk = SlotTarget(kSyntheticPoolSlots.NativeStub);
    EXPECT_EQ(target.Byte(thunk), 0xB8);
    EXPECT_EQ(target.Byte(thunk + 5), 0x66);
    EXPECT_EQ(target.Byte(thunk + 9), 0xBA);
    // The native thunk must carry the absolute address of that same descriptor at +10, between its
    // fixed bytes.
    EXPECT_EQ(target.Dword(thunk + 10), target.imageBase + descriptor);
    EXPECT_EQ(target.Byte(thunk + 14), 0x68);
    EXPECT_EQ(target.Byte(thunk + 19), 0xC3);

    // Each name is read as 16-bit units up to a zero unit, keeping the low byte of each, and
    // compared with kSyntheticMemberNames in order.
    for (std::uint16_t k = 0; k < kSyntheticPoolSlots.Names; ++k) {
        std::string name;
        for (std::uint32_t at = SlotTarget(static_cast<std::uint16_t>(kSyntheticPoolSlots.FirstName + k));
             target.Word(at) != 0; at += 2)
            name.push_back(static_cast<char>(target.Word(at)));
        EXPECT_EQ(name, kSyntheticMemberNames[k]);
    }
}

TEST(SyntheticPcodeTarget, ChosenOperandsLeadToASlotOfTheirKind) {
    // The fixed seed makes the chosen operands the same on every run.
    std::mt19937 random(6);
    for (const RealisticOperand& operand : kRealisticOperands) {
        const OpcodeEntry& row =
            OpcodeRows(operand.Lead == 0xFE ? OpcodeTable::LeadFE : OpcodeTable::LeadFF)[operand.Opcode];
        // Prefilled with 0xEE, so a field GiveRealisticOperands leaves alone reads as 0xEEEE and
        // falls outside every expected slot.
        std::vector<std::uint8_t> operands(static_cast<std::size_t>(row.Length - 1), 0xEE);
        GiveRealisticOperands(operand.Lead, operand.Opcode, operands, kSyntheticPoolSlots, random);
        SCOPED_TRACE(row.Mnemonic);
        // A date is an 8-byte double at At that must lie in [1, 73001).
        if (operand.Kind == OperandKind::Date) {
            double days = 0;
            std::memcpy(&days, &operands[operand.At], sizeof days);
            EXPECT_GE(days, 1.0);
            EXPECT_LT(days, 73001.0);
            continue;
        }
        // A slot index is 16-bit little-endian at At.
        const int slot = operands[operand.At] | operands[operand.At + 1u] << 8;
        switch (operand.Kind) {
            case OperandKind::DeclareStub: EXPECT_TRUE(slot == 0 || slot == 1) << slot; break;
            case OperandKind::VectoredStub: EXPECT_EQ(slot, kSyntheticPoolSlots.VectoredStub); break;
            case OperandKind::ModuleStub: EXPECT_EQ(slot, kSyntheticPoolSlots.ModuleStub); break;
            case OperandKind::NativeStub: EXPECT_EQ(slot, kSyntheticPoolSlots.NativeStub); break;
            case OperandKind::MemberName:
            case OperandKind::PoolAddress:
                EXPECT_GE(slot, kSyntheticPoolSlots.FirstName);
                EXPECT_LT(slot, kSyntheticPoolSlots.FirstName + kSyntheticPoolSlots.Names);
                break;
            case OperandKind::Date: break;
        }
    }
}

TEST(SyntheticPcodeTarget, EveryFeAndFfRowIsDescribedAndThoseWithChosenOperandsDoNotFail) {
    // Object details option 3 is set before extraction; a zero status and a target.txt report are
    // required.
    const testrun::ExtractionResult run =
        testrun::Extract(Target().bytes, "target.exe",
                         [](Session& session, MemoryFileStore&) { session.Window().Options.ObjectDetailsOption = 3; });
    ASSERT_EQ(run.Status, 0);
    const auto report = run.Files.find("target.txt");
    ASSERT_NE(report, run.Files.end());

    std::set<std::pair<int, int>> seen;
    std::set<std::pair<int, int>> failed;
    for (const testcorpus::DetailsProcedure& procedure : testcorpus::ReadObjectDetails(report->second).Procedures)
        for (const testcorpus::OpcodeLine& instruction : procedure.Instructions) {
            // Only 0xFE and 0xFF leads count; an instruction fails when its first description line
            // is the invalid-code-flow marker.
            if (instruction.Lead < 0xFE) continue;
            seen.emplace(instruction.Lead, instruction.Opcode);
            if (!instruction.Description.empty() && instruction.Description.front() == "'==>INVALID CODE FLOW<==")
                failed.emplace(instruction.Lead, instruction.Opcode);
        }
    // Every used FE and FF row must occur at least once; a missing one is reported as hex lead and
    // opcode.
    for (const PcodeRow& row : UsedPcodeRows()) {
        if (row.Lead < 0xFE) continue;
        EXPECT_TRUE(seen.count({row.Lead, row.Opcode})) << std::hex << int{row.Lead} << " " << int{row.Opcode};
    }
    // Rows with chosen operands must never fail; other rows may.
    for (const RealisticOperand& operand : kRealisticOperands)
        EXPECT_FALSE(failed.count({operand.Lead, operand.Opcode}))
            << std::hex << int{operand.Lead} << " " << int{operand.Opcode} << " takes the failure path";
}

}  // namespace
