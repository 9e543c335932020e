#pragma once

// What the describer tests share: the fixed lines that many opcodes print, the instruction bytes
// they are fed and one instruction described and handed to a run's sinks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "describers/Description.h"
#include "describers/ProcedureWalk.h"
#include "pcode/OpcodeTables.h"
#include "tests/PcodeTestContext.h"

namespace pcodetest {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// The datum of an opcode whose description failed, after its four blanks.
inline const std::string kFailure = "    'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE.";

inline const Lines kInvalidCodeFlowLines{
    "'==>INVALID CODE FLOW<==",
    "'==>ANALYSIS OF THIS OPCODE CANNOT CONTINUE<==",
    "'==>THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE<==",
    "'==>THIS ENTIRE CODE PROCEDURE SHOULD BE SUSPECT FOR NON-OPERATION IN THE TARGET PROGRAM<==",
};

inline const Lines kUnassignedLines{
    "    'Unused/Unassigned opcode.",
    "    'This opcode is unused.",
    "    'This opcode should never occur in normal operation.",
    "    'This opcode will generate an <Error 51 Internal Error> error message dialog box.",
    "    'Program operation will terminate.",
};

// Four blanks before each sentence; an empty line stays empty.
inline Lines Indented(Lines sentences) {
    for (std::string& sentence : sentences)
        if (!sentence.empty()) sentence.insert(0, "    ");
    return sentences;
}

inline Lines Join(Lines head, const Lines& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Lines `first` to the last one filled; an empty line between them stays in its place.
inline Lines LinesFrom(const redere6::Description& d, int first) {
    Lines out;
    for (int n = first; n <= redere6::DescriptionLines::kCount; ++n) out.push_back(d.Lines[n]);
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// The lead byte, the opcode and the operand bytes.
inline Bytes Lead(std::uint8_t lead, std::uint8_t opcode, const Bytes& operands = {}) {
    Bytes code(2 + operands.size());
    code[0] = lead;
    code[1] = opcode;
    std::copy(operands.begin(), operands.end(), code.begin() + 2);
    return code;
}

inline Bytes Fc(std::uint8_t opcode, const Bytes& operands = {}) { return Lead(0xFC, opcode, operands); }
inline Bytes Fe(std::uint8_t opcode, const Bytes& operands = {}) { return Lead(0xFE, opcode, operands); }
inline Bytes Ff(std::uint8_t opcode, const Bytes& operands = {}) { return Lead(0xFF, opcode, operands); }

// Two hex digits, for tracing an opcode.
inline std::string HexByte(int value) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", value);
    return hex;
}

// The opcode, after its lead byte for a lead table, with zero operand bytes as long as its row says.
inline Bytes WithZeroOperands(redere6::OpcodeTable table, int opcode) {
    const auto row = static_cast<std::size_t>(opcode);
    const auto op = static_cast<std::uint8_t>(opcode);
    const auto length = static_cast<std::size_t>(redere6::OpcodeRows(table)[row].Length);
    if (table == redere6::OpcodeTable::OneByte) {
        Bytes bytes(length, 0);
        bytes[0] = op;
        return bytes;
    }
    Bytes bytes(length + 1, 0);
    bytes[0] = static_cast<std::uint8_t>(0xFA + static_cast<int>(table));
    bytes[1] = op;
    return bytes;
}

inline std::string RowDescription(redere6::OpcodeTable table, int opcode) {
    return std::string(redere6::OpcodeRows(table)[static_cast<std::size_t>(opcode)].Description);
}

// Describes the one instruction the run's bytes start with, at an offset in its procedure, and
// hands the description to the run's sinks.
inline redere6::Description DescribeOne(PcodeRun& run, std::uint64_t offset = 0) {
    run.ctx.Pcode.CurrentOpcode.Offset = offset;
    redere6::PcodeContext pcode = run.Pcode();
    redere6::Description description;
    redere6::DescribeNextInstruction(pcode, std::span(run.ctx.Image.data(), run.ctx.Image.size()), description);
    EXPECT_FALSE(pcode.ReadOutside) << "the frame leaves no failed read behind";
    run.Deliver(description);
    return description;
}

// Object Details from the opcode line on.
inline Lines LinesAfterLabel(const PcodeRun& run) { return {run.Details().begin() + 1, run.Details().end()}; }

// One instruction described at offset 0 and handed to the sinks: Object Details at option 2, the
// source list at Composite 4. Whether a read failed is kept for the test to judge.
struct Described {
    PcodeRun run;
    redere6::Description description;
    bool readOutside = false;
    std::uint64_t nextOffset = 0;

    explicit Described(Bytes code) : run(std::move(code), 2, 4) {
        redere6::PcodeContext pcode = run.Pcode();
        redere6::DescribeNextInstruction(pcode, std::span(run.ctx.Image.data(), run.ctx.Image.size()), description);
        readOutside = pcode.ReadOutside;
        nextOffset = run.ctx.Pcode.CurrentOpcode.Offset;
        run.Deliver(description);
    }

    // The Object Details lines after the label and the opcode line.
    Lines DescriptionLines() const { return {run.Details().begin() + 2, run.Details().end()}; }
    // The Object Details lines after line 1.
    Lines AfterLineOne() const { return {run.Details().begin() + 3, run.Details().end()}; }
    bool EndSeen() const { return run.ctx.Pcode.ProcedureEndSeen; }
};

// A target of 4 KiB at image base 0x400000 whose ObjectInfo at 0x100 names its data pool at 0x200.
// Each instruction is described from bytes placed at 0xF00 and handed to the run's sinks (Object
// Details at the option given, the source list at Composite 4).
inline constexpr std::uint32_t kImageBase = 0x400000;
inline constexpr std::size_t kImageSize = 0x1000;
inline constexpr std::size_t kObjectInfo = 0x100;
inline constexpr std::size_t kPool = 0x200;
inline constexpr std::size_t kCode = 0xF00;

struct PoolTarget : PcodeRun {
    Bytes image = Bytes(kImageSize, 0);

    explicit PoolTarget(int objectDetailsOption = 2) : PcodeRun({}, objectDetailsOption, 4) {
        PutDWord(kObjectInfo + 0x34, kImageBase + kPool);
        ctx.Model.ImageBase = kImageBase;
        ctx.ObjectInfoOffset = kObjectInfo;
    }

    void PutDWord(std::size_t at, std::uint32_t value) {
        for (std::size_t k = 0; k < 4; ++k) image.at(at + k) = static_cast<std::uint8_t>(value >> (8 * k));
    }
    void Put(std::size_t at, const Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void PutAnsi(std::size_t at, const std::string& text) { Put(at, Bytes(text.begin(), text.end())); }
    void PutWide(std::size_t at, const std::string& text) {
        for (std::size_t k = 0; k < text.size(); ++k) image.at(at + 2 * k) = static_cast<std::uint8_t>(text[k]);
    }
    void Slot(std::size_t index, std::uint32_t value) { PutDWord(kPool + 4 * index, value); }

    // Loads the image with the code at kCode; the code's bytes in the loaded image.
    std::span<const std::uint8_t> LoadWithCode(const Bytes& code) {
        Bytes bytes = image;
        std::copy(code.begin(), code.end(), bytes.begin() + static_cast<std::ptrdiff_t>(kCode));
        Load(std::move(bytes));
        return std::span(ctx.Image.data() + kCode, code.size());
    }

    // Describes the instruction `code` (lead byte first) at the procedure offset `offset`.
    redere6::Description Describe(const Bytes& code, std::uint64_t offset = 0) {
        const std::span<const std::uint8_t> bytes = LoadWithCode(code);
        ctx.Pcode.CurrentOpcode.Offset = offset;
        redere6::PcodeContext pcode = Pcode();
        redere6::Description description;
        redere6::DescribeNextInstruction(pcode, bytes, description);
        EXPECT_FALSE(pcode.ReadOutside) << "the frame leaves no failed read behind";
        Deliver(description);
        return description;
    }
};

// The instruction `code` described at offset 0x24 of its procedure: line 1 is its row's
// description, lines 2 onward are `lines`, the datum (given without its four blanks) is its one
// source line and the next instruction follows it.
inline void ExpectDescribedAt24(PcodeRun& run, const redere6::Description& d, redere6::OpcodeTable table,
                                const Bytes& code, const Lines& lines, const std::string& datum) {
    EXPECT_FALSE(d.Failed);
    EXPECT_EQ(d.Lines[1], "    '" + RowDescription(table, code[1]));
    EXPECT_EQ(LinesFrom(d, 2), lines);
    EXPECT_EQ(d.Datum, datum.empty() ? "" : "    " + datum);
    const Lines source = datum.empty() ? Lines{} : Lines{"    L00000036:      " + datum};
    EXPECT_EQ(run.SourceLines(), source);
    EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 0x24 + code.size());
}

// A case of lines checked by ExpectDescribedAt24: lines 2 onward without their four blanks ("" leaves
// a line empty) and the datum without its four blanks.
struct LinesCase {
    const char* name;
    Bytes code;
    Lines lines;
    std::string datum;
};

// Each case described at offset 0x24 by a fresh `Run` and checked by ExpectDescribedAt24, its lines
// put behind their blanks by `indent`.
template <typename Run>
void ExpectCasesAt24(redere6::OpcodeTable table, const std::vector<LinesCase>& cases,
                     Lines (*indent)(Lines) = Indented) {
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run run;
        const redere6::Description d = run.Describe(c.code, 0x24);
        ExpectDescribedAt24(run, d, table, c.code, indent(c.lines), c.datum);
    }
}

// The instruction `code` described at offset 4 failed: the invalid-code-flow lines, the failure as
// its one source line, the next instruction after it and no error raised.
inline void ExpectFailedAt4(PcodeRun& run, const redere6::Description& d, const Bytes& code) {
    EXPECT_TRUE(d.Failed);
    EXPECT_EQ(LinesFrom(d, 1), kInvalidCodeFlowLines);
    EXPECT_EQ(run.SourceLines(), Lines{"    L00000004:  " + kFailure});
    EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 4 + code.size());
    EXPECT_EQ(run.ctx.ErrorStatus, 0);
}

// A pool target that knows the module "modMain" and the form "frmMain" (a Form): slot 0 points to
// modMain's ObjectInfo at 0x600, slot 1 to the Label's interface GUID at 0x700, slot 2 to a GUID
// of no class at 0x740, slot 3 to frmMain's ObjectInfo at 0x680.
struct ObjectTarget : PoolTarget {
    ObjectTarget() {
        ctx.Model.Modules.push_back({"modMain", 0x600, 0});
        ctx.Model.Forms.push_back({"frmMain", 0x680, 0});
        ctx.Model.FormData.push_back({1, "frmMain", 13});
        Slot(0, kImageBase + 0x600);
        Slot(1, kImageBase + 0x700);
        Slot(2, kImageBase + 0x740);
        Slot(3, kImageBase + 0x680);
        // 33AD4ED9-6699-11CF-B70C00AA0060D393
        Put(0x700, {0xD9, 0x4E, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11, 0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93});
        Put(0x740, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10});
    }
};

}  // namespace pcodetest
