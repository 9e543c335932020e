/*
 * Supplies the ExternalEvents object used when no library is described; its EventOf always answers
 * nullopt.
 */
#include "vocabulary/ExternalEvents.h"

namespace redere6 {

namespace {

class UnknownEvents final : public ExternalEvents {
public:
    std::optional<EventSlot> EventOf(std::string_view, std::uint32_t) const override { return std::nullopt; }
};

}  // namespace

const ExternalEvents& NoExternalEvents() {
    static const UnknownEvents none;
    return none;
}

}  // namespace redere6
