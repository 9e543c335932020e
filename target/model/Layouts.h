#pragma once

#include <cstddef>
#include <cstdint>

namespace redere6 {

// Where the fields of the structures the parse chain reads lie, from each structure's start, and
// how long each structure is: one place per structure, so a reader names a field, never a number.

struct DosHeaderLayout {
    static constexpr std::uint64_t Magic = 0;
    static constexpr std::uint64_t NewHeader = 60;  // e_lfanew
    static constexpr std::uint64_t Size = 64;
};

// The signature "PE\0\0", then the file header and the optional header.
struct PeSignatureLayout {
    static constexpr std::uint64_t Size = 4;
};

struct FileHeaderLayout {
    static constexpr std::uint64_t Size = 20;
};

struct OptionalHeaderLayout {
    static constexpr std::uint16_t Magic64 = 0x20B;  // PE32+, a 64-bit program
    static constexpr std::uint64_t DataDirectories = 96;
    static constexpr std::uint64_t DataDirectorySize = 8;
    static constexpr std::uint64_t DirectoryCount = 16;
    static constexpr std::uint64_t Size = DataDirectories + DirectoryCount * DataDirectorySize;
    // The data directories the chain reads.
    static constexpr std::uint64_t ExportDirectory = 0;
    static constexpr std::uint64_t ImportDirectory = 1;
};

// A 64-bit program's optional header (PE32+): it has no BaseOfData, and its image base and its
// stack and heap sizes take 8 bytes each, so its directories and its end lie 16 bytes further.
struct OptionalHeader64Layout {
    static constexpr std::uint64_t DataDirectories = 112;
    static constexpr std::uint64_t Size =
        DataDirectories + OptionalHeaderLayout::DirectoryCount * OptionalHeaderLayout::DataDirectorySize;
};

struct SectionHeaderLayout {
    static constexpr std::uint32_t NameLength = 8;
    static constexpr std::uint64_t Size = 40;
};

struct ImportDescriptorLayout {
    static constexpr std::uint64_t Size = 20;
    static constexpr std::uint64_t LookupEntrySize = 4;
    static constexpr std::uint32_t ByOrdinal = 0x80000000u;
    static constexpr std::uint32_t MaxOrdinal = 32767;
};

struct ExportDirectoryLayout {
    static constexpr std::uint64_t Size = 40;
    static constexpr std::uint64_t AddressEntrySize = 4;
    static constexpr std::uint64_t NameEntrySize = 4;
    static constexpr std::uint64_t OrdinalEntrySize = 2;
};

// The entry stubs VB6 links: push VBHeader; call ThunRTMain (EXE), and the DLL's pop/push/push/jmp.
struct ExeEntryStubLayout {
    static constexpr std::uint64_t Size = 10;
    // The COM registration block of a standard EXE follows the stub, 12 bytes after the entry point.
    static constexpr std::uint64_t RegistrationBlock = 12;
};

struct DllEntryStubLayout {
    static constexpr std::uint64_t Size = 17;
    // The export whose code loads the VB header: the address follows its two-byte opcode.
    static constexpr std::uint64_t HeaderAddressInExport = 2;
};

// The resource directory: a header with its entry counts, then 8-byte entries.
struct ResourceDirectoryLayout {
    static constexpr std::uint64_t NamedEntries = 12;
    static constexpr std::uint64_t IdEntries = 14;
    static constexpr std::uint64_t Entries = 16;
    static constexpr std::uint64_t EntrySize = 8;
    // Of a subdirectory, the offset of its first entry's data.
    static constexpr std::uint64_t FirstEntryOffset = Entries + 4;
    static constexpr std::uint32_t VersionType = 16;
    static constexpr std::uint32_t SubdirectoryFlag = 0x80000000u;
};

struct ResourceDataEntryLayout {
    static constexpr std::uint64_t Size = 8;  // the data's RVA, then its size
};

// A block of the VS_VERSIONINFO tree: its length, its value's length and its type, then its key.
struct VersionBlockLayout {
    static constexpr std::uint64_t Header = 6;
    static constexpr std::uint64_t Alignment = 4;
};

// The header behind "VB5!".
struct VbHeaderLayout {
    static constexpr std::uint64_t Signature = 0;
    static constexpr std::uint32_t SignatureLength = 4;
    static constexpr std::uint32_t LanguageDllLength = 14;
    static constexpr std::uint64_t Lcid = 36;
    static constexpr std::uint64_t SubMain = 44;
    static constexpr std::uint64_t ProjectInfo = 48;
    static constexpr std::uint64_t GuiTable = 76;
    static constexpr std::uint64_t Size = 104;
    // The texts stored behind the header: EXE name, title, help file, project name.
    static constexpr std::uint64_t Texts = 120;
};

struct ProjectInfoLayout {
    static constexpr std::uint32_t Version = 500;
    static constexpr std::uint64_t ObjectTable = 4;
    static constexpr std::uint64_t NativeCode = 32;
    static constexpr std::uint64_t ExternalTable = 564;
    static constexpr std::uint64_t ExternalCount = 568;
    static constexpr std::uint64_t Size = 572;
};

struct ObjectTableLayout {
    static constexpr std::uint64_t ObjectCount = 42;
    static constexpr std::uint64_t ObjectArray = 48;
    static constexpr std::uint64_t Size = 84;
};

// The object array's first element's pointer to its descriptor.
struct ObjectArrayLayout {
    static constexpr std::uint64_t FirstDescriptor = 8;
};

// A public object descriptor of the object array.
struct ObjectDescriptorLayout {
    static constexpr std::uint64_t ObjectInfo = 0;
    static constexpr std::uint64_t Name = 24;
    static constexpr std::uint64_t MethodCount = 28;
    static constexpr std::uint64_t MethodNames = 32;
    static constexpr std::uint64_t TypeFlags = 40;
    static constexpr std::uint64_t Size = 48;
};

struct MethodNameTableLayout {
    static constexpr std::uint64_t EntrySize = 4;
    static constexpr std::uint32_t NoName = 0xFFFFFFFFu;
};

struct ExternalEntryLayout {
    static constexpr std::uint64_t Size = 8;  // kind, then the address of its data
    static constexpr std::uint32_t DeclaredRoutine = 7;
    static constexpr std::uint32_t OtherExternal = 6;
};

// A declared routine's data: the addresses of its library's name and of its routine's name.
struct DeclaredRoutineLayout {
    static constexpr std::uint64_t Size = 8;
};

// An entry of the external component table: its size (the first dword), then the offsets, from
// the entry, of its texts. The text at +28 is the component's licence key, which nothing reads.
struct ComponentEntryLayout {
    static constexpr std::uint64_t FileName = 40;
    static constexpr std::uint64_t ClassName = 44;
    static constexpr std::uint64_t FurtherName = 48;
    static constexpr std::uint64_t Fields = 52;  // an entry holds at least the fields read
};

struct GuiEntryLayout {
    static constexpr std::uint64_t FormData = 72;
    static constexpr std::uint64_t Size = 80;  // also the value of its first dword
};

// A form's data block: its signature, its start-up flags, and its object header: a name length
// (not used: the name ends at its 0 byte), the name, the kind byte; a designer's class name
// follows, after a length word.
struct FormDataLayout {
    static constexpr std::uint32_t Signature = 0x0031CCFF;
    static constexpr std::uint16_t StartupMark = 0xCCFF;
    static constexpr std::uint64_t Flags = 2;
    static constexpr std::uint16_t FormFlags = 0x31;
    static constexpr std::uint64_t NameLength = 98;
    static constexpr std::uint64_t Name = 100;
    // Past the kind byte, behind its length word.
    static constexpr std::uint64_t ClassNameAfterKind = 2;
    // The name's length word of a COM registration block that starts with form data.
    static constexpr std::uint64_t RegistrationNameLength = 93;
    static constexpr std::uint64_t RegistrationAfterName = 94;
};

// The type library at the start of an ActiveX project's third section: the offset of its name
// block, which starts with a length word of 7 (the GUID-like prefix) and holds up to three
// counted UTF-16 texts.
struct TypeLibraryLayout {
    static constexpr std::uint64_t NameBlock = 16;
    static constexpr std::uint16_t PrefixLength = 7;
    static constexpr std::size_t Section = 3;
};

// The COM registration block of a standard EXE.
struct RegistrationBlockLayout {
    static constexpr std::uint64_t FormAfter = 8;  // the distance, from +4, of a start-up form's data
    static constexpr std::uint64_t FormBase = 4;
    static constexpr std::uint64_t Descriptions = 4;  // three offsets of description texts follow a first dword
};

}  // namespace redere6
