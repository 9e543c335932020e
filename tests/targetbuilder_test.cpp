// The target builder checked byte by byte against the VB6 executable layout, without the
// analyser: every structure is found the way a reader finds it, from the DOS header on.

#include "tests/support/TargetBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/SampleTargets.h"

namespace testsupport {
namespace {

// Reads bytes from offset up to the first zero byte and returns them without the zero; a zero at
// offset gives an empty string.
std::string AnsiAt(const BuiltTarget& t, uint32_t offset) {
    std::string text;
    while (t.Byte(offset) != 0) text += static_cast<char>(t.Byte(offset++));
    return text;
}

// Reads 16-bit units up to a zero unit and keeps only the low byte of each, so it fits ASCII names
// only; the Cyrillic check further on reads the raw word for this reason.
std::string WideAt(const BuiltTarget& t, uint32_t offset) {
    std::string text;
    for (; t.Word(offset) != 0; offset += 2) text += static_cast<char>(t.Word(offset));
    return text;
}

// Subtracts the image base and does no section mapping, so the result is only a file offset where
// the builder keeps a section's raw offset equal to its RVA, as the first test checks for .text.
uint32_t At(const BuiltTarget& t, uint32_t address) { return address - t.imageBase; }

struct Headers {
    uint32_t pe, fileHeader, optionalHeader, sectionTable;
    uint16_t sectionCount;
};

// Follows e_lfanew at 0x3C to the PE signature. The file header starts 4 bytes after it and the
// optional header 20 bytes after that, and the section table comes right after the optional
// header, whose size is the word at file header +16. With pe = 0xB0, the file header is at 0xB4
// and the optional header at 0xC8.
Headers FindHeaders(const BuiltTarget& t) {
    Headers h{};
    h.pe = t.Dword(0x3C);
    h.fileHeader = h.pe + 4;
    h.sectionCount = t.Word(h.fileHeader + 2);
    h.optionalHeader = h.fileHeader + 20;
    h.sectionTable = h.optionalHeader + t.Word(h.fileHeader + 16);
    return h;
}

// In a PE32 optional header the data directories start at +96 and take 8 bytes each (RVA, then
// size). Index 0 is exports, 1 imports and 2 resources, and the returned RVA is used directly as
// an offset.
uint32_t DataDirectoryRva(const BuiltTarget& t, uint32_t index) {
    return t.Dword(FindHeaders(t).optionalHeader + 96 + 8 * index);
}

// AddressOfEntryPoint, an RVA, sits at optional header +16.
uint32_t EntryPoint(const BuiltTarget& t) { return t.Dword(FindHeaders(t).optionalHeader + 16); }

// The VB header, found through the address that the entry stub pushes.
uint32_t VbHeader(const BuiltTarget& t) { return At(t, t.Dword(EntryPoint(t) + 1)); }
// Each step reads an image address and turns it into an offset: VB header +48 leads to the project
// info, whose +4 leads to the object table.
uint32_t ProjectInfo(const BuiltTarget& t) { return At(t, t.Dword(VbHeader(t) + 48)); }
uint32_t ObjectTable(const BuiltTarget& t) { return At(t, t.Dword(ProjectInfo(t) + 4)); }
// The object table's +48 gives an array of 48-byte descriptors, so index 2 is 96 bytes into the
// array.
uint32_t Descriptor(const BuiltTarget& t, uint32_t index) { return At(t, t.Dword(ObjectTable(t) + 48)) + 48 * index; }
// A descriptor's first dword is the address of its object info.
uint32_t ObjectInfo(const BuiltTarget& t, uint32_t index) { return At(t, t.Dword(Descriptor(t, index))); }

// Fields the designated initialisers leave out keep their ObjectSpec defaults.
ObjectSpec Object(std::string name, uint32_t flags, std::vector<MethodSpec> methods = {},
                  std::vector<DeclareSpec> declares = {}) {
    return {
        .name = std::move(name), .typeFlags = flags, .methods = std::move(methods), .declares = std::move(declares)};
}

FormSpec GuiForm(std::string name, uint8_t kind = formkind::Form) { return {.name = std::move(name), .kind = kind}; }

// One object of each kind. Form1's second method has no name and three bytes of code, and Module1
// has one declare with a routine and one without. There is one GUI form and one default external.
// Tests change copies of this spec.
TargetSpec SmallSpec() {
    TargetSpec spec;
    spec.exeName = "Small";
    spec.title = "Small title";
    spec.helpFile = "small.hlp";
    spec.projectName = "SmallProject";
    spec.objects = {Object("Form1", objecttype::Form, {{"Show", {0x14}}, {std::nullopt, {0xF4, 0x01, 0x13}}},
                           {{"user32", "MessageBeep"}}),
                    Object("Module1", objecttype::Module, {{"Main", {0x14}}},
                           {{"kernel32", "GetTickCount"}, {"kernel32", std::nullopt}}),
                    Object("Class1", objecttype::Class, {{"Value", {0x13}}, {std::nullopt, {0x14}}})};
    spec.guiForms = {GuiForm("Form1")};
    spec.externals = {ExternalSpec{}};
    return spec;
}

TEST(TargetBuilderPe, HeadersAndSectionsFollowTheVb6Layout) {
    const BuiltTarget t = BuildTarget(SmallSpec());
    EXPECT_EQ(t.Word(0), 0x5A4D);
    const Headers h = FindHeaders(t);
    // The builder's default e_lfanew; PeHeaderMayFollowTheDosHeaderDirectly moves it to 64.
    EXPECT_EQ(h.pe, 0xB0u);
    EXPECT_EQ(t.Dword(h.pe), 0x4550u);
    EXPECT_EQ(t.Word(h.fileHeader), 0x14C);
    EXPECT_EQ(t.Word(h.optionalHeader), 0x10B);
    EXPECT_EQ(t.Dword(h.optionalHeader + 28), 0x400000u);
    EXPECT_EQ(t.Dword(h.optionalHeader + 32), 0x1000u);  // section alignment
    EXPECT_EQ(t.Dword(h.optionalHeader + 36), 0x1000u);  // file alignment
    ASSERT_EQ(h.sectionCount, 3);

    struct Section {
        std::string name;
        uint32_t virtualAddress, rawSize, rawOffset;
    };
    std::vector<Section> sections;
    for (uint32_t i = 0; i < h.sectionCount; ++i) {
        // Section headers are 40 bytes each, with VirtualAddress at +12, SizeOfRawData at +16 and
        // PointerToRawData at +20. The 8-byte name need not end in a zero, so it is cut to 8.
        const uint32_t s = h.sectionTable + 40 * i;
        sections.push_back({AnsiAt(t, s).substr(0, 8), t.Dword(s + 12), t.Dword(s + 16), t.Dword(s + 20)});
    }
    EXPECT_EQ(sections[0].name, ".text");
    EXPECT_EQ(sections[0].virtualAddress, sections[0].rawOffset);
    EXPECT_EQ(sections[1].name, ".data");
    EXPECT_EQ(sections[1].rawSize, 0u);
    EXPECT_EQ(sections[2].name, ".rsrc");
    // .rsrc lies lower in the file than its RVA, so an RVA inside it has to be mapped through the
    // section, as the version test does.
    EXPECT_LT(sections[2].rawOffset, sections[2].virtualAddress);
    // The file ends exactly with the .rsrc raw data and is a whole number of 0x1000 blocks.
    EXPECT_EQ(t.bytes.size(), sections[2].rawOffset + sections[2].rawSize);
    EXPECT_EQ(t.bytes.size() % 0x1000, 0u);
}

TEST(TargetBuilderPe, ImportsTheRuntimeLastByNameAndByOrdinal) {
    TargetSpec spec = SmallSpec();
    spec.extraImports = {{"KERNEL32.DLL", {ImportedFunction::ByName("GetTickCount", 7)}}};
    const BuiltTarget t = BuildTarget(spec);

    std::vector<std::string> dlls;
    std::vector<uint32_t> lookups;
    uint32_t runtimeAddressTable = 0;
    // Import descriptors are 20 bytes each and end at one whose first dword is zero; +12 is the
    // DLL name RVA and +16 the address table. The loop keeps only the last descriptor's tables,
    // which belong to the run-time library when it comes last.
    for (uint32_t d = DataDirectoryRva(t, 1); t.Dword(d) != 0; d += 20) {
        dlls.push_back(AnsiAt(t, t.Dword(d + 12)));
        runtimeAddressTable = t.Dword(d + 16);
        lookups.clear();
        for (uint32_t k = t.Dword(d); t.Dword(k) != 0; k += 4) lookups.push_back(t.Dword(k));
    }
    EXPECT_EQ(dlls, (std::vector<std::string>{"KERNEL32.DLL", "MSVBVM60.DLL"}));
    // An entry with the high bit set imports by ordinal, taken from its low bits.
    EXPECT_NE(std::find(lookups.begin(), lookups.end(), 0x80000251u), lookups.end());
    std::vector<std::string> names;
    for (size_t k = 0; k < lookups.size(); ++k) {
        // Unbound, each address table slot holds the same value as its lookup entry.
        EXPECT_EQ(t.Dword(runtimeAddressTable + 4 * static_cast<uint32_t>(k)), lookups[k]);
        // A by-name entry points at a 2-byte hint followed by the name, hence the +2.
        if (lookups[k] < 0x80000000u) names.push_back(AnsiAt(t, lookups[k] + 2));
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "ThunRTMain"), names.end());
}

// Placed first and bound: the descriptors name the run-time library first, its lookup table names
// the routines, its address table holds their addresses, and a pool entry's jump goes through the
// entry of the routine it names.
TEST(TargetBuilderPe, TheRuntimeCanBePlacedAnywhereAndBound) {
    TargetSpec spec = SmallSpec();
    spec.extraImports = {{"KERNEL32.DLL", {ImportedFunction::ByName("GetTickCount", 7)}}};
    // Place 0 puts the run-time library's descriptor ahead of KERNEL32.DLL.
    spec.runtimeImportPlace = 0;
    spec.boundImports = true;
    spec.objects.front().importCalls = {{"MSVBVM60.DLL", "#593"}};
    const BuiltTarget t = BuildTarget(spec);

    const uint32_t runtime = DataDirectoryRva(t, 1);
    EXPECT_EQ(AnsiAt(t, t.Dword(runtime + 12)), "MSVBVM60.DLL");
    EXPECT_EQ(AnsiAt(t, t.Dword(runtime + 20 + 12)), "KERNEL32.DLL");
    // A descriptor time stamp of 0xFFFFFFFF is the PE mark of a bound import.
    EXPECT_EQ(t.Dword(runtime + 4), 0xFFFFFFFFu);
    const uint32_t lookup = t.Dword(runtime), addresses = t.Dword(runtime + 16);
    EXPECT_EQ(AnsiAt(t, t.Dword(lookup) + 2), DefaultRuntimeImports().front().name);
    EXPECT_EQ(t.Dword(lookup + 4), 0x80000251u);
    // Bound, slot k holds 0x77000000 + 16k, so slot 2 holds 0x77000020; each slot then differs
    // from its lookup entry.
    for (uint32_t k = 0; t.Dword(lookup + 4 * k) != 0; ++k) EXPECT_EQ(t.Dword(addresses + 4 * k), 0x77000000u + 16 * k);
    const ObjectLayout& module = t.layout.objects.front();
    // The import call's pool entry comes after the declare stubs and the extra pool entries. With
    // Form1's one declare and no extras it is pool slot 1, and it holds the image address of a
    // jump.
    const uint32_t jump =
        t.Dword(module.constantPool + 4 * static_cast<uint32_t>(spec.objects.front().declares.size() +
                                                                spec.objects.front().extraPoolEntries.size())) -
        t.imageBase;
    EXPECT_EQ(t.Word(jump), 0x25FF);
    // The jump goes through address table slot 1, whose lookup entry is the ordinal import checked
    // above.
    EXPECT_EQ(t.Dword(jump + 2), t.imageBase + addresses + 4);
}

TEST(TargetBuilderPe, EntryStubPushesTheVbHeaderAndCallsThunRtMain) {
    const BuiltTarget t = BuildTarget(SmallSpec());
    const uint32_t entry = EntryPoint(t);
    // 0x68 and 0xE8 are the x86 push imm32 and call rel32 opcodes, each 5 bytes long.
    ASSERT_EQ(t.Byte(entry), 0x68);
    ASSERT_EQ(t.Byte(entry + 5), 0xE8);
    EXPECT_EQ(AnsiAt(t, VbHeader(t)).substr(0, 4), "VB5!");

    // A call rel32 is relative to the end of the call, which is entry + 10.
    const uint32_t thunk = entry + 10 + t.Dword(entry + 6);
    ASSERT_EQ(t.Word(thunk), 0x25FF);  // jmp dword ptr [slot]
    // The jump's operand is an image address of an address table slot; unbound, that slot still
    // holds the hint/name RVA.
    const uint32_t slot = At(t, t.Dword(thunk + 2));
    EXPECT_EQ(AnsiAt(t, t.Dword(slot) + 2), "ThunRTMain");
    EXPECT_EQ(At(t, t.Dword(VbHeader(t) + 84)), entry + 12);  // the COM registration data
}

TEST(TargetBuilderPe, PeHeaderMayFollowTheDosHeaderDirectly) {
    TargetSpec spec = SmallSpec();
    // 64 is the size of the DOS header, so no stub lies between it and the PE header.
    spec.peHeaderOffset = 64;
    const BuiltTarget t = BuildTarget(spec);
    EXPECT_EQ(t.Dword(0x3C), 64u);
    EXPECT_EQ(t.Dword(64), 0x4550u);
}

TEST(TargetBuilderPe, ExtraSectionsFollowTheResourceSection) {
    TargetSpec spec = SmallSpec();
    spec.resourceSectionName = ".rsrc2";
    spec.extraSections = {{".one", {1, 2, 3}}, {".two", {4}}};
    const BuiltTarget t = BuildTarget(spec);
    const Headers h = FindHeaders(t);
    ASSERT_EQ(h.sectionCount, 5);
    // The resource section keeps index 2; the extra sections follow it in the order given, so
    // ".two" is at index 4.
    EXPECT_EQ(AnsiAt(t, h.sectionTable + 2 * 40), ".rsrc2");
    const uint32_t two = h.sectionTable + 4 * 40;
    EXPECT_EQ(AnsiAt(t, two), ".two");
    // The byte at ".two"'s raw data pointer (+20) is its only byte.
    EXPECT_EQ(t.Byte(t.Dword(two + 20)), 4);
}

TEST(TargetBuilderPe, ExportsPointDllCanUnloadNowAtTheVbHeader) {
    TargetSpec spec = SmallSpec();
    spec.exports = {"DllCanUnloadNow", "DllRegisterServer"};
    const BuiltTarget t = BuildTarget(spec);
    // Export directory: +20 NumberOfFunctions, +28 AddressOfFunctions and +32 AddressOfNames, each
    // an RVA used as an offset.
    const uint32_t dir = DataDirectoryRva(t, 0);
    ASSERT_NE(dir, 0u);
    ASSERT_EQ(t.Dword(dir + 20), 2u);
    EXPECT_EQ(AnsiAt(t, t.Dword(t.Dword(dir + 32))), "DllCanUnloadNow");
    EXPECT_EQ(AnsiAt(t, t.Dword(t.Dword(dir + 32) + 4)), "DllRegisterServer");
    const uint32_t function = t.Dword(t.Dword(dir + 28));
    // The first function's code holds, 2 bytes in, the image address of the VB header.
    EXPECT_EQ(At(t, t.Dword(function + 2)), VbHeader(t));
}

TEST(TargetBuilderProject, VbHeaderKeepsTheProjectTextsAfterIt) {
    const BuiltTarget t = BuildTarget(SmallSpec());
    const uint32_t header = VbHeader(t);
    // The first text starts right after the header's fixed part, at +120.
    EXPECT_EQ(AnsiAt(t, header + 120), "Small");
    const std::vector<std::string> texts{"Small", "Small title", "small.hlp", "SmallProject"};
    // Four dwords from +88 give each text's offset from the header's start.
    for (uint32_t i = 0; i < texts.size(); ++i) EXPECT_EQ(AnsiAt(t, header + t.Dword(header + 88 + 4 * i)), texts[i]);
    EXPECT_EQ(t.Word(header + 68), 1);  // forms
}

TEST(TargetBuilderProject, ProjectInfoTellsPcodeFromNativeCode) {
    for (bool pcode : {true, false}) {
        TargetSpec spec = SmallSpec();
        spec.pcode = pcode;
        const BuiltTarget t = BuildTarget(spec);
        const uint32_t info = ProjectInfo(t);
        // The project info's first dword is 500, and +32 is the native code address, which is zero
        // for a P-code target.
        EXPECT_EQ(t.Dword(info), 500u);
        const uint32_t native = t.Dword(info + 32);
        if (pcode) {
            EXPECT_EQ(native, 0u);
        } else {
            ASSERT_TRUE(t.layout.nativeCode);
            EXPECT_EQ(At(t, native), *t.layout.nativeCode);
        }
    }
}

TEST(TargetBuilderProject, ComRegistrationHoldsTheDescriptionAndEndsWithTheHelpDirectory) {
    TargetSpec spec = SmallSpec();
    spec.description = "A small project";
    const BuiltTarget t = BuildTarget(spec);
    // The registration block lies 12 bytes past the entry, where the VB header's +84 field points.
    // Its offsets at +4, +8 and +12 are measured from the block's start.
    const uint32_t r = EntryPoint(t) + 12;
    EXPECT_EQ(AnsiAt(t, r + t.Dword(r + 4)), "SmallProject");
    EXPECT_EQ(AnsiAt(t, r + t.Dword(r + 12)), "A small project");
    // The +8 text is empty here, since SmallSpec sets no help directory.
    EXPECT_EQ(AnsiAt(t, r + t.Dword(r + 8)), "");
}

TEST(TargetBuilderProject, StartupObjectIsFoundWhereTheReaderLooks) {
    struct Case {
        StartupSpec startup;
        bool pcode;
    };
    const Case cases[] = {{StartupSpec{}, true},
                          {StartupSpec::Form("Form2"), true},
                          {StartupSpec::SubMain("Module1"), true},
                          {StartupSpec::SubMain("Module1"), false}};
    for (const Case& c : cases) {
        TargetSpec spec = SmallSpec();
        spec.guiForms.push_back(GuiForm("Form2"));
        spec.startup = c.startup;
        spec.pcode = c.pcode;
        const BuiltTarget t = BuildTarget(spec);
        const uint32_t r = EntryPoint(t) + 12;
        // x is 4 bytes past where the +8 offset points. A startup form is found there as a data
        // block laid out like a GUI table block: the 0x0031CCFF dword and the name at +100.
        const uint32_t x = r + 4 + t.Dword(r + 8);
        // The VB header's +44 holds the Sub Main address, which is zero when there is none.
        const uint32_t subMain = t.Dword(VbHeader(t) + 44);
        // objects[1] is Module1, and its first procedure descriptor is that of Main.
        const uint32_t mainDescriptor = t.layout.objects[1].procedureDescriptors[0];
        switch (c.startup.kind) {
            case StartupSpec::Kind::None:
                EXPECT_NE(t.Word(x), 0xCCFF);
                EXPECT_EQ(subMain, 0u);
                break;
            case StartupSpec::Kind::Form:
                ASSERT_EQ(t.Dword(x), 0x0031CCFFu);
                EXPECT_EQ(AnsiAt(t, x + 100), "Form2");
                break;
            case StartupSpec::Kind::SubMain:
                EXPECT_NE(t.Word(x), 0xCCFF);
                if (c.pcode) {
                    ASSERT_EQ(t.Byte(At(t, subMain)), 0xBA);  // mov edx, descriptor
                    EXPECT_EQ(At(t, t.Dword(At(t, subMain) + 1)), mainDescriptor);
                } else {
                    // Native code points Sub Main straight at the descriptor, with no stub in
                    // between.
                    EXPECT_EQ(At(t, subMain), mainDescriptor);
                }
                break;
        }
    }
}

TEST(TargetBuilderProject, UnknownStartupObjectIsRefused) {
    // Each case names a form or module the spec lacks, or gives Module1, which holds one method,
    // the value 5. BuildTarget throws invalid_argument for all three.
    for (StartupSpec startup :
         {StartupSpec::Form("NoSuchForm"), StartupSpec::SubMain("NoSuchModule"), StartupSpec::SubMain("Module1", 5)}) {
        TargetSpec spec = SmallSpec();
        spec.startup = startup;
        EXPECT_THROW(BuildTarget(spec), std::invalid_argument);
    }
}

TEST(TargetBuilderObjects, DescriptorsNameEachObjectAndItsPublicMethods) {
    const BuiltTarget t = BuildTarget(SmallSpec());
    // The object count is the word at object table +42.
    ASSERT_EQ(t.Word(ObjectTable(t) + 42), 3);
    const std::vector<std::pair<std::string, uint32_t>> expected{
        {"Form1", objecttype::Form}, {"Module1", objecttype::Module}, {"Class1", objecttype::Class}};
    for (uint32_t i = 0; i < expected.size(); ++i) {
        const uint32_t d = Descriptor(t, i);
        // Descriptor fields used here: +24 name address, +28 method count, +32 method name array
        // and +40 type flags.
        EXPECT_EQ(AnsiAt(t, At(t, t.Dword(d + 24))), expected[i].first);
        EXPECT_EQ(t.Dword(d + 40), expected[i].second);
        EXPECT_EQ(At(t, t.Dword(ObjectInfo(t, i) + 24)), d);  // ObjectInfo points back
    }
    const uint32_t form = Descriptor(t, 0);
    ASSERT_EQ(t.Dword(form + 28), 2u);
    const uint32_t names = At(t, t.Dword(form + 32));
    EXPECT_EQ(AnsiAt(t, At(t, t.Dword(names))), "Show");
    // Form1's second method has no name and is listed as 0xFFFFFFFF.
    EXPECT_EQ(t.Dword(names + 4), 0xFFFFFFFFu);
    EXPECT_EQ(t.Dword(Descriptor(t, 1) + 32), 0u);  // a standard module keeps no names
}

TEST(TargetBuilderObjects, MethodTableLeadsToProcedureDescriptorsAfterTheirPcode) {
    const BuiltTarget t = BuildTarget(SmallSpec());
    const uint32_t info = ObjectInfo(t, 0);
    ASSERT_EQ(t.Dword(info + 32), 2u);  // read as 32 bits by the module pass too
    // Object info +36 is the method table; entry 1 (+4) leads to the unnamed method's procedure
    // descriptor.
    const uint32_t descriptor = At(t, t.Dword(At(t, t.Dword(info + 36)) + 4));
    EXPECT_EQ(At(t, t.Dword(descriptor)), info);
    ASSERT_EQ(t.Word(descriptor + 8), 3);
    // The descriptor's word at +8 is the code length, 3, and the code lies right before the
    // descriptor.
    const uint32_t code = descriptor - 3;
    EXPECT_EQ((std::vector<uint8_t>{t.Byte(code), t.Byte(code + 1), t.Byte(code + 2)}),
              (std::vector<uint8_t>{0xF4, 0x01, 0x13}));
}

TEST(TargetBuilderObjects, ConstantPoolStartsWithDeclareStubs) {
    const BuiltTarget t = BuildTarget(SmallSpec());
    const uint32_t info = ObjectInfo(t, 1);
    // Object info +40 is the constant count and +52 the constant pool; Module1's two declares fill
    // the first two pool slots.
    ASSERT_EQ(t.Word(info + 40), 2);
    const uint32_t pool = At(t, t.Dword(info + 52));
    const std::vector<std::pair<std::string, uint32_t>> expected{{"GetTickCount", 1}, {"", 0}};
    for (uint32_t j = 0; j < 2; ++j) {
        const uint32_t stub = At(t, t.Dword(pool + 4 * j));
        EXPECT_EQ(t.Byte(stub), 0xA1);
        EXPECT_EQ(t.Byte(stub + 5), 0x0B);
        EXPECT_EQ(t.Byte(stub + 7), 0x74);
        EXPECT_EQ(t.Byte(stub + 9), 0xFF);
        // Each stub holds the same fixed bytes, with a push at +11 whose operand is the image
        // address of the declare record.
        ASSERT_EQ(t.Byte(stub + 11), 0x68);
        const uint32_t record = At(t, t.Dword(stub + 12));
        EXPECT_EQ(AnsiAt(t, At(t, t.Dword(record))), "kernel32");
        // A record holds the library name's address at +0 and the routine name's address at +4, or
        // zero when the declare names no routine, as the second one does.
        const uint32_t routine = t.Dword(record + 4);
        EXPECT_EQ(routine ? AnsiAt(t, At(t, routine)) : "", expected[j].first);
    }
}

TEST(TargetBuilderObjects, FormsAndClassesCarryTheirOptionalInfo) {
    TargetSpec spec = SmallSpec();
    spec.objects[0].eventCount = 3;
    const BuiltTarget t = BuildTarget(spec);
    // Object info +96 is the event count, and +104 points at the event sink, whose first dword is
    // zero.
    EXPECT_EQ(t.Word(ObjectInfo(t, 0) + 96), 3);
    EXPECT_EQ(t.Dword(At(t, t.Dword(ObjectInfo(t, 0) + 104))), 0u);  // no event sink
    const uint32_t classInfo = ObjectInfo(t, 2);
    // The method count is read here as a word at +32, the same field that is read as a dword
    // elsewhere.
    const uint32_t methods = t.Word(classInfo + 32);
    EXPECT_EQ(t.Word(At(t, t.Dword(classInfo + 36)) + 4 * methods + 10), 2);  // Initialize, Terminate
}

TEST(TargetBuilderObjects, ClassEventSlotsLeadToStubsThatNameTheirProcedures) {
    TargetSpec spec = SmallSpec();
    // Slot 0 leads to method 1, slot 1 stays empty and slot 2 leads to method 0.
    spec.objects[2].eventStubs = {1, std::nullopt, 0};
    const BuiltTarget t = BuildTarget(spec);
    const uint32_t info = ObjectInfo(t, 2);
    const uint32_t methodTable = At(t, t.Dword(info + 36));
    EXPECT_EQ(t.Word(methodTable + 4 * 2 + 10), 3);  // three stubs: GetDataMember too
    // The slots start (eventCount + 6) dwords past the event sink address.
    const uint32_t slots = At(t, t.Dword(info + 104)) + 4u * (t.Word(info + 96) + 6u);
    EXPECT_EQ(t.Dword(slots + 4), 0u);
    const std::pair<uint32_t, uint32_t> stubs[] = {{0, 1}, {2, 0}};  // slot, method
    for (const auto& [slot, method] : stubs) {
        const uint32_t stub = At(t, t.Dword(slots + 4 * slot));
        EXPECT_EQ(stub, t.layout.objects[2].eventStubs[slot]);
        EXPECT_EQ(t.Byte(stub + 7), 0x33);  // a P-code handler
        // A stub's dword at +10 equals the method table entry of the method it names.
        EXPECT_EQ(t.Dword(stub + 10), t.Dword(methodTable + 4 * method));
    }
}

TEST(TargetBuilderTables, ExternalTableListsEntriesThenDeclaresInObjectOrder) {
    const BuiltTarget t = BuildTarget(SmallSpec());
    const uint32_t info = ProjectInfo(t);
    // Project info +568 is the external count and +564 the table address; entries are 8 bytes, a
    // kind dword and a record address.
    ASSERT_EQ(t.Dword(info + 568), 4u);
    const uint32_t table = At(t, t.Dword(info + 564));
    const std::vector<std::pair<uint32_t, std::string>> expected{
        {6, ""}, {7, "user32:MessageBeep"}, {7, "kernel32:GetTickCount"}, {7, "kernel32"}};
    for (uint32_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.Dword(table + 8 * i), expected[i].first);
        // Only kind 7 entries have a library and routine record to check here.
        if (expected[i].first != 7) continue;
        const uint32_t record = At(t, t.Dword(table + 8 * i + 4));
        std::string text = AnsiAt(t, At(t, t.Dword(record)));
        // A record without a routine, as for the last entry, gives the library name alone.
        if (t.Dword(record + 4)) text += ":" + AnsiAt(t, At(t, t.Dword(record + 4)));
        EXPECT_EQ(text, expected[i].second);
    }
}

TEST(TargetBuilderTables, GuiTablePointsAtEachFormsData) {
    TargetSpec spec = SmallSpec();
    spec.guiForms = {GuiForm("Main"),
                     GuiForm("Tools", formkind::MdiForm),
                     GuiForm("Pad", formkind::UserControl),
                     {.name = "Report", .kind = formkind::Designer, .designerLibrary = "MSDataReportLib"}};
    spec.guiForms[0].caption = "Main window";
    const BuiltTarget t = BuildTarget(spec);
    // VB header +76 is the GUI table address.
    const uint32_t table = At(t, t.Dword(VbHeader(t) + 76));
    uint32_t entries = 0;
    // Each entry is 80 bytes and starts with its size, 80; the count stops at the first dword that
    // is not 80.
    for (; t.Dword(table + 80 * entries) == 80; ++entries) {
        const uint32_t entry = table + 80 * entries;
        // Entry +72 is the form's data address and +64 the size of its block.
        const uint32_t data = At(t, t.Dword(entry + 72));
        const FormSpec& form = spec.guiForms[entries];
        EXPECT_EQ(t.Dword(data), 0x0031CCFFu);
        EXPECT_EQ(t.Word(data + 98), form.name.size());
        EXPECT_EQ(AnsiAt(t, data + 100), form.name);
        // The kind byte follows the name and its zero terminator; the name's length is the word at
        // +98.
        EXPECT_EQ(t.Byte(data + 101 + static_cast<uint32_t>(form.name.size())), form.kind);
        // The dword at +93 is an offset from +92 to the word that ends the block.
        const uint32_t end = data + 92 + t.Dword(data + 93);
        EXPECT_EQ(t.Word(end), 0x04FF);
        EXPECT_EQ(end + 2, data + t.Dword(entry + 64));  // the block's size
    }
    EXPECT_EQ(entries, 4u);
    const uint32_t mainData = At(t, t.Dword(table + 72));
    // 100 + 6 skips "Main", its terminator and the kind byte; 3 more bytes come before the caption
    // text.
    EXPECT_EQ(AnsiAt(t, mainData + 100 + 6 + 3), "Main window");  // property 1, a counted text
}

// The component table as VB6 lays it out: the VB header's count at +70 and address at +80; each
// entry's size, then the offsets from the entry of its licence key (UTF-16, its byte length at
// +32), its OCX file, its library class and a further name.
TEST(TargetBuilderTables, ComponentTableEntriesNameTheirTextsFromTheEntry) {
    TargetSpec spec = SmallSpec();
    // The second component has an empty OCX file and no licence key, so its key's byte length is
    // 0.
    spec.components = {{.ocxFile = "MSCOMCTL.OCX",
                        .className = "MSComctlLib.Toolbar",
                        .furtherName = "Toolbar",
                        .licenseKey = "9368265E-85FE-11d1-8BE3-0000F8754DA1"},
                       {.ocxFile = "", .className = "Project1.Meter", .furtherName = "Meter"}};
    const BuiltTarget t = BuildTarget(spec);
    EXPECT_EQ(t.Word(VbHeader(t) + 70), 2u);
    uint32_t entry = At(t, t.Dword(VbHeader(t) + 80));
    // layout.components holds each entry's offset.
    EXPECT_EQ(entry, t.layout.components.at(0));
    for (const ComponentSpec& component : spec.components) {
        SCOPED_TRACE(component.className);
        EXPECT_EQ(t.Dword(entry + 32), 2 * component.licenseKey.size());
        std::string license;
        for (uint32_t k = 0; k < t.Dword(entry + 32); k += 2)
            license += static_cast<char>(t.Word(entry + t.Dword(entry + 28) + k));
        EXPECT_EQ(license, component.licenseKey);
        EXPECT_EQ(AnsiAt(t, entry + t.Dword(entry + 40)), component.ocxFile);
        EXPECT_EQ(AnsiAt(t, entry + t.Dword(entry + 44)), component.className);
        EXPECT_EQ(AnsiAt(t, entry + t.Dword(entry + 48)), component.furtherName);
        // The further name lies wholly inside the entry's size.
        EXPECT_LT(t.Dword(entry + 48) + component.furtherName.size(), t.Dword(entry));
        // The next entry follows right after this one's size.
        entry += t.Dword(entry);
    }
    // After the loop entry lies past the last entry, so subtracting the second entry's size gives
    // back its start.
    EXPECT_EQ(t.layout.components.at(1), entry - t.Dword(t.layout.components.at(1)));
}

TEST(TargetBuilderVersion, FirstStringEntryLiesAt220IntoTheResourceData) {
    TargetSpec spec = SmallSpec();
    spec.version = VersionInfo{};
    spec.version->comments = "Notes";
    spec.version->companyName = "Acme";
    spec.version->originalFilename = "Small.exe";
    const BuiltTarget t = BuildTarget(spec);

    // Root, type 16, first name, first language, data entry; its RVA mapped through .rsrc.
    const uint32_t root = t.layout.resourceDirectory;
    // A resource directory's 16-byte header holds the named entry count at +12 and the ID entry
    // count at +14. Named entries come first, so ID entries start at 16 + 8 × named.
    const uint16_t named = t.Word(root + 12), ids = t.Word(root + 14);
    uint32_t entry = root + 16 + 8 * named, offset = 0;
    for (uint16_t i = 0; i < ids; ++i, entry += 8)
        if (t.Dword(entry) == 16) offset = t.Dword(entry + 4);
    ASSERT_NE(offset, 0u);
    while (offset & 0x80000000u) offset = t.Dword(root + (offset & 0x7FFFFFFFu) + 20);
    const uint32_t rsrcRva = DataDirectoryRva(t, 2);
    // A data entry's first dword is an RVA, so it is mapped back into the file through the
    // resource section's RVA.
    const uint32_t version = t.Dword(root + offset) - rsrcRva + root;

    // Each version block starts with three words (length, value length, type) and then its key;
    // the fixed file information, marked by 0xFEEF04BD, starts at +40.
    EXPECT_EQ(WideAt(t, version + 6), "VS_VERSION_INFO");
    EXPECT_EQ(t.Dword(version + 40), 0xFEEF04BDu);
    const uint32_t first = version + 220;
    EXPECT_EQ(WideAt(t, first + 6), "Comments");
    // "Comments" and its terminator take 18 bytes, and 6 + 18 = 24 is already 4-aligned.
    EXPECT_EQ(WideAt(t, first + 6 + 18), "Notes");  // no padding after an even-length key
    // Each string's first word is its whole length, which leads to the next string.
    const uint32_t second = first + t.Word(first);
    EXPECT_EQ(WideAt(t, second + 6), "CompanyName");
    // "CompanyName" with its terminator takes 24 bytes; 6 + 24 = 30 is padded to 32.
    EXPECT_EQ(WideAt(t, second + 6 + 24 + 2), "Acme");  // one padding word
    const uint32_t third = second + t.Word(second);
    EXPECT_EQ(WideAt(t, third + 6), "OriginalFilename");
    EXPECT_EQ(t.Word(third + t.Word(third)), 0);  // nothing follows
}

TEST(TargetBuilderVersion, StringFileInfoCanComeFirst) {
    TargetSpec spec = SmallSpec();
    spec.version = VersionInfo{};
    spec.version->layout = VersionLayout::StringFileInfoFirst;
    spec.version->companyName = "Ромашка";
    const BuiltTarget t = BuildTarget(spec);
    ASSERT_TRUE(t.layout.versionResource && t.layout.firstVersionString);
    const uint32_t version = *t.layout.versionResource;
    // 6 header bytes plus the 32-byte key give 38, padded to 40, and 52 bytes of fixed file
    // information make 92.
    const uint32_t strings = version + 92;  // the root with its key, the fixed file information
    EXPECT_EQ(WideAt(t, strings + 6), "StringFileInfo");
    // 36 covers the StringFileInfo header and key; the string table's own 6-byte header and
    // 9-character key with its terminator add 24.
    EXPECT_EQ(*t.layout.firstVersionString, strings + 36 + 24);
    const uint32_t company = *t.layout.firstVersionString;
    EXPECT_EQ(WideAt(t, company + 6), "CompanyName");
    // WideAt keeps low bytes only, so the raw word is compared.
    EXPECT_EQ(t.Word(company + 6 + 24 + 2), 0x0420);  // UTF-16 "Р", after one padding word
    // VarFileInfo follows StringFileInfo at that block's length.
    EXPECT_EQ(WideAt(t, strings + t.Word(strings) + 6), "VarFileInfo");
}

TEST(TargetBuilderVersion, SelfRegisteringTargetEndsWithOleSelfRegister) {
    TargetSpec spec = SmallSpec();
    spec.version = VersionInfo{};
    spec.version->originalFilename = "Small.exe";
    spec.version->precedingStrings = {{"PrivateBuild", "x"}};
    spec.version->oleSelfRegister = true;
    const BuiltTarget t = BuildTarget(spec);
    ASSERT_TRUE(t.layout.firstVersionString);
    const uint32_t first = *t.layout.firstVersionString;
    EXPECT_EQ(WideAt(t, first + 6), "PrivateBuild");
    const uint32_t original = first + t.Word(first);
    EXPECT_EQ(WideAt(t, original + 6), "OriginalFilename");
    const uint32_t ole = original + t.Word(original);
    // 44 is the 6-byte header, the 32-byte key, 2 padding bytes and a 2-word value.
    EXPECT_EQ(t.Word(ole), 44);
    EXPECT_EQ(t.Word(ole + 2), 2);
    EXPECT_EQ(WideAt(t, ole + 6), "OLESelfRegister");
}

TEST(TargetBuilderVersion, NamedResourceTypeComesFirstInTheRoot) {
    TargetSpec spec = SmallSpec();
    spec.version = VersionInfo{};
    spec.extraResources = {{.typeName = "TYPELIB", .data = {1, 2, 3}}};
    const BuiltTarget t = BuildTarget(spec);
    const uint32_t root = t.layout.resourceDirectory;
    EXPECT_EQ(t.Word(root + 12), 1);
    // The named entry's name offset is read from the low word at +16; the name is a length word
    // followed by UTF-16 units without a terminator, so it is cut to 7.
    const uint32_t name = root + t.Word(root + 16);
    ASSERT_EQ(t.Word(name), 7);
    EXPECT_EQ(WideAt(t, name + 2).substr(0, 7), "TYPELIB");
}

TEST(TargetBuilderOverrides, ChosenFieldsTakeTheGivenValue) {
    struct Case {
        const char* field;
        std::function<void(TargetOverrides&)> set;
        std::function<uint32_t(const BuiltTarget&)> read;
        uint32_t expected;
    };
    // Each override writes its raw value into one field whatever the rest of the target says;
    // 0x21364256 is "VB6!" read as a little-endian dword.
    const Case cases[] = {
        {"e_magic", [](auto& o) { o.dosMagic = 0x1234; }, [](auto& t) { return t.Word(0); }, 0x1234},
        {"e_lfanew", [](auto& o) { o.lfanewField = 4097; }, [](auto& t) { return t.Dword(0x3C); }, 4097},
        {"PE signature", [](auto& o) { o.peSignature = 0x4551; }, [](auto& t) { return t.Dword(t.layout.peHeader); },
         0x4551},
        {"NumberOfSections", [](auto& o) { o.numberOfSections = 2; },
         [](auto& t) { return t.Word(t.layout.fileHeader + 2); }, 2},
        {"import directory", [](auto& o) { o.importDirectoryRva = 0x7FFFFFFF; },
         [](auto& t) { return DataDirectoryRva(t, 1); }, 0x7FFFFFFF},
        {"export directory", [](auto& o) { o.exportDirectoryRva = 0x7FFFFFFF; },
         [](auto& t) { return DataDirectoryRva(t, 0); }, 0x7FFFFFFF},
        {"push opcode", [](auto& o) { o.entryPushOpcode = 0x90; }, [](auto& t) { return t.Byte(EntryPoint(t)); }, 0x90},
        {"call opcode", [](auto& o) { o.entryCallOpcode = 0xE9; }, [](auto& t) { return t.Byte(EntryPoint(t) + 5); },
         0xE9},
        {"VB signature", [](auto& o) { o.vbSignature = "VB6!"; }, [](auto& t) { return t.Dword(t.layout.vbHeader); },
         0x21364256},
        {"ProjectInfo version", [](auto& o) { o.projectInfoVersion = 499; },
         [](auto& t) { return t.Dword(ProjectInfo(t)); }, 499},
        {"native code", [](auto& o) { o.nativeCodeAddress = 0x401000; },
         [](auto& t) { return t.Dword(ProjectInfo(t) + 32); }, 0x401000},
        {"Sub Main", [](auto& o) { o.subMainAddress = 0x10; }, [](auto& t) { return t.Dword(VbHeader(t) + 44); }, 0x10},
        {"external count", [](auto& o) { o.externalCount = 9; }, [](auto& t) { return t.Dword(ProjectInfo(t) + 568); },
         9},
    };
    for (const Case& c : cases) {
        TargetSpec spec = SmallSpec();
        // Each case starts from a fresh SmallSpec, so only one field differs from the default
        // build.
        c.set(spec.overrides);
        EXPECT_EQ(c.read(BuildTarget(spec)), c.expected) << c.field;
    }
}

TEST(TargetBuilderOverrides, RuntimeNameAndCountsAreWrittenAsGiven) {
    TargetSpec spec = SmallSpec();
    // The run-time name is written as given, lower case included; the method count 581 is written
    // though Form1 has 2 methods, and a constant count of 0 though Module1 has 2 declares.
    spec.runtimeDllName = "msvbvm60.dll";
    spec.objects[0].descriptorMethodCount = 581;
    spec.objects[1].constantCount = 0;
    const BuiltTarget t = BuildTarget(spec);
    EXPECT_EQ(AnsiAt(t, t.Dword(DataDirectoryRva(t, 1) + 12)), "msvbvm60.dll");
    EXPECT_EQ(t.Dword(Descriptor(t, 0) + 28), 581u);
    EXPECT_EQ(t.Word(ObjectInfo(t, 1) + 40), 0);
}

TEST(TargetBuilderLayout, OffsetsNameTheStructuresThatTheReaderFinds) {
    BuiltTarget t = BuildTarget(SmallSpec());
    EXPECT_EQ(t.layout.entryStub, EntryPoint(t));
    EXPECT_EQ(t.layout.vbHeader, VbHeader(t));
    EXPECT_EQ(t.layout.projectInfo, ProjectInfo(t));
    EXPECT_EQ(t.layout.objectTable, ObjectTable(t));
    EXPECT_EQ(t.layout.objects[2].descriptor, Descriptor(t, 2));
    EXPECT_EQ(t.layout.objects[2].objectInfo, ObjectInfo(t, 2));
    EXPECT_EQ(t.layout.importDirectory, DataDirectoryRva(t, 1));

    // PatchDword writes at a file offset, and later reads see the new value.
    t.PatchDword(t.layout.projectInfo, 499);
    EXPECT_EQ(t.Dword(ProjectInfo(t)), 499u);
}

TEST(TargetBuilderLayout, SameSpecGivesTheSameBytes) {
    // Two builds from the same spec must match byte for byte.
    EXPECT_EQ(BuildTarget(MakeSampleTargetSpec()).bytes, BuildTarget(MakeSampleTargetSpec()).bytes);
}

TEST(TargetBuilderSamples, SampleTargetIsAPcodeExeWithFormsModuleClassAndDeclares) {
    const BuiltTarget t = BuildTarget(MakeSampleTargetSpec());
    // P-code: the native code address is zero.
    EXPECT_EQ(t.Dword(ProjectInfo(t) + 32), 0u);
    ASSERT_TRUE(t.layout.firstVersionString);
    std::vector<uint32_t> flags;
    for (uint32_t i = 0; i < t.Word(ObjectTable(t) + 42); ++i) flags.push_back(t.Dword(Descriptor(t, i) + 40));
    EXPECT_EQ(flags,
              (std::vector<uint32_t>{objecttype::Form, objecttype::Form, objecttype::Module, objecttype::Class}));
    EXPECT_NE(t.Dword(VbHeader(t) + 44), 0u);  // Sub Main
    uint32_t declares = 0;
    const uint32_t table = At(t, t.Dword(ProjectInfo(t) + 564));
    // Kind 7 entries are the declares.
    for (uint32_t i = 0; i < t.Dword(ProjectInfo(t) + 568); ++i) declares += t.Dword(table + 8 * i) == 7;
    EXPECT_GE(declares, 2u);
}

TEST(TargetBuilderSamples, LargeTargetHoldsEveryObjectAndForm) {
    const LargeTargetShape shape{.forms = 30,
                                 .modules = 40,
                                 .classes = 20,
                                 .methodsPerObject = 50,
                                 .declaresPerModule = 25,
                                 .statementsPerMethod = 4};
    const BuiltTarget t = BuildTarget(MakeLargeTargetSpec(shape));
    // Forms, modules and classes are laid out in that order, so 30 + 40 + 20 = 90 objects, and
    // index 89 is the last class, Class20.
    ASSERT_EQ(t.Word(ObjectTable(t) + 42), 90);
    EXPECT_EQ(AnsiAt(t, At(t, t.Dword(Descriptor(t, 89) + 24))), "Class20");
    EXPECT_EQ(t.Dword(ProjectInfo(t) + 568), 40u * 25u);
    // GUI entry 29 is the 30th and last form.
    const uint32_t lastEntry = At(t, t.Dword(VbHeader(t) + 76)) + 80 * 29;
    EXPECT_EQ(AnsiAt(t, At(t, t.Dword(lastEntry + 72)) + 100), "Form30");
}

TEST(TargetBuilderSamples, TablesBeyondTheReadersLimitsCanBeBuilt) {
    TargetSpec spec = SmallSpec();
    spec.objects[2].methods.resize(581);
    spec.guiForms.resize(801, GuiForm("Many"));
    const BuiltTarget t = BuildTarget(spec);
    // 581 methods and 801 forms are still written out in full, the last GUI entry (800) keeping
    // its size of 80.
    EXPECT_EQ(t.Dword(Descriptor(t, 2) + 28), 581u);
    EXPECT_EQ(t.Dword(At(t, t.Dword(VbHeader(t) + 76)) + 80 * 800), 80u);
}

}  // namespace
}  // namespace testsupport
