#include "pcode/ObjectNames.h"

#include <algorithm>

#include "target/model/ReadChecks.h"

namespace redere6 {

namespace {

constexpr std::uint32_t kDescriptorSize = 48;
constexpr std::uint32_t kDescriptorNameField = 24;

// The name of the first entry of a list whose offset matches, or null.
const std::string* FindIn(const std::vector<std::uint32_t>& offsets, const std::vector<std::string>& names,
                          std::uint64_t offset) {
    const std::size_t count = std::min(offsets.size(), names.size());
    for (std::size_t i = 0; i < count; ++i)
        if (offsets[i] == offset) return &names[i];
    return nullptr;
}

}  // namespace

std::string ObjectNameByInfo(const RunContext& ctx, std::uint32_t infoOffset) {
    const ProjectModel& m = ctx.Model;
    const std::size_t forms = std::min(m.FormInfoOffsets.size(), m.FormNames.size());
    const std::size_t modules = std::min(m.ModuleInfoOffsets.size(), m.ModuleNames.size());
    for (std::size_t i = 0; i < std::max(forms, modules); ++i) {
        if (i < forms && m.FormInfoOffsets[i] == infoOffset) return m.FormNames[i];
        if (i < modules && m.ModuleInfoOffsets[i] == infoOffset) return m.ModuleNames[i];
    }
    return "";
}

std::string ObjectNameByAddress(const RunContext& ctx, std::uint32_t infoAddress) {
    const ProjectModel& m = ctx.Model;
    const std::uint64_t offset = FileOffsetOf(ctx, infoAddress);
    if (const std::string* name = FindIn(m.FormInfoOffsets, m.FormNames, offset)) return *name;
    if (const std::string* name = FindIn(m.ModuleInfoOffsets, m.ModuleNames, offset)) return *name;
    return "(Unknown)";
}

std::string ObjectNameFromTable(RunContext& ctx, std::uint32_t infoAddress) {
    PositionGuard position(ctx.Reader);
    TargetReader& r = ctx.Reader;
    for (std::uint32_t i = 0; i < ctx.Model.Map.ObjectCount; ++i) {
        const std::uint64_t descriptor =
            ctx.Model.Map.ObjectArrayOffset + static_cast<std::uint64_t>(kDescriptorSize) * i;
        r.Seek(descriptor);
        if (r.ReadDWord() != infoAddress) continue;
        r.Seek(descriptor + kDescriptorNameField);
        r.Seek(FileOffsetOf(ctx, r.ReadDWord()));
        return r.ReadName();
    }
    return "";
}

}  // namespace redere6
