#pragma once

#include <map>
#include <string>

#include "platform/LibraryPrograms.h"
#include "vocabulary/ExternalEvents.h"
#include "vocabulary/LibraryEventFile.h"

namespace redere6 {

// The events of library classes as their event files "<class>.dat" in the Library folder name
// them. Each class's file is read once per run, when an event of the class is first asked for; a
// class without a readable file has no named events.
class LibraryEventFiles final : public ExternalEvents {
public:
    // An event file is read only up to this size.
    static constexpr std::uint64_t kFileCap = std::uint64_t{1} << 20;

    explicit LibraryEventFiles(const LibraryPrograms& library) : library_(library) {}

    std::optional<EventSlot> EventOf(std::string_view className, std::uint32_t index) const override;

    // The events of a class, its file read when first asked for.
    const LibraryClassEvents& EventsOf(std::string_view className) const;

private:
    const LibraryPrograms& library_;
    // The events each class asked for so far; the slots handed out point into them.
    mutable std::map<std::string, LibraryClassEvents, std::less<>> classes_;
};

}  // namespace redere6
