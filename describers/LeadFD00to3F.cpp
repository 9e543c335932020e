#include "describers/BlockWriter.h"
#include "describers/ErrorHandlerLines.h"
#include "describers/LeadByteBlocks.h"
#include "describers/SharedSentences.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// Loads through a pointer at an offset into memory (ILd) and stores at an offset (ISt).
constexpr Sentences kPointerLoad = "@Offset\n'Pointer value is retrieved from memory at offset location.";

// AryLock and AryUnlock alike say "to be locked".
constexpr Sentences kArrayLockTarget =
    "@Offset2\n'Data at offset location is pointer to array descriptor of array to be locked.";

// Stack line for rows that pop one value, such as the string copies, BranchF, BranchT and Close.
// This constant and kUndetailed share their names with constants in other files here. Each sits in
// an unnamed namespace and so has internal linkage, which means every file gets its own copy
// without a clash.
constexpr Sentences kPopOne = "'Stack operations: Pop x1.";
// Stack line for rows that leave the stack as it is. HardType and IStDargCopy only read the top
// entry, and the FloatingPoint loads and stores move data through the register stack. Branch,
// OnErrorGoto, Resume, the array locks, ILdPr and CloseAll take nothing from the stack.
constexpr Sentences kNoStack = "'Stack operations: None.";
// Shared by Close, which pops one file handle number, and CloseAll, which pops nothing. The datum
// alone does not tell the two apart; only their stack lines do.
constexpr Sentences kCloseDatum = "'File Operation: Close.";

// Nothing is known of these beyond their rows' "(unknown)".
constexpr Sentences kUndetailed = "@Unknown";

// The datum names the target's label digits without their "L".
void DescribeGosub(BlockWriter& w) { w.Datum("'Flow control: Gosub " + Digits8(w.P1()) + "."); }

// The handler's line is line 7.
void DescribeErrorHandler(BlockWriter& w) { DescribeErrorHandlerFrom(w, 7); }

constexpr OpcodeBlock kBlocks[] = {
    // FStVarCopy
    {0x00,
     Operands(2),
     {"@Offset\n"
      "'Address of copy is stored onto memory at offset location.\n"
      "'Address of source VariantDescriptor is popped off stack.\n"
      "'Stack operations:  Pop x1."}},
    // FStStrCopy
    {0x01,
     Operands(2),
     {"@Offset\n"
      "'Address of source string is popped off stack.\n"
      "'Address of copy is stored into memory at offset location.",
      kPopOne}},
    // HardType
    {0x02,
     kNoOperands,
     {"'Address of VariantDescriptor is read from stack.\n"
      "'VariantDescriptor at that address is accessed.\n"
      "'VariantDescriptor flag has MSB set.\n"
      "'Variant can no longer be coerced to a different data type.",
      kNoStack}},
    // Branch
    {0x03,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is offset into current procedure.\n"
      "'Offset = &h{P1}.\n"
      "'Offset indicates target line of branch.\n"
      "'Target line =  {L1}.",
      kNoStack},
     "'Flow control: Branch to {L1}."},
    // BranchF
    {0x04, Operands(2), {kConditionalBranch, kBranchOnFalse, kPopOne}, kBranchOnFalseDatum},
    {0x05, kNoOperands, {kUndetailed}},
    {0x06, kNoOperands, {kUndetailed}},
    // BranchT
    {0x07, Operands(2), {kConditionalBranch, kBranchOnTrue, kPopOne}, kBranchOnTrueDatum},
    {0x08, kNoOperands, {kUndetailed}},
    {0x09, kNoOperands, {kUndetailed}},
    // Gosub
    {0x0A,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is branch target in current procedure.\n"
      "'Target location is {L1}.\n"
      "'Return address is pushed onto stack.\n"
      "'Stack operations: Push x1"},
     {},
     DescribeGosub},
    // OnErrorGoto
    {0x0B,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 is offset into current code block.\n"
      "'An offset of 0xFFFE (65534) = turn off error handler.\n"
      "'An offset of 0xFFFF (65535) = resume code flow with next codeline.\n"
      "'Offset points to {L1}.\n",
      kNoStack},
     {},
     DescribeErrorHandler},
    // Resume
    {0x0C,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 1 should be 0xFFFE.\n"
      "'Parameter 1 = &h{P1}.\n"
      "'0xFFFE = resume code execution at same line that caused error.",
      kNoStack},
     "'Error handler: Resume."},
    // AryLock
    {0x0D,
     Operands(2),
     {kArrayLockTarget,
      "'LockFlag in array descriptor is set.\n"
      "'Array cannot be deleted until LockFlag is cleared.",
      kNoStack}},
    // AryUnlock
    {0x0E,
     Operands(2),
     {kArrayLockTarget,
      "'LockFlag in array descriptor is cleared.\n"
      "'Array can now be deleted.",
      kNoStack}},
    // AryDescTemp
    {0x0F, Operands(2), {kArrayDescriptorTemp}},
    // ILdUI1
    {0x10,
     Operands(2),
     {kPointerLoad,
      "'1-Byte Unsigned Integer value at pointer is pushed onto stack.\n"
      "'Stack operations: Push x1"}},
    // ILdI2
    {0x11,
     Operands(2),
     {kPointerLoad,
      "'2-Byte Integer value at pointer is pushed onto stack.\n"
      "'Stack operations: Push x1"}},
    {0x12, kNoOperands, {kUndetailed}},
    {0x13, kNoOperands, {kUndetailed}},
    // ILdR8
    {0x14,
     Operands(2),
     {kPointerLoad,
      "'8-Byte Integer value at pointer is pushed onto stack (= 2 pushes).\n"
      "'Stack operations: Push x2"}},
    {0x15,
     Operands(2),
     {kPointerLoad,
      "'8-Byte Integer value at pointer is pushed onto stack (= 2 pushes).\n"
      "'Stack operations: Push x2"}},
    // ILdRfDarg
    {0x16,
     Operands(2, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is index value.\n"
      "'Parameter 2 is offset into memory.\n"
      "'Index = &h{P1}.\n"
      "'Offset = &h{P2}.\n"
      "'Pointer is retrieved from memory at offset location.\n"
      "'Pointer value is address of VariantDescriptor.\n"
      "'Pointer value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0x17, kNoOperands, {kUndetailed}},
    {0x18, kNoOperands, {kUndetailed}},
    // ILdFPR4
    {0x19,
     Operands(2),
     {kPointerLoad, "'4-Byte value at pointer is copied into FloatingPoint register stack.", kNoStack}},
    // ILdFPR8
    {0x1A,
     Operands(2),
     {kPointerLoad, "'8-Byte value at pointer is copied into FloatingPoint register stack.", kNoStack}},
    // ILdPr: the CurrentObject it speaks of is the target run time's, not the walk's.
    {0x1B,
     Operands(2),
     {"@Offset\n"
      "'Data at offset location is pointer to object.\n"
      "'Data at offset location is stored in CurrentObject pointer.",
      kNoStack}},
    // FLdR4
    {0x1C,
     Operands(2),
     {"@Offset\n"
      "'4-Byte data value is retrieved from memory at offset.\n"
      "'4-Byte data value is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    // ILdDarg
    {0x1D,
     Operands(2),
     {"@Offset\n"
      "'Data at offset is VariantDescriptor of object.\n"
      "'VariantDescriptor data is pushed onto stack (= 4 pushes).\n"
      "'Stack operations: Push x4."}},
    // IStUI1: the only store without the size line.
    {0x20,
     Operands(2),
     {"'Parameter 1 is offset into memory.\n"
      "'Offset = &h{P1}.\n"
      "'Address of offset is memory location for data storage.\n"
      "'1-Byte Unsigned Integer value to be stored is popped off stack.\n"
      "'1-Byte Unsigned Integer value is stored at offset location.",
      kPopOne}},
    // IStI2
    {0x21,
     Operands(2),
     {kPointerStore,
      "'2-Byte Integer value to be stored is popped off stack.\n"
      "'2-Byte Integer value is stored at offset location.",
      kPopOne}},
    // IStI4
    {0x22,
     Operands(2),
     {kPointerStore,
      "'4-Byte Integer value to be stored is popped off stack.\n"
      "'4-Byte Integer value is stored at offset location.",
      kPopOne}},
    {0x23,
     Operands(2),
     {kPointerStore,
      "'4-Byte Integer value to be stored is popped off stack.\n"
      "'4-Byte Integer value is stored at offset location.",
      kPopOne}},
    // IStR8
    {0x24,
     Operands(2),
     {kPointerStore,
      "'8-Byte Integer value to be stored is popped off stack ( = 2 pops).\n"
      "'8-Byte Integer value is stored at offset location.\n"
      "'Stack operations: Pop x2."}},
    {0x25,
     Operands(2),
     {kPointerStore,
      "'8-Byte Integer value to be stored is popped off stack ( = 2 pops).\n"
      "'8-Byte Integer value is stored at offset location.\n"
      "'Stack operations: Pop x2."}},
    // IStDarg
    {0x26,
     Operands(2),
     {"@Offset\n"
      "'Offset location is destination address for Variant copy.\n"
      "'Address of source Variant is popped from stack.\n"
      "'Variant data is copied from source address to destination address.\n"
      "'Source Variant is set to EMPTY.",
      kPopOne}},
    // IStStr
    {0x27,
     Operands(2),
     {kPointerStore,
      "'Address of string to be stored is popped off stack.\n"
      "'Address of string is stored at offset location.",
      kPopOne}},
    // IStAd
    {0x28,
     Operands(2),
     {"@Offset\n"
      "'Offset location is memory location for data storage.\n"
      "'Address value to be stored is popped off stack.\n"
      "'Address value is moved into destination address.",
      kPopOne}},
    // IStFPR4
    {0x29,
     Operands(2),
     {kPointerStore,
      "'4-Byte data value to be stored is popped off FloatingPoint register stack.\n"
      "'4-Byte data value is stored at offset location.",
      kNoStack}},
    // IStFPR8
    {0x2A,
     Operands(2),
     {kPointerStore,
      "'8-Byte data value to be stored is popped off FloatingPoint register stack.\n"
      "'8-Byte data value is stored at offset location.",
      kNoStack}},
    {0x2B, kNoOperands, {kUndetailed}},
    {0x2C, kNoOperands, {kUndetailed}},
    {0x2D, kNoOperands, {kUndetailed}},
    {0x2E, kNoOperands, {kUndetailed}},
    // IStAdFunc
    {0x2F,
     Operands(2),
     {"@Offset\n"
      "'Function address is popped off stack.\n"
      "'Pointer at offset location in memory is retrieved.\n"
      "'Function address is stored into address indicated by pointer.",
      kPopOne},
     "'Keyword: \"SET\"."},
    // IStDargCopy: line 8 stays empty, the stack line is line 9.
    {0x30,
     Operands(2),
     {kPointerStore,
      "'Address of array to be copied is read from top of stack.\n"
      "'Array is copied into offset location.\n",
      kNoStack},
     "'Array: Copy."},
    // IStStrCopy
    {0x31,
     Operands(2),
     {kPointerStore,
      "'Address of string to be stored is popped off stack.\n"
      "'Address of string is stored at offset location.\n"
      "'String originally stored at offset location is freed from memory.",
      kPopOne}},
    // The Print and Write family.
    {0x32, kNoOperands, {kUndetailed}},
    {0x33, kNoOperands, {kUndetailed}},
    {0x34, kNoOperands, {kUndetailed}},
    {0x35, kNoOperands, {kUndetailed}},
    {0x36, kNoOperands, {kUndetailed}},
    {0x37, kNoOperands, {kUndetailed}},
    {0x38, kNoOperands, {kUndetailed}},
    {0x39, kNoOperands, {kUndetailed}},
    {0x3A, kNoOperands, {kUndetailed}},
    {0x3B, kNoOperands, {kUndetailed}},
    {0x3C, kNoOperands, {kUndetailed}},
    // Close
    {0x3D,
     kNoOperands,
     {"'File handle number is popped off stack.\n"
      "'<Close> operation is performed.",
      kPopOne},
     kCloseDatum},
    // CloseAll
    {0x3E, kNoOperands, {"'<Close> operation is performed.", kNoStack}, kCloseDatum},
    // FLdZeroAd
    {0x3F,
     Operands(2),
     {"@Offset\n"
      "'Data value at offset location is pushed onto stack.\n"
      "'Zero is stored into offset location.\n"
      "'Stack operations: Push x1."}},
};

}  // namespace

// Returns kBlocks. The two describer functions above have internal linkage and are reached only
// through their rows in this table.
BlockTable LeadFD00to3FBlocks() { return kBlocks; }

}  // namespace redere6
