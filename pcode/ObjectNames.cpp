#include "pcode/ObjectNames.h"

#include <algorithm>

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

std::string ObjectNameByInfo(const ProjectModel& model, std::uint32_t infoOffset) {
    const std::size_t forms = std::min(model.FormInfoOffsets.size(), model.FormNames.size());
    const std::size_t modules = std::min(model.ModuleInfoOffsets.size(), model.ModuleNames.size());
    for (std::size_t i = 0; i < std::max(forms, modules); ++i) {
        if (i < forms && model.FormInfoOffsets[i] == infoOffset) return model.FormNames[i];
        if (i < modules && model.ModuleInfoOffsets[i] == infoOffset) return model.ModuleNames[i];
    }
    return "";
}

std::string ObjectNameByAddress(const ProjectModel& model, std::uint32_t infoAddress) {
    // An address below the image base names no object.
    if (infoAddress < model.ImageBase) return "(Unknown)";
    const std::uint64_t offset = infoAddress - model.ImageBase;
    if (const std::string* name = FindIn(model.FormInfoOffsets, model.FormNames, offset)) return *name;
    if (const std::string* name = FindIn(model.ModuleInfoOffsets, model.ModuleNames, offset)) return *name;
    return "(Unknown)";
}

std::string ObjectNameFromTable(PcodeContext& pcode, std::uint32_t infoAddress) {
    const TargetMap& map = pcode.Model.Map;
    Cursor cursor(pcode.File, FileOffset(map.ObjectArrayOffset));
    std::string name;
    for (std::uint32_t i = 0; i < map.ObjectCount; ++i) {
        const FileOffset descriptor = FileOffset(map.ObjectArrayOffset) + std::uint64_t{kDescriptorSize} * i;
        cursor.Seek(descriptor);
        if (cursor.ReadDWord() != infoAddress) continue;
        cursor.Seek(descriptor + kDescriptorNameField);
        cursor.Seek(pcode.OffsetOf(cursor.ReadDWord()));
        name = cursor.ReadName();
        break;
    }
    pcode.Finish(cursor);
    return name;
}

}  // namespace redere6
