#include "tests/support/HostileTargets.h"

#include <string>

#include "tests/support/PeHeaders.h"
#include "tests/support/SampleTargets.h"

namespace testsupport {
namespace {

constexpr uint8_t kEndProc = 0x14;

uint32_t ImportDirectoryEntry(const BuiltTarget& t) { return t.layout.dataDirectories + 8 * directory::Import; }

// Points entries 1 .. count-1 of a table of dwords at what entry 0 points at.
void RepeatFirstEntry(BuiltTarget& t, uint32_t table, size_t count) {
    const uint32_t first = t.Dword(table);
    for (size_t i = 1; i < count; ++i) t.PatchDword(table + static_cast<uint32_t>(4 * i), first);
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
    const uint32_t skip = low < kLeeway ? 0 : 0x10000 - low;
    const uint32_t address = section.virtualAddress + skip;
    for (size_t i = 0; i < dwords; ++i) t.PatchDword(section.rawOffset + skip + static_cast<uint32_t>(4 * i), address);
    t.PatchDword(ImportDirectoryEntry(t), address);
    return t;
}

BuiltTarget ImportsNamingOneName(size_t count, size_t nameLength) {
    TargetSpec spec = MakeSampleTargetSpec();
    ImportSpec library{.dll = "HOSTILE.DLL", .functions = {ImportedFunction::ByName(std::string(nameLength, 'n'))}};
    for (size_t i = 1; i < count; ++i) library.functions.push_back(ImportedFunction::ByName("f" + std::to_string(i)));
    spec.extraImports.push_back(std::move(library));
    BuiltTarget t = BuildTarget(spec);
    // The first descriptor is the library's; code-section RVAs are file offsets.
    RepeatFirstEntry(t, t.Dword(t.layout.importDirectory), count);
    return t;
}

BuiltTarget ExportsNamingOneName(size_t count, size_t nameLength) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.exports.push_back(std::string(nameLength, 'x'));
    for (size_t i = 1; i < count; ++i) spec.exports.push_back("e" + std::to_string(i));
    BuiltTarget t = BuildTarget(spec);
    RepeatFirstEntry(t, t.Dword(*t.layout.exportDirectory + 32), count);  // AddressOfNames
    return t;
}

BuiltTarget OverlappingProcedures(size_t fillerStatements, size_t claims, uint16_t claimedLength) {
    TargetSpec spec = MakeSampleTargetSpec();
    ObjectSpec module{.name = "modOverlap", .typeFlags = objecttype::Module};
    module.methods.push_back({std::nullopt, PcodeBody(fillerStatements)});
    for (size_t i = 0; i < claims; ++i) module.methods.push_back({std::nullopt, {kEndProc}});
    spec.objects.push_back(std::move(module));
    BuiltTarget t = BuildTarget(spec);
    const auto& descriptors = t.layout.objects.back().procedureDescriptors;
    for (size_t i = 1; i < descriptors.size(); ++i) t.PatchWord(descriptors[i] + 8, claimedLength);
    return t;
}

}  // namespace testsupport
