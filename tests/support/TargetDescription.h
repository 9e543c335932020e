#pragma once

// The description of a synthetic VB6 executable: what BuildTarget writes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FormStream.h"

namespace testsupport {

using Guid = std::array<uint8_t, 16>;

// Object type flags as the VB6 compiler writes them in an object descriptor.
namespace objecttype {
inline constexpr uint32_t Form = 0x18083;
inline constexpr uint32_t Module = 0x18001;
inline constexpr uint32_t Class = 0x118003;
inline constexpr uint32_t UserControl = 0x1DA003;
inline constexpr uint32_t PropertyPage = 0x158003;
inline constexpr uint32_t UserDocument = 0x158803;
inline constexpr uint32_t DataReport = 0x1018083;
}  // namespace objecttype

// The kind byte that follows a form's name in its form data.
namespace formkind {
inline constexpr uint8_t Form = 13;
inline constexpr uint8_t MdiForm = 20;
inline constexpr uint8_t UserControl = 40;
inline constexpr uint8_t PropertyPage = 41;
inline constexpr uint8_t UserDocument = 42;
inline constexpr uint8_t Designer = 255;
}  // namespace formkind

// {33AD4F3A-6699-11CF-B70C-00AA0060D393}, the class of a VB6 form.
inline constexpr Guid FormClassGuid{0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11,
                                    0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93};

// A Declare statement: a routine of a DLL.
struct DeclareSpec {
    std::string library{};
    std::optional<std::string> routine{};  // nullopt: the record holds no routine name
};

// What a procedure's descriptor says of its frame as the compiler writes it: the bytes of its
// locals (+6) and the table of the locals it frees on its way out (+0x18 on): the flags byte
// (+0x23, bit 0: the first entry is the return value, handed back) and each entry's frame offset
// and type (1 String, 2 Variant, 3 object, 0x105 array, whose entry carries 6 bytes more).
struct FrameSpec {
    uint16_t frameSize = 8;
    uint8_t flags = 0;
    std::vector<std::pair<int16_t, uint16_t>> locals{};
};

struct MethodSpec {
    std::optional<std::string> publicName{};  // nullopt: the name table holds 0xFFFFFFFF
    std::vector<uint8_t> pcode{0x14};         // the procedure's P-code; EndProc alone by default
    // nullopt: a frame of 8 bytes and a descriptor whose bytes from +0x0C to +0x1F are 0.
    std::optional<FrameSpec> frame{};
    // The invoke kind of the member record that the object's private descriptor keeps for the
    // method (0 method, 1 Property Get, 2 Let, 3 Set); an object none of whose methods has one
    // gets no private descriptor, a method without one a record address of 0.
    std::optional<uint8_t> memberKind{};
};

// A module procedure as P-code calls it: the native stub BA <descriptor> B9 <call engine> FF E1.
struct ProcedureStubSpec {
    std::string object{};
    size_t method = 0;
};

// What a form's handler slot points to.
struct HandlerSpec {
    enum class Kind {
        Pcode,           // a P-code event stub (byte 7 0x33) running one of the object's methods
        Native,          // a stub whose byte 7 is 0xE9, a jump to native code
        BadByte,         // a stub whose byte 7 is neither
        OutsideFile,     // an address past the file's end
        WithEventsStub,  // the native sink stub of a WithEvents variable
        Address,         // `address` as written
    };
    Kind kind = Kind::Pcode;
    size_t method = 0;     // Pcode: the method the handler runs
    uint32_t address = 0;  // Address: the slot's value

    static HandlerSpec Pcode(size_t method) { return {Kind::Pcode, method, 0}; }
    static HandlerSpec Of(Kind kind) { return {kind, 0, 0}; }
    static HandlerSpec At(uint32_t address) { return {Kind::Address, 0, address}; }
};

// One control record of a form object (the 40 bytes at ObjectInfo +92: the slot count at +2, the
// class GUID's address at +8, the sink record's address at +24, the name's at +32) and its record
// in the event-sink table (separator 0, the control record's address, the owner's ObjectInfo,
// three dwords, the handler slots).
struct SinkSpec {
    std::string name{};      // "Form" for the form object itself
    uint16_t slotCount = 0;  // control record +2
    Guid classGuid{};
    std::vector<std::pair<uint16_t, HandlerSpec>> handlers{};  // by slot number from 1; other slots 0
    // As a WithEvents record: after the map of its events' dispatch ids, with four more dwords
    // before its slots.
    bool withEventsLead = false;
    bool ownedByForm = true;  // false: the record's owner is another ObjectInfo
    bool inSinkTable = true;  // false: a control record without a sink record
    // Written in place of the control record's address and of the separator 0.
    std::optional<uint32_t> infoAddress{};
    std::optional<uint32_t> separator{};
};

// A routine the target imports: its library as its import descriptor names it, and its name, or
// "#" and the ordinal of an import by ordinal.
struct ImportedRoutine {
    std::string dll{};
    std::string routine{};
};

struct ObjectSpec {
    std::string name{};
    uint32_t typeFlags = objecttype::Module;
    std::vector<MethodSpec> methods{};
    std::vector<DeclareSpec> declares{};       // Declare stubs, the first entries of the constant pool
    std::vector<uint32_t> extraPoolEntries{};  // raw constant-pool entries after the Declare stubs
    // Constant-pool entries after the raw ones: each the address of the jump through an imported
    // routine's import-address-table entry, as a P-code call reaches it.
    std::vector<ImportedRoutine> importCalls{};
    // Constant-pool entries after the imported calls: each the address of a module procedure's stub.
    std::vector<ProcedureStubSpec> procedureStubs{};
    // GUIDs written one after another behind the constant pool, as the linker writes an object's
    // own interface GUIDs and what follows them; the pool's last entries point to the first
    // pooledGuids of them, the interfaces the object's code calls through.
    std::vector<Guid> guids{};
    size_t pooledGuids = 0;
    uint16_t eventCount = 0;  // ObjectInfo +96, for objects with optional info

    // Values written instead of the true counts.
    std::optional<uint32_t> descriptorMethodCount{};  // descriptor +28
    std::optional<uint16_t> objectInfoMethodCount{};  // ObjectInfo +32
    std::optional<uint16_t> constantCount{};          // ObjectInfo +40

    // P-code event stubs, in the slots after the event table's entries and six dwords: for a
    // class Initialize, Terminate and GetDataMember. Each names the method it runs; nullopt
    // leaves its slot 0.
    std::vector<std::optional<size_t>> eventStubs{};
    std::optional<uint16_t> classEventCount{};  // after the method table; by default 3 with three stubs, else 2

    // A form object's control records and event-sink records, in this order; the table ends with
    // a record whose info address is 0. Empty: a table of eventCount zero dwords, as for a class.
    // The sink table begins with eventCount non-zero dwords.
    std::vector<SinkSpec> sinks{};
    std::optional<uint32_t> controlCount{};      // ObjectInfo +88; by default the number of sinks
    std::optional<uint32_t> sinkTableAddress{};  // ObjectInfo +104, in place of the table's address
};

// One entry of the GUI table and the form data it points to.
struct FormSpec {
    std::string name{};
    uint8_t kind = formkind::Form;
    std::optional<std::string> caption{};  // written as property 1 of the property stream
    std::string designerLibrary{};         // the library name of a designer (kind 255)
    Guid classGuid = FormClassGuid;
    // The form's property stream, controls and menus, in place of the caption alone.
    std::optional<FormStreamSpec> stream{};
    // Everything after the kind byte, replacing the stream; its last two bytes should be the
    // end-of-form marker FF 04.
    std::optional<std::vector<uint8_t>> body{};
};

// An external-table entry that no object's constant pool refers to.
struct ExternalSpec {
    uint32_t kind = 6;
    DeclareSpec declare{};  // used when kind is 7
};

// An entry of the external component table that the VB header points to (+70 its count, +80
// its address): its size, its texts' offsets from the entry (+28 the licence key with its byte
// length at +32, +40 the OCX file, +44 the library class, +48 a further name), then the texts.
// An empty OCX file names a control class of the project itself.
struct ComponentSpec {
    std::string ocxFile{};
    std::string className{};
    std::string furtherName{};
    std::string licenseKey{};  // written as UTF-16, of any length
    // Written in place of what the description calls for.
    std::optional<uint32_t> entrySize{};
    std::optional<uint32_t> fileNameOffset{};
    std::optional<uint32_t> classNameOffset{};
    std::optional<uint32_t> furtherNameOffset{};
};

struct StartupSpec {
    enum class Kind { None, SubMain, Form };
    Kind kind = Kind::None;
    std::string name{};      // the module holding Sub Main, or the start-up form
    size_t methodIndex = 0;  // Sub Main's index among the module's methods

    static StartupSpec SubMain(std::string module, size_t methodIndex = 0) {
        return {Kind::SubMain, std::move(module), methodIndex};
    }
    static StartupSpec Form(std::string form) { return {Kind::Form, std::move(form), 0}; }
};

struct VersionString {
    std::string key{};
    std::string value{};
};

// Where the VarFileInfo block stands: VB6 writes it before StringFileInfo, resource compilers after.
enum class VersionLayout { VarFileInfoFirst, StringFileInfoFirst };

// The version resource. The ten texts (UTF-8, written as UTF-16) are written in the VB6 order,
// empty ones left out as VB6 does.
struct VersionInfo {
    std::string comments{};
    std::string companyName{};
    std::string fileDescription{};
    std::string legalCopyright{};
    std::string legalTrademarks{};
    std::string productName{};
    std::string fileVersion{};
    std::string productVersion{};
    std::string internalName{};
    std::string originalFilename{};
    std::vector<VersionString> precedingStrings{};  // written before the ten, e.g. a key VB6 never writes
    bool oleSelfRegister = false;                   // the entry that marks an ActiveX EXE
    uint16_t major = 1, minor = 0, revision = 0;
    uint16_t language = 0x409;  // of the translation and the string table
    VersionLayout layout = VersionLayout::VarFileInfoFirst;
    bool varFileInfo = true;  // false: no VarFileInfo block, so no translation
};

struct ResourceSpec {
    uint16_t type = 0;
    std::string typeName{};  // non-empty: a named type such as "TYPELIB"
    uint16_t id = 1;
    uint16_t language = 0;
    std::vector<uint8_t> data{};
};

struct ImportedFunction {
    std::string name{};    // empty: imported by ordinal
    uint16_t ordinal = 0;  // the ordinal, or the hint of a named import

    static ImportedFunction ByName(std::string n, uint16_t hint = 0) { return {std::move(n), hint}; }
    static ImportedFunction ByOrdinal(uint16_t o) { return {"", o}; }
};

struct ImportSpec {
    std::string dll{};
    std::vector<ImportedFunction> functions{};
};

struct SectionSpec {
    std::string name{};
    std::vector<uint8_t> data{};
    uint32_t characteristics = 0x40000040;
};

enum class EntryKind { Exe, Dll };

// Header fields written with a given value after the image is laid out, for targets that a
// reader must refuse.
struct TargetOverrides {
    std::optional<uint16_t> dosMagic{};
    std::optional<uint32_t> lfanewField{};
    std::optional<uint32_t> peSignature{};
    std::optional<uint16_t> numberOfSections{};
    std::optional<uint32_t> importDirectoryRva{};
    std::optional<uint32_t> exportDirectoryRva{};
    std::optional<uint8_t> entryPushOpcode{};
    std::optional<uint8_t> entryCallOpcode{};
    std::optional<std::string> vbSignature{};  // four characters
    std::optional<uint32_t> projectInfoVersion{};
    std::optional<uint32_t> nativeCodeAddress{};
    std::optional<uint32_t> subMainAddress{};
    std::optional<uint32_t> externalCount{};
    std::optional<uint16_t> componentCount{};         // VB header +70
    std::optional<uint32_t> componentTableAddress{};  // VB header +80
};

std::vector<ImportedFunction> DefaultRuntimeImports();

struct TargetSpec {
    uint32_t imageBase = 0x400000;
    uint32_t timeDateStamp = 0x494EBDD9;
    uint32_t peHeaderOffset = 0xB0;  // 64 leaves no room for the DOS stub program
    EntryKind entry = EntryKind::Exe;
    bool pcode = true;
    // A 64-bit (PE32+, x64) file header and optional header over the same sections and tables.
    bool sixtyFourBit = false;

    std::string runtimeDllName = "MSVBVM60.DLL";
    std::vector<ImportedFunction> runtimeImports = DefaultRuntimeImports();
    std::vector<ImportSpec> extraImports{};  // imported before the run-time library, unless placed
    // The run-time library's place among the import descriptors; after the extra imports when not given.
    std::optional<size_t> runtimeImportPlace{};
    // A bound image: the import address tables hold the routines' addresses in their libraries,
    // and only the lookup tables name them.
    bool boundImports = false;
    // False: the import descriptors name no lookup table (OriginalFirstThunk 0), only their address
    // tables, as a packer such as UPX writes them.
    bool importLookupTables = true;
    std::vector<std::string> exports{};  // names of an export directory; none by default
    std::string exportDllName = "TARGET.DLL";

    std::optional<VersionInfo> version{};
    uint32_t vbHeaderLcid = 0x409;  // the language of the IDE that built the target
    std::vector<ResourceSpec> extraResources{};
    std::string codeSectionName = ".text";
    std::string dataSectionName = ".data";
    std::string resourceSectionName = ".rsrc";
    bool dataSectionHasRawData = false;
    std::vector<SectionSpec> extraSections{};  // after the resource section

    // The texts stored after the VB header, and the project description of the COM
    // registration data.
    std::string exeName{};
    std::string title{};
    std::string helpFile{};
    std::string projectName{};
    std::string description{};

    std::vector<ObjectSpec> objects{};
    // The objects' constant pools one after another, in object order, after the last ObjectInfo: an
    // object whose counts overrun its pool reaches the next object's. By default each pool follows
    // its own ObjectInfo, and the object's method table follows the pool.
    bool adjacentConstantPools = false;
    std::vector<FormSpec> guiForms{};
    std::vector<ExternalSpec> externals{};  // entries before those of the objects' Declares
    std::vector<ComponentSpec> components{};
    StartupSpec startup{};

    TargetOverrides overrides{};
};

}  // namespace testsupport
