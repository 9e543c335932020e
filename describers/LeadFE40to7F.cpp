/*
 * Describes the next range of opcodes with a constexpr OpcodeBlock table, mixing fixed sentence
 * lists with describer functions for rows whose text depends on their operands. OpenFile decodes
 * its two one-byte operands through small word tables and builds both its lines and its datum from
 * them. The For rows write only their head sentences from the table; DescribeFor then looks the
 * opcode up in kForCounters and writes the remaining lines in a fixed order, so every For opcode
 * in kBlocks needs a matching counter row. Small constexpr builders produce the For, For Each and
 * Next rows, which keeps the table a compile-time constant.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "describers/BlockWriter.h"
#include "describers/ImpAdCalls.h"
#include "describers/LeadByteBlocks.h"
#include "describers/LoopEndSentences.h"
#include "describers/SharedSentences.h"
#include "target/model/HexText.h"

namespace redere6 {

namespace {

// Shared by 0x4D and 0x4E, whose rows differ only in opcode.
constexpr Sentences kSetVarVar =
    "'Address of VariantDescriptor of destination variant is found at top of stack.\n"
    "'Address of VariantDescriptor of source variant is found at next top of stack.\n"
    "'Source variant is copied to destination variant.\n"
    "'Source variant is freed from memory.\n"
    "'Stack operations: Pop x2";

// LockFile and NextR8 carry operand bytes that nothing describes.
constexpr Sentences kUndetailed = "@Unknown";

// ImpAdCallHresult follows its stub as the one-byte ImpAdCallHresult does: a vectored call only,
// named by address.
void DescribeHresultCall(BlockWriter& w) { DescribeImpAdCall(w, kHresultCall); }

// OpenFile: the words of the Open statement, each also a part of the datum.
struct OpenWord {
    // Compared with ==, so a word is found only for an exact value, never for a combination of
    // bits.
    std::uint8_t Value;
    // Text already in parentheses; WordOf copies it into a std::string, and it is appended to the
    // datum unchanged.
    const char* Word;
};

// Matched against the whole first operand: 0x02 gives "(output)", while 0x03 matches no entry and
// leaves the word empty.
constexpr OpenWord kModes[] = {
    {0x01, "(input)"}, {0x02, "(output)"}, {0x04, "(random)"}, {0x08, "(append)"}, {0x20, "(binary)"}};
// The access in the low four bits of the second operand, the lock in the next four.
constexpr OpenWord kAccesses[] = {{0x01, "(access read)"}, {0x02, "(access write)"}, {0x03, "(access read write)"}};
// Values sit in the high four bits to match accessLock & 0xF0, so 0x50 through 0xF0 find no word.
constexpr OpenWord kLocks[] = {
    {0x10, "(lock read write)"}, {0x20, "(lock write)"}, {0x30, "(lock read)"}, {0x40, "(shared)"}};

// N is deduced from the array, so one function serves all three word tables; the first equal Value
// wins, and an empty string signals no match.
template <std::size_t N>
std::string WordOf(const OpenWord (&words)[N], std::uint8_t value) {
    for (const OpenWord& word : words)
        if (word.Value == value) return word.Word;
    return {};
}

// Example: mode 0x02 with access/lock 0x23 gives the words "(output)", "(access read write)" and
// "(lock write)", and the datum "'File Operation: Open(output)(access read write)(lock write)."
// with the words joined without spaces.
void DescribeOpenFile(BlockWriter& w) {
    const DecodedInstruction& instruction = w.Instruction();
    const std::uint8_t mode = instruction.Operand(0);
    const std::uint8_t accessLock = instruction.Operand(1);
    const std::string modeWord = WordOf(kModes, mode);
    // The two halves of the second operand are looked up separately, so either half may match
    // while the other does not.
    const std::string access = WordOf(kAccesses, accessLock & 0x0F);
    const std::string lock = WordOf(kLocks, accessLock & 0xF0);

    // The line is built with its own leading indent and written through BareLine, unlike the
    // sentence text passed to Lines.
    std::string modeLine = "    'Mode type  = &h" + Hex(mode);
    // An unknown mode still ends the line with a full stop, only without a word.
    modeLine += modeWord.empty() ? "." : " " + modeWord + ".";
    w.BareLine(modeLine);
    // Unlike the mode line, the access and lock line has no full stop.
    std::string accessLine = "    'Access/lock type  = &h" + Hex(accessLock);
    if (!access.empty()) accessLine += " " + access;
    if (!lock.empty()) accessLine += " " + lock;
    // "(none)" is written only when neither half matched, as for 0x00; one matching half alone
    // suppresses it.
    if (access.empty() && lock.empty()) accessLine += " (none)";
    w.BareLine(accessLine);
    // Three pops: the record length, the file handle and the source string address.
    w.Lines(
        "'Record len (255 = none) is popped off stack.\n"
        "'File handle number is popped off stack.\n"
        "'Address of source string is popped off stack.\n"
        "'<Open> operation is performed.\n"
        "'Stack operations: Pop x3.");
    // Empty words add nothing, so a mode and access/lock that all fail to match leave the datum as
    // "'File Operation: Open.".
    w.Description().SetDatum("'File Operation: Open" + modeWord + access + lock + ".");
}

// The loops: Parameter 1 is the loop's scratch area in memory, Parameter 2 the code offset of the
// loop's other end, named by the label of the instruction there.
constexpr Sentences kToLoopEnd = "'Parameter 2 is offset to code after end of loop.";
// Used by NextEachCollection, whose code offset points back to the loop's start.
constexpr Sentences kToLoopStart = "'Parameter 2 is offset to code at start of loop.";
// Datum for every For row, for ForEachCollection and for 0x76; the loop-end rows use kLoopEndDatum
// instead.
constexpr Sentences kLoopStartDatum = "'Loop Control: Start FOR/NEXT loop.";

// What sets one For apart: line 6's label, the STEP, TO and FROM lines, and the pops.
struct ForBounds {
    Sentences To;
    Sentences From;
};

// One row per For opcode, holding the per-opcode text that DescribeFor writes.
struct ForCounter {
    std::uint8_t Opcode;
    // Rows 0x62 and 0x67 keep their own offset wording; all other rows share kMemoryOffset.
    Sentences Offset;
    Sentences Step;
    // A pointer lets several rows share one ForBounds; it must point at a static constexpr object
    // for kForCounters to stay a constant.
    const ForBounds* Bounds;
    // The count adds the STEP, TO and FROM pops plus one for the variable address. For 0x6F that
    // is 2 + 2 + 2 + 1 = 7; for 0x6D the values come off the register stack, leaving only the
    // variable's 1.
    Sentences Stack;
};

constexpr Sentences kMemoryOffset = "'Offset (memory) = &h{P1}.";
constexpr Sentences kDefaultStep = "'Default <STEP> value of 1 is used.";
constexpr Sentences kStackStep = "'<STEP> value is popped off stack.";
constexpr Sentences kRegisterStep = "'<STEP> value is popped off FloatingPoint register stack.";
// A currency STEP takes two stack slots, as do the TO and FROM in kCurrencyStepBounds.
constexpr Sentences kCurrencyStep = "'<STEP> value is popped off stack ( = 2 pops).";

constexpr ForBounds kStackBounds{"'<TO> value is popped off stack.", "'<FROM> value is popped off stack."};
// Used by 0x65 only; 0x66, 0x6D and 0x6E use kRegisterBounds.
constexpr ForBounds kST0Bounds{"'<TO> value is popped off FloatingPoint register ST0.",
                               "'<FROM> value is popped off FloatingPoint register ST0."};
constexpr ForBounds kRegisterBounds{"'<TO> value is popped off FloatingPoint register stack.",
                                    "'<FROM> value is popped off FloatingPoint register stack."};
constexpr ForBounds kCurrencyBounds{"'<TO> value is popped off stack (= 2 pops).",
                                    "'<FROM> value is popped off stack (= 2 pops)."};
// ForStepCy writes a blank inside the parenthesis.
constexpr ForBounds kCurrencyStepBounds{"'<TO> value is popped off stack ( = 2 pops).",
                                        "'<FROM> value is popped off stack ( = 2 pops)."};

// Holds exactly the opcodes passed to For in kBlocks, 0x62 to 0x70 without 0x69. A For opcode
// missing from this table would be described by its head lines alone.
constexpr ForCounter kForCounters[] = {
    {0x62, "'Offset = &h{P1}.", kDefaultStep, &kStackBounds, "'Stack operations: Pop x3."},
    {0x63, kMemoryOffset, kDefaultStep, &kStackBounds, "'Stack operations: Pop x3."},
    {0x64, kMemoryOffset, kDefaultStep, &kStackBounds, "'Stack operations: Pop x3."},
    {0x65, kMemoryOffset, kDefaultStep, &kST0Bounds, "'Stack operations: Pop x1."},
    {0x66, kMemoryOffset, kDefaultStep, &kRegisterBounds, "'Stack operations: Pop x1."},
    {0x67, "'Offset (memory)= &h{P1}.", kDefaultStep, &kCurrencyBounds, "'Stack operations: Pop x5."},
    {0x68, kMemoryOffset, kDefaultStep, &kStackBounds, "'Stack operations: Pop x3."},
    {0x6A, kMemoryOffset, kStackStep, &kStackBounds, "'Stack operations: Pop x4."},
    {0x6B, kMemoryOffset, kStackStep, &kStackBounds, "'Stack operations: Pop x4."},
    {0x6C, kMemoryOffset, kStackStep, &kStackBounds, "'Stack operations: Pop x4."},
    {0x6D, kMemoryOffset, kRegisterStep, &kRegisterBounds, "'Stack operations: Pop x1."},
    {0x6E, kMemoryOffset, kRegisterStep, &kRegisterBounds, "'Stack operations: Pop x1."},
    {0x6F, kMemoryOffset, kCurrencyStep, &kCurrencyStepBounds, "'Stack operations: Pop x7."},
    {0x70, kMemoryOffset, kStackStep, &kStackBounds, "'Stack operations: Pop x4."},
};

// Lines 6 to 15 of a For, after the lines of the two parameters.
void DescribeFor(BlockWriter& w) {
    // The opcode is the only key; the operands are not read here but are named in the text through
    // {P1}, {P2} and {L2}.
    const std::uint8_t opcode = w.Instruction().Opcode;
    for (const ForCounter& counter : kForCounters) {
        if (counter.Opcode != opcode) continue;
        w.Lines(counter.Offset.Text());
        w.Lines(
            "'Offset (code) = &h{P2}.\n"
            "'Offset location in memory is used as scratchpad.");
        // The lines go out in the order STEP, TO, variable, FROM, the order in which the values
        // are described as popped.
        w.Lines(counter.Step.Text());
        w.Lines(counter.Bounds->To.Text());
        w.Lines(
            "'Address of variable is popped off stack.\n"
            "'Address of variable is used to hold current loopcount value.");
        w.Lines(counter.Bounds->From.Text());
        w.Lines("'Code after end of loop is {L2}.");
        w.Lines(counter.Stack.Text());
        // Stops at the first matching row; when no row matches, the loop ends and nothing more is
        // written.
        return;
    }
}

// Being constexpr lets kBlocks be built from these calls at compile time; the head sentences and
// kToLoopEnd precede the lines that DescribeFor adds.
constexpr OpcodeBlock For(std::uint8_t opcode) {
    return {opcode, Operands(2, 2), {kOffsetPairHead, kToLoopEnd}, kLoopStartDatum, DescribeFor};
}

constexpr Sentences kOffsetsOfLoop =
    "'Offset (memory) = &h{P1}.\n"
    "'Offset (code) = &h{P2}.\n"
    "'Parameter 1 usage is unknown.";

// Shared by 0x72 and 0x74; it reports two pops, the scratchpad address and the collection pointer.
constexpr OpcodeBlock ForEachCollection(std::uint8_t opcode) {
    return {opcode,
            Operands(2, 2),
            {kOffsetPairHead, kToLoopEnd, kOffsetsOfLoop,
             "'Address of scratchpad area is popped off stack.\n"
             "'Pointer to CollectionDescriptor is popped off stack.\n"
             "'Code after end of loop is {L2}.\n"
             "'Stack operations: Pop x2."},
            kLoopStartDatum};
}

// For 0x73 and 0x75; only the scratchpad address is popped, and {L2} names the code at the loop's
// start.
constexpr OpcodeBlock NextEachCollection(std::uint8_t opcode) {
    return {opcode,
            Operands(2, 2),
            {kOffsetPairHead, kToLoopStart, kOffsetsOfLoop,
             "'Code at start of loop is {L2}.\n"
             "'Address of scratchpad area is popped off stack.\n"
             "'Stack operations: Pop x1."},
            kLoopEndDatum};
}

// For Each over a Variant array: the array's element type is Parameter 2, the code offset
// Parameter 3.
constexpr Sentences kArrayLoopParameters =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 3 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.\n"
    "'Parameter 2 is VariantDescriptor data type.";
// Shared by 0x76 and 0x77; the third parameter, not the second, carries their code offset.
constexpr Sentences kArrayLoopValues =
    "'Offset (memory) = &h{P1}.\n"
    "'VariantDescriptor data type = &h{P2}.\n"
    "'Offset (code) = &h{W4}.\n"
    "'Address of scratchpad area is popped off stack.";

// The Next rows take their whole text from the loop-end head, start and tail constants, with no
// describer function.
constexpr OpcodeBlock Next(std::uint8_t opcode) {
    return {opcode, Operands(2, 2), {kLoopEndHead, kLoopStart, kLoopEndTail}, kLoopEndDatum};
}

// Opcodes run from 0x4D to 0x7E in rising order, with gaps. Rows with an empty datum, such as 0x4F
// and 0x5D, either leave the datum to their function or write none.
constexpr OpcodeBlock kBlocks[] = {
    // SetVarVar, SetVarVarFunc
    {0x4D, kNoOperands, {kSetVarVar}, "'Keyword: \"SET\"."},
    {0x4E, kNoOperands, {kSetVarVar}, "'Keyword: \"SET\"."},
    // ImpAdCallHresult
    {0x4F, Operands(2, 2), {}, {}, DescribeHresultCall},
    // OpenFile
    {0x5D,
     Operands(1, 1),
     {"'Parameter 1 = 1 byte.\n"
      "'Parameter 2 = 1 byte.\n"
      "'Parameter 1 is file mode type.\n"
      "'Parameter 2 is file access/lock type."},
     {},
     DescribeOpenFile},
    // LockFile
    {0x5E, kNoOperands, {kUndetailed}},
    // EraseDestruct: described, yet without its operand item.
    {0x60,
     kNoOperands,
     {"@PoolIndex\n@PoolSlot1",
      "'Pointer value at index references (Unknown).\n"
      "'Address of pointer to ArrayDescriptor is popped from top of stack.\n"
      "'Data elements of array are erased.\n"
      "'ArrayDescriptor is deleted from memory.\n"
      "'Stack operations: Pop x1."}},
    // LdFixedStr
    {0x61, Operands(2), {kFixedStringLoad}},
    // ForUI1 to ForVar, ForStepUI1 to ForStepVar
    For(0x62),
    For(0x63),
    For(0x64),
    For(0x65),
    For(0x66),
    For(0x67),
    For(0x68),
    For(0x6A),
    For(0x6B),
    For(0x6C),
    For(0x6D),
    For(0x6E),
    For(0x6F),
    For(0x70),
    // ForEachCollVar, NextEachCollVar, ForEachCollAd, NextEachCollAd
    ForEachCollection(0x72),
    NextEachCollection(0x73),
    ForEachCollection(0x74),
    NextEachCollection(0x75),
    // ForEachAryVar
    {0x76,
     Operands(2, 2, 2),
     {kArrayLoopParameters, "'Parameter 3 is offset to code after end of loop.", kArrayLoopValues,
      "'Pointer to Variant Array is popped off stack.\n"
      "'Code after end of loop is {L3}.\n"
      "'Stack operations: Pop x2."},
     kLoopStartDatum},
    // NextEachAryVar
    {0x77,
     Operands(2, 2, 2),
     {kArrayLoopParameters, "'Parameter 3 is offset to code at start of loop.", kArrayLoopValues,
      "'Code at start of loop is {L3}.\n"
      "'Stack operations: Pop x1."},
     kLoopEndDatum},
    // NextUI1, NextI2, NextI4, NextStepR4
    Next(0x78),
    Next(0x79),
    Next(0x7A),
    Next(0x7B),
    // NextR8
    {0x7C, kNoOperands, {kUndetailed}},
    // NextStepCy, NextStepVar
    Next(0x7D),
    Next(0x7E),
};

}  // namespace

// As in the other range, the returned table refers to the static kBlocks.
BlockTable LeadFE40to7FBlocks() { return kBlocks; }

}  // namespace redere6
