#pragma once

#include <cstdint>

#include "describers/BlockWriter.h"

namespace redere6 {

// The shapes of call stub an ImpAdCall instruction may reach through its data-pool slot.
enum StubShape : std::uint8_t {
    kVectoredStub = 1,         // FF: through an import-table entry
    kModuleProcedureStub = 2,  // BA: into the P-code of another module's procedure
    kDeclareStub = 4,          // A1: a DLL routine the target declares
    kNonVirtualStub = 8,       // B8: a non-virtual call into another module's procedure
};

// The stack line closing a call, by the additional stack bytes S the routine takes (n = S / 4).
enum class CallStack : std::uint8_t {
    PushOne,     // "Pop xn, Push x1.", or "Push x1." when S is 0
    PushTwo,     // "Pop xn, Push x2.", or "Push x2." when S is 0
    PopsOnly,    // "Pop xn.", or "None." when S is 0
    PopsAlways,  // "Pop xn.", also when S is 0
};

// What an instruction says of the routine's result after the three lines of its stub.
struct CallResult {
    Sentences Lines;
    CallStack Stack = CallStack::PushOne;
};

// Result lines that several instructions share.

// The parameters are popped and the result stays where the method leaves it.
inline constexpr CallResult kResultMethodDependent{
    "'Call parameter(s) is/are popped off stack.\n"
    "'Storage location for return value is method dependent.",
    CallStack::PopsOnly};
// After a module procedure or Declare stub: the parameters are popped, one result slot pushed.
inline constexpr CallResult kNativeResultPushed{
    "'Call parameter(s) is/are popped off stack.\n"
    "'Call return value is pushed onto stack.",
    CallStack::PushOne};
// A vectored call taking a Variant parameter and pushing one result slot.
inline constexpr CallResult kVariantParameterResult{
    "'Address of VariantDescriptor of call's parameter is popped off stack.\n"
    "'Called routine's return value is pushed onto stack.",
    CallStack::PushOne};
// A vectored call pushing a Currency result.
inline constexpr CallResult kResultPushedTwice{"'Called routine's return value is pushed onto stack ( = 2 pushes).",
                                               CallStack::PushTwo};

// One ImpAdCall instruction's rule: the shapes it accepts and its result lines per shape.
struct ImpAdCallRule {
    std::uint8_t Shapes = kVectoredStub | kModuleProcedureStub | kDeclareStub;
    CallResult Vectored;
    CallResult Native;  // after a module procedure or a Declare stub
    // The operands are a memory offset (where the result goes), the pool index and the stack
    // bytes, in place of the pool index and the stack bytes.
    bool MemoryOffset = false;
    // A vectored call that no import names marks its routine a direct call.
    bool MarksDirectCall = true;
};

// ImpAdCallHresult: only a vectored call, named by the import it goes through, else shown by the
// address of its routine.
inline constexpr ImpAdCallRule kHresultCall{
    .Shapes = kVectoredStub,
    .Vectored = {"'Storage location for return value is function dependent.", CallStack::PopsOnly},
    .MarksDirectCall = false};

// Follows the call stub that the instruction's data-pool slot points to and names the call
// target, writing the lines from 2 on and the datum by the rule.
void DescribeImpAdCall(BlockWriter& writer, const ImpAdCallRule& rule);

// The body of the one-byte ImpAdCall family (09, 0A, 0B, 0C and 5E): the rule of its opcode.
void DescribeImpAdCall(BlockWriter& writer);

// ImpAdCallNonVirt (FF 1E): a vectored call named as ImpAdCallHresult's is, or a native-code stub
// that jumps into a procedure of a module; the result stays where the function leaves it.
inline constexpr ImpAdCallRule kNonVirtualCall{.Shapes = kVectoredStub | kNonVirtualStub,
                                               .Vectored = kHresultCall.Vectored,
                                               .Native = kHresultCall.Vectored,
                                               .MarksDirectCall = false};

}  // namespace redere6
