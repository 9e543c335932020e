/*
 * Builds a constant table of opcode blocks for the opcodes 0x00 to 0x3E, and LeadFF00to3FBlocks
 * hands that table out. Each block pairs the opcode byte with its operand sizes, the sentence
 * groups that describe it and an optional datum sentence; one entry also has a describer function.
 * Sentence groups used by several opcodes are named constants. Related opcodes therefore print
 * identical lines and differ only in the sentences placed between those groups: the string array
 * move and copy, the four file statements, and the record Get and Put forms. Braced items such as
 * {P1} and {pool}, and lines beginning with @, are filled in when a block is written.
 */
#include "describers/BlockWriter.h"
#include "describers/ImpAdCalls.h"
#include "describers/LeadByteBlocks.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

// The only sentence group of each entry whose behaviour is not spelled out. Every such entry
// declares no operands, and only EraseDestrKeepData adds a datum.
constexpr Sentences kUndetailed = "@Unknown";

// Adapts DescribeImpAdCall to the describer slot, which passes only the BlockWriter, by fixing its
// second argument to kNonVirtualCall. Its one user, ImpAdCallNonVirt, has empty sentence and datum
// lists, so every line of that block comes from this call.
void DescribeNonVirtualCall(BlockWriter& w) { DescribeImpAdCall(w, kNonVirtualCall); }
// Used by DestructRecord, whose sentences take the record address from the top of stack rather
// than popping it, so the stack is described as unchanged.
constexpr Sentences kNoStack = "'Stack operations: None.";

// String array moves and copies: the two addresses, then the copy.
constexpr Sentences kStringArrayOperands =
    "'Storage address for pointer to TO array is popped off stack.\n"
    "'Storage address of pointer to FROM array is popped off stack.\n"
    "'Data from FROM array is copied to TO array.\n"
    "'Pointer to TO array is stored into memory at TO array storage address.";
// Two pops. The string array move and copy pop the TO and FROM storage addresses. GetRecOwn3 and
// PutRecOwn3 pop the data address and the FileNumber, because their record type comes from the
// data pool rather than the stack.
constexpr Sentences kPopTwo = "'Stack operations: Pop x2.";

// The element of an array in a record: Parameter 1 the pool index, Parameter 2 the dimensions.
constexpr Sentences kArrayInRecord =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is index into data pool.\n"
    "'Parameter 2 is number of dimensions in array.\n"
    "'Index = &h{P1}.\n"
    "'Address at data pool location is pointer to ArrayDescriptor.\n"
    "'Number dimensions = &h{P2}.\n"
    "'Storage address for array data is popped off stack.\n"
    "'Index of desired array element is popped off stack (= {d2} pops).\n"
    "'Address of desired array element is calculated.";
// Shared by AryInRecLdPr, which stores the element address in CurrentObject, and AryInRecLdRf,
// which pushes it, so the datum alone does not tell them apart.
constexpr Sentences kArrayElementDatum = "'Array: Retrieve element.";

// Print, Write and Input on files and objects: the pool index and the bytes popped, lines 2 to 10,
// then the member's sentence and the stack line.
constexpr Sentences kFileStatement =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is index into data pool.\n"
    "'Parameter 2 is number of bytes to be popped off stack.\n"
    "'Index = &h{P1}.\n"
    "'Number of bytes popped off stack = &h{P2}.\n"
    "'Data pool location = &h{pool}.\n"
    "'Pointer value at index = &h{VA1}.\n"
    "'Pointer value is pushed onto stack.";
// Kept apart from kFileStatement so each of the four file statements can place its own method
// sentence between the two. The one push is the pointer value that kFileStatement's last line
// pushes.
constexpr Sentences kFileStatementStack = "'Stack operations: Push x1, Pop x{pops2}.";

// Record Get and Put. The record's TypeDescriptor, for the records the data pool describes.
constexpr Sentences kRecordType =
    "@PoolIndex\n"
    "'Data pool location = &h{pool}.\n"
    "'Data value at index = &h{V1}.\n"
    "'Data value at index is pointer to data record TypeDescriptor.";
// A fixed-length record's field length, then where its data lies.
constexpr Sentences kGetFixedRecord =
    "'Length of data record field is popped off stack.\n"
    "'Address of storage location for Record data is popped off stack.";
// Differs from kGetFixedRecord only in its second line: a Put pops the address of the data to
// write, where a Get pops the address to store into.
constexpr Sentences kPutFixedRecord =
    "'Length of data record field is popped off stack.\n"
    "'Address of record data is popped off stack.";
// These lines follow the record sentences in every Get entry, so the FileNumber is always
// described as the last value popped before the stack line.
constexpr Sentences kFileNumberGet =
    "'FileNumber is popped off stack.\n"
    "'FileNumber is masked with &h0000FFFF.\n"
    "'<Get> operation is performed.";
// Identical to kFileNumberGet except for the operation named, and placed the same way in every Put
// entry.
constexpr Sentences kFileNumberPut =
    "'FileNumber is popped off stack.\n"
    "'FileNumber is masked with &h0000FFFF.\n"
    "'<Put> operation is performed.";
// Added only to GetRecFxStr4 and PutRecFxStr4. Length, address, record number and FileNumber make
// their four pops, against three for the forms without a record number.
constexpr Sentences kRecordNumber = "'Record number in file is popped off stack.";
// Three pops. GetRecFxStr3 and PutRecFxStr3 pop length, address and FileNumber, while GetRecOwn4
// and PutRecOwn4 pop address, record number and FileNumber.
constexpr Sentences kPopThree = "'Stack operations: Pop x3.";
// Four pops belong to GetRecFxStr4 and PutRecFxStr4 alone.
constexpr Sentences kPopFour = "'Stack operations: Pop x4.";
// Ends every record Get entry, and also ends VarLateMemLdRfVar's block.
constexpr Sentences kGetDatum = "'Keyword: \"GET\".";
// Ends every record Put entry.
constexpr Sentences kPutDatum = "'Keyword: \"PUT\".";

// Calls through the current object's virtual table.
constexpr Sentences kVTableMethod =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 1 is offset into CurrentObject's VTable.\n"
    "'Offset = &h{P1}.\n"
    "'Method at offset in CurrentObject's VTable is accessed.\n"
    "'Stack operations: None.";
// Shared by VCallFPR8 and ThisVCallHidden. Each has one 2-byte operand, the VTable offset that
// kVTableMethod prints as {P1}.
constexpr Sentences kObjectMethodDatum = "'Call: Object Method.";

// ZeroRetVal and ZeroRetValVar print only this group and take neither operands nor a datum.
constexpr Sentences kReturnValueZeroed =
    "'Procedure's return value is set to zero.\n"
    "'Stack operations: None.";

// The late-bound reads of a Variant's object: the offset, then the pool index of the name.
constexpr Sentences kLateMemberValues =
    "'Offset = &h{P1}.\n"
    "'Index = &h{P2}.\n"
    "'Data pool location = &h{pool}.";

// Entries run in ascending opcode order, and some opcodes in the range have none. Operands(...)
// lists each operand's size in bytes, and kNoOperands lists none. For example, PrintFile's
// Operands(2, 2) gives the two 2-byte values that kFileStatement reads as pool index and byte
// count. The sentence groups in braces are written in the order given, and a describer function,
// when present, writes lines of its own.
constexpr OpcodeBlock kBlocks[] = {
    // FnStrComp3Var
    {0x00,
     Operands(2),
     {"@Offset\n"
      "'String comparison method is popped off stack.\n"
      "'Address of VariantDescriptor of second string is popped off stack.\n"
      "'Address of VariantDescriptor of first string is popped off stack.\n"
      "'String comparison operation is performed.\n"
      "'VariantDescriptor flag of result of operation is stored at offset.\n"
      "'VariantDescriptor value of result of operation is stored at offset + 8.\n"
      "'Address of offset is pushed onto stack.\n"
      "'Stack operations: Pop x3, Push x1."},
     "'Keyword: \"STRCOMP\"."},
    // StAryMove
    {0x01,
     kNoOperands,
     {kStringArrayOperands, "'Pointer value to FROM array is set to 0 (= free array).", kPopTwo},
     "'String array: Move."},
    // StAryCopy
    {0x02, kNoOperands, {kStringArrayOperands, kPopTwo}, "'String array: Copy."},
    {0x03, kNoOperands, {kUndetailed}},
    {0x04, kNoOperands, {kUndetailed}},
    // AryInRecLdPr
    {0x06,
     Operands(2, 2),
     {kArrayInRecord,
      "'Address of desired array element is stored in CurrentObject pointer.\n"
      "'Stack operations: Pop x{dims2}."},
     kArrayElementDatum},
    // AryInRecLdRf
    {0x07,
     Operands(2, 2),
     {kArrayInRecord,
      "'Address of desired array element is pushed onto stack.\n"
      "'Stack operations: Pop x{dims2}, push x1."},
     kArrayElementDatum},
    {0x08, kNoOperands, {kUndetailed}},
    {0x09, kNoOperands, {kUndetailed}},
    {0x0A, kNoOperands, {kUndetailed}},
    {0x0B, kNoOperands, {kUndetailed}},
    // RaiseEvent: a 4-byte object reference and a count of 16-byte groups.
    {0x0C,
     Operands(4, 2),
     {"'Parameter 1 = 4 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is reference to object containing event to be raised.\n"
      "'Parameter 2 is number of 16-byte groups to be popped off stack.\n"
      "'Object reference = &h{D0}.\n"
      "'<RaiseEvent> method is called.\n"
      "'Stack operations: Pop x{vars4}."},
     "'Keyword: \"RAISEEVENT\"."},
    // PrintObject
    {0x0D, Operands(2, 2), {kFileStatement, "'<PrintObject> method is called.", kFileStatementStack}},
    // PrintFile
    {0x0E,
     Operands(2, 2),
     {kFileStatement, "'<PrintFile> method is called.", kFileStatementStack},
     "'Keyword: \"PRINT#\"."},
    // WriteFile
    {0x0F,
     Operands(2, 2),
     {kFileStatement, "'<WriteFile> method is called.", kFileStatementStack},
     "'Keyword: \"WRITE#\"."},
    // InputFile
    {0x10,
     Operands(2, 2),
     {kFileStatement, "'<InputFile> method is called.", kFileStatementStack},
     "'Keyword: \"INPUT#\"."},
    // GetRecFxStr3
    {0x12, kNoOperands, {kGetFixedRecord, kFileNumberGet, kPopThree}, kGetDatum},
    // GetRecFxStr4
    {0x13, kNoOperands, {kGetFixedRecord, kRecordNumber, kFileNumberGet, kPopFour}, kGetDatum},
    // PutRecFxStr3
    {0x14, kNoOperands, {kPutFixedRecord, kFileNumberPut, kPopThree}, kPutDatum},
    // PutRecFxStr4
    {0x15, kNoOperands, {kPutFixedRecord, kRecordNumber, kFileNumberPut, kPopFour}, kPutDatum},
    // GetRecOwn3
    {0x16,
     Operands(2),
     {kRecordType, "'Address of storage location for Record data is popped off stack.", kFileNumberGet, kPopTwo},
     kGetDatum},
    // GetRecOwn4
    {0x17,
     Operands(2),
     {kRecordType,
      "'Address of storage location for Record data is popped off stack.\n"
      "'Record number in file is popped off stack.",
      kFileNumberGet, kPopThree},
     kGetDatum},
    // PutRecOwn3
    {0x18,
     Operands(2),
     {kRecordType, "'Address of Record data is popped off stack.", kFileNumberPut, kPopTwo},
     kPutDatum},
    // PutRecOwn4
    {0x19,
     Operands(2),
     {kRecordType,
      "'Address of record data is popped off stack.\n"
      "'Record number in file is popped off stack.",
      kFileNumberPut, kPopThree},
     kPutDatum},
    // LitI2_Byte: the byte in decimal.
    {0x1A,
     Operands(1),
     {"'Parameter 1 = 1 byte.\n"
      "'Parameter 1 is 1-Byte Byte value.\n"
      "'Byte value = {d1}.\n"
      "'Byte value is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     "'Byte data: {d1}."},
    // CBoolVarNull
    {0x1B,
     kNoOperands,
     {"'Address of Boolean Variant is popped off stack.\n"
      "'Boolean value of Variant (FALSE = 0, TRUE = -1) is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."}},
    // LargeBos
    {0x1C, Operands(1), {kLargeBos}},
    // ImpAdCallNonVirt
    {0x1E, Operands(2, 2), {}, {}, DescribeNonVirtualCall},
    // DestructRecord
    {0x2A,
     kNoOperands,
     {kRecordType,
      "'Address of current record's data is retrieved from top of stack.\n"
      "'Address of record TypeDescriptor is retrieved from data pool via offset.\n"
      "'Reference to current record's data is destroyed.\n"
      "'Note: Current record's data is NOT erased from memory.",
      kNoStack}},
    // VCallFPR8
    {0x2B, Operands(2), {kVTableMethod}, kObjectMethodDatum},
    // ThisVCallHidden
    {0x2C, Operands(2), {kVTableMethod}, kObjectMethodDatum},
    // ZeroRetVal
    {0x2D, kNoOperands, {kReturnValueZeroed}},
    // ZeroRetValVar
    {0x2E, kNoOperands, {kReturnValueZeroed}},
    // ExitProcCbHresult: the callback value is the function's result.
    {0x2F,
     Operands(2, 2),
     {kCallbackExitHead,
      "'Callback value is copied into caller's memory space.\n"
      "'Copy operation occurs immediately before caller's next opcode is executed."},
     kExitDatum},
    // ExitProcFrameCbHresult
    {0x30,
     kNoOperands,
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 3 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is offset into memory.\n"
      "'Parameter 3 is number of bytes to be returned to calling function.\n"
      "'Offset #1 = &h{P1}.\n"
      "'Offset #2 = &h{P2}.\n"
      "'Number of bytes to be returned = &h{W4}.\n"
      "Offset #1 location contains source data to be returned.\n"
      "Offset #2 location contains pointer to destination address.\n"
      "'Data is copied form source address to destination address.\n"
      "'Data at destination address is returned to calling function."},
     kExitDatum},
    // EraseDestrKeepData: nothing is known of it but that it ends the procedure.
    {0x31, kNoOperands, {kUndetailed}, kExitDatum},
    {0x32, kNoOperands, {kUndetailed}},
    {0x33, kNoOperands, {kUndetailed}},
    {0x34, kNoOperands, {kUndetailed}},
    {0x35, kNoOperands, {kUndetailed}},
    // StAryVar: the one parameter is called "Parameter 2" in its role line.
    {0x36,
     Operands(2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 is ArrayDescriptor type.\n"
      "'ArrayDescriptor type  = &h{P1}.\n"
      "'Source address of array variant is found at top of stack.\n"
      "'Source address is replaced with address of ArrayDescriptor.\n"
      "'Stack operations: Overwrite."}},
    {0x37, kNoOperands, {kUndetailed}},
    {0x38, kNoOperands, {kUndetailed}},
    // FStVarZero
    {0x39, Operands(2), {kVariantStoredAndZeroed}},
    {0x3A, kNoOperands, {kUndetailed}},
    {0x3B, kNoOperands, {kUndetailed}},
    {0x3C, kNoOperands, {kUndetailed}},
    // VarLateMemLdRfVar: the member is named by the string the pool slot of Parameter 2 points to.
    {0x3D,
     Operands(2, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is index into data pool.",
      kLateMemberValues,
      "'Pointer at index = &h{V2}.\n"
      "'Pointer value at index references \"{S2}\" member.\n"
      "'Address of VariantDescriptor of Object is found at top of stack.\n"
      "'Address of VariantDescriptor of Object is popped from top of stack.\n"
      "'Member \"{S2}\" is retrieved from Object.\n"
      "'Member is typed as Variant.\n"
      "'VariantDescriptor of member is stored into memory at offset location.\n"
      "'Address of offset location is pushed onto top of stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     kGetDatum},
    // VarLateMemCallLdRfVar: the property is named as VarLateMemLdRfVar names its member, and
    // Parameter 3 counts the Variants of its index.
    {0x3E,
     Operands(2, 2, 2),
     {"'Parameter 1 = 2 bytes.\n"
      "'Parameter 2 = 2 bytes.\n"
      "'Parameter 3 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n"
      "'Parameter 2 is index into data pool.\n"
      "'Parameter 3 is number of Variants to be popped off stack.",
      kLateMemberValues,
      "'Pointer value at index = &h{V2}.\n"
      "'Pointer value at index references \"{S2}\" property.\n"
      "'Number of Variants to be popped off stack = &h{W4}(= {vars4} pops).\n"
      "'Address of VariantDescriptor of Property Object is found at top of stack.\n"
      "'VariantDescriptor of index of Property Object is found at next top of stack.\n"
      "'Address of VariantDescriptor of Property Object is popped from top of stack.\n"
      "'PropertyValue of \"{S2}\" property is retrieved from Property Object.\n"
      "'Stack correction is performed (= {vars4} pops).\n"
      "'PropertyValue is typed as Variant.\n"
      "'VariantDescriptor of PropertyValue is stored into memory at offset location.\n"
      "'Address of offset location is pushed onto stack.\n"
      "'Stack operations: Pop x5, Push x1."}},
};

}  // namespace

// Hands out the file's table. kBlocks has static storage duration, so it lives for the whole run
// of the program.
BlockTable LeadFF00to3FBlocks() { return kBlocks; }

}  // namespace redere6
