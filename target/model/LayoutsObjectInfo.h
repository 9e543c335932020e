#pragma once

#include <cstdint>

namespace redere6 {

// The ObjectInfo of an object, and the optional part that follows it in objects with events:
// the fields the procedure passes and the Declare scan read, at their offsets from its start.
struct ObjectInfoLayout {
    static constexpr std::uint64_t PrivateObjectAddress = 12;
    // A word for a form-kind object, a double word for a module or class.
    static constexpr std::uint64_t MethodCount = 32;
    static constexpr std::uint64_t MethodTableAddress = 36;
    static constexpr std::uint64_t ConstantCount = 40;
    static constexpr std::uint64_t ConstantPoolAddress = 52;  // the object's data pool
    // A form-kind object's control records: their count and the address of the first.
    static constexpr std::uint64_t ControlCount = 88;
    static constexpr std::uint64_t ControlRecordsAddress = 92;
    static constexpr std::uint64_t EventCount = 96;
    static constexpr std::uint64_t EventTableAddress = 104;
    // Through the last field read.
    static constexpr std::uint64_t Span = 108;
};

// The private descriptor an ObjectInfo points to: the address of that ObjectInfo, and the address
// of an array of one member record per method (0 for a method that is not public).
struct PrivateObjectLayout {
    static constexpr std::uint64_t ObjectInfoAddress = 4;
    static constexpr std::uint64_t MemberRecords = 0x18;
    static constexpr std::uint64_t Size = 0x1C;
};

// A public member's record: byte 0 holds its parameter count (a return value included) above
// the invoke kind in its low two bits.
struct MemberRecordLayout {
    static constexpr std::uint64_t KindByte = 0;
    static constexpr std::uint8_t KindMask = 0x03;
};

// A control record of a form-kind object: one per object whose events the form handles (the form
// itself, its controls, its WithEvents variables), each pointing to its event-sink record.
struct ControlRecordLayout {
    static constexpr std::uint64_t SlotCount = 2;  // a word: the object's handler slots
    static constexpr std::uint64_t GuidAddress = 8;
    static constexpr std::uint64_t SinkRecordAddress = 24;
    static constexpr std::uint64_t NameAddress = 32;
    static constexpr std::uint64_t Size = 40;
};

// An event-sink record, from the dword after its separator (0, or 9 and two dwords of which the
// second is 0): the address of its object's control record, the owner's ObjectInfo, an end mark,
// two dwords, then the handler slots. A WithEvents variable's slots stand four dwords further.
struct SinkRecordLayout {
    static constexpr std::uint32_t LongSeparator = 9;
    static constexpr std::uint64_t ControlRecordAddress = 0;
    static constexpr std::uint64_t OwnerInfoAddress = 4;
    static constexpr std::uint64_t EndMark = 8;
    static constexpr std::uint32_t EndMarkValue = 0xFFFFFFFF;
    static constexpr std::uint64_t Handlers = 20;
    static constexpr std::uint64_t WithEventsLead = 16;
};

// The code a handler slot points to: byte 7 tells a P-code stub from a jump to native code.
struct HandlerStubLayout {
    static constexpr std::uint64_t KindByte = 7;
    static constexpr std::uint8_t Pcode = 0x33;
    static constexpr std::uint8_t Native = 0xE9;
};

// A method table: one image address per method.
struct MethodTableLayout {
    static constexpr std::uint64_t EntrySize = 4;
    // The class event count, this far past the table's last entry.
    static constexpr std::uint64_t ClassEventCountAfterEnd = 10;
};

// An event table: one image address per event, then, this far past its last entry, the stubs of
// Class_Initialize, Class_Terminate and Class_GetDataMember.
struct EventTableLayout {
    static constexpr std::uint64_t EntrySize = 4;
    static constexpr std::uint64_t ClassEventsAfterEnd = 24;
};

// A constant pool: one double word per entry.
struct ConstantPoolLayout {
    static constexpr std::uint64_t EntrySize = 4;
};

// A procedure's descriptor starts with the image address of its owner's ObjectInfo; the word at
// CodeLength counts the P-code bytes that stand right before the descriptor. The word at FrameSize
// counts the bytes of its locals. At LocalsTable begins the table of the locals the procedure frees
// on its way out: its length in bytes (head included), the entry count, the flags whose ReturnsValue
// bit hands the first entry back to the caller instead of freeing it, then the entries, each a
// signed frame offset and a type word (an array's or a record's entry carries more bytes).
struct ProcedureDescriptorLayout {
    static constexpr std::uint64_t OwnerInfoAddress = 0;
    static constexpr std::uint64_t Size = 4;
    static constexpr std::uint64_t FrameSize = 6;
    static constexpr std::uint64_t CodeLength = 8;
    static constexpr std::uint64_t CodeLengthEnd = 10;
    static constexpr std::uint64_t LocalsTable = 0x18;
    static constexpr std::uint64_t LocalsTableHead = 0x0C;
    static constexpr std::uint64_t LocalsCount = 0x1E;
    static constexpr std::uint64_t LocalsFlags = 0x23;
    static constexpr std::uint8_t ReturnsValue = 0x01;
    static constexpr std::uint64_t FirstLocal = 0x24;
    static constexpr std::uint64_t LocalEntrySize = 4;
};

// An event stub holds the image address of its procedure's descriptor.
struct EventStubLayout {
    static constexpr std::uint64_t DescriptorAddress = 10;
    static constexpr std::uint64_t Size = 14;
};

// A byte that tells a stub of the run-time's kind.
struct TestedByte {
    std::uint64_t At;
    std::uint8_t Value;
};

// The native stub through which P-code calls a procedure of a standard module: BA, the image
// address of the procedure's descriptor, B9, the run-time's call engine, FF E1.
struct ModuleProcedureStubLayout {
    static constexpr TestedByte Tested[] = {{0, 0xBA}, {5, 0xB9}, {10, 0xFF}, {11, 0xE1}};
    static constexpr std::uint64_t DescriptorAddress = 1;
    static constexpr std::uint64_t Size = 12;
};

// The native stub that calls a WithEvents variable's handler: mov eax, 66 ..., mov edx, push, ret.
struct SinkStubLayout {
    static constexpr TestedByte Tested[] = {{0, 0xB8}, {5, 0x66}, {9, 0xBA}, {14, 0x68}, {19, 0xC3}};
};

// A Declare stub: A1 imm32, 0B C0, 74 02, FF E0, 68 imm32 (the routine record's address).
struct DeclareStubLayout {
    static constexpr TestedByte Tested[] = {{0, 0xA1}, {5, 0x0B}, {7, 0x74}, {9, 0xFF}, {11, 0x68}};
    static constexpr std::uint64_t RecordAddress = 12;
    static constexpr std::uint64_t Size = 16;
};

// A Declare stub's routine record: the image addresses of the library and routine names.
struct DeclareRecordLayout {
    static constexpr std::uint64_t LibraryAddress = 0;
    static constexpr std::uint64_t RoutineAddress = 4;
    static constexpr std::uint64_t Size = 8;
};

}  // namespace redere6
