#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/ObjectCalls.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

// The conversions: where the value comes from (line 2), the operation (line 3), where the result
// goes and the stack (the tail), and the datum naming the function.
constexpr Sentences kVariantPopped = "'Address of VariantDescriptor is popped off stack.";
// Source line for the CBool rows 0x50, 0x51 and 0x52, whose operand stays on the stack. Each of
// them closes with kDataRemainsOnStack, so changing this wording alters all three at once.
constexpr Sentences kIntegerFound = "'Integer value found on stack.";
// Source line of the CBool rows 0x53 and 0x54, which close with kResultPushOne. The 8-byte ST0
// source of the CDate row 0x47 is spelled inline instead, because only that row uses it.
constexpr Sentences kSingleInST0 = "'4-Byte data value is found on FloatingPoint register ST0.";
// Operation line shared by the four CSng rows 0x40 to 0x43. Their closing Sentences differ by
// source: the register value of 0x40 stays with no stack change, the Currency of 0x41 costs two
// pops, the Variant of 0x42 costs one pop, and the string of 0x43 uses kResultInST0PopOne.
constexpr Sentences kCSngPerformed = "'<CSng> operation is performed.";
// Operation line of the three CDate rows. 0x47 converts a value already in ST0 and reports no
// stack change, while 0x4E and 0x4F pop a Variant and close with kResultInST0PopOne.
constexpr Sentences kCDatePerformed = "'<CDate> operation is performed.";
// Operation line of the nine CBool rows, 0x4D and 0x50 to 0x57. The line before it and the line
// after it vary with where the operand lives; for example, 0x55 pops an 8-byte Currency and so
// reports Pop x2, Push x1.
constexpr Sentences kCBoolPerformed = "'<CBool> operation is performed.";
// Datum for the CSng rows 0x40 to 0x43. Conversions that have a single row, such as CByte or CDbl,
// write their datum inline in that row instead of through a constant.
constexpr Sentences kToCSng = "'Type Conversion: CSng.";
// Datum shared by the CDate rows 0x47, 0x4E and 0x4F, whatever their source.
constexpr Sentences kToCDate = "'Type Conversion: CDate.";
// Datum of every row that uses kCBoolPerformed, which keeps the operation line and the datum
// paired across all nine.
constexpr Sentences kToCBool = "'Type Conversion: CBool.";

// CStr2Uni and CStr2Ansi.
constexpr Sentences kStringConversion =
    "'Address of pointer to temporary buffer is popped off stack.\n"
    "'Pointer to source string is popped off stack.\n"
    "'String conversion is performed.\n"
    "'Converted string is stored in temporary buffer.\n"
    "'Stack operations: Pop x2.";

// CStr2Vec and CVar2Vec: the tail after the source line.
constexpr Sentences kStoredAsArray =
    "'Address of converted array is stored into memory at offset location.\n"
    "'Stack operations: Pop x1.";

// The Variant literals stored at the offset of Parameter 1.
constexpr Sentences kLiteralPushed =
    "'Address of offset location is pushed onto stack.\n"
    "'Stack operations: Push x1.";

// The record file operations: the popped size and address, the record number of the four-operand
// forms, then the file number.
constexpr Sentences kGetHead =
    "'Data size (in bytes) is popped off stack.\n"
    "'Address location for storage of data is popped off stack.";
// Differs from kGetHead only in naming the popped address as the data's source rather than its
// storage. The PUT rows 0x77 and 0x78 start with it, just as the GET rows start with kGetHead.
constexpr Sentences kPutHead =
    "'Data size (in bytes) is popped off stack.\n"
    "'Address location for source of data is popped off stack.";
// Inserted only in the four-pop rows 0x76 and 0x78, so those rows read in pop order and end with
// Pop x4. The three-pop rows 0x75 and 0x77 skip it and end with Pop x3.
constexpr Sentences kRecordNumberPopped = "'Record number in file is popped off stack.";
// Last pop in every record row. The mask keeps the low 16 bits of the popped value, so a popped
// &h00010002 gives file number 2.
constexpr Sentences kFileNumberPopped =
    "'FileNumber is popped off stack.\n"
    "'FileNumber is masked with &h0000FFFF.";
// Datum for both GET rows, with and without a record number.
constexpr Sentences kGetDatum = "'Keyword: \"GET\".";
// Datum for both PUT rows, paired with kGetDatum.
constexpr Sentences kPutDatum = "'Keyword: \"PUT\".";

// The instructions without detail: line 2 "(unknown)" only.
constexpr Sentences kUndetailed = "@Unknown";

// Rows run in ascending opcode order, and 0x4A, 0x4C, 0x6B, 0x6C, 0x6E and 0x70 have no row.
// Operands lists operand sizes in bytes, so Operands(2, 2) declares two 2-byte operands. Rows
// without a datum omit the fourth field. 0x69 passes {} as its datum so it can still name
// DescribeLeadVCallHresult, while 0x6A gives both a datum and DescribeThisVCallHresult. The
// "@PoolIndex" directive of 0x6F shares one string with the lines that follow it.
constexpr OpcodeBlock kBlocks[] = {
    {0x40,
     kNoOperands,
     {"'Data value is found on FloatingPoint register stack.", kCSngPerformed,
      "'Result of operation remains on FloatingPoint register stack.\n"
      "'Stack operations: None."},
     kToCSng},
    {0x41,
     kNoOperands,
     {"'Currency value (8-Bytes) is popped off stack.", kCSngPerformed,
      "'Result of operation is stored in FloatingPoint register stack.\n"
      "'Stack operations: Pop x2."},
     kToCSng},
    {0x42,
     kNoOperands,
     {kVariantPopped, kCSngPerformed,
      "'Result of operation is stored in FloatingPoint register stack.\n"
      "'Stack operations: Pop x1."},
     kToCSng},
    {0x43, kNoOperands, {"'Pointer to string is popped off stack.", kCSngPerformed, kResultInST0PopOne}, kToCSng},
    {0x44,
     kNoOperands,
     {kVariantPopped, "'<CByte> operation is performed.", kResultPopOnePushOne},
     "'Type Conversion: CByte."},
    {0x45,
     kNoOperands,
     {kVariantPopped, "'<CInt> operation is performed.", kResultPopOnePushOne},
     "'Type Conversion: CInt."},
    {0x46,
     kNoOperands,
     {kVariantPopped, "'<CLng> operation is performed.", kResultPopOnePushOne},
     "'Type Conversion: CLng."},
    {0x47,
     kNoOperands,
     {"'8-Byte data value is found on FloatingPoint register ST0.", kCDatePerformed,
      "'Data remains on FloatingPoint register ST0.\n"
      "'Stack operations: None."},
     kToCDate},
    {0x48,
     kNoOperands,
     {kVariantPopped, "'<CDbl> operation is performed.", kResultInST0PopOne},
     "'Type Conversion: CDbl."},
    {0x49,
     kNoOperands,
     {kVariantPopped, "'<CCur> operation is performed.",
      "'Result of operation is stored into stack at two successive locations ( = 2 pushes).\n"
      "'Stack operations: Pop x1, Push x2."},
     "'Type Conversion: CCur."},
    {0x4B,
     kNoOperands,
     {kVariantPopped, "'<CStr> operation is performed.",
      "'Address of resultant string is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."},
     "'Type Conversion:  CStr."},
    {0x4D, kNoOperands, {kVariantPopped, kCBoolPerformed, kResultPopOnePushOne}, kToCBool},
    {0x4E, kNoOperands, {kVariantPopped, kCDatePerformed, kResultInST0PopOne}, kToCDate},
    {0x4F, kNoOperands, {kVariantPopped, kCDatePerformed, kResultInST0PopOne}, kToCDate},
    {0x50, kNoOperands, {kIntegerFound, kCBoolPerformed, kDataRemainsOnStack}, kToCBool},
    {0x51, kNoOperands, {kIntegerFound, kCBoolPerformed, kDataRemainsOnStack}, kToCBool},
    {0x52, kNoOperands, {kIntegerFound, kCBoolPerformed, kDataRemainsOnStack}, kToCBool},
    {0x53, kNoOperands, {kSingleInST0, kCBoolPerformed, kResultPushOne}, kToCBool},
    {0x54, kNoOperands, {kSingleInST0, kCBoolPerformed, kResultPushOne}, kToCBool},
    {0x55,
     kNoOperands,
     {"'Currency value (8 bytes) is popped off stack.", kCBoolPerformed,
      "'Result of operation is pushed onto stack.\n"
      "'Stack operations: Pop x2, Push x1."},
     kToCBool},
    {0x56, kNoOperands, {kVariantPopped, kCBoolPerformed, kResultPopOnePushOne}, kToCBool},
    {0x57, kNoOperands, {"'Address of string is popped off stack.", kCBoolPerformed, kResultPopOnePushOne}, kToCBool},
    {0x58, kNoOperands, {kStringConversion}, "'String conversion: VB to Unicode."},
    {0x59, kNoOperands, {kUndetailed}},
    {0x5A, kNoOperands, {kStringConversion}, "'String conversion: VB to Ansi."},
    {0x5B, kNoOperands, {kUndetailed}},
    {0x5C,
     kNoOperands,
     {"'Address of memory storage location is popped off stack.\n"
      "'Contents of memory storage location is pushed onto stack.\n"
      "'Stack operations: Pop x1, Push x1."}},
    {0x5D, kNoOperands, {kUndetailed}},
    {0x5E, kNoOperands, {kUndetailed}},
    {0x5F, Operands(2), {"@Offset", "'Address of source string to be converted is popped off stack.", kStoredAsArray}},
    {0x60,
     Operands(2),
     {"@Offset", "'Address of VariantDescriptor of data to be converted is popped off stack.", kStoredAsArray}},
    {0x61, kNoOperands, {kUndetailed}},
    {0x62, kNoOperands, {kUndetailed}},
    {0x63,
     kNoOperands,
     {"'Value of 0 is pushed onto stack.\n"
      "'Stack operations: Push x1."}},
    {0x64,
     Operands(2),
     {"@Offset",
      "'VariantDescriptor flag 0x01 (Null) is stored into memory at offset location.\n"
      "'No VariantDescriptor value is stored into memory at offset location + 8.",
      kLiteralPushed},
     "'Variant data: NULL."},
    {0x65,
     Operands(2),
     {"@Offset",
      "'VariantDescriptor flag 0x0B (Boolean) is stored into memory at offset location.\n"
      "'VariantDescriptor value (TRUE, = -1) is stored into memory at offset location + 8.",
      kLiteralPushed},
     "'Variant data: TRUE."},
    {0x66,
     Operands(2),
     {"@Offset",
      "'VariantDescriptor flag 0x0B (Boolean) is stored into memory at offset location.\n"
      "'VariantDescriptor value (FALSE, = 0) is stored into memory at offset location + 8.",
      kLiteralPushed},
     "'Variant data: FALSE."},
    // Line 6 stays empty.
    {0x67,
     Operands(2),
     {"@Offset",
      "'VariantDescriptor flag 0x00 is stored into memory at offset location.\n"
      "\n"
      "'Address of VariantDescriptor flag is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     "'Variant data type: (EMPTY)."},
    {0x68,
     Operands(2),
     {"@Offset",
      "'VariantDescriptor flag 0x0A (Error) is stored into memory at offset location.\n"
      "'VariantDescriptor data value &h80020004 is stored into memory at offset location + 8.\n"
      "'Data at offset location is VariantDescriptor.\n"
      "'Address of VariantDescriptor is pushed onto stack.\n"
      "'Stack operations: Push x1."},
     "'Variant Error data: (NONE)."},
    {0x69, Operands(2, 2), {kVTableCallHead}, {}, DescribeLeadVCallHresult},
    {0x6A, Operands(2, 2), {kVTableCallHead}, "'Call: Object Method.", DescribeThisVCallHresult},
    {0x6D,
     kNoOperands,
     {"'Return value is function/process dependent.\n"
      "'Stack operations: Method dependent."},
     "'Flow control: Exit procedure."},
    {0x6F,
     Operands(2),
     {"@PoolIndex\n"
      "'Data pool location = &h{pool}.\n"
      "'Pointer at index = &h{V1}.\n"
      "'Pointer points to GUID of target object class.\n"
      "'Address of VariantDescriptor of reference object is popped off stack.\n"
      "'VariantDescriptor data value is address of pointer to reference object.\n"
      "'Target object class is checked against reference object class.\n"
      "'Comparison returns TRUE/FALSE for equality of classes.\n"
      "'Result of comparison is pushed onto stack.\n"
      "'Stack operations: Pop x1, push x1."},
     "'Keyword: \"IF TYPEOF\"."},
    {0x71,
     kNoOperands,
     {"'Address of VariantDescriptor is popped off stack.\n"
      "'VariantDescriptor data type is discarded.\n"
      "'VariantDescriptor data value is pushed onto top of stack.\n"
      "'Stack operations: Pop x1, push x1."}},
    // Line 7 ends without a full stop.
    {0x72,
     Operands(2),
     {"@Offset",
      "'VariantDescriptor flag 0x0D (Data Access Object) is stored into memory at offset location.\n"
      "'VariantDescriptor data value is popped off stack.\n"
      "'VariantDescriptor data value is stored into memory at offset location + 8\n"
      "'Data at offset location is VariantDescriptor.\n"
      "'Address of VariantDescriptor is pushed onto stack.\n"
      "'Stack operations: Pop x1, push x1."}},
    {0x73, kNoOperands, {kUndetailed}},
    {0x74, kNoOperands, {kUndetailed}},
    {0x75,
     kNoOperands,
     {kGetHead, kFileNumberPopped, "'<Get> operation is performed.\n'Stack operations: Pop x3."},
     kGetDatum},
    {0x76,
     kNoOperands,
     {kGetHead, kRecordNumberPopped, kFileNumberPopped, "'<Get> operation is performed.\n'Stack operations: Pop x4."},
     kGetDatum},
    {0x77,
     kNoOperands,
     {kPutHead, kFileNumberPopped, "'<Put> operation is performed.\n'Stack operations: Pop x3."},
     kPutDatum},
    {0x78,
     kNoOperands,
     {kPutHead, kRecordNumberPopped, kFileNumberPopped, "'<Put> operation is performed.\n'Stack operations: Pop x4."},
     kPutDatum},
    {0x79, kNoOperands, {kUndetailed}},
    {0x7A, kNoOperands, {kUndetailed}},
    {0x7B, kNoOperands, {kUndetailed}},
    {0x7C, kNoOperands, {kUndetailed}},
    {0x7D, kNoOperands, {kUndetailed}},
    {0x7E, kNoOperands, {kUndetailed}},
    {0x7F, kNoOperands, {kUndetailed}},
};

}  // namespace

// Each call returns kBlocks itself, so adding or changing an opcode means editing the table above
// and nothing here.
BlockTable LeadFC40to7FBlocks() { return kBlocks; }

}  // namespace redere6
