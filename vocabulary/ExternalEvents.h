#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vocabulary/EventTables.h"

namespace redere6 {

// The events of the classes of library controls, as their libraries describe them.
class ExternalEvents {
public:
    virtual ~ExternalEvents() = default;
    // Event `index` (from 1, in the order of the class's handler slots) of a library class;
    // nullopt when the class or the event is not known.
    virtual std::optional<EventSlot> EventOf(std::string_view className, std::uint32_t index) const = 0;
};

// No library is described: every event of an external control is unknown.
const ExternalEvents& NoExternalEvents();

}  // namespace redere6
