/*
 * Supplies the descriptions for one range of opcodes as a constexpr table of OpcodeBlock rows.
 * Each row gives an opcode byte, its operand sizes and the sentences written for it, and most rows
 * also give a datum line. Shared sentence constants are composed into rows, so rows that differ
 * only in how the result is handled reuse the same parameter text. The external-call rows leave
 * sentences and datum empty and hand their work to DescribeImpAdCall, through one ImpAdCallRule
 * per result kind. LeadFE00to3FBlocks hands the finished table out.
 */
#include "describers/BlockWriter.h"
#include "describers/ImpAdCalls.h"
#include "describers/LeadByteBlocks.h"

namespace redere6 {

namespace {

// Calls through the current object's virtual table: no class or member is looked up.
constexpr Sentences kVTableCall =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 1 is offset into CurrentObject's VTable.\n"
    "'Offset = &h{P1}.\n"
    "'Method at offset in CurrentObject's VTable is accessed.";
// Result line paired with kVTableCall in rows 0x00 and 0x10; it follows the parameter lines in the
// row's sentence list.
constexpr Sentences kByteResult =
    "'Method's return value masked to 8-bit LSB and pushed onto stack.\n"
    "'Stack operations: Push x1.";
// The most widely used result line: 0x01, 0x02, 0x07, 0x08, 0x11, 0x12, 0x17 and 0x18 each report
// one push.
constexpr Sentences kSlotResult =
    "'Method's return value is pushed onto stack.\n"
    "'Stack operations: Push x1.";
// A result kept on the floating-point register leaves the stack untouched, so rows 0x03, 0x04,
// 0x13 and 0x14 report no stack operation.
constexpr Sentences kFloatResult =
    "'Method's return value is stored onto FloatingPoint register.\n"
    "'Stack operations: None.";
// Result line for 0x09, 0x0A, 0x0C, 0x19, 0x1A and 0x1C, where nothing reaches the stack.
constexpr Sentences kNoResult = "'Stack operations: None.";
// Used by 0x0D and 0x1D, the only virtual-table rows that carry no kCallObjectMethod datum.
constexpr Sentences kFrameResult =
    "'Lower 8 bits of method's return value is stored in local Frame at offset.\n"
    "'Stack operations: None.";
// Datum shared by every virtual-table row except 0x0D and 0x1D.
constexpr Sentences kCallObjectMethod = "'Call: Object Method.";

// Stores into fixed-length strings, by the Basic keywords LSET and RSET.
constexpr Sentences kFixedStringStore =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 1 is count of string characters to store.\n"
    "'A count of zero indicates that all characters should be stored.\n"
    "'Character count = &h{P1}.\n"
    "'Address of destination string is popped off stack.\n"
    "'Address of source string is popped off stack.";
// LSET line for 0x0E and 0x0F; 0x1E writes its right-justified line inline in its place.
constexpr Sentences kLeftJustified = "'Source string is left-justified into destination string.";
// Every fixed-string store pops the destination and source addresses named in kFixedStringStore,
// hence two pops.
constexpr Sentences kPopTwo = "'Stack operations: Pop x2.";
// Datum for 0x0E and 0x0F; 0x1E carries its own RSET datum inline.
constexpr Sentences kLsetDatum = "'Keyword: \"LSET\".";

// Nothing is known of these beyond their rows' "(unknown)".
constexpr Sentences kUndetailed = "@Unknown";

// The external calls by the kind of their result: the stub shapes each accepts and what it says
// of the result after the stub's lines.
constexpr ImpAdCallRule kByteCall{.Shapes = kVectoredStub | kModuleProcedureStub,
                                  .Vectored = {"'Called routine's return value is pushed onto stack."},
                                  .Native = kNativeResultPushed};
// Shapes is not set here, so this rule keeps whatever default ImpAdCallRule gives that field; it
// serves 0x21, 0x22, 0x27 and 0x28.
constexpr ImpAdCallRule kSlotCall{.Vectored = kVariantParameterResult, .Native = kNativeResultPushed};
// Only the vectored shape is accepted and no Native result is given, so 0x23 and 0x24 describe
// vectored stubs alone.
constexpr ImpAdCallRule kFloatCall{
    .Shapes = kVectoredStub,
    .Vectored = {"'Called routine's return value is stored on FloatingPoint register.", CallStack::PopsAlways}};
// Used by 0x25; it differs from kByteCall in giving kResultPushedTwice as its vectored result.
constexpr ImpAdCallRule kCurrencyCall{
    .Shapes = kVectoredStub | kModuleProcedureStub, .Vectored = kResultPushedTwice, .Native = kNativeResultPushed};
// Both shapes report the same method-dependent result; serves 0x29, 0x2A and 0x2C.
constexpr ImpAdCallRule kMethodDependentCall{.Vectored = kResultMethodDependent, .Native = kResultMethodDependent};
// One result shared by both shapes of kFrameCall, marked CallStack::PopsOnly where kFloatCall uses
// PopsAlways.
constexpr CallResult kStoredAtOffset{"'Called routine's return value is stored in memory at offset.",
                                     CallStack::PopsOnly};
// MemoryOffset is set only here, and this rule's row, 0x2D, is the only external call given three
// operands, Operands(2, 2, 2), instead of two.
constexpr ImpAdCallRule kFrameCall{.Shapes = kVectoredStub | kModuleProcedureStub,
                                   .Vectored = kStoredAtOffset,
                                   .Native = kStoredAtOffset,
                                   .MemoryOffset = true};

// Passing the rule as a reference template argument makes each instantiation a plain function of
// BlockWriter&, so it can sit in a constexpr OpcodeBlock where a capturing lambda could not. The
// referenced rule must have static storage, which these namespace-scope constants have.
template <const ImpAdCallRule& Rule>
void ExternalCall(BlockWriter& w) {
    DescribeImpAdCall(w, Rule);
}

// Rows run in rising opcode order from 0x00 to 0x3D, with gaps such as 0x06, 0x0B and 0x30 to 0x3C
// that have no row. A row with empty sentences and datum, as at 0x20, is described wholly by its
// function.
constexpr OpcodeBlock kBlocks[] = {
    // ThisVCallUI1
    {0x00, Operands(2), {kVTableCall, kByteResult}, kCallObjectMethod},
    // ThisVCallI2
    {0x01, Operands(2), {kVTableCall, kSlotResult}, kCallObjectMethod},
    {0x02, Operands(2), {kVTableCall, kSlotResult}, kCallObjectMethod},
    // ThisVCallR4, ThisVCallR8
    {0x03, Operands(2), {kVTableCall, kFloatResult}, kCallObjectMethod},
    {0x04, Operands(2), {kVTableCall, kFloatResult}, kCallObjectMethod},
    // ThisVCallCy
    {0x05,
     Operands(2),
     {kVTableCall,
      "'Method's return value is pushed onto stack (= 2 pushes).\n"
      "'Stack operations: Push x2."},
     kCallObjectMethod},
    // ThisVCallI2
    {0x07, Operands(2), {kVTableCall, kSlotResult}, kCallObjectMethod},
    {0x08, Operands(2), {kVTableCall, kSlotResult}, kCallObjectMethod},
    // ThisVCallHidden
    {0x09, Operands(2), {kVTableCall, kNoResult}, kCallObjectMethod},
    {0x0A, Operands(2), {kVTableCall, kNoResult}, kCallObjectMethod},
    {0x0C, Operands(2), {kVTableCall, kNoResult}, kCallObjectMethod},
    // ThisVCallCbFrame
    {0x0D, Operands(2), {kVTableCall, kFrameResult}},
    // StLsetFixStr
    {0x0E, Operands(2), {kFixedStringStore, kLeftJustified, kPopTwo}, kLsetDatum},
    // StFixedStrFree
    {0x0F,
     Operands(2),
     {kFixedStringStore, kLeftJustified, "'Source string is freed from memory.", kPopTwo},
     kLsetDatum},
    // VCallUI1
    {0x10, Operands(2), {kVTableCall, kByteResult}, kCallObjectMethod},
    // VCallStr
    {0x11, Operands(2), {kVTableCall, kSlotResult}, kCallObjectMethod},
    {0x12, Operands(2), {kVTableCall, kSlotResult}, kCallObjectMethod},
    // VCallR4, VCallR8
    {0x13, Operands(2), {kVTableCall, kFloatResult}, kCallObjectMethod},
    {0x14, Operands(2), {kVTableCall, kFloatResult}, kCallObjectMethod},
    // VCallCy: a blank after the parenthesis, unlike ThisVCallCy
    {0x15,
     Operands(2),
     {kVTableCall,
      "'Method's return value is pushed onto stack ( = 2 pushes).\n"
      "'Stack operations: Push x2."},
     kCallObjectMethod},
    // VCallStr
    {0x17, Operands(2), {kVTableCall, kSlotResult}, kCallObjectMethod},
    {0x18, Operands(2), {kVTableCall, kSlotResult}, kCallObjectMethod},
    // VCallFPR8
    {0x19, Operands(2), {kVTableCall, kNoResult}, kCallObjectMethod},
    {0x1A, Operands(2), {kVTableCall, kNoResult}, kCallObjectMethod},
    {0x1C, Operands(2), {kVTableCall, kNoResult}, kCallObjectMethod},
    // VCallCbFrame
    {0x1D, Operands(2), {kVTableCall, kFrameResult}},
    // StFixedStrR
    {0x1E,
     Operands(2),
     {kFixedStringStore, "'Source string is right-justified into destination string.", kPopTwo},
     "'Keyword: \"RSET\"."},
    // StFixedStrRFree
    {0x1F, kNoOperands, {kUndetailed}},
    // ImpAdCallUI1
    {0x20, Operands(2, 2), {}, {}, ExternalCall<kByteCall>},
    // ImpAdCallI4
    {0x21, Operands(2, 2), {}, {}, ExternalCall<kSlotCall>},
    {0x22, Operands(2, 2), {}, {}, ExternalCall<kSlotCall>},
    // ImpAdCallR4, ImpAdCallR8
    {0x23, Operands(2, 2), {}, {}, ExternalCall<kFloatCall>},
    {0x24, Operands(2, 2), {}, {}, ExternalCall<kFloatCall>},
    // ImpAdCallCy
    {0x25, Operands(2, 2), {}, {}, ExternalCall<kCurrencyCall>},
    // ImpAdCallI4
    {0x27, Operands(2, 2), {}, {}, ExternalCall<kSlotCall>},
    {0x28, Operands(2, 2), {}, {}, ExternalCall<kSlotCall>},
    // ImpAdCallFPR4
    {0x29, Operands(2, 2), {}, {}, ExternalCall<kMethodDependentCall>},
    {0x2A, Operands(2, 2), {}, {}, ExternalCall<kMethodDependentCall>},
    {0x2C, Operands(2, 2), {}, {}, ExternalCall<kMethodDependentCall>},
    // ImpAdCallCbFrame
    {0x2D, Operands(2, 2, 2), {}, {}, ExternalCall<kFrameCall>},
    // LdStkRf, LdFrameRf
    {0x2E, kNoOperands, {kUndetailed}},
    {0x2F, kNoOperands, {kUndetailed}},
    // LitVarUI1
    {0x3D,
     Operands(2, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is 2-Byte data value.\n"
      "'Offset = &h{P1}.\n"
      "'Variant data value = {d2}.\n"
      "'VariantDescriptor flag 0x11 (Byte) is stored into memory at offset location.\n"
      "'VariantDescriptor value is stored into memory at offset location + 8.\n"
      "'Address of offset location is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     "'Variant Byte data: {d2}."},
};

}  // namespace

// kBlocks has static storage duration, so whatever the returned BlockTable refers to lasts for the
// whole program.
BlockTable LeadFE00to3FBlocks() { return kBlocks; }

}  // namespace redere6
