#include "describers/FreeListSentences.h"
#include "describers/LeadByteBlocks.h"
#include "describers/LoopEndSentences.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

// NextStepUI1 to NextStepVar: every type of counted loop ends alike.
constexpr OpcodeBlock NextStep(std::uint8_t opcode) {
    return {opcode, Operands(2, 2), {kLoopEndHead, kLoopStart, kLoopEndTail}, kLoopEndDatum};
}

constexpr Sentences kLoopStartDatum = "'Loop Control: Start FOR/NEXT loop.";

// The loops over a collection: Parameter 2 indexes the pool, Parameter 3 is the code offset
// after the loop's end (ForEachCollObj) or of its start (NextEachCollObj).
constexpr Sentences kCollectionLoopHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 3 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.\n"
    "'Parameter 2 is index into data pool.";
constexpr Sentences kCollectionLoopValues =
    "'Offset (memory) = &h{P1}.\n"
    "'Index = &h{P2}.\n"
    "'Data pool location = &h{pool}.\n"
    "'Pointer at index = &h{V2}.\n"
    "'Offset (code) = &h{W4}.\n"
    "'Address of scratchpad area is popped off stack.";

// The loops over a Variant: Parameter 2 is the code offset after the loop's end (ForEachVar,
// ForEachVarFree) or of its start (NextEachVar).
constexpr Sentences kVariantLoopStart =
    "'Parameter 2 is offset to code after end of loop.\n"
    "'Offset (memory) = &h{P1}.\n"
    "'Offset (code) = &h{P2}.\n"
    "'Parameter 1 usage is unknown.\n"
    "'Address of scratchpad area is popped off stack.\n"
    "'Pointer to VariantDescriptor is popped off stack.";
constexpr Sentences kVariantLoopStartTail =
    "'Code after end of loop is {L2}.\n"
    "'Stack operations: Pop x2.";

// ReDim of an array: the number of dimensions, the type flag, the type size and a flag; the
// bounds of each dimension are popped, two at a time.
constexpr Sentences kRedimHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 3 = 2 bytes.\n"
    "'Parameter 4 = 2 bytes.\n"
    "'Parameter 1 is number of dimensions in array.\n"
    "'Parameter 2 is data type flag.\n"
    "'Parameter 3 is data type size in bytes.\n"
    "'Parameter 4 is array manipulation flag.\n"
    "'Parameter 1 = &h{P1}.\n"
    "'Parameter 2 = &h{P2}.\n"
    "'Parameter 3 = &h{W4}.\n"
    "'Parameter 4 = &h{W6}.";
constexpr Sentences kRedimTail =
    "'Address of pointer to newly dimensioned array is popped off stack.\n"
    "'Upper and lower boundry values for each array element are popped off stack (= 2 pops per element).\n"
    "'Array address is stored into pointer location.\n"
    "'Stack operations: Pop x{redim}.";
constexpr Sentences kRedimVariantHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is number of dimensions in array.\n"
    "'Parameter 2 is data type flag.\n"
    "'Parameter 1 = &h{P1}.\n"
    "'Parameter 2 = &h{P2}.";
constexpr Sentences kDiscardData = "'Rediminsion an array size; do not maintain existing array data.";
constexpr Sentences kKeepData = "'Rediminsion an array size; maintain existing array data.";
constexpr Sentences kRedimDatum = "'Keyword: \"REDIM\".";
constexpr Sentences kRedimPreserveDatum = "'Keyword: \"REDIM PRESERVE\".";

// On ... GoSub and On ... GoTo: a list of line offsets, one of which the popped number selects.
constexpr Sentences kBranchTable =
    "'Parameter list represents offsets to target lines. \n"
    "'Line offsets are represented by 2-byte pairs.\n"
    "'Parameter list represents {items} line offsets.\n"
    "'Desired offset number is popped off stack.\n"
    "'Code flow continues at target line represented by offset value.\n"
    "'Stack operations: Pop x1";

// The end of the exits that copy a callback value from a frame offset; the frame sets the
// procedure's end and, for ExitProcFrameCb, makes it a Function.
constexpr Sentences kIntoCallersMemory = "'Callback value is copied into callers memory space.";

constexpr OpcodeBlock kBlocks[] = {
    NextStep(0x80),
    NextStep(0x81),
    NextStep(0x82),
    NextStep(0x83),
    NextStep(0x84),
    NextStep(0x85),
    NextStep(0x86),
    // ForEachCollObj
    {0x88,
     Operands(2, 2, 2),
     {kCollectionLoopHead, "'Parameter 3 is offset to code after end of loop.", kCollectionLoopValues,
      "'Pointer to CollectionDescriptor is popped off stack.\n"
      "'Code after end of loop is {L3}.\n"
      "'Stack operations: Pop x2."},
     kLoopStartDatum},
    // ForEachVar
    {0x89, Operands(2, 2), {kOffsetPairHead, kVariantLoopStart, kVariantLoopStartTail}, kLoopStartDatum},
    // ForEachVarFree: the one line of the range without an apostrophe.
    {0x8A,
     Operands(2, 2),
     {kOffsetPairHead, kVariantLoopStart, "Variant is freed from memory.", kVariantLoopStartTail},
     kLoopStartDatum},
    // NextEachCollObj
    {0x8B,
     Operands(2, 2, 2),
     {kCollectionLoopHead, "'Parameter 3 is offset to code at start of loop.", kCollectionLoopValues,
      "'Code at start of loop is {L3}.\n"
      "'Stack operations: Pop x1."},
     kLoopEndDatum},
    // NextEachVar
    {0x8C,
     Operands(2, 2),
     {kOffsetPairHead,
      "'Parameter 2 is offset to code at start of loop.\n"
      "'Offset (memory) = &h{P1}.\n"
      "'Offset (code) = &h{P2}.\n"
      "'Parameter 1 usage is unknown.\n"
      "'Code at start of loop is {L2}.\n"
      "'Address of scratchpad area is popped off stack.\n"
      "'Stack operations: Pop x1."},
     kLoopEndDatum},
    // CheckType: the index is called Parameter 2, although it is the only one.
    {0x8D,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 is index into data pool.\n"
      "'Index = &h{P1}.\n"
      "'Data pool location = &h{pool}.\n"
      "'Pointer at index = &h{V1}.\n"
      "'Pointer points to GUID of target object class.\n"
      "'Address of reference object is popped off stack.\n"
      "'Target object class is checked against reference object class.\n"
      "'Comparison returns TRUE/FALSE for equality of classes.\n"
      "'Result of comparison is pushed onto stack.\n"
      "'Stack operations: Pop x1, push x1."},
     "'Keyword: \"IF TYPEOF\"."},
    // Redim
    {0x8E,
     Operands(2, 2, 2, 2),
     {kRedimHead, kDiscardData, kRedimTail, "'(Note: \"REDIM\" is called automatically by the \"CHOOSE\" function)."},
     kRedimDatum},
    // RedimPreserve
    {0x8F, Operands(2, 2, 2, 2), {kRedimHead, kKeepData, kRedimTail}, kRedimPreserveDatum},
    // RedimVar
    {0x90, Operands(2, 2), {kRedimVariantHead, kDiscardData, "'Stack operations: Pop x3."}, kRedimDatum},
    // RedimPreserveVar
    {0x91, Operands(2, 2), {kRedimVariantHead, kKeepData, "'Stack operations: Pop x3."}, kRedimPreserveDatum},
    // FDupVar
    {0x92,
     Operands(2, 2),
     {kOffsetPairHead,
      "'Parameter 2 is offset into memory.\n"
      "'Parameter 1 0ffset = &h{P1}.\n"
      "'Parameter 2 offset = &h{P2}.\n"
      "'Parameter 1 offset in memory is source location.\n"
      "'Parameter 2 offset in memory is destination location.\n"
      "'VariantDescriptor of Variant is copied from source location to destination location.\n"
      "'Stack operations: None."}},
    {0x93, kNoOperands, {"@Unknown"}},
    // OnGosub
    {0x95, kOperandList, {kBranchTable}, "'Keyword: \"ON_GOSUB\"."},
    // OnGoto
    {0x96, kOperandList, {kBranchTable}, "'Keyword: \"ON_GOTO\"."},
    {0x97, kNoOperands, {"@Unknown"}},
    // ExitProcFrameCb
    {0x9E, Operands(2, 2), {kCallbackExitHead, kIntoCallersMemory}, kExitDatum},
    // ExitProcFrameCbStack
    {0x9F, Operands(2, 2), {kCallbackExitHead, kIntoCallersMemory}, "'Flow control: Exit Procedure."},
    // FFreeVar
    {0xB2, kOperandList, {kFreedVariants}},
    // FFreeStr
    {0xB3, kOperandList, {kFreedStrings}},
    // FFreeAd
    {0xB4, kOperandList, {kFreedAddresses}},
};

}  // namespace

BlockTable LeadFE80toBFStatementBlocks() { return kBlocks; }

}  // namespace redere6
