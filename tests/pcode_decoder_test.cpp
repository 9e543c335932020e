/*
 * Checks that DecodeInstruction splits exactly one instruction off the front of a byte span into a
 * DecodedInstruction. The result carries the lead and opcode bytes, the mnemonic, Count, Length,
 * whether every byte is present (Whole) and the operand bytes. Table cases cover one-byte opcodes,
 * each lead byte FB to FE and FF, fixed operands, and lists whose count word sets their size. Cut
 * cases pass spans shorter than the instruction they start. The last test builds a procedure
 * holding one instruction per used row of the six tables and checks that a walk describes exactly
 * those instructions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pcode/DescriptionFailure.h"
#include "pcode/InstructionDecoder.h"
#include "pcode/OpcodeTables.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

// Writes each byte as two uppercase hex digits, separated by single spaces, so an instruction with
// no operand bytes compares as "".
std::string HexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    char pair[4];
    for (std::uint8_t b : bytes) {
        // The separator is added only once text already holds a byte, so the result has no leading
        // space; pair holds the space, two digits and the terminator.
        std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", b);
        text += pair;
    }
    return text;
}

// The expected decode of bytes when more code follows them; operands is the HexBytes text of the
// operand bytes alone.
struct DecodeCase {
    std::vector<std::uint8_t> bytes;
    std::uint8_t lead, opcode;
    std::string mnemonic;
    std::uint32_t count, length;
    std::string operands;
};

TEST(PcodeDecoder, SplitsOffEachKindOfInstruction) {
    const std::vector<DecodeCase> cases{
        {{0x14}, 0, 0x14, "EndProc", 1, 1, ""},
        {{0x1B, 0x0A, 0x00}, 0, 0x1B, "LitStr", 3, 3, "0A 00"},
        {{0x29, 0x04, 0x00, 0xA0, 0xFF, 0x9C, 0xFF}, 0, 0x29, "FFreeAd", 5, 7, "A0 FF 9C FF"},
        {{0x32, 0x04, 0x00, 0x44, 0xFF, 0x40, 0xFF}, 0, 0x32, "FFreeStr", 5, 7, "44 FF 40 FF"},
        {{0x32, 0x00, 0x00}, 0, 0x32, "FFreeStr", 1, 3, ""},
        {{0xF6, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 0xF6, "LitCy", 9, 9, "01 02 03 04 05 06 07 08"},
        {{0x01}, 0, 0x01, "InvalidExcode", 1, 1, ""},
        {{0xFB, 0x07, 0x12, 0x34}, 0xFB, 0x07, "ImpVar", 3, 4, "12 34"},
        {{0xFC, 0x0D}, 0xFC, 0x0D, "CUI1I2", 1, 2, ""},
        {{0xFD, 0xC2, 0x5A, 0xFF}, 0xFD, 0xC2, "PopTmpLdAd1", 3, 4, "5A FF"},
        {{0xFE, 0x95, 0x02, 0x00, 0x10, 0x00}, 0xFE, 0x95, "OnGosub", 4, 6, "10 00"},
        {{0xFE, 0xB2, 0x04, 0x00, 0xA0, 0xFF, 0x9C, 0xFF}, 0xFE, 0xB2, "FFreeVar", 6, 8, "A0 FF 9C FF"},
        {{0xFE, 0xB2, 0x00, 0x00}, 0xFE, 0xB2, "FFreeVar", 2, 4, ""},
        {{0xFF, 0x2D}, 0xFF, 0x2D, "ZeroRetVal", 1, 2, ""},
        {{0xFF, 0x46}, 0xFF, 0x46, "InvalidExcode", 1, 2, ""},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(HexBytes(c.bytes));
        // Each case is decoded from a copy with two more bytes behind it, so a decoder that read
        // past the instruction would change Length or the operands.
        std::vector<std::uint8_t> stream = c.bytes;
        stream.insert(stream.end(), {0x14, 0x14});  // the next instruction is not part of this one
        DecodedInstruction in;
        DecodeInstruction(stream, in);
        EXPECT_EQ(in.Lead, c.lead);
        EXPECT_EQ(in.Opcode, c.opcode);
        EXPECT_EQ(in.Mnemonic(), c.mnemonic);
        EXPECT_EQ(in.Count, c.count);
        EXPECT_EQ(in.Length, c.length);
        // Every case fits in its stream, so each one must decode as whole.
        EXPECT_TRUE(in.Whole);
        EXPECT_EQ(HexBytes(in.OperandBytes), c.operands);
    }
}

// FE B2 with count word 04 00 has the four operand bytes A0 FF 9C FF and a Count of 6.
TEST(PcodeDecoder, OperandEntriesRunToCountAndNoFurther) {
    const std::vector<std::uint8_t> bytes{0xFE, 0xB2, 0x04, 0x00, 0xA0, 0xFF, 0x9C, 0xFF};
    DecodedInstruction in;
    DecodeInstruction(bytes, in);
    EXPECT_EQ(in.Operand(0), 0xA0);
    // Words and dwords read little-endian: bytes 9C FF at entry 2 give 0xFF9C, and A0 FF 9C FF
    // give 0xFF9CFFA0.
    EXPECT_EQ(in.OperandWord(2), 0xFF9C);
    EXPECT_EQ(in.OperandDWord(0), 0xFF9CFFA0u);
    // Entries 4 through 6 still lie under Count and read as 0; entry 7 lies past Count and throws.
    for (std::size_t k = 4; k <= 6; ++k) EXPECT_EQ(in.Operand(k), 0) << "entry " << k << " lies past the operand bytes";
    EXPECT_THROW(in.Operand(7), DescriptionFailure);
    EXPECT_THROW(in.ValueByte(4), DescriptionFailure) << "a literal's byte must be an operand byte";
}

struct CutCase {
    std::vector<std::uint8_t> bytes;  // all the procedure has left
    std::uint8_t opcode;
    std::uint32_t length;
    std::string present;
};

TEST(PcodeDecoder, AnInstructionRunningPastTheBytesLeftIsNotWhole) {
    // Count word FF FF asks for 65535 list bytes, so Length is 3 + 65535 = 65538, yet only the ten
    // 0x77 bytes left in the 13-byte span are reported as present.
    std::vector<std::uint8_t> huge{0x32, 0xFF, 0xFF};
    huge.resize(13, 0x77);
    const std::vector<CutCase> cases{
        {{0x1B, 0x0A}, 0x1B, 3, "0A"},
        {{0x29, 0x04, 0x00, 0xA0}, 0x29, 7, "A0"},
        {{0x29, 0x04}, 0x29, 7, ""},
        {{0xFB}, 0x00, 1, ""},  // a lead byte alone: its opcode byte is not there
        {{0xFE, 0x95, 0x02}, 0x95, 6, ""},
        {huge, 0x32, 65538, "77 77 77 77 77 77 77 77 77 77"},
        {{}, 0x00, 2, ""},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(HexBytes(c.bytes));
        DecodedInstruction in;
        DecodeInstruction(c.bytes, in);
        EXPECT_FALSE(in.Whole);
        EXPECT_EQ(in.Opcode, c.opcode);
        EXPECT_EQ(in.Length, c.length);
        EXPECT_EQ(HexBytes(in.OperandBytes), c.present);
        // A row is expected for every cut case except a lone lead byte, whose opcode byte was
        // never read.
        EXPECT_EQ(in.Row == nullptr, c.bytes.size() == 1 && IsLeadByte(c.bytes[0])) << "no row without an opcode";
    }
}

// Every used row of the six tables, one instruction each, in table order.
struct SyntheticProcedure {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> expectedDetails;  // label and opcode line per instruction
};

// Builds one instruction per used row: the lead byte (none for the one-byte table), the opcode and
// operand bytes A0, A1, and so on. Alongside each instruction it records the label and opcode line
// a detail walk should print.
SyntheticProcedure EveryUsedRow() {
    SyntheticProcedure p;
    const std::pair<std::uint8_t, OpcodeTable> tables[] = {{0x00, OpcodeTable::OneByte}, {0xFB, OpcodeTable::LeadFB},
                                                           {0xFC, OpcodeTable::LeadFC},  {0xFD, OpcodeTable::LeadFD},
                                                           {0xFE, OpcodeTable::LeadFE},  {0xFF, OpcodeTable::LeadFF}};
    char text[64];
    for (const auto& [lead, table] : tables) {
        const auto& rows = OpcodeRows(table);
        for (int opcode = 0; opcode < 256; ++opcode) {
            const OpcodeEntry& row = rows[static_cast<std::size_t>(opcode)];
            // The one-byte table skips opcodes FB and up, because those bytes are read as lead
            // bytes.
            if (row == kUnusedOpcode || (lead == 0 && opcode >= 0xFB)) continue;
            // The label is taken before this instruction's bytes are pushed, so it is the
            // instruction's offset from the procedure start.
            std::snprintf(text, sizeof text, "L%08zu: ", p.bytes.size());
            p.expectedDetails.push_back(text);
            std::string line = "    '";
            if (lead != 0) {
                std::snprintf(text, sizeof text, "%02X ", lead);
                line += text;
                p.bytes.push_back(lead);
            }
            std::snprintf(text, sizeof text, "%02X, ", opcode);
            line += text + std::string(row.Mnemonic);
            p.bytes.push_back(static_cast<std::uint8_t>(opcode));
            int operandCount = row.Length - 1;
            // Variable-length rows get count word 3, 0 followed by three operand bytes; the count
            // word is not shown in the expected line.
            if (row.Length == kVariableLength) {
                operandCount = 3;
                p.bytes.insert(p.bytes.end(), {3, 0});
            }
            for (int k = 0; k < operandCount; ++k) {
                const auto value = static_cast<std::uint8_t>(0xA0 + k);
                std::snprintf(text, sizeof text, ", %02X", value);
                line += text;
                p.bytes.push_back(value);
            }
            p.expectedDetails.push_back(line);
        }
    }
    return p;
}

// Walks the whole synthetic procedure with option 1 (label plus opcode line) and expects exactly
// the recorded lines.
TEST(PcodeDecoder, AProcedureOfEveryUsedRowDecodesIntoExactlyThoseInstructions) {
    const SyntheticProcedure procedure = EveryUsedRow();
    pcodetest::PcodeRun run(procedure.bytes, 1);
    run.Walk(0, static_cast<std::uint32_t>(procedure.bytes.size()));
    EXPECT_EQ(run.Details(), procedure.expectedDetails);
    // The last instruction must end exactly at the procedure's last byte, so no row's length is
    // misread.
    EXPECT_EQ(run.ctx.Pcode.CurrentOpcode.Offset, procedure.bytes.size());
    EXPECT_EQ(run.ctx.ErrorStatus, 0);
}

}  // namespace
