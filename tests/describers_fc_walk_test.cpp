// FC instructions in a procedure walk: the typed exits end it where Stop, End, Return and the
// unassigned FC D2 do not, and the record instructions of variable length are stepped over whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pcode/OpcodeTables.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Join;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::Lines;

// A two-byte instruction placed after the one under test; whether its label at offset 2 shows up
// tells whether the walk went past that instruction.
constexpr std::uint8_t kPopAd = 0x8B;  // FC 8B: two bytes, no operands

// Holds the Object Details lines of one walk, the label lines among them, and the two procedure
// flags as they stand once the walk has returned.
struct Walked {
    Lines details;
    Lines labels;
    bool endSeen = false;
    bool isFunction = false;
};

// Walks the bytes as one procedure of `length` bytes at Object Details option `option`.
Walked Walk(const Bytes& code, std::uint32_t length, int option = 1) {
    // The walk covers offsets 0 to `length`, so a `length` shorter than the code leaves the
    // trailing bytes outside the procedure, as the cut-off test needs.
    pcodetest::PcodeRun run(code, option);
    run.Walk(0, length);
    // The flags are read after Walk returns, so they show the state at the walk's end and not at
    // any one instruction.
    Walked walked{run.Details(), {}, run.ctx.Pcode.ProcedureEndSeen, run.ctx.Pcode.ProcedureIsFunction};
    // Detail lines begin with four blanks, so a leading 'L' picks out the label lines only, e.g.
    // "L00000002: ".
    for (const std::string& line : walked.details)
        if (line.starts_with('L')) walked.labels.push_back(line);
    return walked;
}

// The whole vector is the procedure, at Object Details option 1.
Walked Walk(const Bytes& code) { return Walk(code, static_cast<std::uint32_t>(code.size())); }

// Each case is FC and the opcode, then FC 8B. A typed exit ends the walk, leaving only the label
// at 0. Any other opcode lets the walk go on, which adds "L00000002: " for the PopAd.
TEST(FcWalk, TypedExitsEndTheWalkBeforeTheProcedureTailAndOtherFlowDoesNot) {
    struct Case {
        std::uint8_t Opcode;
        bool Exit;
    };
    const std::vector<Case> cases{
        {0xCC, true}, {0xCD, true}, {0xCE, true},  {0xCF, true},  {0xD0, true},  {0xD1, true},  {0xD3, true},
        {0xD4, true}, {0xD5, true}, {0xC2, false}, {0xC8, false}, {0xC9, false}, {0xD2, false},
    };
    for (const Case& c : cases) {
        // The opcode is cast to int so a failure prints it as a number and not as a character.
        SCOPED_TRACE(static_cast<int>(c.Opcode));
        // The instruction, then a PopAd in the procedure's last two bytes.
        const Walked walked = Walk({0xFC, c.Opcode, 0xFC, kPopAd});
        // The second list is in parentheses because a comma inside braces would split the
        // EXPECT_EQ macro arguments.
        EXPECT_EQ(walked.labels, c.Exit ? Lines{"L00000000: "} : (Lines{"L00000000: ", "L00000002: "}));
        // The typed exits return the procedure's value: it is a Function.
        EXPECT_EQ(walked.isFunction, c.Exit);
        // A walk that went on cleared the flag before the PopAd.
        EXPECT_EQ(walked.endSeen, c.Exit);
    }
}

// Each case starts with a typed exit at offset 0. Another typed exit or the one-byte 0x14 in the
// last bytes is still walked, and so are two PopAds in the last four bytes. An unassigned D2 or
// End after the exit is not walked, so those cases keep the single label.
TEST(FcWalk, WhatFollowsATypedExit) {
    struct Case {
        const char* What;
        Bytes Code;
        Lines Labels;
    };
    const std::vector<Case> cases{
        {"an exit in the last two bytes after an exit", {0xFC, 0xCE, 0xFC, 0xD4}, {"L00000000: ", "L00000002: "}},
        {"an unassigned opcode is no exit", {0xFC, 0xCE, 0xFC, 0xD2}, {"L00000000: "}},
        {"End is no exit", {0xFC, 0xCE, 0xFC, 0xC8}, {"L00000000: "}},
        {"the one-byte exit after a typed exit", {0xFC, 0xD1, 0x14}, {"L00000000: ", "L00000002: "}},
        {"four bytes after an exit are walked on",
         {0xFC, 0xCE, 0xFC, kPopAd, 0xFC, kPopAd},
         {"L00000000: ", "L00000002: ", "L00000004: "}},
    };
    // The case has no SCOPED_TRACE, so its description is streamed onto each failure.
    for (const Case& c : cases) EXPECT_EQ(Walk(c.Code).labels, c.Labels) << c.What;
}

// Reads the mnemonic from the FC table row, so expected text does not repeat the table's wording.
std::string Mnemonic(std::uint8_t opcode) { return std::string(OpcodeRows(OpcodeTable::LeadFC)[opcode].Mnemonic); }

// The layout is FC, the opcode, a 16-bit count stored low byte first, then that many bytes. The
// next label is therefore at 4 plus the count: three counted bytes put the PopAd at L00000007.
TEST(FcWalk, VariableLengthRecordInstructionsAreSteppedOverWhole) {
    struct Case {
        std::uint8_t Opcode;
        Bytes Counted;
        std::string OpcodeLine;
        std::string NextLabel;
    };
    const std::vector<Case> cases{
        {0x79, {}, "    'FC 79, GetRecOwner3", "L00000004: "},
        {0x79, {0x0A, 0x0B, 0x0C}, "    'FC 79, GetRecOwner3, 0A, 0B, 0C", "L00000007: "},
        {0x7A, {0xFF}, "    'FC 7A, GetRecOwner4, FF", "L00000005: "},
        {0x7B, {0x01, 0x02}, "    'FC 7B, PutRecOwner3, 01, 02", "L00000006: "},
        {0x7C, {0x00, 0x00, 0x00, 0x00}, "    'FC 7C, PutRecOwner4, 00, 00, 00, 00", "L00000008: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.OpcodeLine);
        // Every case has fewer than 256 counted bytes, so the count's high byte is 0.
        Bytes code{0xFC, c.Opcode, static_cast<std::uint8_t>(c.Counted.size()), 0x00};
        code.insert(code.end(), c.Counted.begin(), c.Counted.end());
        code.insert(code.end(), {0xFC, kPopAd});
        const Walked walked = Walk(code, static_cast<std::uint32_t>(code.size()), 2);
        ASSERT_GE(walked.details.size(), 3u);
        EXPECT_EQ(walked.details[0], "L00000000: ");
        EXPECT_EQ(walked.details[1], c.OpcodeLine);
        // Option 2 adds this line after the opcode line, which lists the counted bytes.
        EXPECT_EQ(walked.details[2], "    '(unknown)");
        EXPECT_EQ(walked.labels, (Lines{"L00000000: ", c.NextLabel}));
        // PopAd must follow the next label, which shows that none of the counted bytes were
        // decoded as instructions.
        const auto next = std::find(walked.details.begin(), walked.details.end(), c.NextLabel);
        ASSERT_NE(next, walked.details.end());
        EXPECT_EQ(*(next + 1), "    'FC 8B, PopAd");
    }
}

// With the largest 16-bit count, 65535, the PopAd lands at 4 + 65535 = 65539. Labels are decimal,
// which gives "L00065539: ".
TEST(FcWalk, TheLargestCountGivesEveryByteInTheOpcodeLine) {
    constexpr std::uint32_t kCount = 0xFFFF;
    Bytes code{0xFC, 0x79, 0xFF, 0xFF};
    std::string expected = "    'FC 79, " + Mnemonic(0x79);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::uint32_t k = 0; k < kCount; ++k) {
        // k * 7 wraps to 8 bits, so the bytes vary; for example k = 40 gives 280, stored as 0x18.
        const auto byte = static_cast<std::uint8_t>(k * 7);
        code.push_back(byte);
        expected += ", ";
        // Each byte is written as two uppercase hex digits, high nibble first; for example 0x15 is
        // written as "15".
        expected += kDigits[byte >> 4];
        expected += kDigits[byte & 15];
    }
    code.insert(code.end(), {0xFC, kPopAd});
    const Walked walked = Walk(code);
    ASSERT_GE(walked.details.size(), 2u);
    EXPECT_EQ(walked.details[1], expected);
    EXPECT_EQ(walked.labels, (Lines{"L00000000: ", "L00065539: "}));
}

TEST(FcWalk, ACountPastTheProcedureEndIsACutOffInstruction) {
    // Five counted bytes announced, two present before the procedure ends; the file holds more.
    const Walked walked = Walk({0xFC, 0x79, 0x05, 0x00, 0x01, 0x02, 0xFC, kPopAd, 0x00}, 6, 2);
    EXPECT_EQ(walked.details, Join({"L00000000: ", "    'FC 79, GetRecOwner3, 01, 02"}, kInvalidCodeFlowLines));
}

}  // namespace
