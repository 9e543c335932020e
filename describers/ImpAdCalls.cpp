#include "describers/ImpAdCalls.h"

#include <cstdint>
#include <string>
#include <type_traits>

#include "pcode/DataPool.h"
#include "pcode/DescriptionFailure.h"
#include "pcode/ImportSlotNames.h"
#include "pcode/ObjectNames.h"
#include "target/model/Cursor.h"
#include "target/model/HexText.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// The first bytes of the three stub shapes.
constexpr std::uint8_t kVectoredFirstByte = 0xFF;
constexpr std::uint8_t kModuleProcedureFirstByte = 0xBA;
constexpr std::uint8_t kDeclareFirstByte = 0xA1;
constexpr std::uint8_t kNonVirtualFirstByte = 0xB8;

// Reads of the stub and of the records it points to. A read outside the file, an address below
// ImageBase among them, fails the description. Each value read is left in LastReadValue, as the
// target reader leaves it.
class StubReader {
public:
    explicit StubReader(PcodeContext& pcode) : pcode_(pcode) {}

    std::uint8_t Byte(FileOffset at) {
        return Read(at, [](Cursor& c) { return c.ReadByte(); });
    }
    std::uint16_t Word(FileOffset at) {
        return Read(at, [](Cursor& c) { return c.ReadWord(); });
    }
    std::uint32_t DWord(FileOffset at) {
        return Read(at, [](Cursor& c) { return c.ReadDWord(); });
    }
    // The zero-terminated single-byte name at an image address, cut at the names' cap as the
    // Declare lines cut it.
    std::string NameAt(std::uint32_t address) {
        return Read(pcode_.OffsetOf(address), [](Cursor& c) { return c.ReadName(); });
    }
    FileOffset OffsetOf(std::uint32_t address) const { return pcode_.OffsetOf(address); }

private:
    template <typename ReadValue>
    std::invoke_result_t<ReadValue, Cursor&> Read(FileOffset at, ReadValue read) {
        Cursor cursor(pcode_.File, at);
        auto value = read(cursor);
        if (!cursor.Ok()) throw DescriptionFailure("the call stub leads outside the file");
        if constexpr (std::is_arithmetic_v<decltype(value)>) pcode_.State.LastReadValue = value;
        return value;
    }

    PcodeContext& pcode_;
};

// One call being described: its rule, its stack bytes and the stub it reaches.
struct Call {
    BlockWriter& w;
    const ImpAdCallRule& rule;
    StubReader read;
    std::uint16_t stackBytes = 0;
    FileOffset stub{};
    std::uint32_t stubAddress = 0;

    // n, the routine's stack bytes as pops, with its fraction.
    std::string Pops() const { return DecimalOf(stackBytes / 4.0); }

    void StackLine(CallStack stack) const {
        const bool pops = stackBytes != 0 || stack == CallStack::PopsAlways;
        std::string_view pushes;
        switch (stack) {
            case CallStack::PushOne: pushes = "Push x1."; break;
            case CallStack::PushTwo: pushes = "Push x2."; break;
            case CallStack::PopsOnly:
            case CallStack::PopsAlways: pushes = pops ? "" : "None."; break;
        }
        if (!pops) return w.TextLine("'Stack operations: ", pushes);
        w.TextLine("'Stack operations: Pop x", Pops(), pushes.empty() ? "." : ", ", pushes);
    }

    void Result(const CallResult& result) const {
        if (!result.Lines.Empty()) w.Lines(result.Lines.Text());
        StackLine(result.Stack);
    }
};

// The stub of no shape the instruction accepts: the bare line "unknown" alone.
void UnknownStub(BlockWriter& w) {
    Description& out = w.Description().Out;
    out.Lines.Clear();
    out.Lines[1].assign("unknown");
    out.Datum.clear();
}

// FF, a byte, the address D of an import-table entry; the routine is the one imported through D,
// whatever D holds: a name reference, or in a bound image the routine's address.
void VectoredCall(Call& call) {
    BlockWriter& w = call.w;
    call.read.Byte(call.stub + 1);
    const std::uint32_t entry = call.read.DWord(call.stub + 2);
    const std::uint32_t routine = call.read.DWord(call.read.OffsetOf(entry));
    w.TextLine("'Call is vectored through &h", Hex(entry), ".");
    w.TextLine("'Pointer to called routine = &h", Hex(call.stubAddress), ".");
    const std::string name = ImportSlotName(w.Pcode().State, entry);
    if (!name.empty())
        w.TextLine("'Called routine = \"", name, "\".");
    else
        w.TextLine("'Called routine = &h", Hex(routine), call.rule.MarksDirectCall ? " (Direct call)." : ".");
    call.Result(call.rule.Vectored);
    if (name.empty())
        w.TextDatum("'Call procedure: &h", Hex(routine), ".");
    else
        w.TextDatum("'Call procedure: \"", name, "\".");
}

// The procedure a native-code stub jumps into, by the address of its descriptor: the module that
// the descriptor's ObjectInfo names and the procedure's P-code, which ends at the descriptor.
void ModuleProcedureCall(Call& call, std::uint32_t descriptor) {
    BlockWriter& w = call.w;
    StubReader& read = call.read;
    const FileOffset descriptorOffset = read.OffsetOf(descriptor);
    const std::uint32_t info = read.DWord(descriptorOffset);
    const std::uint16_t codeLength = read.Word(descriptorOffset + 8);
    const std::uint32_t imageBase = w.Pcode().Model.ImageBase;
    // An ObjectInfo address below ImageBase names no object.
    const std::string module = info < imageBase ? std::string() : ObjectNameByInfo(w.Pcode().Model, info - imageBase);
    const std::string code = Hex(static_cast<std::uint32_t>(descriptor - codeLength));
    w.TextLine("'Call is to Native Code routine at &h", Hex(call.stubAddress), ".");
    w.TextLine("'NativeCode routine calls procedure in module \"", module, "\".");
    w.TextLine("'Call is to procedure at &h", code, ".");
    call.Result(call.rule.Native);
    w.TextDatum("'Call procedure: ", module, "_&h", code, ".");
}

// BA, the address of the procedure's descriptor, B9, 4 bytes, FF E1: a jump into the P-code of a
// procedure of another module.
void ModuleProcedureStub(Call& call) {
    StubReader& read = call.read;
    if (read.Byte(call.stub + 5) != 0xB9 || read.Word(call.stub + 10) != 0xE1FF) return UnknownStub(call.w);
    ModuleProcedureCall(call, read.DWord(call.stub + 1));
}

// B8, 4 bytes, 66, 3 bytes, BA, the address of the procedure's descriptor, 68, 4 bytes, C3: a
// non-virtual call into a procedure of another module. Each byte of the shape is read only once
// the one before it matched, so that a broken stub at the file's end is not read past.
void NonVirtualStub(Call& call) {
    StubReader& read = call.read;
    if (read.Byte(call.stub + 5) != 0x66 || read.Byte(call.stub + 9) != 0xBA || read.Byte(call.stub + 14) != 0x68 ||
        read.Byte(call.stub + 19) != 0xC3)
        return UnknownStub(call.w);
    ModuleProcedureCall(call, read.DWord(call.stub + 10));
}

// A1, 4 bytes, 0B C0 74 02, FF E0, 68, the address of the Declare record: a DLL routine that the
// target declares, named by its library and its own name.
void DeclareStub(Call& call) {
    BlockWriter& w = call.w;
    StubReader& read = call.read;
    if (read.DWord(call.stub + 5) != 0x0274C00B || read.Word(call.stub + 9) != 0xE0FF ||
        read.Byte(call.stub + 11) != 0x68)
        return UnknownStub(w);
    const FileOffset record = read.OffsetOf(read.DWord(call.stub + 12));
    const std::uint32_t libraryAddress = read.DWord(record);
    const std::uint32_t routineAddress = read.DWord(record + 4);
    const std::string library = read.NameAt(libraryAddress);
    const std::string routine = read.NameAt(routineAddress);
    w.TextLine("'Call is to NativeCode routine at &h", Hex(call.stubAddress), ".");
    w.TextLine("'NativeCode routine accesses Parent library \"", library, "\".");
    w.TextLine("'NativeCode routine accesses Library function \"", routine, "\".");
    call.Result(call.rule.Native);
    w.TextDatum("'Call procedure: \"", library, "_", routine, "\".");
}

// Lines 2 to 6 of a call by pool index and stack bytes, and lines 2 to 9 of one that also names the
// memory offset of its result; the stack bytes and the pool follow.
constexpr Sentences kPoolIndexHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is index into data pool.\n"
    "'Parameter 2 is number of additional stack bytes used by external routine.\n"
    "'Index = &h{P1}.";
constexpr Sentences kMemoryOffsetHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 3 = 2 bytes.\n"
    "'Parameter 1 is offset into memory.\n"
    "'Parameter 2 is index into data pool.\n"
    "'Parameter 3 is number of additional stack bytes used by external routine.\n"
    "'Offset = &h{P1}.\n"
    "'Index = &h{P2}.";

// The lines before the pointer at the index; the pool index.
std::uint16_t Head(const Call& call) {
    BlockWriter& w = call.w;
    w.Lines(call.rule.MemoryOffset ? kMemoryOffsetHead.Text() : kPoolIndexHead.Text());
    w.TextLine("'Number of additional stack bytes = &h", Hex(call.stackBytes), " (= ", call.Pops(), " pops).");
    w.Line("'Data pool location = &h{pool}.");
    return call.rule.MemoryOffset ? w.P2() : w.P1();
}

// The one-byte instructions' rules.
constexpr ImpAdCallRule kOneByteFpr4{.Vectored = kResultMethodDependent, .Native = kResultMethodDependent};
constexpr ImpAdCallRule kOneByteCurrency{
    .Shapes = kVectoredStub | kModuleProcedureStub, .Vectored = kResultPushedTwice, .Native = kNativeResultPushed};
constexpr ImpAdCallRule kOneByteI2{.Vectored = kVariantParameterResult, .Native = kNativeResultPushed};

}  // namespace

void DescribeImpAdCall(BlockWriter& w, const ImpAdCallRule& rule) {
    PcodeContext& pcode = w.Pcode();
    Call call{w, rule, StubReader(pcode)};
    call.stackBytes = rule.MemoryOffset ? w.Instruction().OperandWord(4) : w.P2();
    const std::uint16_t index = Head(call);
    const std::int64_t stubOffset = DataPoolSlotFileOffset(pcode, 4u * index);
    if (pcode.ReadOutside) return;
    call.stubAddress = static_cast<std::uint32_t>(stubOffset + pcode.Model.ImageBase);
    w.TextLine("'Pointer at index = &h", Hex(call.stubAddress), ".");
    // An empty slot: nothing to follow.
    if (stubOffset == 0) return;

    call.stub = call.read.OffsetOf(call.stubAddress);
    const std::uint8_t first = call.read.Byte(call.stub);
    const auto accepts = [&](StubShape shape) { return (rule.Shapes & shape) != 0; };
    if (first == kVectoredFirstByte && accepts(kVectoredStub)) return VectoredCall(call);
    if (first == kModuleProcedureFirstByte && accepts(kModuleProcedureStub)) return ModuleProcedureStub(call);
    if (first == kDeclareFirstByte && accepts(kDeclareStub)) return DeclareStub(call);
    if (first == kNonVirtualFirstByte && accepts(kNonVirtualStub)) return NonVirtualStub(call);
    UnknownStub(w);
}

void DescribeImpAdCall(BlockWriter& w) {
    switch (w.Instruction().Opcode) {
        case 0x09: return DescribeImpAdCall(w, kHresultCall);
        case 0x0A: return DescribeImpAdCall(w, kOneByteFpr4);
        case 0x0C: return DescribeImpAdCall(w, kOneByteCurrency);
        default: return DescribeImpAdCall(w, kOneByteI2);  // 0B, and 5E by its rule
    }
}

}  // namespace redere6
