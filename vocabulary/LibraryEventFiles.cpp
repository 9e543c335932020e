/*
 * Looks up the events of a library class by reading and decoding that class's "<class>.dat" file
 * once, then caching the result by class name.
 */
#include "vocabulary/LibraryEventFiles.h"

#include "platform/BareFileName.h"

namespace redere6 {

namespace {

// Any failure, whether a name IsBareFileName rejects, a file not listed or a read that fails,
// yields default events with every slot unknown.
LibraryClassEvents ReadClassEvents(const LibraryPrograms& library, std::string_view className) {
    if (!IsBareFileName(className)) return {};
    const std::optional<std::string> listed = library.Find(std::string(className) + ".dat");
    if (!listed) return {};
    const auto bytes = library.ReadListed(*listed, LibraryEventFiles::kFileCap);
    if (!bytes) return {};
    return DecodeLibraryEvents(*bytes, className);
}

}  // namespace

const LibraryClassEvents& LibraryEventFiles::EventsOf(std::string_view className) const {
    if (const auto known = classes_.find(className); known != classes_.end()) return known->second;
    // The result is cached even when it is empty, so each class is read at most once; std::map
    // keeps stored entries in place, so the references returned stay valid.
    return classes_.emplace(std::string(className), ReadClassEvents(library_, className)).first->second;
}

std::optional<EventSlot> LibraryEventFiles::EventOf(std::string_view className, std::uint32_t index) const {
    if (index < 1 || index > LibraryClassEvents::kSlots) return std::nullopt;
    const LibraryClassEvents& events = EventsOf(className);
    const std::string& name = events.Names[index - 1];
    if (name == LibraryClassEvents::kUnknown) return std::nullopt;
    return EventSlot{name, events.Arguments[index - 1]};
}

}  // namespace redere6
