/*
 * Tests how the describer frame turns one decoded instruction into a description, and what that
 * description then feeds. DescribeNextInstruction decodes the bytes, picks the describer for the
 * lead and opcode, builds the label, the opcode line, the detail lines, the datum and the script
 * items, and advances the state's offset. PcodeRun then delivers the result to its sinks: the
 * detail list, the source list and the report that the list spills into. The cases cover
 * unassigned opcodes, grouped rows, the option and composite-option switches, failures that become
 * invalid-code-flow text, exit flags and the list overflow. A last test checks that
 * DescriptionLines can be cleared and reused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "describers/DescriberFrame.h"
#include "describers/ProcedureWalk.h"
#include "pcode/DataPool.h"
#include "pcode/InstructionDecoder.h"
#include "pcode/OpcodeTables.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Join;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::kUnassignedLines;

// Spans the run's whole image without copying, so the span is only good while the run and its
// image live. The tests here put nothing but the instruction's procedure in the image.
std::span<const std::uint8_t> Code(const pcodetest::PcodeRun& run) {
    return std::span(run.ctx.Image.data(), run.ctx.Image.size());
}

// Decodes and describes the one instruction that the bytes hold, at an offset in its procedure,
// and hands the description to the run's sinks; a failed read is left for the test to judge.
Description DescribeUnchecked(pcodetest::PcodeRun& run, std::uint64_t offset = 0) {
    // Set on the run's state before the context is taken, because the label and the advanced
    // offset are both read from and written to that state. For example, offset 12 gives the label
    // L00000012.
    run.ctx.Pcode.CurrentOpcode.Offset = offset;
    PcodeContext pcode = run.Pcode();
    Description description;
    // The frame moves the offset over the whole instruction: from 0 to 1 for the one byte 01, and
    // from 12 to 14 for FE 06.
    DescribeNextInstruction(pcode, Code(run), description);
    // Spreads the description over the run's sinks. Details(), SourceLines() and Report() read
    // back what arrived.
    run.Deliver(description);
    return description;
}

// Describes the instruction at the start of the bytes with a describer of the test's own.
Description DescribeWith(pcodetest::PcodeRun& run, OpcodeDetails details, std::uint64_t offset = 0) {
    // A describer with lead FE and first opcode 80, an empty unassigned set and the failure
    // sentence "'FAILED.", which the failure test expects in the source list. Its details function
    // is the one the test passes in.
    const Describer describer{"DescribeForTest", 0xFE, 0x80, OpcodeSet(""), "'FAILED.", details};
    DecodedInstruction instruction;
    // DescribeInstruction takes an instruction that is already decoded, so the offset for the
    // label has to be put on the instruction itself and not on the state.
    DecodeInstruction(Code(run), instruction);
    instruction.Offset = offset;
    PcodeContext pcode = run.Pcode();
    Description description;
    DescribeInstruction(pcode, instruction, describer, description);
    // FollowAnAddressBelowTheImageBase sets a failed read on purpose. The frame must clear it
    // after turning it into a failure.
    EXPECT_FALSE(pcode.ReadOutside) << "the frame leaves no failed read behind";
    run.Deliver(description);
    return description;
}

TEST(DescriberFrame, AnUnassignedOpcodeGetsTheFiveUnassignedLines) {
    pcodetest::PcodeRun oneByte({0x01}, 2, 4);
    DescribeUnchecked(oneByte);
    EXPECT_EQ(oneByte.Details(), Join({"L00000000: ", "    '01, InvalidExcode"}, kUnassignedLines));
    // The unassigned byte counts as a one-byte instruction: the offset goes from 0 to 1.
    EXPECT_EQ(oneByte.ctx.Pcode.CurrentOpcode.Offset, 1u);
    // Composite option 4 is on here, yet an unassigned opcode sets no datum, so nothing reaches
    // the source list.
    EXPECT_TRUE(oneByte.SourceLines().empty()) << "no datum";

    pcodetest::PcodeRun lead({0xFE, 0x06}, 2);
    DescribeUnchecked(lead, 12);
    EXPECT_EQ(lead.Details(), Join({"L00000012: ", "    'FE 06, InvalidExcode"}, kUnassignedLines));
    EXPECT_EQ(lead.ctx.Pcode.CurrentOpcode.Offset, 14u);
}

// Some opcodes share a row group. The opcode line names each opcode's own mnemonic, but line one
// takes the description of the group's first member. For example, FC 54 shows CBoolR4 and then the
// text of FC 53.
TEST(DescriberFrame, GroupedOpcodesShowTheirFirstMembersRowInLineOne) {
    const auto& fc = LeadFCOpcodes();
    // Only FC 54 has a description that differs from its group's first member, so this case is the
    // one that shows line one is not simply the opcode's own row.
    ASSERT_NE(fc[0x54].Description, fc[0x53].Description) << "the one group whose rows differ";
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {0x52, 0x52}, {0x53, 0x53}, {0x54, 0x53}, {0x4F, 0x4E}, {0x51, 0x50}, {0x55, 0x55},
    };
    for (const auto& [opcode, row] : cases) {
        SCOPED_TRACE(static_cast<int>(opcode));
        pcodetest::PcodeRun run({0xFC, opcode}, 2);
        DescribeUnchecked(run);
        // Two hex digits and a terminating NUL.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", opcode);
        ASSERT_GE(run.Details().size(), 3u) << "label, opcode line, line 1 and the opcode's own lines";
        EXPECT_EQ(run.Details()[1], "    'FC " + std::string(hex) + ", " + std::string(fc[opcode].Mnemonic));
        EXPECT_EQ(run.Details()[2], "    '" + std::string(fc[row].Description));
    }
}

// Row FD 4E is in use, yet the describer treats the opcode as unassigned, so it gets the same five
// lines as an unused row.
TEST(DescriberFrame, FD4EIsUnassignedAlthoughItsRowIsUsed) {
    pcodetest::PcodeRun run({0xFD, 0x4E}, 2);
    DescribeUnchecked(run);
    EXPECT_EQ(run.Details(), Join({"L00000000: ", "    'FD 4E, InvalidExcode"}, kUnassignedLines));
}

// Every table is cut into four describers of 64 opcodes. FirstOpcode is opcode & 0xC0, so opcode
// 7F maps to the describer starting at 40.
TEST(DescriberFrame, EachDescribersUnassignedSetIsTheTablesUnusedRowsOfItsRange) {
    const std::pair<std::uint8_t, OpcodeTable> tables[] = {{0x00, OpcodeTable::OneByte}, {0xFB, OpcodeTable::LeadFB},
                                                           {0xFC, OpcodeTable::LeadFC},  {0xFD, OpcodeTable::LeadFD},
                                                           {0xFE, OpcodeTable::LeadFE},  {0xFF, OpcodeTable::LeadFF}};
    for (const auto& [lead, table] : tables) {
        // One-byte opcodes stop before FB because FB through FF are lead bytes.
        for (int opcode = 0; opcode < (lead == 0 ? 0xFB : 256); ++opcode) {
            const auto op = static_cast<std::uint8_t>(opcode);
            const Describer& describer = DescriberFor(lead, op);
            EXPECT_EQ(describer.Lead, lead);
            EXPECT_EQ(describer.FirstOpcode, opcode & 0xC0);
            // The unassigned set must equal the table's unused rows, with FD 4E added as the one
            // exception.
            const bool unused = OpcodeRows(table)[op] == kUnusedOpcode || (lead == 0xFD && op == 0x4E);
            EXPECT_EQ(describer.Unassigned.Contains(op), unused) << describer.Name << " " << opcode;
        }
    }
}

TEST(DescriberFrame, AnAssignedOpcodeGetsItsLabelOpcodeLineAndLineOneFromItsRow) {
    pcodetest::PcodeRun run({0xFC, 0x54}, 2);
    DescribeUnchecked(run, 18);
    const std::vector<std::string> expected{"L00000018: ", "    'FC 54, CBoolR4",
                                            "    'Convert to Boolean data type from 4-Byte data value data type."};
    const std::vector<std::string> details = run.Details();
    ASSERT_GE(details.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(details.begin(), details.begin() + 3), expected);
    // The offset goes from 18 to 20 over the two bytes FC 54.
    EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 20u);
}

// The bytes of one instruction, its expected opcode line at option 1, and how far the offset
// should move.
struct AdvanceCase {
    std::vector<std::uint8_t> bytes;
    std::string opcodeLine;
    std::uint64_t advance;
};

// For FFreeVar, the little-endian word after the opcode counts the bytes that follow, and those
// bytes are listed. With 36 04 00 and four bytes, the advance is 1+2+4=7. With FE B2 03 00 and
// three bytes, it is 2+2+3=7.
TEST(DescriberFrame, OffsetMovesOverTheWholeInstruction) {
    const std::vector<AdvanceCase> cases{
        {{0x36, 0x04, 0x00, 0xF0, 0xFE, 0xE8, 0xFE}, "    '36, FFreeVar, F0, FE, E8, FE", 7},
        {{0x36, 0x00, 0x00}, "    '36, FFreeVar", 3},
        {{0xFE, 0xB2, 0x03, 0x00, 0x01, 0x02, 0x03}, "    'FE B2, FFreeVar, 01, 02, 03", 7},
        {{0xFE, 0xB2, 0x00, 0x00}, "    'FE B2, FFreeVar", 4},
        {{0xFF, 0x2D}, "    'FF 2D, ZeroRetVal", 2},
        {{0x1B, 0x0A, 0x00}, "    '1B, LitStr, 0A, 00", 3},
    };
    for (const AdvanceCase& c : cases) {
        pcodetest::PcodeRun run(c.bytes, 1);
        DescribeUnchecked(run, 100);
        // Option 1 lists only the label and the opcode line.
        ASSERT_EQ(run.Details().size(), 2u);
        EXPECT_EQ(run.Details()[1], c.opcodeLine);
        EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, 100 + c.advance) << c.opcodeLine;
    }
}

TEST(DescriberFrame, ObjectDetailsOptionChoosesTheLines) {
    // {option, lines of one-byte 01, lines of FE 06}: option 3 adds an empty line after a lead-byte one.
    const int cases[][3] = {{0, 0, 0}, {1, 2, 2}, {2, 7, 7}, {3, 7, 8}};
    // Option 0 lists nothing and option 1 lists two lines. Option 2 lists seven: the label, the
    // opcode line and the five unassigned lines.
    for (const auto& [option, oneByte, lead] : cases) {
        pcodetest::PcodeRun first({0x01}, option);
        DescribeUnchecked(first);
        EXPECT_EQ(first.Details().size(), static_cast<std::size_t>(oneByte)) << option;
        pcodetest::PcodeRun second({0xFE, 0x06}, option);
        DescribeUnchecked(second);
        EXPECT_EQ(second.Details().size(), static_cast<std::size_t>(lead)) << option;
        if (option == 3) {
            EXPECT_EQ(second.Details().back(), "");
        }
    }
}

void ExitDatum(OpcodeDescription& d) { d.SetDatum("'Flow control: Exit procedure."); }

// Puts a raw CR LF into both a detail line and the datum. The detail keeps the break as it is,
// while the source list writes it as <CR><LF>.
void StringDatum(OpcodeDescription& d) {
    d.SetLine(2, "'String = \"a\r\nb\".");
    d.SetDatum("'Literal: \"a\r\nb\".");
}

// The datum reaches the source list only when the composite option is 4 and a datum was set,
// whatever the detail option. With option 0 the source line still arrives while the detail list
// stays empty.
TEST(DescriberFrame, TheDatumGoesToTheSourceListUnderCompositeOptionFour) {
    pcodetest::PcodeRun hidden({0xFE, 0x9E, 0, 0, 0, 0}, 0, 4);
    DescribeWith(hidden, ExitDatum, 18);
    EXPECT_TRUE(hidden.Details().empty());
    EXPECT_EQ(hidden.SourceLines(), std::vector<std::string>{"    L00000018:      'Flow control: Exit procedure."});

    pcodetest::PcodeRun otherOption({0xFE, 0x9E, 0, 0, 0, 0}, 2, 3);
    DescribeWith(otherOption, ExitDatum);
    EXPECT_TRUE(otherOption.SourceLines().empty());

    pcodetest::PcodeRun noDatum({0xFE, 0x9E, 0, 0, 0, 0}, 2, 4);
    DescribeWith(noDatum, nullptr);
    EXPECT_TRUE(noDatum.SourceLines().empty());

    pcodetest::PcodeRun lineBreaks({0xFE, 0x9E, 0, 0, 0, 0}, 2, 4);
    DescribeWith(lineBreaks, StringDatum);
    EXPECT_EQ(lineBreaks.Details()[3], "    'String = \"a\r\nb\".");
    EXPECT_EQ(lineBreaks.SourceLines(), std::vector<std::string>{"    L00000000:      'Literal: \"a<CR><LF>b\"."});
}

// Writes lines and a datum before throwing. None of them may survive: the output must be exactly
// the invalid-code-flow lines and the failure sentence.
void FailAfterThreeLines(OpcodeDescription& d) {
    d.SetLine(2, "'Parameter 1 = 2 bytes.");
    d.SetLine(3, "'Parameter 1 is offset into memory.");
    d.SetDatum("'Flow control: Exit procedure.");
    throw DescriptionFailure("cannot go on");
}

// Reads a string at 0x10, below the image base that the test sets to 400000, so the read falls
// outside the file.
void FollowAnAddressBelowTheImageBase(OpcodeDescription& d) {
    d.SetLine(2, "'Text = " + ReadUnicodeStringAt(d.Pcode, 0x10) + ".");
}

void OutOfRangeOperand(OpcodeDescription& d) { d.SetLine(2, std::to_string(d.Instruction.Operand(6))); }

TEST(DescriberFrame, AFailedDescriptionBecomesInvalidCodeFlow) {
    for (OpcodeDetails failing : {FailAfterThreeLines, FollowAnAddressBelowTheImageBase, OutOfRangeOperand}) {
        pcodetest::PcodeRun run({0xFE, 0x9E, 0x01, 0x02, 0x03, 0x04, 0x14}, 2, 4);
        // Sets the image base for FollowAnAddressBelowTheImageBase, so that its address 0x10 lies
        // below it.
        run.ctx.Model.ImageBase = 0x400000;
        const Description description = DescribeWith(run, failing, 30);
        EXPECT_EQ(run.Details(),
                  Join({"L00000030: ", "    'FE 9E, ExitProcFrameCb, 01, 02, 03, 04"}, kInvalidCodeFlowLines));
        EXPECT_EQ(run.SourceLines(), std::vector<std::string>{"    L00000030:      'FAILED."});
        EXPECT_TRUE(description.Failed);
        // FE 9E is an exit in ExitsSetTheWalksFlags, but a failed body leaves the exit kind at
        // None.
        EXPECT_EQ(description.Exit, ExitKind::None) << "the exit's body did not finish";
    }
}

// The failure sentence belongs to the describer: the LitStr describer (1B) adds a clause about an
// incomplete or unused procedure, while the ones for 6B and FE 95 do not.
TEST(DescriberFrame, EachDescriberFailsWithItsOwnSentence) {
    // Instructions cut off by the end of their procedure.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases{
        {{0x1B, 0x0A},
         "    L00000000:      'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE. THIS MAY BE CAUSED BY AN "
         "INCOMPLETE OR UNUSED CODE PROCEDURE."},
        {{0x6B, 0x01}, "    L00000000:      'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE."},
        {{0xFE, 0x95, 0x02}, "    L00000000:      'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE."},
    };
    for (const auto& [bytes, sourceLine] : cases) {
        pcodetest::PcodeRun run(bytes, 0, 4);
        DescribeUnchecked(run);
        EXPECT_EQ(run.SourceLines(), std::vector<std::string>{sourceLine});
    }
}

// The script items take their address from OpcodeAddress and their comment from the decoded row's
// description. They count the lead bytes: 0 for a one-byte opcode, 2 for a lead with its opcode,
// and 1 when the code ends right after the lead, which leaves no row and no name.
TEST(DescriberFrame, TheScriptItemsMarkTheLeadBytesAndNameTheRow) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int leadBytes;
        bool named;
        std::string_view name;
    };
    const Case cases[] = {
        {{0x14}, 0, true, "EndProc"},
        {{0xFE, 0x06}, 2, true, "InvalidExcode"},
        {{0xFF, 0x2D}, 2, true, "ZeroRetVal"},
        {{0xFE}, 1, false, ""},  // a lead byte the code ends after: no row to name it by
    };
    for (const Case& c : cases) {
        pcodetest::PcodeRun run(c.bytes, 0);
        run.ctx.Pcode.OpcodeAddress = 0x401234;
        const Description description = DescribeUnchecked(run, 7);
        EXPECT_EQ(description.Label, "L00000007: ");
        // Instructions with a lead byte, FB and above, are set apart; option 3 adds an empty line
        // after them.
        EXPECT_EQ(description.SetApart, c.bytes[0] >= 0xFB);
        EXPECT_EQ(description.Script.Address, 0x401234u);
        EXPECT_EQ(description.Script.LeadBytes, c.leadBytes);
        EXPECT_EQ(description.Script.Named, c.named);
        EXPECT_EQ(description.Script.Name, c.name);
        if (c.named) {
            EXPECT_EQ(description.Script.Comment, run.ctx.Pcode.CurrentOpcode.Row->Description);
        }
    }
}

struct ExitCase {
    std::vector<std::uint8_t> bytes;
    bool endSeen, isFunction;
};

// Each exit opcode sets ProcedureEndSeen, and some also mark the procedure as a function. End (FC
// C8), Return (FC C9), the unassigned FC D2 and 12 set neither flag.
TEST(DescriberFrame, ExitsSetTheWalksFlags) {
    const std::vector<ExitCase> cases{
        {{0x13}, true, false},
        {{0x14}, true, false},
        {{0x15}, true, true},
        {{0x18}, true, true},
        {{0xFC, 0x6D}, true, false},
        {{0xFC, 0xCC}, true, true},
        {{0xFC, 0xD5}, true, true},
        {{0xFD, 0x95, 0x04, 0x00}, true, true},
        {{0xFD, 0x96, 0x04, 0x00}, true, false},
        {{0xFE, 0x9E, 0, 0, 0, 0}, true, true},
        {{0xFE, 0x9F, 0, 0, 0, 0}, true, true},
        {{0xFF, 0x2F, 0, 0, 0, 0}, true, true},
        {{0xFF, 0x30, 0, 0, 0, 0, 0, 0}, true, true},
        {{0xFF, 0x31, 0, 0}, true, false},
        {{0xFC, 0xC8}, false, false},  // End
        {{0xFC, 0xC9}, false, false},  // Return
        {{0xFC, 0xD2}, false, false},  // unassigned between the exits
        {{0x12, 0, 0}, false, false},
    };
    for (const ExitCase& c : cases) {
        pcodetest::PcodeRun run(c.bytes, 0);
        DescribeUnchecked(run);
        EXPECT_EQ(run.ctx.Pcode.ProcedureEndSeen, c.endSeen) << int(c.bytes[0]) << " " << int(c.bytes.back());
        EXPECT_EQ(run.ctx.Pcode.ProcedureIsFunction, c.isFunction) << int(c.bytes[0]) << " " << int(c.bytes.back());
    }
}

// 24,998 items plus the two lines at option 1 make exactly 25,000, which stays in the list. In the
// second run, 24,999 items plus the first instruction's two lines make 25,001. That spills the
// whole list, including those two lines, into the report with CR LF endings, and restarts the list
// with the three-line banner followed by the second instruction.
TEST(DescriberFrame, TheItemThatMakes25001SpillsTheListIntoTheReport) {
    pcodetest::PcodeRun kept({0x14}, 1);
    for (int i = 0; i < 24998; ++i) kept.window.ObjectDetails.Add("x");
    DescribeUnchecked(kept);
    EXPECT_EQ(kept.Details().size(), 25000u);
    EXPECT_TRUE(kept.Report().empty());

    // Two instructions of one procedure: the first makes 25,001 items.
    pcodetest::PcodeRun spilled({0xF4, 0x05, 0xF4, 0x06}, 1);
    for (int i = 0; i < 24999; ++i) spilled.window.ObjectDetails.Add("x");
    spilled.Walk(0, 4);
    const std::vector<std::string> expected{"******************************", "         LIST OVERFLOW        ",
                                            "******************************", "L00000002: ", "    'F4, LitI2_Byte, 06"};
    EXPECT_EQ(spilled.Details(), expected);
    const std::string& report = spilled.Report();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 25001);
    const std::string tail = "x\r\nL00000000: \r\n    'F4, LitI2_Byte, 05\r\n";
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail) << "the first instruction's lines went with it";
    // A spill is not an error, so the error status stays 0.
    EXPECT_EQ(spilled.ctx.ErrorStatus, 0);
}

}  // namespace

TEST(DescriptionLinesReuse, ClearEmptiesEveryLineWrittenSinceTheLastClear) {
    // Each round writes these line numbers, clears, and expects every line empty again; the
    // rounds share one set of lines, as a walk's instructions share one Description.
    const std::vector<std::vector<int>> rounds{{1, 2, 3}, {22}, {5, 1}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                               {3}};
    DescriptionLines lines;
    for (const std::vector<int>& written : rounds) {
        for (int number : written) lines[number] = "    line " + std::to_string(number);
        for (int number : written) EXPECT_FALSE(std::as_const(lines)[number].empty()) << number;
        lines.Clear();
        for (int number = 1; number <= DescriptionLines::kCount; ++number)
            EXPECT_TRUE(std::as_const(lines)[number].empty())
                << "line " << number << " after writing " << written.size();
    }
}
