/*
 * Finds an object's name from its ObjectInfo in three ways. The first goes by file offset over the
 * model's forms and modules, interleaved by index. The second goes by image address, over all
 * forms before all modules. The third reads the target's object descriptors through the context,
 * which marks reads outside the file.
 */
#include "pcode/ObjectNames.h"

#include <algorithm>

#include "target/model/Layouts.h"

namespace redere6 {

namespace {

const std::string* NameAt(const std::vector<ObjectEntry>& entries, std::uint64_t offset) {
    for (const ObjectEntry& entry : entries)
        if (entry.InfoOffset == offset) return &entry.Name;
    return nullptr;
}

}  // namespace

std::string ObjectNameByInfo(const ProjectModel& model, std::uint32_t infoOffset) {
    // Forms and modules taken in turn, as the object table lists them side by side.
    for (std::size_t i = 0; i < std::max(model.Forms.size(), model.Modules.size()); ++i) {
        if (i < model.Forms.size() && model.Forms[i].InfoOffset == infoOffset) return model.Forms[i].Name;
        if (i < model.Modules.size() && model.Modules[i].InfoOffset == infoOffset) return model.Modules[i].Name;
    }
    return "";
}

std::string ObjectNameByAddress(const ProjectModel& model, std::uint32_t infoAddress) {
    // An address below the image base names no object.
    if (infoAddress < model.ImageBase) return "(Unknown)";
    // The check above keeps this subtraction from going below zero.
    const std::uint64_t offset = infoAddress - model.ImageBase;
    if (const std::string* name = NameAt(model.Forms, offset)) return *name;
    if (const std::string* name = NameAt(model.Modules, offset)) return *name;
    return "(Unknown)";
}

std::string ObjectNameFromTable(PcodeContext& pcode, std::uint32_t infoAddress) {
    const TargetMap& map = pcode.Model.Map;
    Cursor cursor(pcode.File, FileOffset(map.ObjectArrayOffset));
    std::string name;
    for (std::uint32_t i = 0; i < map.ObjectCount; ++i) {
        const FileOffset descriptor = FileOffset(map.ObjectArrayOffset) + ObjectDescriptorLayout::Size * i;
        cursor.Seek(descriptor);
        // The first DWord of each descriptor is compared with the address; a mismatch moves on to
        // the next of ObjectCount descriptors.
        if (cursor.ReadDWord() != infoAddress) continue;
        cursor.Seek(descriptor + ObjectDescriptorLayout::Name);
        // The name field holds an image address, turned into a file offset before the name is
        // read. The first matching descriptor ends the search.
        cursor.Seek(pcode.OffsetOf(cursor.ReadDWord()));
        name = cursor.ReadName();
        break;
    }
    // A single Finish after the loop covers every read of the search.
    pcode.Finish(cursor);
    return name;
}

}  // namespace redere6
