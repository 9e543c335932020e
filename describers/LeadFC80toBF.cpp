/*
 * Defines the constant description table for opcodes 0x80 through 0xBF, returned by
 * LeadFC80toBFBlocks. Most detailed rows describe array element access: loads start with
 * kElementLoad and stores with kElementStore from SharedSentences.h, then add a line saying what
 * moves and a stack count. Other rows cover copying a FloatingPoint register value onto the stack,
 * discarding or expanding stack data, the MID$ replacement and the LINEINPUT# read into a Variant.
 * No row here has a describer function, so every line comes from the row's own Sentences and
 * datum.
 */
#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

// The Input items, the Varg and Variant-address element stores and the MidB forms are told no
// further than their row: line 2 is the bare "(unknown)".
constexpr Sentences kUndetailed = "@Unknown";

// The pops of the FloatingPoint register: a push onto the stack.
constexpr Sentences kCopiedToStack = "'Data is copied to stack at new stack pointer position.";

// The element of one index: the loads name the descriptor, the stores the array structure.
constexpr Sentences kValuePushed =
    "'Value of indexed array item is pushed onto stack.\n'Stack operations: Pop x2, Push x1.";
// Closing line of the loads 0x99 and 0x9A. The element goes to the FloatingPoint register stack,
// so these rows report two pops and no push. The loads 0x90 to 0x93, 0x97 and 0x98 instead close
// with kValuePushed, which reports Pop x2, Push x1.
constexpr Sentences kValueToRegister =
    "'Value of indexed array item is pushed onto FloatingPoint register stack.\n'Stack operations: Pop x2.";
// Used only by 0xA7 and 0xB1, which begin with kElementLoad rather than kElementStore. This pop is
// the third one their closing lines count, on top of the Pop x2 that other kElementLoad rows
// report. 0xA7 stores the popped address itself, while 0xB1 first copies the string and stores the
// address of the copy.
constexpr Sentences kSourceStringPopped = "'Address of source string is popped off stack.";

// Datum of the element reads 0x90 to 0x9C and of 0xB2. 0x9B spells out its own pops of the
// descriptor and index instead of using kElementLoad, yet it carries the same datum.
constexpr Sentences kRetrieveElement = "'Array: Retrieve element.";
// Datum of 0x8D, 0x8E, 0x9D, 0xA7, 0xA8 and 0xB1. The typed stores 0xA0 to 0xA6, 0xA9, 0xAA and
// 0xB0 carry no datum at all, so only their Sentences describe them.
constexpr Sentences kAssignElement = "'Array: Assign element.";

// Rows run in ascending opcode order, and 0x9E and 0x9F have no row. Stores whose value comes from
// the stack report Pop x3, while 0xA9 and 0xAA take their value off the FloatingPoint register and
// report Pop x2. 0x8F writes out both of its parameters because Operands(2, 2) declares two. 0xB2
// splits its text into a ByVal Sentences and a ByRef Sentences after its "@Offset" directive. 0x8D
// and 0x8E give their pop count through the {dims1} field rather than a fixed number.
constexpr OpcodeBlock kBlocks[] = {
    {0x80, kNoOperands, {kUndetailed}},
    {0x81, kNoOperands, {kUndetailed}},
    {0x82, kNoOperands, {kUndetailed}},
    {0x83, kNoOperands, {kUndetailed}},
    {0x84, kNoOperands, {kUndetailed}},
    {0x85, kNoOperands, {kUndetailed}},
    {0x86, kNoOperands, {kUndetailed}},
    {0x87, kNoOperands, {kUndetailed}},
    {0x88, kNoOperands, {kUndetailed}},
    {0x89,
     kNoOperands,
     {"'Stack pointer is decremented by 4.\n'4-Byte data source is FloatingPoint register stack.", kCopiedToStack,
      "'Result is equivalent to one stack push.\n'Stack operations: Push x1."}},
    {0x8A,
     kNoOperands,
     {"'Stack pointer is decremented by 8.\n'8-Byte data source is FloatingPoint register stack.", kCopiedToStack,
      "'Result is equivalent to two stack pushes.\n'Stack operations: Push x2."}},
    {0x8B, kNoOperands, {"'Data is popped off stack.\n'Data is discarded.\n'Stack operations: Pop x1."}},
    {0x8C,
     kNoOperands,
     {"'Address of VariantDescriptor is popped off stack.\n"
      "'Push VariantDescriptor data onto stack (= 4 pushes).\n'Stack operations: Pop x1, Push x4."}},
    {0x8D,
     Operands(2),
     {kElementAddress,
      "'Address of desired array item is stored into CurrentObject pointer.\n'Stack operations: Pop x{dims1}."},
     kAssignElement},
    {0x8E,
     Operands(2),
     {kElementAddress,
      "'Address of desired array item is calculated.\n'Address of desired array item is pushed onto stack.\n"
      "'Stack operations: Pop x{dims1}, Push x1."},
     kAssignElement},
    {0x8F,
     Operands(2, 2),
     {"'Parameter 1 = 2 bytes.\n'Parameter 2 = 2 bytes.\n"
      "'Parameter 1 is offset into memory.\n'Parameter 2 is index of destination array element.\n"
      "'Offset = &h{P1}.\n'Index = &h{P2}.",
      "'VariantDescriptor of destination array is found in memory at offset location.\n"
      "'Address of destination array data is retrieved from VariantDescriptor data value.\n"
      "'Address of destination indexed array element is determined.\n"
      "'Address of VariantDescriptor of source data is popped from stack.\n"
      "'VariantDescriptor of source data is copied to destination at indexed location (16 bytes).\n"
      "'VariantDescriptor of source data is erased.\n'Stack operations: Pop x1"}},
    {0x90, kNoOperands, {kElementLoad, kValuePushed}, kRetrieveElement},
    {0x91, kNoOperands, {kElementLoad, kValuePushed}, kRetrieveElement},
    {0x92, kNoOperands, {kElementLoad, kValuePushed}, kRetrieveElement},
    {0x93, kNoOperands, {kElementLoad, kValuePushed}, kRetrieveElement},
    {0x94,
     kNoOperands,
     {kElementLoad,
      "'Value of indexed array item is pushed onto stack (= 2 pushes).\n'Stack operations: Pop x2, Push x2."},
     kRetrieveElement},
    {0x95,
     kNoOperands,
     {kElementLoad,
      "'Value of indexed array item is pushed onto stack (= 2 pushes).\n'Stack operations: Pop x2, Push x2."},
     kRetrieveElement},
    {0x96,
     kNoOperands,
     {kElementLoad, "'Address of VariantDescriptor is pushed onto stack.\n'Stack operations: Pop x2, Push x1."},
     kRetrieveElement},
    {0x97, kNoOperands, {kElementLoad, kValuePushed}, kRetrieveElement},
    {0x98, kNoOperands, {kElementLoad, kValuePushed}, kRetrieveElement},
    {0x99, kNoOperands, {kElementLoad, kValueToRegister}, kRetrieveElement},
    {0x9A, kNoOperands, {kElementLoad, kValueToRegister}, kRetrieveElement},
    {0x9B,
     kNoOperands,
     {"'Address of ArrayDescriptor is popped off stack.\n'Index of desired array element is popped off stack.\n"
      "'Address of desired array element is calculated.\n"
      "'Address of desired array element is stored in CurrentObject pointer.\n'Stack operations: Pop x2."},
     kRetrieveElement},
    {0x9C,
     kNoOperands,
     {kElementLoad,
      "'Address of reference to indexed item is calculated.\n"
      "'Address of reference to indexed item is pushed onto stack.\n'Stack operations: Pop x2, Push x1."},
     kRetrieveElement},
    // A load, told as an assignment all the same.
    {0x9D,
     kNoOperands,
     {kElementLoad,
      "'Array element data is accessed as Variant data type.\n"
      "'VariantDescriptor of array element data is pushed onto stack (= 4 pushes).\n"
      "'Stack operations: Pop x2, push x4."},
     kAssignElement},
    {0xA0,
     kNoOperands,
     {kElementStore,
      "'1-byte Unsigned Integer value to be stored is popped off stack.\n"
      "'1-byte Unsigned Integer value is stored into indexed location.\n'Stack operations: Pop x3"}},
    {0xA1,
     kNoOperands,
     {kElementStore,
      "'2-Byte Integer value to be stored is popped off stack.\n"
      "'2-Byte Integer value is stored into indexed location.\n'Stack operations: Pop x3"}},
    {0xA2, kNoOperands, {kElementStore, kStoreLongElement}},
    {0xA3, kNoOperands, {kElementStore, kStoreLongElement}},
    {0xA4, kNoOperands, {kElementStore, kStoreCurrencyElement}},
    {0xA5, kNoOperands, {kElementStore, kStoreCurrencyElement}},
    {0xA6,
     kNoOperands,
     {kElementStore,
      "'Variant value to be stored is popped off stack.\n"
      "'Variant value is stored into indexed location.\n'Stack operations: Pop x3"}},
    {0xA7,
     kNoOperands,
     {kElementLoad, kSourceStringPopped,
      "'Address of source string is stored into array at index location.\n'Stack operations: Pop x3."},
     kAssignElement},
    {0xA8,
     kNoOperands,
     {kElementStore,
      "'Target address is popped off stack.\n'Target address is stored into array at index location.\n"
      "'Stack operations: Pop x3."},
     kAssignElement},
    {0xA9,
     kNoOperands,
     {kElementStore,
      "'4-Byte data value to be stored is popped off FloatingPoint register.\n"
      "'4-Byte value is stored into indexed location.\n'Stack operations: Pop x2"}},
    {0xAA,
     kNoOperands,
     {kElementStore,
      "'8-Byte data value to be stored is popped off FloatingPoint register.\n"
      "'8_Byte data value is stored into indexed location.\n'Stack operations: Pop x2"}},
    {0xAB, kNoOperands, {kUndetailed}},
    {0xAC, kNoOperands, {kUndetailed}},
    {0xAD, kNoOperands, {kUndetailed}},
    {0xAE, kNoOperands, {kUndetailed}},
    {0xAF, kNoOperands, {kUndetailed}},
    {0xB0,
     kNoOperands,
     {kElementStore,
      "'Address of source VariantDescriptor is popped off stack.\n"
      "'Data at source VariantDescroptor is copied into indexed location in array.\n'Stack operations: Pop x3"}},
    {0xB1,
     kNoOperands,
     {kElementLoad, kSourceStringPopped,
      "'Source string is copied to destination string.\n"
      "'Address of destination string is stored into array at index location.\n'Stack operations: Pop x3."},
     kAssignElement},
    {0xB2,
     Operands(2),
     {"@Offset", kElementLoad,
      "'Address of desired array element is calculated.\n'When array element is manipulate ByVal:\n"
      "' Address of desired array element is pushed onto stack.\n' Offset value is ignored.\n"
      "' Stack operations: Pop x2, Push x1.",
      "'When array element is manipulate ByRef:\n"
      "' Address of desired array element is stored into memory at offset location.\n"
      "' Address of offset location is pushed onto stack.\n' Stack operations: Pop x2, Push x1."},
     kRetrieveElement},
    {0xB3, kNoOperands, {kUndetailed}},
    {0xB4, kNoOperands, {kUndetailed}},
    {0xB5, kNoOperands, {kUndetailed}},
    {0xB6, kNoOperands, {kUndetailed}},
    {0xB7, kNoOperands, {kUndetailed}},
    {0xB8, kNoOperands, {kUndetailed}},
    {0xB9, kNoOperands, {kUndetailed}},
    {0xBA, kNoOperands, {kUndetailed}},
    {0xBB,
     kNoOperands,
     {"'Pointer to VariantDescriptor of replacement string data is popped off stack.\n"
      "'<Length> of replacement string is popped off stack.\n"
      "'<Start> position for replacement string is popped off stack.\n"
      "'Pointer to VariantDescriptor of original string data is popped off stack.\n"
      "'Replacement string is copied into original string.\n'Replacement string begins at <Start> position.\n"
      "'Replacement string continues for <Length> characters.\n'Stack operations: Pop x4."},
     "'Keyword: \"MID$\"."},
    // Their two operand bytes stand only in the opcode line.
    {0xBC, kNoOperands, {kUndetailed}},
    {0xBD, kNoOperands, {kUndetailed}},
    {0xBE, kNoOperands, {kUndetailed}},
    {0xBF,
     kNoOperands,
     {"'VariantDescriptor address is popped off stack.\n'File handle number is popped off stack.\n"
      "'<LineInput> operation is performed.\n'Retrieved data is stored at destination address.\n"
      "'Stack operations: Pop x2."},
     "'Keyword: \"LINEINPUT#\"."},
};

}  // namespace

// Returns kBlocks, whose content is fixed at compile time because the table is constexpr.
BlockTable LeadFC80toBFBlocks() { return kBlocks; }

}  // namespace redere6
