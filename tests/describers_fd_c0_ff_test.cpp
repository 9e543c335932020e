// The lead-byte opcodes FD C0-FF: copies into pool slots, temporary moves, loop exits, loads and
// stores through memory, casts, object creation, conversions and DestructOFrame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "describers/DescriberFrame.h"
#include "describers/Describers.h"
#include "describers/LeadByteBlocks.h"
#include "describers/ProcedureWalk.h"
#include "tests/DescriberCases.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

using pcodetest::Bytes;
using pcodetest::Indented;
using pcodetest::Join;
using pcodetest::kImageBase;
using pcodetest::kImageSize;
using pcodetest::Lines;
using pcodetest::LinesFrom;

// The form's ObjectInfo, the module's, the object descriptors and the texts lie from 0x300 on.
constexpr std::size_t kFormInfo = 0x300;
// Each block lies at an offset from the file's start, and the slots store that offset plus
// kImageBase, so slot 2 holds 0x400000 + 0x380 = 0x400380, the pointer the New and NewIfNull cases
// print.
constexpr std::size_t kModuleInfo = 0x380;
// The constructor writes two descriptors here, 48 bytes apart: the module's at kDescriptors and
// the form's at kDescriptors + 48.
constexpr std::size_t kDescriptors = 0x400;
// "Goodbye" is written at kTexts itself and "Form1" at kTexts + 0x80, while kTexts + 0x40 gets no
// text; slot 5 therefore reads 0x400600 and slot 6 reads 0x400640.
constexpr std::size_t kTexts = 0x600;

// A target of 4 KiB at image base 0x400000: the ObjectInfo at 0x100 names its data pool at 0x200.
// The project has the form frmMain and the module modMain; the object descriptors name the form
// "Form1" by its ObjectInfo. Slots: 0 holds 0, 1 the form's ObjectInfo, 2 the module's, 3 an
// address below the image base, 4 an address of no object, 5 the text "Goodbye", 6 an empty text,
// 7 an address past the file's end.
struct Target : pcodetest::PoolTarget {
    // Builds the model and the image before any Describe call; every test makes a fresh Target so
    // that one case's edits, such as the module name set in the New test, never reach another
    // case.
    Target() {
        // Forms and Modules supply the names frmMain and modMain that the NewIfNull opcodes print
        // for slots 1 and 2.
        ctx.Model.Forms.push_back({"frmMain", kFormInfo, 0});
        ctx.Model.Modules.push_back({"modMain", kModuleInfo, 0});
        ctx.Model.Map.ObjectArrayOffset = kDescriptors;
        // The count matches the two descriptors written below; each descriptor starts with an
        // ObjectInfo address, which is how the form's descriptor is tied to kFormInfo.
        ctx.Model.Map.ObjectCount = 2;
        // The first descriptor is the module's, unnamed in the table; the second the form's.
        PutDWord(kDescriptors, kImageBase + kModuleInfo);
        // The form's descriptor starts 48 bytes after the module's, and its first dword is the
        // form's ObjectInfo address.
        PutDWord(kDescriptors + 48, kImageBase + kFormInfo);
        // Offset 24 inside a descriptor holds the address of its name: kTexts + 0x80 = 0x680,
        // which is 0x400680 as an image address, where "Form1" lies.
        PutDWord(kDescriptors + 48 + 24, kImageBase + kTexts + 0x80);
        PutAnsi(kTexts + 0x80, "Form1");
        // Slots hold image addresses, not file offsets, so each file offset is added to kImageBase
        // before it is stored.
        Slot(1, kImageBase + kFormInfo);
        Slot(2, kImageBase + kModuleInfo);
        // 0x1000 lies below the image base 0x400000, so no file offset matches it; NewIfNull still
        // describes it, but DestructOFrame must fail on it.
        Slot(3, 0x1000);
        // 0x400900 falls inside the 4 KiB image at offset 0x900 but matches neither ObjectInfo, so
        // the object named is "(Unknown)" and New finds no class name.
        Slot(4, kImageBase + 0x900);
        Slot(5, kImageBase + kTexts);
        // Stored as a wide text; the DestructOFrame case expects it quoted back as "Goodbye".
        PutWide(kTexts, "Goodbye");
        // The constructor writes nothing at kTexts + 0x40, and the last test expects this slot
        // quoted as an empty text.
        Slot(6, kImageBase + kTexts + 0x40);
        // 0x400000 + 0x20000 lies well past the 4 KiB file, so DestructOFrame must fail on this
        // slot.
        Slot(7, kImageBase + 0x20000);
    }
};

// Linear search that reports whether opcode occurs in the list; the tests below use it to sort
// each second byte into the short unassigned and undetailed lists.
bool In(const std::vector<int>& opcodes, int opcode) {
    return std::find(opcodes.begin(), opcodes.end(), opcode) != opcodes.end();
}

// Walks all 64 second bytes from C0 to FF: each assigned opcode must own exactly one block in the
// table, the two unassigned ones none, and the describer's Unassigned set must agree with the
// list.
TEST(DescribersFDC0toFF, UnassignedUndetailedAndDescribedOpcodesFollowTheirLists) {
    const std::vector<int> unassigned{0xDE, 0xDF};
    const std::vector<int> undetailed{0xEB, 0xEC, 0xED, 0xEE, 0xF9, 0xFC};
    // One describer, looked up with second byte C0, is checked against every byte of the range, so
    // it must serve FD C0 to FF as a whole.
    const Describer& describer = DescriberFor(0xFD, 0xC0);
    const BlockTable table = LeadFDC0toFFBlocks();
    for (int opcode = 0xC0; opcode <= 0xFF; ++opcode) {
        SCOPED_TRACE(opcode);
        const auto op = static_cast<std::uint8_t>(opcode);
        // count_if counts rather than tests presence, so a duplicated block for one opcode would
        // count 2 and fail the check below.
        const auto blocks =
            std::count_if(table.begin(), table.end(), [&](const OpcodeBlock& b) { return b.Opcode == op; });
        EXPECT_EQ(describer.Unassigned.Contains(op), In(unassigned, opcode));
        EXPECT_EQ(blocks, In(unassigned, opcode) ? 0 : 1);

        // A fresh Target per opcode keeps one description's changes to the context, such as
        // CurrentObject, out of the next one.
        Target t;
        // Six bytes cover the longest operand layout, two 2-byte words; opcodes with fewer
        // operands leave the rest unread, so one buffer serves every opcode.
        const Description d = t.Describe({0xFD, op, 0x00, 0x00, 0x05, 0x00});
        EXPECT_FALSE(d.Failed);
        EXPECT_NE(d.Lines[1], "(unknown)") << "no opcode falls back on the bare line";
        EXPECT_EQ(d.Lines[2] == "(unknown)", In(undetailed, opcode));
        if (In(undetailed, opcode)) {
            // An undetailed opcode stops after these two lines and gives no datum; the next test
            // but one shows the same shape together with its head line.
            EXPECT_EQ(LinesFrom(d, 1), (Lines{"    '(unknown)", "(unknown)"}));
            EXPECT_EQ(d.Datum, "");
        }
    }
}

// Checks every block's operand script against the byte layout: no list, zero, one or two items,
// each item 2 bytes.
TEST(DescribersFDC0toFF, EachOpcodeGivesTheScriptItsOperandItems) {
    // One 2-byte operand, two, or none: CStrVarTmp has no operand, the undetailed opcodes give none.
    for (const OpcodeBlock& block : LeadFDC0toFFBlocks()) {
        SCOPED_TRACE(static_cast<int>(block.Opcode));
        const int op = block.Opcode;
        // 0xFD is CStrVarTmp, which takes no operand; the six undetailed opcodes give the script
        // no items either, even though their head line still shows trailing bytes.
        const bool none = op == 0xFD || In({0xEB, 0xEC, 0xED, 0xEE, 0xF9, 0xFC}, op);
        // CB to F1 (loop exits, memory loads and stores) and FF (DestructOFrame) take two words;
        // because none is tested first, the undetailed EB to EE inside this span still expect 0.
        const bool two = (op >= 0xCB && op <= 0xF1) || op == 0xFF;
        EXPECT_FALSE(block.Script.List);
        EXPECT_EQ(block.Script.Count, none ? 0 : two ? 2 : 1);
        // Each item is one 2-byte word, matching the "Parameter n = 2 bytes." lines in the
        // sentences.
        for (std::size_t k = 0; k < block.Script.Count; ++k) EXPECT_EQ(block.Script.Sizes[k], 2);
    }
}

TEST(DescribersFDC0toFF, UnusedAndUndetailedOpcodesAtTheirFullShape) {
    Target t;
    // Described at offset 10, and labels print the offset in decimal, so the head line reads
    // L00000010.
    Description d = t.Describe({0xFD, 0xDE}, 10);
    EXPECT_EQ(t.Details(),
              (Lines{"L00000010: ", "    'FD DE, InvalidExcode", "    'Unused/Unassigned opcode.",
                     "    'This opcode is unused.", "    'This opcode should never occur in normal operation.",
                     "    'This opcode will generate an <Error 51 Internal Error> error message dialog box.",
                     "    'Program operation will terminate."}));
    // An unassigned opcode reads no operand, so only its two bytes are passed over: 10 + 2 = 12.
    EXPECT_EQ(d.Script.Operands.Count, 0);
    EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 12u);

    Target e;
    // The head line lists the four bytes after the opcode, yet the script holds no item; the
    // offset still moves to 6, so all six bytes are passed over.
    d = e.Describe({0xFD, 0xEB, 0x01, 0x02, 0x03, 0x04});
    EXPECT_EQ(e.Details(),
              (Lines{"L00000000: ", "    'FD EB, FMemStVarAd, 01, 02, 03, 04", "    '(unknown)", "(unknown)"}));
    EXPECT_EQ(d.Script.Operands.Count, 0);
    // An undetailed opcode gives no datum, so it adds no source line.
    EXPECT_TRUE(e.SourceLines().empty());
    EXPECT_EQ(e.ctx.Pcode.CurrentOpcode.Offset, 6u);
}

// One row of the sentence table; its texts are stored bare, and the loop below adds the four-blank
// indent and the leading apostrophe where needed before comparing.
struct SentenceCase {
    const char* what;
    Bytes code;
    std::string lineOne;  // without the four blanks and the apostrophe
    Lines lines;          // after line 1, without the four blanks
    std::string datum;    // without the four blanks
};

SentenceCase LoopExit(std::uint8_t opcode, const char* lineOne) {
    return {"a loop exit to offset 26",
            {0xFD, opcode, 0x04, 0x00, 0x1A, 0x00},
            lineOne,
            {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
             "'Parameter 2 is offset to code continuation.", "'Offset (memory) = &h4.", "'Offset (code) = &h1A.",
             "'Code after end of loop is L00000026.", "'Stack operations: None."},
            "'Loop Control: Exit FOR/NEXT loop."};
}

// Shared head of the two-operand memory opcodes, for the code bytes 10 00 08 00 read little-endian
// as offset 0x10 and index 0x8.
const Lines kIndexHead{"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
                       "'Parameter 2 is index.",  "'Offset = &h10.",         "'Index = &h8."};

// Each case is described at offset 6 and compared line by line, with its datum and source line,
// and the offset must advance by exactly the code's length.
TEST(DescribersFDC0toFF, EachFamilyWritesItsSentences) {
    // Case names record quirks that the expected texts keep, such as doubled blanks, a lower-case
    // x, lines without the apostrophe or a row shared with a neighbour opcode; the strings must
    // match byte for byte.
    const std::vector<SentenceCase> cases{
        {"a Variant copy into slot 5",
         {0xFD, 0xC0, 0x05, 0x00},
         "Copy Variant data type.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h5.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h400600.",
          "'Pointer value at index is destination address of Variant.",
          "'Source address of Variant is popped off stack.",
          "'Variant data is copied from source address to destination address.", "'Stack operations: Pop x1."},
         ""},
        {"a String copy into an empty slot",
         {0xFD, 0xC1, 0x00, 0x00},
         "Copy String data type.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index = &h0.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h0.", "'Index location holds pointer to copy.",
          "'Address of source string is popped off stack.", "'String-copy operation is performed.",
          "'Pointer to copy is stored into offset location.", "'Stack operations: Pop x1."},
         ""},
        {"PopTmpLdAd1 at the offset FFF0: two blanks, still an offset into memory",
         {0xFD, 0xC2, 0xF0, 0xFF},
         "Move 1-byte data from stack into memory.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset  = &hFFF0.",
          "'1-Byte data value is popped off stack.", "'1-Byte data value is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Pop x1, Push X1."},
         ""},
        {"PopTmpLdAdStr: one blank, lower-case x",
         {0xFD, 0xC7, 0x0C, 0x00},
         "Move address of data from stack into memory.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &hC.",
          "'Address of data is popped off stack.", "'Address of data is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         ""},
        {"PopTmpLdAdVar",
         {0xFD, 0xC6, 0x0C, 0x00},
         "Move Variant data from stack into memory.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset  = &hC.",
          "'16-Byte Variant data value is popped off stack (= 4 pops).",
          "'16-Byte data value is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Pop x4, Push X1."},
         ""},
        {"PopTmpLdAdFPR8",
         {0xFD, 0xC9, 0x0C, 0x00},
         "Move 8-byte data from FloatingPoint register into memory.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset  = &hC.",
          "'8-Byte data value is popped off FloatingPoint register stack.",
          "'8-Byte data value is stored into memory at offset location.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Push x1."},
         ""},
        {"CopyBytes",
         {0xFD, 0xCA, 0x20, 0x01},
         "Copy memory block from source to destination.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is number of bytes to copy.", "'Byte count  = &h120.",
          "'Destination address is popped off stack.", "'Source address is popped off stack.",
          "'<Copy> operation is performed.", "'Stack operations: Pop x2."},
         ""},
        LoopExit(0xCB, "Exit Collection based FOR/NEXT loop."),
        LoopExit(0xCC, "Exit Collection based FOR/NEXT loop."),
        LoopExit(0xCD, "Exit Collection based FOR/NEXT loop."),
        LoopExit(0xCE, "Exit VariantArray based FOR/NEXT loop."),
        LoopExit(0xCF, "Exit Variant based FOR/NEXT loop."),
        {"FMemLdR8: two sentences without the apostrophe",
         {0xFD, 0xD4, 0x10, 0x00, 0x08, 0x00},
         "Load 8-Byte data value.",
         Join(kIndexHead, {"Address value is read from memory at offset location.",
                           "'Index is added to address value to obtain location of 8-Byte data.",
                           "8-Byte data is pushed onto stack.", "'Stack operations: Push x2."}),
         ""},
        {"FMemLdR4 (D8) shows row D7",
         {0xFD, 0xD8, 0x10, 0x00, 0x08, 0x00},
         "Load 4-byte data value.",
         Join(kIndexHead, {"'Address value is read from memory at offset location.",
                           "'Index is added to address value to obtain location of 4-Byte data.",
                           "'4-Byte data is pushed onto stack.", "'Stack operations: Push x1."}),
         ""},
        {"FMemLdVar",
         {0xFD, 0xDD, 0x10, 0x00, 0x08, 0x00},
         "Load Variant value.",
         Join(kIndexHead, {"Address value is read from memory at offset location.",
                           "'Index is added to address value to obtain location of Variant data.",
                           "Variant data is pushed onto stack (= 4 pushes).", "'Stack operations: Push x4."}),
         ""},
        {"FMemLdRf (D6)",
         {0xFD, 0xD6, 0x10, 0x00, 0x08, 0x00},
         "Load address of reference.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is offset from reference address.", "'Offset (memory) = &h10.",
          "'Offset (reference address) = &h8.", "'Reference address value is read from memory at offset location.",
          "'Reference offset is added to reference address value to obtain location of pointer data.",
          "'Pointer data is pushed onto stack.", "'Stack operations: Push x1."},
         ""},
        {"FMemLdRf (DC): two blanks, another line 9",
         {0xFD, 0xDC, 0x10, 0x00, 0x08, 0x00},
         "Load address of reference.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is offset from reference address.", "'Offset (memory)  = &h10.",
          "'Offset (reference address) = &h8.", "'Reference address value is read from memory at offset location.",
          "'Reference address offset is added to reference address value to obtain location of pointer data.",
          "'Pointer data is pushed onto stack.", "'Stack operations: Push x1."},
         ""},
        {"FMemStR8 (E5) shows row E4",
         {0xFD, 0xE5, 0x10, 0x00, 0x08, 0x00},
         "Store 8-Byte data value.",
         Join(kIndexHead, {"'Address pointer is retrieved from memory at offset location.",
                           "'Index value is added to address pointer to obtain new memory location.",
                           "'8-Byte data to be stored is popped off stack (= 2 pops).",
                           "'8-Byte data is stored in memory at new memory location.", "'Stack operations: Pop x2."}),
         ""},
        {"FMemStVar",
         {0xFD, 0xE6, 0x10, 0x00, 0x08, 0x00},
         "Store Variant data value.",
         Join(kIndexHead,
              {"'Index value is added to offset value to obtain pointer.",
               "'Address of VariantDescriptor is popped off stack.",
               "'VariantDescriptor data is stored into memory at offset location.", "'Stack operations: Pop x1."}),
         ""},
        {"FMemStStr",
         {0xFD, 0xE7, 0x10, 0x00, 0x08, 0x00},
         "Store address of string into memory.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is offset from reference address.", "'Offset (memory) = &h10.",
          "'Offset (reference address) = &h8.", "'Reference address value is read from memory at offset location.",
          "'Reference address offset is added to reference address value to obtain location of data storage.",
          "'Address of string to be stored is popped off stack.",
          "'Address of string is stored into data storage location.", "'Stack operations: Pop x1."},
         ""},
        {"FMemStAdFunc: SET",
         {0xFD, 0xEF, 0x10, 0x00, 0x08, 0x00},
         "Store address of a function or an object's method.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is offset from reference address.", "'Offset (memory) = &h10.",
          "'Offset (reference address)  = &h8.", "'Function address is popped off stack.",
          "'Reference address value is read from memory at offset location.",
          "'Reference address offset is added to reference address value to obtain location of data storage.",
          "'Function address is stored into address indicated by data storage location.", "'Stack operations: Pop x1."},
         "'Keyword: \"SET\"."},
        {"FMemStVarCopy: twelve lines",
         {0xFD, 0xF0, 0x10, 0x00, 0x08, 0x00},
         "Store copy of Variant into memory.",
         Join(kIndexHead,
              {"'Address value is read from memory at offset location.",
               "'Index is added to address value to obtain destination address.",
               "'Address of VariantDescriptor of source variant is popped off stack.",
               "'Variant data is copied from source address to destination address.", "'Stack operations: Pop x1."}),
         ""},
        {"FMemStStrCopy: a blank after line 9's full stop",
         {0xFD, 0xF1, 0x10, 0x00, 0x08, 0x00},
         "Store copy of string into memory.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is offset from derived pointer.", "'Offset #1 = &h10.",
          "'Address from pointer at offset #1 is base address for offset #2.", "'Offset #2 = &h8.",
          "'Offset #2 is added to base address to determine destination address. ",
          "'Address of source string is popped off stack.", "'String-copy operations is performed.",
          "'Pointer to copy is stored in memory at destination address.", "'Stack operations: Pop x1."},
         ""},
        {"CastAdVar: two blanks before the index's equals sign",
         {0xFD, 0xF3, 0x01, 0x00},
         "Cast Address as Variant data type.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.", "'Index  = &h1.",
          "'Data pool location = &h400200.", "'Pointer value at index = &h400300.",
          "'Pointer value points to Interface Identifier.", "'Reference address to item is popped off stack.",
          "'Reference address to newly cast object is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         ""},
        {"CVarBoolI2",
         {0xFD, 0xF8, 0x30, 0x00},
         "Convert to Variant data type from 2-Byte Boolean data type.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h30.",
          "'2-Byte data value to be converted is popped off stack.", "'Result of conversion is 0 if Boolean is False.",
          "'Result of conversion is -1 if Boolean is True.", "'VariantDescriptor flag (&h0B) is saved at offset.",
          "'VariantDescriptor value is saved at offset + 8.", "'Address of offset is pushed onto stack.",
          "'Stack operations: Pop x1, Push x1."},
         "'Type Conversion: CVar."},
        {"CVarErrI4: CVERR",
         {0xFD, 0xFA, 0x30, 0x00},
         "Convert to Variant data type from 4-Byte Error data type.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h30.",
          "'Error number is popped from stack.", "'Error number is converted to VariantDescriptor of Error as variant.",
          "'VariantDescriptor flag 0x0A (Error) is stored into memory at offset location.",
          "'VariantDescriptor data value is stored into memory at offset location + 8.",
          "'Address of offset location is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         "'Keyword: \"CVERR\"."},
        {"CVarDate",
         {0xFD, 0xFB, 0x30, 0x00},
         "Convert to Variant data type from Date data type.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h30.",
          "'VariantDescriptor flag 0x07 (Date) is stored into memory at offset location.",
          "'VariantDescriptor value is stored into memory at offset location + 8.",
          "'Address of offset is pushed onto stack.", "'Stack operations: Push x1."},
         "'Type Conversion: CVar."},
        {"CStrVarVal",
         {0xFD, 0xFE, 0x30, 0x00},
         "Convert to String data type from Variant data type.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 1 is offset into memory.", "'Offset = &h30.",
          "'Address of VariantDescriptor is popped off stack.", "'VariantDescriptor data value is address of string.",
          "'VariantDescriptor data value is pushed onto stack.", "'Stack operations: Pop x1, Push x1."},
         "'Type Conversion: CStr."},
        {"DestructOFrame: the text of slot 5",
         {0xFD, 0xFF, 0x40, 0x00, 0x05, 0x00},
         "Free/initialize record memory.",
         {"'Parameter 1 = 2 bytes.", "'Parameter 2 = 2 bytes.", "'Parameter 1 is offset into memory.",
          "'Parameter 2 is index into data pool.", "'Offset = &h40.", "'Index = &h5.",
          "'Offset location is address of record to be destroyed.", "'Data pool location = &h400200.",
          "'Pointer value at index = &h400600.", "'Pointer value points to StringText.",
          "'StringText at Pointer = \"Goodbye\".", "'Stack operations: None."},
         ""},
    };
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        // Starting at 6 makes the offset check tell the consumed length apart from the position: 6
        // + 4 = 10 for one operand, 6 + 6 = 12 for two.
        const Description d = t.Describe(c.code, 6);
        EXPECT_FALSE(d.Failed);
        EXPECT_EQ(d.Lines[1], "    '" + c.lineOne);
        EXPECT_EQ(LinesFrom(d, 2), Indented(c.lines));
        // Only the keyword and conversion opcodes give a datum; an empty datum in the table means
        // none is expected.
        EXPECT_EQ(d.Datum, c.datum.empty() ? "" : "    " + c.datum);
        // A datum also produces one source line at the opcode's label: four blanks, L00000006, a
        // colon, then six blanks before the text.
        EXPECT_EQ(t.SourceLines(), c.datum.empty() ? Lines{} : Lines{"    L00000006:      " + c.datum});
        EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 6 + c.code.size());
        // Exit stays None even for the loop exits, whose target appears only as text.
        EXPECT_EQ(d.Exit, ExitKind::None);
    }
}

// FD FD is the one opcode in this range without an operand, so its whole description spans two
// bytes and the head line lists nothing after the name.
TEST(DescribersFDC0toFF, CStrVarTmpHasNoOperandsAndAdvancesByTwo) {
    Target t;
    const Description d = t.Describe({0xFD, 0xFD});
    EXPECT_EQ(d.HeadLine, "    'FD FD, CStrVarTmp");
    // No parameter lines appear here, unlike the CStrVarVal case, which reads an offset operand
    // for the same conversion.
    EXPECT_EQ(LinesFrom(d, 1), Indented({"'Convert to String data type from Variant data type.",
                                         "'Address of string VariantDescriptor is popped off stack.",
                                         "'VariantDescriptor data value is address of string variant.",
                                         "'VariantDescriptor data value is pushed onto stack.",
                                         "'VariantDescriptor data type flag is set to zero (= free variant).",
                                         "'Stack operations: Pop x1, Push x1."}));
    EXPECT_EQ(d.Datum, "");
    EXPECT_EQ(d.Script.Operands.Count, 0);
    // Offset 2 shows that the two opcode bytes are all it consumes.
    EXPECT_EQ(t.ctx.Pcode.CurrentOpcode.Offset, 2u);
}

// F4 prints the slot's pointer and the class name found through the object descriptors; the name
// is empty when no descriptor matches, when the slot is empty, or when the descriptor's name text
// is empty.
TEST(DescribersFDC0toFF, NewNamesTheClassByItsObjectDescriptor) {
    struct Case {
        const char* what;
        std::uint8_t slot;
        std::string pointer;
        std::string name;
    };
    // Slot 0 holds 0, and New still gives the full layout for it, printing &h0 and an empty name.
    const Case cases[] = {
        {"the form's descriptor", 1, "400300", "Form1"},
        {"a descriptor without a name in the file", 2, "400380", ""},
        {"no descriptor", 4, "400900", ""},
        {"an empty slot", 0, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        // Points the module's descriptor name at kTexts + 0xA0, where nothing is written, so slot
        // 2 resolves to a descriptor whose name is empty.
        t.PutDWord(kDescriptors + 24, kImageBase + kTexts + 0xA0);  // the module's name is empty
        // The slot number goes into the low byte of the little-endian index word, and the high
        // byte stays 0.
        const Description d = t.Describe({0xFD, 0xF4, c.slot, 0x00});
        EXPECT_EQ(LinesFrom(d, 1),
                  Indented({"'Create new reference to class.", "'Parameter 1 = 2 bytes.",
                            "'Parameter 1 is index into data pool.", "'Index = &h" + std::to_string(c.slot) + ".",
                            "'Data pool location = &h400200.", "'Pointer value at index = &h" + c.pointer + ".",
                            "'Pointer value at index is address of item to be referenced.",
                            "'Class item being referenced is \"" + c.name + "\".",
                            "'Address of pointer to item is pushed onto stack.", "'Stack operations: Push x1."}));
        // The datum pairs NEW with the class name and keeps the empty quotes when no name was
        // found.
        EXPECT_EQ(d.Datum, "    'Keyword: \"NEW\" and \"" + c.name + "\".");
        // New reads names but must leave CurrentObject as it is, which here means empty.
        EXPECT_EQ(t.ctx.Pcode.CurrentObject, "") << "New names no CurrentObject";
    }
}

struct IfNullCase {
    std::uint8_t opcode;
    std::string lineOne;
    std::string named;  // line 8 up to the name
    std::string line10;
    std::string line11;
    std::string stack;
    bool setsCurrentObject;
};

// F7 differs most from the other two: it pops without pushing and makes the named object current.
const IfNullCase kIfNull[] = {
    {0xF5, "Create new object, if needed; store reference.", "'CurrentObject being referenced is ",
     "'If pointer references null object, create new object.", "'Pointer is pushed onto stack.",
     "'Stack operations: Pop x1, Push x1.", false},
    {0xF6, "Create new object, if needed; store address.", "'CurrentObject being referenced is ",
     "'If pointer references null object, create new object.", "'Address of object is pushed onto stack.",
     "'Stack operations: Pop x1, Push x1.", false},
    {0xF7, "Create new object, if needed; store pointer.", "'Object being referenced is ",
     "'If pointer references null object, create new object and new pointer.",
     "'Object referenced by pointer becomes CurrentObject.", "'Stack operations: Pop x1.", true},
};

// Runs each NewIfNull opcode against four slots; the names come from the model's Forms and
// Modules, so the form shows as frmMain here while New shows the descriptor's Form1.
TEST(DescribersFDC0toFF, NewIfNullNamesTheObjectAndOnlyNewIfNullPrMakesItCurrent) {
    struct Slot {
        std::uint8_t index;
        std::string address;
        std::string name;
    };
    // Slots 3 and 4 both point at no object, one inside the image and one below it, and both must
    // print "(Unknown)" without failing.
    const Slot slots[] = {
        {1, "400300", "frmMain"},
        {2, "400380", "modMain"},
        {4, "400900", "(Unknown)"},
        {3, "1000", "(Unknown)"},  // below the image base: no object, no failure
    };
    for (const IfNullCase& c : kIfNull) {
        for (const Slot& s : slots) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(c.opcode) << " slot " << static_cast<int>(s.index));
            Target t;
            // A sentinel shows whether the opcode left CurrentObject alone.
            t.ctx.Pcode.CurrentObject = "Before";
            const Description d = t.Describe({0xFD, c.opcode, s.index, 0x00});
            EXPECT_FALSE(d.Failed);
            EXPECT_EQ(LinesFrom(d, 1),
                      Indented({"'" + c.lineOne, "'Parameter 1 = 2 bytes.", "'Parameter 1 is index into data pool.",
                                "'Index = &h" + std::to_string(s.index) + ".", "'Data pool location = &h400200.",
                                "'Address at index = &h" + s.address + ".", "'Address at index is address of Object.",
                                c.named + "\"" + s.name + "\".", "'Pointer to object is popped off stack.", c.line10,
                                c.line11, c.stack}));
            EXPECT_EQ(d.Datum, "");
            // Only F7 replaces the sentinel, even with "(Unknown)" when no object matches.
            EXPECT_EQ(t.ctx.Pcode.CurrentObject, c.setsCurrentObject ? s.name : "Before");
        }
    }
}

// Each case gives a pool-reading opcode either a slot whose pointer lies outside the file or an
// index far beyond slot 7, the last slot the Target fills; every description must fail.
TEST(DescribersFDC0toFF, ASlotOutsideTheFileFailsTheDescription) {
    struct Case {
        const char* what;
        Bytes code;
    };
    const Case cases[] = {
        {"DestructOFrame, an empty slot", {0xFD, 0xFF, 0x40, 0x00, 0x00, 0x00}},
        {"DestructOFrame, an address below the image base", {0xFD, 0xFF, 0x40, 0x00, 0x03, 0x00}},
        {"DestructOFrame, an address past the file", {0xFD, 0xFF, 0x40, 0x00, 0x07, 0x00}},
        {"DestructOFrame, a slot past the file", {0xFD, 0xFF, 0x40, 0x00, 0x00, 0x04}},
        {"ImpAdStVarCopy, a slot past the file", {0xFD, 0xC0, 0x00, 0x04}},
        {"CastAd, a slot past the file", {0xFD, 0xF2, 0x00, 0x04}},
        {"New, a slot past the file", {0xFD, 0xF4, 0x00, 0x04}},
        {"NewIfNullRf, a slot past the file", {0xFD, 0xF5, 0x00, 0x04}},
        {"NewIfNullPr, a slot past the file", {0xFD, 0xF7, 0x00, 0x04}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t;
        t.ctx.Pcode.CurrentObject = "Before";
        // The start offset 4 must match the position that ExpectFailedAt4 checks.
        const Description d = t.Describe(c.code, 4);
        pcodetest::ExpectFailedAt4(t, d, c.code);
        // A failed description must leave CurrentObject untouched, which matters for NewIfNullPr,
        // the only opcode in the list that sets it.
        EXPECT_EQ(t.ctx.Pcode.CurrentObject, "Before") << "a failed NewIfNullPr names no object";
    }
}

// Slot 6 points into the file where the constructor writes no text, and DestructOFrame must still
// succeed and quote an empty string.
TEST(DescribersFDC0toFF, DestructOFrameOfAnEmptyTextShowsTwoQuotationMarks) {
    Target t;
    const Description d = t.Describe({0xFD, 0xFF, 0x40, 0x00, 0x06, 0x00});
    EXPECT_FALSE(d.Failed);
    EXPECT_EQ(d.Lines[10], "    'Pointer value at index = &h400640.");
    EXPECT_EQ(d.Lines[12], "    'StringText at Pointer = \"\".");
    EXPECT_EQ(d.Lines[13], "    'Stack operations: None.");
}

}  // namespace
