/*
 * Builds the sample project with one structure planted in it that makes a reader do far more work
 * than the file's size warrants. Each builder first widens a TargetSpec with extra sections,
 * imports or objects and calls BuildTarget. It then patches the built bytes at offsets taken from
 * the layout that BuildTarget recorded, so the patching can only come after the build.
 * WithTableSection and FillTable both take the table section to be the last one.
 */
#include "tests/support/HostileTargets.h"

#include <algorithm>
#include <string>

#include "tests/support/FormStream.h"
#include "tests/support/PeHeaders.h"
#include "tests/support/SampleTargets.h"

namespace testsupport {
namespace {

constexpr uint8_t kEndProc = 0x14;
constexpr uint8_t kLitStr = 0x1B;

// Each data-directory entry is 8 bytes, an RVA followed by a size, so this is the offset of the
// import directory's RVA.
uint32_t ImportDirectoryEntry(const BuiltTarget& t) { return t.layout.dataDirectories + 8 * directory::Import; }

// A target with a section of `count` dwords at its end, to be filled in once the layout is known.
BuiltTarget WithTableSection(TargetSpec spec, size_t count) {
    // The one dword beyond `count` stays zero and ends the table: a count of 3 gives 16 bytes.
    spec.extraSections.push_back({".table", std::vector<uint8_t>(4 * count + 4, 0)});
    return BuildTarget(spec);
}

// Fills the table section with one value; the section's RVA.
uint32_t FillTable(BuiltTarget& t, size_t count, uint32_t value) {
    const SectionLayout& section = t.layout.sections.back();
    for (size_t i = 0; i < count; ++i) t.PatchDword(section.rawOffset + static_cast<uint32_t>(4 * i), value);
    return section.virtualAddress;
}

}  // namespace

BuiltTarget SelfPointingImportBlock(size_t dwords) {
    // A hint is read from the block's address: its low word must stay below 0x8000, so the block
    // starts up to 32 KiB into its section. A zero dword closes the block.
    constexpr uint32_t kLeeway = 0x8000;
    TargetSpec spec = MakeSampleTargetSpec();
    spec.extraSections.push_back({".block", std::vector<uint8_t>(kLeeway + 4 * dwords + 4, 0)});
    BuiltTarget t = BuildTarget(spec);
    const SectionLayout& section = t.layout.sections.back();
    const uint32_t low = section.virtualAddress & 0xFFFF;
    // If the section starts at RVA 0x1A000, low is 0xA000 and skip is 0x6000, so the block starts
    // at 0x20000, whose low word is 0. The skip is never more than 0x8000, so it fits in the
    // leeway.
    const uint32_t skip = low < kLeeway ? 0 : 0x10000 - low;
    const uint32_t address = section.virtualAddress + skip;
    // Every dword gets the block's own address, and the extra zero dword allocated above closes
    // the block.
    for (size_t i = 0; i < dwords; ++i) t.PatchDword(section.rawOffset + skip + static_cast<uint32_t>(4 * i), address);
    t.PatchDword(ImportDirectoryEntry(t), address);
    return t;
}

BuiltTarget ImportsNamingOneName(size_t count, size_t nameLength) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.extraImports.push_back({"HOSTILE.DLL", {ImportedFunction::ByName(std::string(nameLength, 'n'))}});
    BuiltTarget t = WithTableSection(spec, count);
    // The first descriptor is the library's: its lookup and address tables become the section.
    const uint32_t descriptor = t.layout.importDirectory;
    // The inner read gives the first descriptor's lookup-table RVA, and the outer read gives that
    // table's first entry, the hint/name RVA of the long name.
    const uint32_t table = FillTable(t, count, t.Dword(t.Dword(descriptor)));  // code-section RVAs are offsets
    // The lookup table at offset 0 and the address table at offset 16 of the descriptor both
    // become the filled section.
    t.PatchDword(descriptor, table);
    t.PatchDword(descriptor + 16, table);
    return t;
}

BuiltTarget ExportsNamingOneName(size_t count, size_t nameLength) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.exports = {std::string(nameLength, 'x')};
    BuiltTarget t = WithTableSection(spec, count);
    const uint32_t directory = *t.layout.exportDirectory;
    // The first entry of AddressOfNames is the long name's RVA, and every slot of the table gets
    // it.
    const uint32_t table = FillTable(t, count, t.Dword(t.Dword(directory + 32)));
    t.PatchDword(directory + 24, static_cast<uint32_t>(count));  // NumberOfNames
    t.PatchDword(directory + 32, table);                         // AddressOfNames
    t.PatchDword(directory + 36, table);                         // AddressOfNameOrdinals, overlapping it
    return t;
}

BuiltTarget OverlappingProcedures(size_t fillerStatements, size_t claims, uint16_t claimedLength) {
    TargetSpec spec = MakeSampleTargetSpec();
    ObjectSpec module{.name = "modOverlap", .typeFlags = objecttype::Module};
    module.methods.push_back({std::nullopt, PcodeBody(fillerStatements)});
    // Each claiming procedure is only an EndProc, so the file stays small however much it claims.
    for (size_t i = 0; i < claims; ++i) module.methods.push_back({std::nullopt, {kEndProc}});
    spec.objects.push_back(std::move(module));
    BuiltTarget t = BuildTarget(spec);
    const auto& descriptors = t.layout.objects.back().procedureDescriptors;
    // Descriptor 0, the filler procedure, is left as built. Every later descriptor gets
    // claimedLength in its word at offset 8.
    for (size_t i = 1; i < descriptors.size(); ++i) t.PatchWord(descriptors[i] + 8, claimedLength);
    return t;
}

BuiltTarget ObjectsSharingOneObjectInfo(size_t copies, size_t methods, size_t poolEntries, uint32_t typeFlags) {
    constexpr uint32_t kDescriptorSize = 48;
    TargetSpec spec = MakeSampleTargetSpec();
    ObjectSpec module{.name = "modShared", .typeFlags = typeFlags};
    module.methods.assign(methods, MethodSpec{"Shared"});
    module.declares.push_back({"kernel32", "Sleep"});
    // This adds poolEntries − 1 zero placeholders, none for 0 or 1. Entries 1 onward are patched
    // to the Declare stub below, and entry 0 keeps what the build wrote.
    module.extraPoolEntries.assign(poolEntries > 0 ? poolEntries - 1 : 0, 0);
    spec.objects.push_back(std::move(module));
    const size_t objects = spec.objects.size();
    // This leaves room for every descriptor, 48 bytes each: 3 objects and 100 copies take 4,944
    // bytes.
    spec.extraSections.push_back({".objects", std::vector<uint8_t>(kDescriptorSize * (objects + copies), 0)});
    BuiltTarget t = BuildTarget(spec);

    const ObjectLayout& shared = t.layout.objects.back();
    for (size_t i = 1; i < poolEntries; ++i)
        t.PatchDword(shared.constantPool + static_cast<uint32_t>(4 * i), t.AddressOf(shared.declareStubs[0]));
    // The new object array: the sample's descriptors and the module's, then the copies.
    const uint32_t array = t.layout.sections.back().rawOffset;
    const uint32_t original = t.layout.objects.front().descriptor;
    // The original descriptors are copied as one contiguous run, starting at the first object's
    // descriptor.
    for (size_t i = 0; i < kDescriptorSize * objects; ++i)
        t.PatchByte(array + static_cast<uint32_t>(i), t.Byte(original + static_cast<uint32_t>(i)));
    for (size_t c = 0; c < copies; ++c)
        for (uint32_t i = 0; i < kDescriptorSize; ++i)
            t.PatchByte(array + static_cast<uint32_t>(kDescriptorSize * (objects + c)) + i,
                        t.Byte(shared.descriptor + i));
    const auto count = static_cast<uint16_t>(objects + copies);
    // All three words at offsets 42, 44 and 46 of the object table get the new count.
    for (uint32_t at : {42u, 44u, 46u}) t.PatchWord(t.layout.objectTable + at, count);
    t.PatchDword(t.layout.objectTable + 48, t.AddressOf(array));  // the reader takes addresses as image base + offset
    return t;
}

BuiltTarget DeclaresNamingOneLongName(size_t count, size_t nameLength, bool ended) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.externals = {{7, {"kernel32", "Sleep"}}};
    spec.extraSections.push_back({".table", std::vector<uint8_t>(8 * count, 0)});
    // Sections are padded to their alignment with zeros: a name that fills its section has no terminator.
    std::vector<uint8_t> text(ended ? nameLength + 1 : (nameLength + kAlignment - 1) / kAlignment * kAlignment, 'L');
    if (ended) text.back() = 0;
    spec.extraSections.push_back({".name", std::move(text)});
    BuiltTarget t = BuildTarget(spec);

    // The table section is second to last because .name was added after it.
    const uint32_t table = t.layout.sections[t.layout.sections.size() - 2].rawOffset;
    const uint32_t name = t.layout.sections.back().rawOffset;
    const uint32_t record = t.layout.externalData.at(0);
    for (size_t i = 0; i < count; ++i) {
        // Each 8-byte entry holds 7 and then the address of the one shared routine record.
        t.PatchDword(table + static_cast<uint32_t>(8 * i), 7);
        t.PatchDword(table + static_cast<uint32_t>(8 * i + 4), t.AddressOf(record));
    }
    t.PatchDword(record, t.AddressOf(name));  // the reader takes addresses as image base + offset
    // The fields at 564 and 568 of the project info point the project at this table and give its
    // entry count.
    t.PatchDword(t.layout.projectInfo + 564, t.AddressOf(table));
    t.PatchDword(t.layout.projectInfo + 568, static_cast<uint32_t>(count));
    return t;
}

BuiltTarget ManyExternalControls(std::size_t count, const std::string& className,
                                 const std::vector<std::uint8_t>& data) {
    TargetSpec spec = MakeSampleTargetSpec();
    std::vector<ControlSpec> controls;
    // Controls are numbered from 1, as ext1 to extN.
    for (std::size_t i = 1; i <= count; ++i)
        controls.push_back({.name = "ext" + std::to_string(i),
                            .kind = controlkind::External,
                            .externalClass = className,
                            .externalData = data});
    // This replaces the main form's stream with one caption property and the generated controls.
    spec.guiForms[0].stream = FormStreamSpec{.properties = {prop::Text(1, "Main")}, .controls = std::move(controls)};
    return BuildTarget(spec);
}

BuiltTarget LiteralsNamingOneLongString(size_t literals, size_t length, size_t perProcedure) {
    // A perProcedure of 0 becomes 1, and 50,000 becomes 20,000. At 20,000 LitStr of 3 bytes each
    // plus EndProc, a procedure takes 60,001 bytes, which stays below 65,536.
    const size_t most = std::clamp<size_t>(perProcedure, 1, 20000);  // a procedure's length is a word
    TargetSpec spec = MakeSampleTargetSpec();
    ObjectSpec module{.name = "modLiterals", .typeFlags = objecttype::Module};
    module.extraPoolEntries = {0};
    // The loop runs at least once, so 0 literals still yields one procedure holding only EndProc.
    // With 45,000 literals, the procedures hold 20,000, 20,000 and 5,000.
    for (size_t left = literals; left > 0 || module.methods.empty();) {
        const size_t here = std::min(left, most);
        MethodSpec method;
        method.pcode.clear();
        // Each instruction has a zero operand, so all of them name the same pool entry.
        for (size_t i = 0; i < here; ++i) method.pcode.insert(method.pcode.end(), {kLitStr, 0, 0});
        method.pcode.push_back(kEndProc);
        module.methods.push_back(std::move(method));
        left -= here;
    }
    spec.objects.push_back(std::move(module));
    // UTF-16 letters and their terminator.
    std::vector<uint8_t> text(2 * length + 2, 0);
    // Each low byte is a letter from A to Z in turn, and each high byte stays zero.
    for (size_t i = 0; i < length; ++i) text[2 * i] = 'A' + static_cast<uint8_t>(i % 26);
    spec.extraSections.push_back({".string", std::move(text)});
    BuiltTarget t = BuildTarget(spec);
    // Pool entry 0 is pointed at the string section.
    t.PatchDword(t.layout.objects.back().constantPool, t.AddressOf(t.layout.sections.back().rawOffset));
    return t;
}

}  // namespace testsupport
