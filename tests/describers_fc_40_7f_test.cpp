// The lead-byte opcodes FC 40 to 7F: conversions, literals, the object calls through an
// interface, the exit, TypeOf, the record file operations and the undetailed instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "pcode/OpcodeTables.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Indented;
using pcodetest::kFailure;
using pcodetest::kImageBase;
using pcodetest::kImageSize;
using pcodetest::kInvalidCodeFlowLines;
using pcodetest::Lines;
using pcodetest::LinesFrom;
using pcodetest::RowDescription;

// A target of 4 KiB at image base 0x400000 whose ObjectInfo at 0x100 names its data pool at 0x200.
// The project knows the module "modMain" (ObjectInfo 0x600) and the form "frmMain" (0x680). The
// pool's slots: 0 modMain's ObjectInfo, 1 the Label's interface GUID at 0x700, 2 a GUID of no
// class at 0x740, 3 frmMain's ObjectInfo, 4 an address below the image base, 5 nothing (0), 6 a
// GUID of no class in the file's last 16 bytes, 7 an address past the file's end. Instructions
// are described from 0xF00, with Object Details at option 2 and the source list at Composite 4.
struct Target : pcodetest::ObjectTarget {
    // Slot 4 holds 0x10, below the image base; slot 6 holds 0x400FF0, the file's last 16 bytes;
    // slot 7 holds 0x420000, beyond the 4 KiB file.
    Target() {
        Slot(4, 0x10);
        Slot(6, kImageBase + kImageSize - 16);
        Slot(7, kImageBase + 0x20000);
        // Non-zero bytes are written where slot 6 points, so the GUID read there matches no known
        // class.
        Put(kImageSize - 16,
            {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F});
    }
};

TEST(DescribersFC40to7F, UnusedUndetailedAndDescribedOpcodesAreTheDescribersLists) {
    const Describer& describer = DescriberFor(0xFC, 0x40);
    const BlockTable table = LeadFC40to7FBlocks();
    // Six opcodes are unused, fifteen are undetailed, and the rest are fully described.
    const std::vector<int> unused{0x4A, 0x4C, 0x6B, 0x6C, 0x6E, 0x70};
    const std::vector<int> undetailed{0x59, 0x5B, 0x5D, 0x5E, 0x61, 0x62, 0x73, 0x74,
                                      0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F};
    const auto listed = [](const std::vector<int>& list, int opcode) {
        return std::find(list.begin(), list.end(), opcode) != list.end();
    };
    for (int opcode = 0x40; opcode < 0x80; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        EXPECT_EQ(describer.Unassigned.Contains(op), listed(unused, opcode));
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        EXPECT_EQ(blocks, listed(unused, opcode) ? 0 : 1) << "none is left to the bare \"(unknown)\"";

        Target t;
        // Eight zero bytes follow the opcode so any two-operand form has its operands in the
        // image; a zero count also keeps the variable-length forms short.
        const Description d = t.Describe({0xFC, op, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
        EXPECT_FALSE(d.Failed);
        if (listed(unused, opcode)) {
            EXPECT_EQ(d.Lines[1], "    'Unused/Unassigned opcode.");
            EXPECT_EQ(d.Lines[5], "    'Program operation will terminate.");
        } else if (listed(undetailed, opcode)) {
            EXPECT_EQ(LinesFrom(d, 1), (Lines{"    '" + RowDescription(OpcodeTable::LeadFC, opcode), "(unknown)"}));
            EXPECT_EQ(d.Datum, "");
            EXPECT_EQ(d.Script.Operands.Count, 0);
        } else {
            // Described opcodes must not fall back to the placeholder on either of the first two
            // lines.
            EXPECT_NE(d.Lines[2], "(unknown)");
            EXPECT_NE(d.Lines[1], "(unknown)");
        }
    }
    // The undetailed rows say "(unknown)" themselves, all but FC 61's.
    for (const int opcode : undetailed)
        EXPECT_EQ(RowDescription(OpcodeTable::LeadFC, opcode) == "(unknown)", opcode != 0x61) << opcode;
}

TEST(DescribersFC40to7F, OperandItemsOfTheScript) {
    const BlockTable table = LeadFC40to7FBlocks();
    for (const OpcodeBlock& block : table) {
        SCOPED_TRACE(static_cast<int>(block.Opcode));
        const int op = block.Opcode;
        // Opcodes with one 2-byte operand are 5F, 60, 64 to 68, 6F and 72; 69 and 6A take two
        // 2-byte operands; all others take none.
        const bool one = op == 0x5F || op == 0x60 || (op >= 0x64 && op <= 0x68) || op == 0x6F || op == 0x72;
        const bool two = op == 0x69 || op == 0x6A;
        EXPECT_EQ(block.Script.Count, one ? 1 : two ? 2 : 0);
        // An unused operand size stays 0, so a one-operand block has Sizes {2, 0}.
        EXPECT_EQ(block.Script.Sizes[0], one || two ? 2 : 0);
        EXPECT_EQ(block.Script.Sizes[1], two ? 2 : 0);
        EXPECT_FALSE(block.Script.List) << "the variable-length rows annotate nothing";
    }
}

// A case starts from the instruction's full bytes, including operands, rather than from its opcode
// alone.
struct BlockCase {
    Bytes code;
    Lines lines;  // lines 2 onward, without their four blanks
    std::string datum;
};

TEST(DescribersFC40to7F, BlocksGiveTheirLinesAndDatum) {
    const std::vector<BlockCase> cases{
        {{0xFC, 0x40},
         {"'Data value is found on FloatingPoint register stack.", "'<CSng> operation is performed.",
          "'Result of operation remains on FloatingPoint register stack.", "'Stack operations: None."},
         "'Type Conversion: CSng."},
        // Two blanks after "Conversion:".
        {{0xFC, 0x4B},
         {"'Address of VariantDescriptor is popped off stack.", "'<CStr> operation is performed.",
          "'Address of resultant string is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         "'Type Conversion:  CStr."},
        {{0xFC, 0x52},
         {"'Integer value found on stack.", "'<CBool> operation is performed.", "'Data remains on stack.",
          "'Stack operations: None."},
         "'Type Conversion: CBool."},
        {{0xFC, 0x5A},
         {"'Address of pointer to temporary buffer is popped off stack.",
          "'Pointer to source string is popped off stack.", "'String conversion is performed.",
          "'Converted string is stored in temporary buffer.", "'Stack operations: Pop x2."},
         "'String conversion: VB to Ansi."},
        {{0xFC, 0x5C},
         {"'Address of memory storage location is popped off stack.",
          "'Contents of memory storage location is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         ""},
        {{0xFC, 0x60, 0x34, 0x12},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h1234.",
          "'Address of VariantDescriptor of data to be converted is popped off stack.",
          "'Address of converted array is stored into memory at offset location.", "'Stack operations: Pop x1."},
         ""},
        {{0xFC, 0x63}, {"'Value of 0 is pushed onto stack.", "'Stack operations: Push x1."}, ""},
        {{0xFC, 0x65, 0x00, 0x80},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h8000.",
          "'VariantDescriptor flag 0x0B (Boolean) is stored into memory at offset location.",
          "'VariantDescriptor value (TRUE, = -1) is stored into memory at offset location + 8.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Push x1."},
         "'Variant data: TRUE."},
        // Line 6 stays empty.
        {{0xFC, 0x67, 0x0A, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hA.",
          "'VariantDescriptor flag 0x00 is stored into memory at offset location.", "",
          "'Address of VariantDescriptor flag is pushed onto stack.", "'Stack operations: Push x1."},
         "'Variant data type: (EMPTY)."},
        {{0xFC, 0x68, 0x10, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h10.",
          "'VariantDescriptor flag 0x0A (Error) is stored into memory at offset location.",
          "'VariantDescriptor data value &h80020004 is stored into memory at offset location + 8.",
          "'Data at offset location is VariantDescriptor.", "'Address of VariantDescriptor is pushed onto stack.",
          "'Stack operations: Push x1."},
         "'Variant Error data: (NONE)."},
        {{0xFC, 0x6D},
         {"'Return value is function/process dependent.", "'Stack operations: Method dependent."},
         "'Flow control: Exit procedure."},
        {{0xFC, 0x71},
         {"'Address of VariantDescriptor is popped off stack.", "'VariantDescriptor data type is discarded.",
          "'VariantDescriptor data value is pushed onto top of stack.", "'Stack operations: Pop x1, push x1."},
         ""},
        // Line 7 ends without a full stop.
        {{0xFC, 0x72, 0x20, 0x00},
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h20.",
          "'VariantDescriptor flag 0x0D (Data Access Object) is stored into memory at offset location.",
          "'VariantDescriptor data value is popped off stack.",
          "'VariantDescriptor data value is stored into memory at offset location + 8",
          "'Data at offset location is VariantDescriptor.", "'Address of VariantDescriptor is pushed onto stack.",
          "'Stack operations: Pop x1, push x1."},
         ""},
        {{0xFC, 0x75},
         {"'Data size (in bytes) is popped off stack.", "'Address location for storage of data is popped off stack.",
          "'FileNumber is popped off stack.", "'FileNumber is masked with &h0000FFFF.",
          "'<Get> operation is performed.", "'Stack operations: Pop x3."},
         "'Keyword: \"GET\"."},
        {{0xFC, 0x78},
         {"'Data size (in bytes) is popped off stack.", "'Address location for source of data is popped off stack.",
          "'Record number in file is popped off stack.", "'FileNumber is popped off stack.",
          "'FileNumber is masked with &h0000FFFF.", "'<Put> operation is performed.", "'Stack operations: Pop x4."},
         "'Keyword: \"PUT\"."},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code[1]));
        Target t;
        // Each case is described at offset 12 on a fresh target, so no state carries over from an
        // earlier case.
        const Description d = t.Describe(c.code, 12);
        EXPECT_EQ(d.Lines[1], "    '" + RowDescription(OpcodeTable::LeadFC, c.code[1]));
        Lines expected;
        // An empty expected line, as in FC 67, must stay empty rather than become four blanks.
        for (const std::string& line : c.lines) expected.push_back(line.empty() ? "" : "    " + line);
        EXPECT_EQ(LinesFrom(d, 2), expected);
        EXPECT_EQ(t.SourceLines(), c.datum.empty() ? Lines{} : Lines{"    L00000012:      " + c.datum});
        // The offset advances by the whole instruction: FC 60 34 12 moves it from 12 to 16, and
        // the operand bytes are read little-endian as &h1234.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 12 + c.code.size());
    }
}

TEST(DescribersFC40to7F, EmptyVariantLineIsSkippedInObjectDetails) {
    Target t;
    t.Describe({0xFC, 0x67, 0x0A, 0x00});
    EXPECT_EQ(t.Details().size(), 2u + 7u) << "label, opcode line and seven description lines";
}

// Grouped opcodes show the row of their group's first member, and FC 52, which leads its own
// group, shows its own row.
TEST(DescribersFC40to7F, GroupedConversionsShowTheFirstMembersRow) {
    struct LineOne {
        std::uint8_t opcode;
        int row;
    };
    for (const LineOne& c : {LineOne{0x4F, 0x4E}, LineOne{0x51, 0x50}, LineOne{0x52, 0x52}, LineOne{0x54, 0x53}}) {
        Target t;
        EXPECT_EQ(t.Describe({0xFC, c.opcode}).Lines[1], "    '" + RowDescription(OpcodeTable::LeadFC, c.row))
            << static_cast<int>(c.opcode);
    }
    EXPECT_NE(RowDescription(OpcodeTable::LeadFC, 0x54), RowDescription(OpcodeTable::LeadFC, 0x53));
    Target t;
    EXPECT_EQ(t.Describe({0xFC, 0x54}).Lines[1], "    'Convert to Boolean data type from 4-Byte data value data type.");
}

// FC 6D marks the end of the procedure and clears the function flag, so no return value is
// implied.
TEST(DescribersFC40to7F, ExitProcHresultEndsTheProcedureWithoutAValue) {
    Target t;
    const Description d = t.Describe({0xFC, 0x6D});
    EXPECT_EQ(d.Exit, ExitKind::Exit);
    EXPECT_TRUE(t.ctx.Pcode.ProcedureEndSeen);
    EXPECT_FALSE(t.ctx.Pcode.ProcedureIsFunction);
}

// Each case uses a fresh target with slot 8 set to 0x80001234, so the top-bit case is read from
// the same pool as the others.
TEST(DescribersFC40to7F, CheckTypeVarShowsTheSlotAsStored) {
    // Unlike the object call, an empty slot shows 0, not the image base; a value with the top bit
    // set is written in full.
    for (const auto& [slot, pointer] : {std::pair{1, "&h400700."}, std::pair{5, "&h0."}, std::pair{8, "&h80001234."}}) {
        Target t;
        t.Slot(8, 0x80001234);
        // The slot index is the low byte of a little-endian 2-byte operand.
        const Description d = t.Describe({0xFC, 0x6F, static_cast<std::uint8_t>(slot), 0x00});
        EXPECT_EQ(
            LinesFrom(d, 2),
            Indented({"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.",
                      "'Index = &h" + std::to_string(slot) + ".", "'Data pool location = &h400200.",
                      std::string("'Pointer at index = ") + pointer, "'Pointer points to GUID of target object class.",
                      "'Address of VariantDescriptor of reference object is popped off stack.",
                      "'VariantDescriptor data value is address of pointer to reference object.",
                      "'Target object class is checked against reference object class.",
                      "'Comparison returns TRUE/FALSE for equality of classes.",
                      "'Result of comparison is pushed onto stack.", "'Stack operations: Pop x1, push x1."}));
        // The datum is the same whatever the slot holds.
        EXPECT_EQ(d.Datum, "    'Keyword: \"IF TYPEOF\".");
    }
}

TEST(DescribersFC40to7F, VCallHresultNamesTheCallAndKeepsTheObject) {
    Target t;
    // The 24 instruction at offset 0 takes slot 0, modMain's ObjectInfo, and makes modMain
    // current, so the call that follows at offset 3 can name it.
    t.Describe({0x24, 0x00, 0x00});  // NewIfNullPr of modMain
    // Offset 0x54 into the VTable and slot 1, the Label interface GUID, select Label's SetCaption;
    // the offset moves from 3 to 9.
    const Description d = t.Describe({0xFC, 0x69, 0x54, 0x00, 0x01, 0x00}, 3);
    EXPECT_EQ(
        LinesFrom(d, 1),
        Indented({"'" + RowDescription(OpcodeTable::LeadFC, 0x69), "'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.",
                  "'Parameter 1 is offset into CurrentObject's VTable.", "'Parameter 2 is index into data pool.",
                  "'Offset = &h54.", "'Index = &h1.", "'Data pool location = &h400200.",
                  "'Pointer value at index = &h400700.", "'Pointer points to object InterfaceID.",
                  "'Method at offset in CurrentObject's VTable is called.",
                  "'Method parameters (if performing an assignment [SET]) are popped off stack.",
                  "'Address for storage of return value (if performing a retrieval [GET]) is popped off stack.",
                  "'Class:object:method referenced is \"Label:modMain:SetCaption\".", "'Stack operations: Pop x1."}));
    // The datum is the class:object:method triple with colons turned into underscores.
    EXPECT_EQ(d.Datum, "    'Call Type_Name_Method: \"Label_modMain_SetCaption\".");
    EXPECT_EQ(t.SourceLines().back(), "    L00000003:      'Call Type_Name_Method: \"Label_modMain_SetCaption\".");
    EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 9u);
    const PcodeState& state = t.ctx.Pcode;
    // After the call, the interface's class, GUID text and address, and the method's stack effect,
    // are kept in the state.
    EXPECT_EQ(state.CurrentObject, "modMain") << "unlike the one-byte call, the object stays current";
    EXPECT_EQ(state.CurrentInterface.ClassName, "Label");
    EXPECT_EQ(state.CurrentInterface.GuidText, "33AD4ED9-6699-11CF-B70C00AA0060D393");
    EXPECT_EQ(state.CurrentInterface.Address, kImageBase + 0x700);
    EXPECT_EQ(state.MemberStackEffect, "Pop x1");
    EXPECT_EQ(d.Script.Operands.Count, 2);
}

// What comes before the call, and the call's own offset and slot.
struct NamingCase {
    const char* what;
    // These instructions are described in order on the same target, so the state each one leaves
    // reaches the call.
    std::vector<Bytes> before;  // instructions described before the call
    // PreviousOpcode and CurrentObject set just before the call, when given
    std::optional<std::pair<int, std::string>> stateBefore;
    Bytes call;
    std::string named;  // class:object:method
    std::string stack;
    std::string className;  // CurrentInterface.ClassName after the call
    std::string objectAfter;
};

// The object is named only when the opcode just before the call is 24, or the second byte of a
// lead-byte instruction is 24; otherwise it reads Unknown while CurrentObject stays set.
TEST(DescribersFC40to7F, VCallHresultNamesClassObjectAndMethodByWhatCameBefore) {
    const Bytes labelCaption{0xFC, 0x69, 0x54, 0x00, 0x01, 0x00};
    const std::vector<NamingCase> cases{
        {"NewIfNullPr of a module just before",
         {{0x24, 0x00, 0x00}},
         std::nullopt,
         labelCaption,
         "Label:modMain:SetCaption",
         "Pop x1",
         "Label",
         "modMain"},
        {"nothing before", {}, std::nullopt, labelCaption, "Label:Unknown:SetCaption", "Pop x1", "Label", ""},
        {"an instruction between: the object is not named though it is current",
         {{0x24, 0x00, 0x00}, {0x04, 0x00, 0x00}},
         std::nullopt,
         labelCaption,
         "Label:Unknown:SetCaption",
         "Pop x1",
         "Label",
         "modMain"},
        {"a lead-byte instruction whose second byte is 24",
         {{0x24, 0x00, 0x00}, {0xFC, 0x24}},
         std::nullopt,
         labelCaption,
         "Label:modMain:SetCaption",
         "Pop x1",
         "Label",
         "modMain"},
        {"another FC call before: the object is still named only after 24",
         {{0x24, 0x00, 0x00}, {0xFC, 0x69, 0x54, 0x00, 0x01, 0x00}},
         std::nullopt,
         labelCaption,
         "Label:Unknown:SetCaption",
         "Pop x1",
         "Label",
         "modMain"},
        {"a GUID of no class",
         {{0x24, 0x00, 0x00}},
         std::nullopt,
         {0xFC, 0x69, 0x54, 0x00, 0x02, 0x00},
         "Unknown:modMain:Unknown",
         "Method dependent",
         "Unknown",
         "modMain"},
        {"a class without a member at the offset",
         {{0x24, 0x00, 0x00}},
         std::nullopt,
         {0xFC, 0x69, 0x4C, 0x00, 0x01, 0x00},
         "Label:modMain:Unknown",
         "Unknown",
         "Label",
         "modMain"},
        {"a form made current: its class found by its name",
         {{0x24, 0x03, 0x00}},
         std::nullopt,
         {0xFC, 0x69, 0x50, 0x00, 0x02, 0x00},
         "SDIForm:frmMain:GetCaption",
         "Pop x1",
         "SDIForm",
         "frmMain"},
        {"an object of no address",
         {{0x24, 0x04, 0x00}},
         std::nullopt,
         labelCaption,
         "Label:(Unknown):SetCaption",
         "Pop x1",
         "Label",
         "(Unknown)"},
        {"an empty object after NewIfNullPr",
         {{0x24, 0x00, 0x00}},
         std::pair{0x24, ""},
         labelCaption,
         "Label::SetCaption",
         "Pop x1",
         "Label",
         ""},
        {"an empty slot: the GUID at file offset 0",
         {{0x24, 0x00, 0x00}},
         std::nullopt,
         {0xFC, 0x69, 0x54, 0x00, 0x05, 0x00},
         "Unknown:modMain:Unknown",
         "Method dependent",
         "Unknown",
         "modMain"},
        {"after FD F7 the form's class is found by its name, yet the object is not named",
         {},
         std::pair{0xF7, "frmMain"},
         {0xFC, 0x69, 0x50, 0x00, 0x02, 0x00},
         "SDIForm:Unknown:GetCaption",
         "Pop x1",
         "SDIForm",
         "frmMain"},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        for (const Bytes& code : c.before) t.Describe(code);
        if (c.stateBefore) {
            t.ctx.Pcode.PreviousOpcode = c.stateBefore->first;
            t.ctx.Pcode.CurrentObject = c.stateBefore->second;
        }
        const Description d = t.Describe(c.call);
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[14], "    'Class:object:method referenced is \"" + c.named + "\".");
        EXPECT_EQ(d.Lines[15], "    'Stack operations: " + c.stack + ".");
        EXPECT_EQ(d.Lines[16], "");
        std::string underscored = c.named;
        // For example, "Label:modMain:SetCaption" becomes "Label_modMain_SetCaption" in the datum.
        std::replace(underscored.begin(), underscored.end(), ':', '_');
        EXPECT_EQ(d.Datum, "    'Call Type_Name_Method: \"" + underscored + "\".");
        EXPECT_EQ(t.ctx.Pcode.CurrentInterface.ClassName, c.className);
        EXPECT_EQ(t.ctx.Pcode.MemberStackEffect, c.stack);
        EXPECT_EQ(t.ctx.Pcode.CurrentObject, c.objectAfter);
    }
}

// A zero slot is shown as the image base, 0x400000, that is, file offset 0, unlike the
// CheckTypeVar case where the same slot shows &h0.
TEST(DescribersFC40to7F, AnEmptySlotShowsTheImageBaseAsThePointer) {
    Target t;
    const Description d = t.Describe({0xFC, 0x69, 0x54, 0x00, 0x05, 0x00});
    EXPECT_EQ(d.Lines[9], "    'Pointer value at index = &h400000.");
    EXPECT_EQ(t.ctx.Pcode.CurrentInterface.Address, kImageBase);
    EXPECT_EQ(t.ctx.Pcode.CurrentInterface.GuidText, "00000000-0000-0000-0000000000000000")
        << "the GUID text of the file's first 16 bytes";
}

// Each failing call must replace its whole description with the invalid-code-flow lines, but it
// still advances the offset and leaves the error status and the current object as they were.
TEST(DescribersFC40to7F, AVCallHresultThatFailsKeepsWhatItWroteBefore) {
    struct FailureCase {
        const char* what;
        std::uint16_t slot;
        bool addressWritten;
    };
    const std::vector<FailureCase> cases{
        {"GUIDs after the interface's lie past the file's end", 6, true},
        {"a GUID address below the image base", 4, true},
        {"a GUID address past the file's end", 7, true},
        {"a slot past the file's end", 0x400, false},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        t.Describe({0x24, 0x00, 0x00});
        // A marker interface is set so the test can tell whether the call wrote a new address
        // before it failed.
        t.ctx.Pcode.CurrentInterface = {"before", 0x1234, "Before"};
        const Bytes call{
            0xFC, 0x69, 0x54, 0x00, static_cast<std::uint8_t>(c.slot), static_cast<std::uint8_t>(c.slot >> 8)};
        const Description d = t.Describe(call, 4);
        EXPECT_TRUE(d.Failed);
        EXPECT_EQ(LinesFrom(d, 1), kInvalidCodeFlowLines);
        EXPECT_EQ(d.Datum, kFailure);
        EXPECT_EQ(t.SourceLines().back(), "    L00000004:  " + kFailure);
        // Described at offset 4, the six-byte call ends at 10 even when it fails.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 10u);
        EXPECT_EQ(t.ctx.ErrorStatus, 0);
        EXPECT_EQ(t.ctx.Pcode.CurrentObject, "modMain");
        // In the first three cases a pointer is read from the pool, so the address is replaced; a
        // slot past the file's end fails before any address is written.
        EXPECT_EQ(t.ctx.Pcode.CurrentInterface.Address != 0x1234, c.addressWritten);
    }
}

// FC 6A reads the same operands as FC 69 but leaves CurrentInterface and MemberStackEffect
// untouched, reports a method-dependent stack effect, and gives a fixed datum without naming
// anything.
TEST(DescribersFC40to7F, ThisVCallHresultLeavesTheInterfaceAlone) {
    Target t;
    t.ctx.Pcode.CurrentInterface = {"kept", 0x1234, "Kept"};
    t.ctx.Pcode.MemberStackEffect = "Pop x3";
    const Description d = t.Describe({0xFC, 0x6A, 0x08, 0x00, 0x01, 0x00});
    EXPECT_EQ(
        LinesFrom(d, 2),
        Indented({"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.",
                  "'Parameter 1 is offset into CurrentObject's VTable.", "'Parameter 2 is index into data pool.",
                  "'Offset = &h8.", "'Index = &h1.", "'Data pool location = &h400200.",
                  "'Pointer value at index = &h400700.", "'Pointer points to object InterfaceID.",
                  "'Method at offset in CurrentObject's VTable is called.", "'Stack operations: Method dependent."}));
    EXPECT_EQ(d.Datum, "    'Call: Object Method.");
    EXPECT_EQ(t.ctx.Pcode.CurrentInterface.GuidText, "kept");
    EXPECT_EQ(t.ctx.Pcode.CurrentInterface.ClassName, "Kept");
    EXPECT_EQ(t.ctx.Pcode.CurrentInterface.Address, 0x1234u);
    EXPECT_EQ(t.ctx.Pcode.MemberStackEffect, "Pop x3");
}

TEST(DescribersFC40to7F, VariableLengthRecordOperationsShowTheirBytesOnlyInTheOpcodeLine) {
    struct ListCase {
        Bytes code;
        std::string opcodeLine;
        std::uint64_t advance;
    };
    const std::vector<ListCase> cases{
        {{0xFC, 0x79, 0x03, 0x00, 0xAA, 0xBB, 0xCC}, "    'FC 79, GetRecOwner3, AA, BB, CC", 7},
        {{0xFC, 0x7C, 0x00, 0x00}, "    'FC 7C, PutRecOwner4", 4},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.opcodeLine);
        Target t;
        const Description d = t.Describe(c.code, 18);
        EXPECT_EQ(d.HeadLine, c.opcodeLine);
        EXPECT_EQ(LinesFrom(d, 1), (Lines{"    '(unknown)", "(unknown)"}));
        EXPECT_EQ(d.Datum, "");
        EXPECT_EQ(d.Script.Operands.Count, 0);
        EXPECT_FALSE(d.Script.Operands.List);
        // The offset advances past the counted bytes even though no operand is annotated.
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 18 + c.advance);
    }
}

}  // namespace
