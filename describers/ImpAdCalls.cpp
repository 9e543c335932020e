#include "describers/ImpAdCalls.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "pcode/DataPool.h"
#include "pcode/DescriptionFailure.h"
#include "pcode/ObjectNames.h"
#include "pcode/RuntimeImportName.h"
#include "target/model/Cursor.h"
#include "target/model/HexText.h"

namespace redere6 {

namespace {

constexpr std::uint8_t kHresult = 0x09;
constexpr std::uint8_t kFpr4 = 0x0A;
constexpr std::uint8_t kCurrency = 0x0C;

constexpr Sentences kHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is index into data pool.\n"
    "'Parameter 2 is number of additional stack bytes used by external routine.\n"
    "'Index = &h{P1}.\n"
    "'Number of additional stack bytes = &h{P2} (= {pops2} pops).\n"
    "'Data pool location = &h{pool}.";

// The first bytes of the three stub shapes.
constexpr std::uint8_t kVectoredCall = 0xFF;
constexpr std::uint8_t kModuleProcedureStub = 0xBA;
constexpr std::uint8_t kDeclareStub = 0xA1;
constexpr std::uint8_t kNonVirtualStub = 0xB8;

// Reads of the stub and of the records it points to. A read outside the file, an address below
// ImageBase among them, fails the description.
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
        return value;
    }

    PcodeContext& pcode_;
};

// A finished sentence as the next line: names from the target are text, never templates.
void TextLine(BlockWriter& w, const std::string& sentence) { w.BareLine("    " + sentence); }

// The stub of no shape the instruction accepts: the bare line "unknown" alone.
void UnknownStub(BlockWriter& w) {
    Description& out = w.Description().Out;
    out.Lines.Clear();
    out.Lines[1].assign("unknown");
    out.Datum.clear();
}

// The stack line: the routine's pops, if any, then the pushes of the return value.
void StackLine(BlockWriter& w, int pushes) {
    const bool pops = w.P2() != 0;
    if (pushes == 0)
        w.Line(pops ? "'Stack operations: Pop x{pops2}." : "'Stack operations: None.");
    else if (pushes == 1)
        w.Line(pops ? "'Stack operations: Pop x{pops2}, Push x1." : "'Stack operations: Push x1.");
    else
        w.Line(pops ? "'Stack operations: Pop x{pops2}, Push x2." : "'Stack operations: Push x2.");
}

// Lines 13 to 15 of a call through a module procedure or Declare stub.
void NativeStubTail(BlockWriter& w, std::uint8_t opcode) {
    w.Line("'Call parameter(s) is/are popped off stack.");
    if (opcode == kFpr4) {
        w.Line("'Storage location for return value is method dependent.");
        StackLine(w, 0);
    } else {
        w.Line("'Call return value is pushed onto stack.");
        StackLine(w, 1);
    }
}

// FF, a byte, the address D of an import-table entry; the routine is the value stored at D.
void VectoredCall(BlockWriter& w, StubReader& read, FileOffset stub, std::uint32_t stubAddress, std::uint8_t opcode) {
    read.Byte(stub + 1);
    const std::uint32_t entry = read.DWord(stub + 2);
    const std::uint32_t routine = read.DWord(read.OffsetOf(entry));
    TextLine(w, "'Call is vectored through &h" + Hex(entry) + ".");
    TextLine(w, "'Pointer to called routine = &h" + Hex(stubAddress) + ".");
    if (opcode == kHresult) {
        TextLine(w, "'Called routine = &h" + Hex(routine) + ".");
        w.Line("'Storage location for return value is function dependent.");
        StackLine(w, 0);
        w.Description().SetDatum("'Call procedure: &h" + Hex(routine) + ".");
        return;
    }
    const std::string name = RuntimeImportName(w.Pcode().State, routine);
    TextLine(w, name.empty() ? "'Called routine = &h" + Hex(routine) + " (Direct call)."
                             : "'Called routine = \"" + name + "\".");
    if (opcode == kFpr4) {
        w.Line("'Call parameter(s) is/are popped off stack.");
        w.Line("'Storage location for return value is method dependent.");
        StackLine(w, 0);
    } else if (opcode == kCurrency) {
        w.Line("'Called routine's return value is pushed onto stack ( = 2 pushes).");
        StackLine(w, 2);
    } else {
        w.Line("'Address of VariantDescriptor of call's parameter is popped off stack.");
        w.Line("'Called routine's return value is pushed onto stack.");
        StackLine(w, 1);
    }
    w.Description().SetDatum(name.empty() ? "'Call procedure: &h" + Hex(routine) + "."
                                          : "'Call procedure: \"" + name + "\".");
}

// The procedure a native-code stub jumps into, by the address of its descriptor: the module that
// the descriptor's ObjectInfo names and the procedure's P-code, which ends at the descriptor.
struct ModuleProcedure {
    std::string Module;
    std::string Code;  // the hex of the procedure's address
};

ModuleProcedure ModuleProcedureAt(BlockWriter& w, StubReader& read, std::uint32_t descriptor) {
    const FileOffset descriptorOffset = read.OffsetOf(descriptor);
    const std::uint32_t info = read.DWord(descriptorOffset);
    const std::uint16_t codeLength = read.Word(descriptorOffset + 8);
    const std::uint32_t imageBase = w.Pcode().Model.ImageBase;
    // An ObjectInfo address below ImageBase names no object.
    return {info < imageBase ? std::string() : ObjectNameByInfo(w.Pcode().Model, info - imageBase),
            Hex(static_cast<std::uint32_t>(descriptor - codeLength))};
}

// Lines 10 to 12 and the datum of a call into a procedure of a module.
void ModuleProcedureLines(BlockWriter& w, std::uint32_t stubAddress, const ModuleProcedure& procedure) {
    TextLine(w, "'Call is to Native Code routine at &h" + Hex(stubAddress) + ".");
    TextLine(w, "'NativeCode routine calls procedure in module \"" + procedure.Module + "\".");
    TextLine(w, "'Call is to procedure at &h" + procedure.Code + ".");
    w.Description().SetDatum("'Call procedure: " + procedure.Module + "_&h" + procedure.Code + ".");
}

// BA, the address of the procedure's descriptor, B9, 4 bytes, FF E1: a jump into the P-code of a
// procedure of another module.
void ModuleProcedureStub(BlockWriter& w, StubReader& read, FileOffset stub, std::uint32_t stubAddress,
                         std::uint8_t opcode) {
    if (read.Byte(stub + 5) != 0xB9 || read.Word(stub + 10) != 0xE1FF) return UnknownStub(w);
    ModuleProcedureLines(w, stubAddress, ModuleProcedureAt(w, read, read.DWord(stub + 1)));
    NativeStubTail(w, opcode);
}

// B8, 4 bytes, 66, 3 bytes, BA, the address of the procedure's descriptor, 68, 4 bytes, C3: the
// stub of a non-virtual call into a procedure of another module. Each byte of the shape is read
// only once the one before it matched.
void NonVirtualStub(BlockWriter& w, StubReader& read, FileOffset stub, std::uint32_t stubAddress) {
    if (read.Byte(stub + 5) != 0x66 || read.Byte(stub + 9) != 0xBA || read.Byte(stub + 14) != 0x68 ||
        read.Byte(stub + 19) != 0xC3)
        return UnknownStub(w);
    ModuleProcedureLines(w, stubAddress, ModuleProcedureAt(w, read, read.DWord(stub + 10)));
    w.Line("'Storage location for return value is function dependent.");
    StackLine(w, 0);
}

// A1, 4 bytes, 0B C0 74 02, FF E0, 68, the address of the Declare record: a DLL routine that the
// target declares, named by its library and its own name.
void DeclareStub(BlockWriter& w, StubReader& read, FileOffset stub, std::uint32_t stubAddress, std::uint8_t opcode) {
    if (read.DWord(stub + 5) != 0x0274C00B || read.Word(stub + 9) != 0xE0FF || read.Byte(stub + 11) != 0x68)
        return UnknownStub(w);
    const FileOffset record = read.OffsetOf(read.DWord(stub + 12));
    const std::uint32_t libraryAddress = read.DWord(record);
    const std::uint32_t routineAddress = read.DWord(record + 4);
    const std::string library = read.NameAt(libraryAddress);
    const std::string routine = read.NameAt(routineAddress);
    TextLine(w, "'Call is to NativeCode routine at &h" + Hex(stubAddress) + ".");
    TextLine(w, "'NativeCode routine accesses Parent library \"" + library + "\".");
    TextLine(w, "'NativeCode routine accesses Library function \"" + routine + "\".");
    NativeStubTail(w, opcode);
    w.Description().SetDatum("'Call procedure: \"" + library + "_" + routine + "\".");
}

// Lines 2 to 9: the operands and the stub's address; nullopt when the slot is empty or could not
// be read, and there is no stub to follow.
std::optional<std::uint32_t> StubHead(BlockWriter& w) {
    PcodeContext& pcode = w.Pcode();
    w.Lines(kHead.Text());
    const std::int64_t stubOffset = DataPoolSlotFileOffset(pcode, 4u * w.P1());
    if (pcode.ReadOutside) return std::nullopt;
    const auto stubAddress = static_cast<std::uint32_t>(stubOffset + pcode.Model.ImageBase);
    w.Line("'Pointer at index = &h" + Hex(stubAddress) + ".");
    if (stubOffset == 0) return std::nullopt;
    return stubAddress;
}

}  // namespace

void DescribeImpAdCall(BlockWriter& w) {
    // ImpAdCallI4 (5E) takes the rule of ImpAdCallI2 (0B).
    const std::uint8_t opcode = w.Instruction().Opcode;
    const std::optional<std::uint32_t> stubAddress = StubHead(w);
    if (!stubAddress) return;
    StubReader read(w.Pcode());
    const FileOffset stub = read.OffsetOf(*stubAddress);
    switch (read.Byte(stub)) {
        case kVectoredCall: return VectoredCall(w, read, stub, *stubAddress, opcode);
        case kModuleProcedureStub:
            if (opcode == kHresult) return UnknownStub(w);
            return ModuleProcedureStub(w, read, stub, *stubAddress, opcode);
        case kDeclareStub:
            if (opcode == kHresult || opcode == kCurrency) return UnknownStub(w);
            return DeclareStub(w, read, stub, *stubAddress, opcode);
        default: return UnknownStub(w);
    }
}

void DescribeNonVirtualImpAdCall(BlockWriter& w) {
    const std::optional<std::uint32_t> stubAddress = StubHead(w);
    if (!stubAddress) return;
    StubReader read(w.Pcode());
    const FileOffset stub = read.OffsetOf(*stubAddress);
    switch (read.Byte(stub)) {
        // A vectored call names the routine's address alone, as ImpAdCallHresult does.
        case kVectoredCall: return VectoredCall(w, read, stub, *stubAddress, kHresult);
        case kNonVirtualStub: return NonVirtualStub(w, read, stub, *stubAddress);
        default: return UnknownStub(w);
    }
}

}  // namespace redere6
