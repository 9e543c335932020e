#pragma once

#include <cstdint>

namespace redere6 {

// The ObjectInfo of an object, and the optional part that follows it in objects with events:
// the fields the procedure passes and the Declare scan read, at their offsets from its start.
struct ObjectInfoLayout {
    // A word for a form-kind object, a double word for a module or class.
    static constexpr std::uint64_t MethodCount = 32;
    static constexpr std::uint64_t MethodTableAddress = 36;
    static constexpr std::uint64_t ConstantCount = 40;
    static constexpr std::uint64_t ConstantPoolAddress = 52;  // the object's data pool
    static constexpr std::uint64_t EventCount = 96;
    static constexpr std::uint64_t EventTableAddress = 104;
    // Through the last field read.
    static constexpr std::uint64_t Span = 108;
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
// CodeLength counts the P-code bytes that stand right before the descriptor.
struct ProcedureDescriptorLayout {
    static constexpr std::uint64_t OwnerInfoAddress = 0;
    static constexpr std::uint64_t Size = 4;
    static constexpr std::uint64_t CodeLength = 8;
    static constexpr std::uint64_t CodeLengthEnd = 10;
};

// An event stub holds the image address of its procedure's descriptor.
struct EventStubLayout {
    static constexpr std::uint64_t DescriptorAddress = 10;
    static constexpr std::uint64_t Size = 14;
};

// A Declare stub: A1 imm32, 0B C0, 74 02, FF E0, 68 imm32 (the routine record's address).
struct DeclareStubLayout {
    struct TestedByte {
        std::uint64_t At;
        std::uint8_t Value;
    };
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
