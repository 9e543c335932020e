/*
 * Holds the fixed table of 24 describers and maps an instruction's lead and opcode bytes to one of
 * them. Each entry pairs a lead byte and a quarter of the opcode range with its unassigned
 * opcodes, the failure datum, a details function and optional line-one aliases. The details
 * functions made by ByBlocks index their block table on first use and pass each description to
 * DescribeByBlocks. The last two FF describers have no details, and their whole ranges are listed
 * as unassigned.
 */
#include "describers/Describers.h"

#include <array>

#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/OneByteBlocks.h"

namespace redere6 {

namespace {

// Only DescribeOneByte00to3F uses this longer failure sentence. Every other describer uses
// kFailure.
constexpr std::string_view kLongFailure =
    "'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE. THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE "
    "PROCEDURE.";
constexpr std::string_view kFailure = "'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE.";

// The details of a describer whose opcodes are described by a table of blocks, indexed once.
template <BlockTable (*Table)()>
void ByBlocks(OpcodeDescription& description) {
    // This is a function-local static, built once per table on the first description that reaches
    // it and reused afterwards. The language makes its initialization thread-safe.
    static const BlockIndex blocks(Table());
    DescribeByBlocks(description, blocks);
}

// Line 1 of a grouped opcode is the first member's row, the same text as its own as a rule. The
// exceptions show another row all the same: FC 3A row 3B, FC 3F row 40, FC 54 row 53 and FC 82, 83
// the row before their own.
constexpr LineOneRow kFB80toBFGroups[] = {{0x88, 0x87}, {0x92, 0x91}, {0x9A, 0x99}, {0xB2, 0xB1}, {0xBA, 0xB9}};
constexpr LineOneRow kFBC0toFFGroups[] = {{0xC8, 0xC7}, {0xCA, 0xC9}, {0xD7, 0xD6},
                                          {0xDF, 0xDE}, {0xE7, 0xE6}, {0xF3, 0xF2}};
constexpr LineOneRow kFC00to3FGroups[] = {{0x05, 0x04}, {0x08, 0x07}, {0x10, 0x0F}, {0x18, 0x17}, {0x1D, 0x1C},
                                          {0x20, 0x1F}, {0x25, 0x24}, {0x28, 0x27}, {0x2D, 0x2C}, {0x30, 0x2F},
                                          {0x3A, 0x3B}, {0x3D, 0x3C}, {0x3F, 0x40}};
constexpr LineOneRow kFC40to7FGroups[] = {{0x4F, 0x4E}, {0x51, 0x50}, {0x54, 0x53}};
constexpr LineOneRow kFC80toBFGroups[] = {{0x82, 0x81}, {0x83, 0x82}, {0x93, 0x92}, {0x95, 0x94},
                                          {0x98, 0x97}, {0xA3, 0xA2}, {0xA5, 0xA4}};
// Two opcodes may alias the same row: FC D4 and FC D5 both show row D3.
constexpr LineOneRow kFCC0toFFGroups[] = {{0xD4, 0xD3}, {0xD5, 0xD3}, {0xE3, 0xE2}, {0xE5, 0xE4},
                                          {0xE8, 0xE7}, {0xF3, 0xF2}, {0xF5, 0xF4}};
constexpr LineOneRow kFD00to3FPairs[] = {{0x13, 0x12}, {0x15, 0x14}, {0x18, 0x17}, {0x23, 0x22}, {0x25, 0x24}};
// As in the FC table, FD CC and FD CD both show row CB.
constexpr LineOneRow kFDC0toFFGroups[] = {{0xCC, 0xCB}, {0xCD, 0xCB}, {0xD3, 0xD2}, {0xD5, 0xD4},
                                          {0xD8, 0xD7}, {0xE3, 0xE2}, {0xE5, 0xE4}};
constexpr LineOneRow kFEC0toFFPairs[] = {{0xD5, 0xD4}, {0xD8, 0xD7}, {0xE3, 0xE2}, {0xE5, 0xE4}};

// In lead order (one-byte, FB, FC, FD, FE, FF), four ranges each.
constexpr std::array<Describer, 24> kDescribers{{
    {"DescribeOneByte00to3F", 0x00, 0x00, OpcodeSet("01 03"), kLongFailure, ByBlocks<OneByte00to3FBlocks>},
    {"DescribeOneByte40to7F", 0x00, 0x40, OpcodeSet(""), kFailure, ByBlocks<OneByte40to7FBlocks>},
    {"DescribeOneByte80toBF", 0x00, 0x80, OpcodeSet(""), kFailure, ByBlocks<OneByte80toBFBlocks>},
    {"DescribeOneByteC0toFF", 0x00, 0xC0, OpcodeSet(""), kFailure, ByBlocks<OneByteC0toFFBlocks>},
    {"DescribeFB00to3F", 0xFB, 0x00, OpcodeSet("00 04-06 08 0C-0E 10 14-16 18 1C-1E 20 24-26 28"), kFailure,
     ByBlocks<LeadFB00to3FBlocks>},
    {"DescribeFB40to7F", 0xFB, 0x40, OpcodeSet("77-7C"), kFailure, ByBlocks<LeadFB40to7FBlocks>},
    {"DescribeFB80toBF", 0xFB, 0x80, OpcodeSet("83 95 9D A1-A3 A5 A9-AB AD B5-B8 BB BD"), kFailure,
     ByBlocks<LeadFB80toBFBlocks>, kFB80toBFGroups},
    {"DescribeFBC0toFF", 0xFB, 0xC0, OpcodeSet("C1-C3 C5 C6 CD D3 DA-DD E2-E5 EA F1 F8 F9"), kFailure,
     ByBlocks<LeadFBC0toFFBlocks>, kFBC0toFFGroups},
    {"DescribeFC00to3F", 0xFC, 0x00, OpcodeSet("03 09 0C 15 1E 36 37"), kFailure, ByBlocks<LeadFC00to3FBlocks>,
     kFC00to3FGroups},
    {"DescribeFC40to7F", 0xFC, 0x40, OpcodeSet("4A 4C 6B 6C 6E 70"), kFailure, ByBlocks<LeadFC40to7FBlocks>,
     kFC40to7FGroups},
    {"DescribeFC80toBF", 0xFC, 0x80, OpcodeSet("9E 9F"), kFailure, ByBlocks<LeadFC80toBFBlocks>, kFC80toBFGroups},
    {"DescribeFCC0toFF", 0xFC, 0xC0, OpcodeSet("C5-C7 D2 D6-DF EE EF"), kFailure, ByBlocks<LeadFCC0toFFBlocks>,
     kFCC0toFFGroups},
    {"DescribeFD00to3F", 0xFD, 0x00, OpcodeSet("1E 1F"), kFailure, ByBlocks<LeadFD00to3FBlocks>, kFD00to3FPairs},
    // FD 4E is unassigned here although its table row is a used one.
    {"DescribeFD40to7F", 0xFD, 0x40, OpcodeSet("4E 4F 65 66 6D 7E 7F"), kFailure, ByBlocks<LeadFD40to7FBlocks>},
    {"DescribeFD80toBF", 0xFD, 0x80, OpcodeSet("92 97 98 AE AF"), kFailure, ByBlocks<LeadFD80toBFBlocks>},
    {"DescribeFDC0toFF", 0xFD, 0xC0, OpcodeSet("DE DF"), kFailure, ByBlocks<LeadFDC0toFFBlocks>, kFDC0toFFGroups},
    {"DescribeFE00to3F", 0xFE, 0x00, OpcodeSet("06 0B 16 1B 26 2B 30-3C 3E 3F"), kFailure,
     ByBlocks<LeadFE00to3FBlocks>},
    {"DescribeFE40to7F", 0xFE, 0x40, OpcodeSet("40-4C 50-5C 5F 69 71 7F"), kFailure, ByBlocks<LeadFE40to7FBlocks>},
    {"DescribeFE80toBF", 0xFE, 0x80, OpcodeSet("87 94"), kFailure, ByBlocks<LeadFE80toBFBlocks>},
    {"DescribeFEC0toFF", 0xFE, 0xC0, OpcodeSet("CA CB DE DF F3 F4"), kFailure, ByBlocks<LeadFEC0toFFBlocks>,
     kFEC0toFFPairs},
    {"DescribeFF00to3F", 0xFF, 0x00, OpcodeSet("05 11 1D 1F-29 3F"), kFailure, ByBlocks<LeadFF00to3FBlocks>},
    {"DescribeFF40to7F", 0xFF, 0x40, OpcodeSet("40 46-7F"), kFailure, ByBlocks<LeadFF40to7FBlocks>},
    {"DescribeFF80toBF", 0xFF, 0x80, OpcodeSet("80-BF"), kFailure, nullptr},
    {"DescribeFFC0toFF", 0xFF, 0xC0, OpcodeSet("C0-FF"), kFailure, nullptr},
}};

}  // namespace

// The table's order has to match this index: one-byte opcodes, then FB through FF, with four
// quarters each in rising order.
const Describer& DescriberFor(std::uint8_t lead, std::uint8_t opcode) {
    // Every lead below FB selects the one-byte describers, not only lead 0. FB through FF map to
    // indices 1 through 5.
    const std::size_t leadIndex = lead < 0xFB ? 0 : lead - 0xFA;
    // The opcode divided by 64 picks the quarter. For example, lead FC with opcode 0x95 gives 2 *
    // 4 + 2 = 10, which is DescribeFC80toBF.
    return kDescribers[leadIndex * 4 + opcode / 64];
}

}  // namespace redere6
