#include "target/read/ComponentTable.h"

#include <optional>

#include "target/model/Cursor.h"
#include "target/model/ImagePlaces.h"
#include "target/model/Layouts.h"

namespace redere6 {

namespace {

using Layout = ComponentEntryLayout;

// One entry whose fields and texts lie inside it, and the entry's size; nullopt otherwise.
std::optional<std::pair<ExternalComponent, std::uint64_t>> ReadEntry(const TargetView& file, FileOffset at) {
    Cursor fields(file, at, Layout::Fields);
    const std::uint64_t size = fields.ReadDWord();
    const auto field = [&](std::uint64_t offset) {
        fields.Seek(at + offset);
        return fields.ReadDWord();
    };
    const std::uint32_t fileName = field(Layout::FileName);
    const std::uint32_t className = field(Layout::ClassName);
    const std::uint32_t furtherName = field(Layout::FurtherName);
    if (!fields.Ok() || size < Layout::Fields || !file.Holds(at, size)) return std::nullopt;
    // The texts are read inside the entry: a text that runs past it has no terminator.
    Cursor texts(file, at, size);
    const auto textAt = [&](std::uint32_t offset) {
        texts.Seek(at + offset);
        return texts.ReadName();
    };
    ExternalComponent component{textAt(fileName), textAt(className)};
    textAt(furtherName);
    if (!texts.Ok()) return std::nullopt;
    return std::pair{std::move(component), size};
}

}  // namespace

void ReadComponentTable(const TargetView& file, ProjectModel& model) {
    model.Components.clear();
    const std::uint16_t count = model.Header.ExternalComponentCount;
    if (count == 0) return;
    FileOffset at = FileOffsetOfAddress(model.Header.ExternalTableAddress, model.ImageBase);
    for (std::uint16_t i = 0; i < count; ++i) {
        auto entry = ReadEntry(file, at);
        if (!entry) return;
        model.Components.push_back(std::move(entry->first));
        at = at + entry->second;
    }
}

}  // namespace redere6
