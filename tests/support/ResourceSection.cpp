/*
 * Lays out a resource section from the spec's optional version info and its extra resources.
 * Resources are first grouped by type. Every offset of the three-level tree is then computed up
 * front, followed by writing the type directory, one name directory per type, one language
 * directory per resource, zeroed data entries and the type names. The data comes last, and each
 * data entry is patched with the datum's RVA, size and code page. Tree offsets are relative to the
 * section, with the high bit marking a subdirectory or name; only data RVAs add sectionRva.
 */
#include "tests/support/ResourceSection.h"

#include <algorithm>
#include <map>

#include "tests/support/ByteBuffer.h"
#include "tests/support/VersionResource.h"

namespace testsupport {
namespace {

// 16 is the standard version resource type. The sizes are those of a directory header, a directory
// entry and a data entry.
constexpr uint16_t kVersionType = 16;
// The high bit tells a reader that an entry's offset points at a subdirectory or, in the name
// field, at a name string.
constexpr uint32_t kSubdirectory = 0x80000000;
constexpr uint32_t kDirectorySize = 16;
constexpr uint32_t kEntrySize = 8;
constexpr uint32_t kDataEntrySize = 16;

// A named group has type 0 and a non-empty name. A numbered group has an empty name.
struct TypeGroup {
    uint16_t type;
    std::string name;
    std::vector<const ResourceSpec*> resources;  // by id
};

// Named types first, in the order given, then the numbered ones in ascending order.
std::vector<TypeGroup> GroupByType(const std::vector<ResourceSpec>& resources) {
    // For example, resources of types 24, "PNG", 3 come out in the order PNG, 3, 24. Resources
    // with equal ids keep their input order because the sort is stable.
    std::vector<TypeGroup> named;
    std::map<uint16_t, TypeGroup> numbered;
    for (const ResourceSpec& resource : resources) {
        if (resource.typeName.empty()) {
            // try_emplace creates the group only the first time a type appears; the map then
            // yields ascending types.
            TypeGroup& group = numbered.try_emplace(resource.type, TypeGroup{resource.type, "", {}}).first->second;
            group.resources.push_back(&resource);
            continue;
        }
        auto found =
            std::find_if(named.begin(), named.end(), [&](const TypeGroup& g) { return g.name == resource.typeName; });
        // A linear search keeps named types in the order they first appear.
        if (found == named.end()) found = named.insert(named.end(), TypeGroup{0, resource.typeName, {}});
        found->resources.push_back(&resource);
    }
    for (auto& [type, group] : numbered) named.push_back(std::move(group));
    for (TypeGroup& group : named)
        std::stable_sort(group.resources.begin(), group.resources.end(),
                         [](const ResourceSpec* a, const ResourceSpec* b) { return a->id < b->id; });
    return named;
}

void DirectoryHeader(ByteBuffer& out, uint32_t timeDateStamp, uint16_t named, uint16_t numbered) {
    out.U32(0);
    out.U32(timeDateStamp);
    out.U32(0);
    out.U16(named);
    out.U16(numbered);
}

}  // namespace

ResourceSectionImage BuildResourceSection(const TargetSpec& spec, uint32_t sectionRva) {
    std::vector<ResourceSpec> resources;
    // The version gets type 16 and id 1 in its own language. It is placed first so that its data
    // is written first.
    if (spec.version)
        resources.push_back({kVersionType, "", 1, spec.version->language, VersionResourceBlock(*spec.version)});
    resources.insert(resources.end(), spec.extraResources.begin(), spec.extraResources.end());
    const std::vector<TypeGroup> groups = GroupByType(resources);

    // Where each part goes.
    uint32_t typeDirectories = kDirectorySize + kEntrySize * static_cast<uint32_t>(groups.size());
    // Worked example with two groups of 1 and 2 resources: the type directories start at 32, the
    // name directories end at 32+24+32=88, the data entries start at 88+3*24=160, and the names
    // start at 160+3*16=208.
    uint32_t nameDirectories = typeDirectories;
    for (const TypeGroup& group : groups)
        nameDirectories += kDirectorySize + kEntrySize * static_cast<uint32_t>(group.resources.size());
    const uint32_t dataEntries =
        nameDirectories + (kDirectorySize + kEntrySize) * static_cast<uint32_t>(resources.size());
    const uint32_t names = dataEntries + kDataEntrySize * static_cast<uint32_t>(resources.size());

    ByteBuffer out;
    uint16_t namedCount = 0;
    for (const TypeGroup& group : groups)
        if (!group.name.empty()) ++namedCount;
    // The named count comes before the numbered count, matching GroupByType putting named groups
    // first.
    DirectoryHeader(out, spec.timeDateStamp, namedCount, static_cast<uint16_t>(groups.size() - namedCount));
    uint32_t nameOffset = names, typeOffset = typeDirectories;
    for (const TypeGroup& group : groups) {
        if (group.name.empty()) {
            out.U32(group.type);
        } else {
            // Each name takes a 2-byte length plus 2 bytes per character, so "PNG" advances
            // nameOffset by 8.
            out.U32(kSubdirectory | nameOffset);
            nameOffset += 2 + 2 * static_cast<uint32_t>(group.name.size());
        }
        out.U32(kSubdirectory | typeOffset);
        typeOffset += kDirectorySize + kEntrySize * static_cast<uint32_t>(group.resources.size());
    }

    // Each resource gets its own language directory of one header and one entry, in tree order.
    uint32_t languageOffset = nameDirectories;
    for (const TypeGroup& group : groups) {
        DirectoryHeader(out, spec.timeDateStamp, 0, static_cast<uint16_t>(group.resources.size()));
        for (const ResourceSpec* resource : group.resources) {
            out.U32(resource->id);
            out.U32(kSubdirectory | languageOffset);
            languageOffset += kDirectorySize + kEntrySize;
        }
    }

    // The data entries follow the tree in the tree's order; the data itself follows the
    // order of `resources`, the version first.
    std::vector<const ResourceSpec*> treeOrder;
    // The pointers point into `resources`, which must not change from GroupByType on, or they
    // would dangle.
    for (const TypeGroup& group : groups)
        treeOrder.insert(treeOrder.end(), group.resources.begin(), group.resources.end());
    auto entryIndex = [&](const ResourceSpec* r) {
        return static_cast<uint32_t>(std::find(treeOrder.begin(), treeOrder.end(), r) - treeOrder.begin());
    };
    for (const ResourceSpec* resource : treeOrder) {
        DirectoryHeader(out, spec.timeDateStamp, 0, 1);
        out.U32(resource->language);
        // Without the high bit, this offset points at a data entry rather than a subdirectory.
        out.U32(dataEntries + kDataEntrySize * entryIndex(resource));
    }

    const size_t dataEntriesAt = out.Size();
    // These are placeholders that the data loop patches.
    out.Zeros(kDataEntrySize * resources.size());
    for (const TypeGroup& group : groups) {
        if (group.name.empty()) continue;
        // Names are written in group order, matching how nameOffset advanced above. Each byte is
        // widened to one 16-bit unit as is.
        out.U16(static_cast<uint16_t>(group.name.size()));
        for (char c : group.name) out.U16(static_cast<uint8_t>(c));
    }

    ResourceSectionImage image;
    // The data starts on a 16-byte boundary, and each datum is padded to 8.
    out.AlignTo(16);
    for (const ResourceSpec& resource : resources) {
        const auto offset = static_cast<uint32_t>(out.Size());
        // This records the first numbered type-16 resource, which is the spec's version whenever
        // one is given.
        if (resource.type == kVersionType && resource.typeName.empty() && !image.versionOffset)
            image.versionOffset = offset;
        const size_t entry = dataEntriesAt + kDataEntrySize * entryIndex(&resource);
        out.PatchU32(entry, sectionRva + offset);
        out.PatchU32(entry + 4, static_cast<uint32_t>(resource.data.size()));
        out.PatchU32(entry + 8, 0x4B0);  // code page
        out.Append(resource.data);
        out.AlignTo(8);
    }
    image.bytes = out.Take();
    return image;
}

}  // namespace testsupport
