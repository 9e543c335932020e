// Random instructions, cut off at random, described against the probe's image with a data pool
// of random slots: whatever the describers make of them, no exception other than the frame's own
// leaves the frame, the offset moves over exactly the instruction, no failed read stays marked
// and the target's bytes stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "describers/ProcedureWalk.h"
#include "pcode/InstructionDecoder.h"
#include "target/model/LayoutsObjectInfo.h"
#include "tests/HostileTexts.h"
#include "tests/PcodeTestContext.h"
#include "tools/probe/HexBytes.h"
#include "tools/probe/ProbeImage.h"

namespace {

// The instructions of one fuzz run: a lead byte (0 for none) and the range its opcode byte is
// drawn from.
struct FuzzRange {
    const char* Name;
    std::uint8_t Lead;
    std::uint8_t FirstOpcode;
    std::uint8_t LastOpcode;
    int Instructions;
};

void PrintTo(const FuzzRange& range, std::ostream* out) { *out << range.Name; }

// Instructions described against one random image; each batch draws a new one.
constexpr int kBatch = 500;
// Operand bytes drawn after the opcode: more than the longest row takes.
constexpr std::size_t kOperandBytes = 14;
constexpr std::size_t kPoolSlots = 16;

using Random = std::mt19937;

std::uint32_t Draw(Random& random, std::uint32_t low, std::uint32_t high) {
    return std::uniform_int_distribution<std::uint32_t>(low, high)(random);
}

// A slot value that reaches somewhere a describer follows, or nowhere.
std::uint32_t RandomSlot(Random& random, std::uint32_t imageSize) {
    const auto slots = probe::ProbePoolSlots();
    switch (Draw(random, 0, 6)) {
        case 0: return 0;
        case 1: return slots[Draw(random, 0, static_cast<std::uint32_t>(slots.size() - 1))].Value;
        case 2: return probe::kImageBase + Draw(random, 0, imageSize - 1);
        case 3: return probe::kImageBase + imageSize - Draw(random, 0, 4);  // at the very end
        case 4: return Draw(random, 0, probe::kImageBase - 1);              // below the image base
        case 5: return fuzztexts::PlantedAddresses()[Draw(random, 0, 1)];
        default: return Draw(random, 0, 0xFFFFFFFF);
    }
}

void PutDWord(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) image[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The instruction bytes of a batch, one instruction every kStride bytes.
constexpr std::size_t kStride = 2 + kOperandBytes;

std::vector<std::uint8_t> RandomCode(Random& random, const FuzzRange& range) {
    std::vector<std::uint8_t> code(kBatch * kStride);
    for (std::size_t i = 0; i < kBatch; ++i) {
        std::uint8_t* at = code.data() + i * kStride;
        for (std::size_t k = 0; k < kStride; ++k) at[k] = static_cast<std::uint8_t>(Draw(random, 0, 255));
        std::size_t opcodeAt = 0;
        if (range.Lead != 0) at[opcodeAt++] = range.Lead;
        at[opcodeAt] = static_cast<std::uint8_t>(Draw(random, range.FirstOpcode, range.LastOpcode));
        // Half the variable-length lists count few enough bytes to stand whole.
        if (Draw(random, 0, 1) == 0) {
            at[opcodeAt + 1] = static_cast<std::uint8_t>(Draw(random, 0, 11));
            at[opcodeAt + 2] = 0;
        }
    }
    return code;
}

// The probe's image with the batch's code, texts of braces, random pool slots and, now and then,
// damaged stubs and strings, a file that ends inside a text or a data pool that lies outside the
// file.
std::vector<std::uint8_t> RandomImage(Random& random, std::span<const std::uint8_t> code) {
    std::vector<std::uint8_t> image = probe::ProbeImage(code);
    fuzztexts::PlantBraces(image);
    if (Draw(random, 0, 3) == 0) fuzztexts::FillTrailingZeros(image);
    const auto size = static_cast<std::uint32_t>(image.size());
    for (std::size_t i = 0; i < kPoolSlots; ++i) PutDWord(image, probe::kPoolOffset + 4 * i, RandomSlot(random, size));
    if (Draw(random, 0, 3) == 0)
        for (int n = 0; n < 8; ++n) image[Draw(random, 0x200, probe::kPoolOffset - 1)] ^= 0xFF;
    if (Draw(random, 0, 15) == 0)
        PutDWord(image, probe::kObjectInfoOffset + redere6::ObjectInfoLayout::ConstantPoolAddress,
                 RandomSlot(random, size));
    return image;
}

// Describes one instruction and checks the frame's promises; an empty string when all hold.
std::string DescribeChecked(redere6::PcodeContext& pcode, std::span<const std::uint8_t> code,
                            redere6::Description& out) {
    redere6::DecodedInstruction expected;
    redere6::DecodeInstruction(code, expected);
    const std::uint64_t before = pcode.State.CurrentOpcode.Offset;
    try {
        redere6::DescribeNextInstruction(pcode, code, out);
    } catch (const std::exception& e) {
        return std::string("an exception left the frame: ") + e.what();
    } catch (...) {
        return "an exception left the frame";
    }
    if (pcode.State.CurrentOpcode.Offset != before + expected.Length)
        return "the offset moved by " + std::to_string(pcode.State.CurrentOpcode.Offset - before) + ", not " +
               std::to_string(expected.Length);
    if (pcode.ReadOutside) return "a read outside the file stayed marked";
    return "";
}

class DescriberFuzz : public testing::TestWithParam<FuzzRange> {};

TEST_P(DescriberFuzz, RandomInstructionsLeaveTheFrameClean) {
    const FuzzRange& range = GetParam();
    Random random(0x5EED0000u + range.Lead);
    redere6::Description out;
    for (int done = 0; done < range.Instructions; done += kBatch) {
        const std::vector<std::uint8_t> code = RandomCode(random, range);
        const std::vector<std::uint8_t> image = RandomImage(random, code);
        pcodetest::PcodeRun run(image, 0, 0);
        probe::SetProbeModel(run.ctx);
        redere6::PcodeContext pcode = run.Pcode();
        const std::span<const std::uint8_t> file(run.ctx.Image.data(), run.ctx.Image.size());
        for (std::size_t i = 0; i < kBatch && done + static_cast<int>(i) < range.Instructions; ++i) {
            const std::size_t at = probe::kCodeOffset + i * kStride;
            // Cut off anywhere in the instruction, or not at all: the rest of the file is the procedure's.
            const std::size_t left = Draw(random, 0, 1) == 0 ? file.size() - at : Draw(random, 0, kStride);
            pcode.State.CurrentOpcode.Offset = Draw(random, 0, 0xFFFF);
            pcode.State.OpcodeAddress = probe::kImageBase + at;
            const std::span<const std::uint8_t> instruction = file.subspan(at, left);
            const std::string fault = DescribeChecked(pcode, instruction, out);
            ASSERT_EQ(fault, "") << "instruction " << probe::HexText(instruction.first(std::min(left, kStride)))
                                 << " cut to " << left << " bytes";
        }
        ASSERT_TRUE(std::equal(file.begin(), file.end(), image.begin(), image.end()))
            << "the target's bytes changed in batch " << done / kBatch;
    }
}

// Every range at the same strength.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DescriberFuzz,
    testing::Values(FuzzRange{"OneByte", 0x00, 0x00, 0xFA, 100000}, FuzzRange{"LeadFB", 0xFB, 0x00, 0xFF, 100000},
                    FuzzRange{"LeadFC", 0xFC, 0x00, 0xFF, 100000}, FuzzRange{"LeadFD", 0xFD, 0x00, 0xFF, 100000},
                    FuzzRange{"LeadFE", 0xFE, 0x00, 0xFF, 100000}, FuzzRange{"LeadFF", 0xFF, 0x00, 0xFF, 100000}),
    [](const testing::TestParamInfo<FuzzRange>& param) { return std::string(param.param.Name); });

}  // namespace
